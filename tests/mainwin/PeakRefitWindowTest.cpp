// "Fit" over peaks that were fitted before, through the running main window: a peak whose window is wider
// than the single-peak fitter takes is left alone and counted, and peaks whose refit fails are deleted only
// when the user agrees; otherwise each goes back to the record it had.
#include "MainWindowFixture.h"

#include "mainwin/Commands.h"
#include "mainwin/CursorTools.h"
#include "peaks/PeakOpe.h"
#include "support/BeamtimeSpectra.h"

#include <QApplication>
#include <QRegularExpression>

#include <bit>
#include <cmath>
#include <tuple>

namespace {

using namespace store;
using testwin::boxTexts;

// Every field of the record, the real ones as their bits.
bool BitForBit(const PkRec& a, const PkRec& b)
{
    const auto bits = [](const PkRec& r) {
        return std::tuple{r.FitValid,
                          r.FuncType,
                          std::bit_cast<uint64_t>(r.Height),
                          std::bit_cast<uint64_t>(r.GaussFrac),
                          std::bit_cast<uint64_t>(r.HalfWidth),
                          std::bit_cast<uint64_t>(r.PosCh),
                          std::bit_cast<uint64_t>(r.BgConst),
                          std::bit_cast<uint64_t>(r.BgSlope),
                          r.StartCh,
                          r.EndCh,
                          std::bit_cast<uint64_t>(r.Area),
                          r.Reserved64,
                          r.FitEngine};
    };
    return bits(a) == bits(b);
}

class PeakRefitWindowTest : public testwin::MainWindowTest {
protected:
    int16_t Slot() const { return GrpList[window->GraphNo()].DataNo; }
    const PkBlock& Table() const { return PkTable[Slot()]; }

    void PressFit() { testwin::pressKey(*window, "tlbrRoiPeak", "Fit"); }
};

// One clean Gauss peak (height 1200, half width 6 at channel 1000 on 20 counts) given a window of 601
// channels: more than the fitter's 500 points. "Fit" over the whole spectrum keeps it as it was and counts
// it as not refitted; the same peak with a window of 41 channels is refitted.
TEST_F(PeakRefitWindowTest, AWindowWiderThanTheFitterTakesKeepsItsPeak)
{
    const std::string path = testwin::writeShapedSpectrum("clean.xbm", [](int ch) {
        const double u = (ch - 1000) / 6.0;
        return 20 + 1200 * std::exp(-std::log(2.0) * u * u);
    });
    auto& w = startShownWith(path);
    for (const auto& [first, last, refitted] : {std::tuple{700, 1300, false}, std::tuple{980, 1020, true}}) {
        SCOPED_TRACE(last - first + 1);
        PkRec peak{};
        peak.PosCh = 1001;
        peak.HalfWidth = 5;
        peak.Height = 1000;
        peak.StartCh = static_cast<int16_t>(first);
        peak.EndCh = static_cast<int16_t>(last);
        PkTable[Slot()].PkCount = 0;
        ASSERT_EQ(peaks::PkInsert(w.intWinNo(), w.GraphNo(), peak), 0);
        const qsizetype shown = boxTexts(dialogs).size();

        PressFit(); // "AREA SET" off: the whole spectrum
        ASSERT_EQ(Table().PkCount, 1) << boxTexts(dialogs).mid(shown).join('|').toStdString();
        if (refitted) {
            EXPECT_TRUE(boxTexts(dialogs).mid(shown).isEmpty());
            EXPECT_NEAR(Table().PkRec[0].PosCh, 1000, 0.05);
            EXPECT_NEAR(Table().PkRec[0].HalfWidth, 6, 0.05);
        } else {
            EXPECT_EQ(boxTexts(dialogs).mid(shown), QStringList{"1 peaks not refitted: no fit range"});
            EXPECT_TRUE(BitForBit(Table().PkRec[0], peak));
        }
    }
}

// A 3 GPa gold and NaCl spectrum fitted by the automatic fit with the express engine, then a region fit of
// Au(111) marked with the mouse, then "Fit" over the whole spectrum: some refits fail. Before deleting them
// the command asks, naming how many. No keeps each failed peak bit for bit as it was before and the others
// with their new values; Yes, on the same table, deletes exactly the failed ones.
TEST_F(PeakRefitWindowTest, FitAsksBeforeDeletingThePeaksWhoseRefitFailed)
{
    const std::string path = testwin::folder("data") + "/gold.xbm";
    const beamtime::Spectrum gold = beamtime::PressureSpectrum(3.0, 8192, 5);
    ASSERT_TRUE(beamtime::Write(path, gold));
    auto& w = startShownWith(path);
    ExpressFitMode = 1; // the run-time switch of the engine; no control sets it
    w.commands().cmdAutoFit->click();
    ASSERT_GT(Table().PkCount, 20);
    double au111 = 0;
    for (const beamtime::PutPeak& peak : gold.peaks)
        if (peak.name == "Au 111")
            au111 = peak.channel;
    testwin::markWithTheMouse(w, au111 - 25, au111 + 25);
    ASSERT_EQ(w.cursor().chkArea->value(), 1);
    PressFit();
    testwin::clickBox(w.cursor().chkArea);
    ASSERT_EQ(w.cursor().chkArea->value(), 0);

    const PkBlock before = Table();
    qsizetype shown = boxTexts(dialogs).size();
    dialogs.answer(platform::MsgAnswer::No);
    PressFit();
    const QStringList asked = boxTexts(dialogs).mid(shown);
    ASSERT_EQ(asked.size(), 1) << asked.join('|').toStdString(); // every peak had a window: none left alone
    const QRegularExpressionMatch question =
        QRegularExpression(QStringLiteral("^(\\d+) peaks could not be refitted: delete them\\?$")).match(asked[0]);
    ASSERT_TRUE(question.hasMatch()) << asked[0].toStdString();
    const int failed = question.captured(1).toInt();
    EXPECT_GT(failed, 0);
    EXPECT_EQ(dialogs.boxes().back().buttons, platform::MsgButtons::YesNo);

    const PkBlock afterNo = Table();
    ASSERT_EQ(afterNo.PkCount, before.PkCount);
    std::vector<PkRec> refitted;
    int kept = 0;
    for (int16_t i = 0; i < afterNo.PkCount; ++i) {
        if (BitForBit(afterNo.PkRec[i], before.PkRec[i]))
            ++kept;
        else
            refitted.push_back(afterNo.PkRec[i]);
    }
    EXPECT_EQ(kept, failed);

    // The same fit of the same table, answered Yes.
    PkTable[Slot()] = before;
    shown = boxTexts(dialogs).size();
    dialogs.answer(platform::MsgAnswer::Yes);
    PressFit();
    EXPECT_EQ(boxTexts(dialogs).mid(shown),
              (QStringList{asked[0], QString::number(failed) + QStringLiteral(" Peaks Cuted")}));
    ASSERT_EQ(Table().PkCount, static_cast<int>(refitted.size()));
    for (int16_t i = 0; i < Table().PkCount; ++i)
        EXPECT_TRUE(BitForBit(Table().PkRec[i], refitted[static_cast<size_t>(i)])) << "peak " << i;
}

} // namespace
