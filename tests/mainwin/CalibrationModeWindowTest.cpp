#include "MainWindowFixture.h"
#include "calib/frmAtom.h"
#include "calib/frmDialogCalibC.h"
#include "platform/Toolbar.h"
#include "platform/UserInput.h"

#include <QAction>
#include <gtest/gtest.h>

namespace {

using namespace testwin;
using store::GrpCount;
using store::GrpList;

// Toolbar and key of each button that the calibration mode switches off.
const std::vector<std::pair<QString, QString>> ModeButtons{{"tlbrFile", "LoadData"},
                                                           {"tlbrFile", "SaveData"},
                                                           {"tlbrFile", "Printer"},
                                                           {"tlbrEnergy", "Calib"},
                                                           {"tlbrOperation", "hkl"}};

class CalibrationModeWindowTest : public MainWindowTest {
protected:
    void TearDown() override { calib::frmDialogCalibC::Unload(); }

    std::vector<bool> ModeButtonStates() const
    {
        std::vector<bool> states;
        for (const auto& [bar, key] : ModeButtons)
            states.push_back(window->commands().toolbar(bar)->buttonEnabled(key));
        return states;
    }
    static std::vector<bool> All(bool enabled) { return std::vector<bool>(ModeButtons.size(), enabled); }
};

TEST_F(CalibrationModeWindowTest, StartEmptiesTheListAndOpensTheDialogUntilItEndsTheMode)
{
    auto& w = startWith({"cu.xbm", "mo.xbm", "au.xbm"});
    calib::frmAtom& atom = calib::frmAtom::Default();
    atom.WinNo(0);
    atom.GrpNo(0);
    testinput::showActive(atom);
    testinput::click(atom.tglAtom[29]);
    atom.hide();
    ASSERT_TRUE(atom.ElemMark(0, 0, 29));
    store::PkTable[1].PkCount = 2;

    w.commands().item(QStringLiteral("mnuCons"))->trigger();
    EXPECT_EQ(GrpCount, 0);
    EXPECT_EQ(store::PkTable[1].PkCount, 0);
    EXPECT_FALSE(atom.ElemMark(0, 0, 29)) << "the marks of the last work are cleared";
    EXPECT_TRUE(w.Expanded());
    ASSERT_TRUE(calib::frmDialogCalibC::IsLoaded());
    EXPECT_TRUE(calib::frmDialogCalibC::Default().isVisible());
    EXPECT_EQ(ModeButtonStates(), All(false));
    EXPECT_TRUE(boxTexts(dialogs).isEmpty()) << "saved graphs go without a question: " << boxTexts(dialogs).join("|").toStdString();

    w.EneCalEnd();
    EXPECT_EQ(ModeButtonStates(), All(true));
    EXPECT_EQ(GrpCount, 0) << "the deleted graphs stay deleted";
}

TEST_F(CalibrationModeWindowTest, OneUnsavedDataQuestionUpFrontAndNoKeepsEverything)
{
    auto& w = startWith({"cu.xbm", "mo.xbm"});
    GrpList[1].State = 2;
    dialogs.answer(platform::MsgAnswer::No);
    w.tlbrEnergy_ButtonClick(QStringLiteral("Calib"));
    EXPECT_EQ(boxTexts(dialogs).size(), 1);
    EXPECT_EQ(GrpCount, 2);
    EXPECT_EQ(ModeButtonStates(), All(true));
    EXPECT_FALSE(calib::frmDialogCalibC::IsLoaded());

    dialogs.answer(platform::MsgAnswer::Yes);
    w.tlbrEnergy_ButtonClick(QStringLiteral("Calib"));
    EXPECT_EQ(boxTexts(dialogs).size(), 2) << "asked at the start only, not again for each deletion";
    EXPECT_EQ(GrpCount, 0);
    EXPECT_TRUE(calib::frmDialogCalibC::IsLoaded());
}

} // namespace
