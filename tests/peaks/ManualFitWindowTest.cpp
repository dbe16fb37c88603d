// The manual-fit window driven as a user would: the loaded values and the rows that follow the peak count,
// the region from the range markers, values taken from the cursor or typed, the boxes that refuse a bad
// value, and Execute with either engine on two overlapping peaks.
#include "FitWindowFixture.h"

#include "peaks/frmManualFit.h"
#include "store/DrawSpectOverlay.h"

#include <QLabel>

#include <memory>

using namespace peaks;
using peaktest::FitWindowFixture;
using store::PkTable;
using ::testing::_;

namespace {

class ManualFitWindowTest : public FitWindowFixture {
protected:
    void SetUp() override
    {
        FitWindowFixture::SetUp();
        window = std::make_unique<frmManualFit>();
        window->GrpNo(0);
        testinput::showActive(*window);
        Markers(200, 260);
    }
    void TearDown() override
    {
        window.reset();
        FitWindowFixture::TearDown();
    }

    // Leaves a box of the window for the parameter-count box, which checks nothing.
    bool Leave(platform::TextBox* box, const QString& text) { return FitWindowFixture::Leave(box, text, window->txtParamNum); }

    QStringList Texts(const platform::ControlArray<platform::TextBox>& boxes) const
    {
        QStringList texts;
        for (int16_t i = 0; i < boxes.count(); ++i)
            texts << boxes[i]->text();
        return texts;
    }

    std::vector<bool> RowsEnabled() const
    {
        std::vector<bool> on;
        for (int16_t i = 0; i < frmManualFit::RowCount; ++i) {
            const auto at = static_cast<size_t>(i);
            const bool row = window->txtCenterCh[i]->isEnabled();
            for (QWidget* c : std::initializer_list<QWidget*>{window->lblCenterCh[at], window->lblMaxCount[at],
                                                              window->lblWidth[at], window->txtMaxCount[i],
                                                              window->txtWidth[i], window->cmdGetValue[i]})
                EXPECT_EQ(c->isEnabled(), row) << "row " << i;
            on.push_back(row);
        }
        return on;
    }

    // The region, peak count, centres (shown from 1) and maximum counts typed into the window.
    void Type(const QString& peaks, const QStringList& centres, const QStringList& counts)
    {
        store::DrawAreaCsr(0, 2, 0, 200);
        store::DrawAreaCsr(0, 2, 1, 260);
        window->txtPeakNum->setText(peaks);
        for (int16_t i = 0; i < centres.size(); ++i) {
            EXPECT_TRUE(Leave(window->txtCenterCh[i], centres[i]));
            EXPECT_TRUE(Leave(window->txtMaxCount[i], counts[i]));
        }
    }

    std::unique_ptr<frmManualFit> window;
};

} // namespace

TEST_F(ManualFitWindowTest, LoadedValuesAndRowsThatFollowThePeakCount)
{
    EXPECT_EQ(window->windowTitle(), "Manual Fitting");
    EXPECT_EQ(Texts(window->txtWidth), QStringList({"10", "10", "10", "0", "0"}));
    EXPECT_EQ(window->txtPeakNum->text(), "1");
    EXPECT_EQ(window->txtParamNum->text(), "3");
    EXPECT_EQ(RowsEnabled(), std::vector<bool>({true, false, false, false, false}));

    // Applied one after the other; an ignored text leaves the previous count.
    const struct {
        const char* text;
        int16_t peakNum;
        const char* params;
        int rows;
    } cases[] = {
        {"3", 3, "9", 3},   {"5.5", 3, "9", 3}, {"0", 3, "9", 3}, {"6", 3, "9", 3}, {"abc", 3, "9", 3},
        {"40000", 3, "9", 3}, {" 2 ", 2, "6", 2}, {"4.5", 4, "12", 4}, {"5", 5, "15", 5}, {"1", 1, "3", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        window->txtPeakNum->setText(QString::fromLatin1(c.text));
        EXPECT_EQ(window->PeakNum(), c.peakNum);
        EXPECT_EQ(window->txtParamNum->text(), c.params);
        std::vector<bool> rows(frmManualFit::RowCount, false);
        std::fill_n(rows.begin(), c.rows, true);
        EXPECT_EQ(RowsEnabled(), rows);
    }

    // With the express engine every row is disabled, after a count and on every refresh.
    store::ExpressFitMode = 1;
    window->txtPeakNum->setText("4");
    EXPECT_EQ(window->PeakNum(), 4);
    EXPECT_EQ(RowsEnabled(), std::vector<bool>(frmManualFit::RowCount, false));
    window->SetValue();
    EXPECT_EQ(RowsEnabled(), std::vector<bool>(frmManualFit::RowCount, false));

    // The parameter count keeps a number typed into its box and nothing else; the refresh shows it.
    window->txtParamNum->setText("7");
    window->txtParamNum->setText("x");
    window->SetValue();
    EXPECT_EQ(window->txtParamNum->text(), "7");
}

TEST_F(ManualFitWindowTest, RangeMarkersFeedTheRegionWhileTheWindowIsLoaded)
{
    store::DrawAreaCsr(0, 2, 0, 200);
    store::DrawAreaCsr(1, 2, 1, 260); // either graph window
    EXPECT_EQ(window->StartCh(), 200);
    EXPECT_EQ(window->EndCh(), 260);
    EXPECT_EQ(window->txtStartCh->text(), "201");
    EXPECT_EQ(window->txtEndCh->text(), "261");
    store::DrawAreaCsr(0, 2, 0, 0); // channel 0 is not passed on
    EXPECT_EQ(window->StartCh(), 200);

    // Boxes typed into change no member; a hidden window still follows the markers.
    window->txtStartCh->setText("5");
    window->hide();
    store::DrawAreaCsr(0, 2, 1, 300);
    EXPECT_EQ(window->StartCh(), 200);
    EXPECT_EQ(window->EndCh(), 300);
    EXPECT_EQ(window->txtStartCh->text(), "201");

    // Once unloaded, the markers report to nobody.
    window.reset();
    frmManualFit::Default();
    EXPECT_TRUE(frmManualFit::IsLoaded());
    frmManualFit::Unload();
    EXPECT_FALSE(frmManualFit::IsLoaded());
    store::DrawAreaCsr(0, 2, 0, 150);
}

TEST_F(ManualFitWindowTest, CursorInputAndACentreKeptAcrossOpenings)
{
    Cursor(220);
    testinput::click(window->cmdGetValue[0]);
    EXPECT_EQ(window->txtCenterCh[0]->text(), "221"); // shown from 1
    EXPECT_EQ(window->txtMaxCount[0]->text(), "944");
    EXPECT_EQ(window->CenterCh(0), 220);
    EXPECT_EQ(window->MaxCount(0), 944);

    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        window->hide();
        testinput::showActive(*window);
        EXPECT_EQ(window->txtCenterCh[0]->text(), "221");
        EXPECT_TRUE(Leave(window->txtCenterCh[0], window->txtCenterCh[0]->text()));
        EXPECT_EQ(window->CenterCh(0), 220);
    }

    // A cursor outside the graph's 512 channels, or beyond 16 bits, changes nothing.
    window->txtPeakNum->setText("2");
    for (const double ch : {-1.0, 512.0, 1e6}) {
        Cursor(ch);
        testinput::click(window->cmdGetValue[1]);
        EXPECT_EQ(window->CenterCh(1), 0);
        EXPECT_EQ(window->MaxCount(1), 0);
        EXPECT_EQ(window->txtCenterCh[1]->text(), "1");
    }
}

TEST_F(ManualFitWindowTest, BoxesLeftWithABadValueKeepTheFocus)
{
    window->txtPeakNum->setText("5");
    const struct {
        const char* text;
        int16_t centre; // member afterwards
        bool leaves;
    } centres[] = {
        {"101", 100, true}, {"1", 0, true},        {"8192", 8191, true}, {"12.5", 11, true},
        {"0", -1, false},   {"8193", 8192, false}, {"abc", -1, false},   {"40000", -1, false}, // kept
    };
    for (const auto& c : centres) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Leave(window->txtCenterCh[2], QString::fromLatin1(c.text)), c.leaves);
        EXPECT_EQ(window->CenterCh(2), c.centre);
    }
    EXPECT_TRUE(Leave(window->txtCenterCh[2], "3"));

    // Typed maximum counts reach the member as 32-bit numbers.
    const struct {
        const char* text;
        int32_t value; // member afterwards
        bool leaves;
    } counts[] = {
        {"944", 944, true}, {"-5", -5, true}, {"2147483647", 2147483647, true},
        {"2147483648", 2147483647, false}, {"x", 0, false}, // after the refused box was set to 0
    };
    for (const auto& c : counts) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Leave(window->txtMaxCount[3], QString::fromLatin1(c.text)), c.leaves);
        EXPECT_EQ(window->MaxCount(3), c.value);
        if (!c.leaves)
            window->txtMaxCount[3]->setText("0"); // lets the focus go
    }

    // The click that tried to leave a bad centre does not act: no fit, the window stays.
    EXPECT_CALL(form, GetRegions(_, _)).Times(0);
    window->txtCenterCh[0]->setFocus();
    window->txtCenterCh[0]->setText("9000");
    testinput::click(window->cmdExecute);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), window->txtCenterCh[0]);
}

// The region and the widths are shown, never typed: no fit reads a typed region or width.
TEST_F(ManualFitWindowTest, RegionAndWidthBoxesTakeNoTyping)
{
    window->txtPeakNum->setText("5");
    const int16_t start = window->StartCh();
    const int16_t end = window->EndCh();
    std::vector<platform::TextBox*> shown{window->txtStartCh, window->txtEndCh};
    for (int16_t i = 0; i < frmManualFit::RowCount; ++i)
        shown.push_back(window->txtWidth[i]);
    for (platform::TextBox* box : shown) {
        SCOPED_TRACE(box->objectName().toStdString());
        const QString before = box->text();
        testinput::click(box);
        testinput::key(box, Qt::Key_End);
        testinput::key(box, Qt::Key_Backspace);
        testinput::type(box, QStringLiteral("77"));
        EXPECT_EQ(box->text(), before);
    }
    EXPECT_EQ(window->StartCh(), start);
    EXPECT_EQ(window->EndCh(), end);
    for (int16_t i = 0; i < frmManualFit::RowCount; ++i)
        EXPECT_EQ(window->ChWidth(i), i < 3 ? 10 : 0);

    // They still show their members.
    window->ChWidth(4, 25);
    store::DrawAreaCsr(0, 2, 1, 300);
    EXPECT_EQ(window->txtEndCh->text(), "301");
    EXPECT_EQ(window->txtWidth[4]->text(), "25");
}

// A peak count other than 1..5 typed into "# of PEAK" is refused on leaving the box: a message, the old
// count shown again, the focus kept, the click that left it not acting.
TEST_F(ManualFitWindowTest, APeakCountOutsideOneToFiveIsRefusedWithAMessage)
{
    window->txtPeakNum->setText("3");
    for (const char* text : {"abc", "0", "6", "5.5", ""}) {
        SCOPED_TRACE(text);
        const size_t shown = dialogs.boxes().size();
        testinput::click(window->txtPeakNum);
        window->txtPeakNum->selectAll();
        testinput::type(window->txtPeakNum, QString::fromLatin1(text));
        if (QString::fromLatin1(text).isEmpty())
            testinput::key(window->txtPeakNum, Qt::Key_Backspace);
        EXPECT_CALL(form, GetRegions(_, _)).Times(0);
        testinput::click(window->cmdExecute);
        ::testing::Mock::VerifyAndClearExpectations(&form);
        ASSERT_EQ(dialogs.boxes().size(), shown + 1);
        EXPECT_EQ(dialogs.boxes().back().text, "Enter a number of peaks from 1 to 5.");
        EXPECT_EQ(window->txtPeakNum->text(), "3");
        EXPECT_EQ(window->PeakNum(), 3);
        EXPECT_EQ(window->txtParamNum->text(), "9");
        EXPECT_EQ(QApplication::focusWidget(), window->txtPeakNum);
        EXPECT_TRUE(window->isVisible());
    }
    // A count in range leaves the box without a word.
    const size_t shown = dialogs.boxes().size();
    window->txtPeakNum->selectAll();
    testinput::type(window->txtPeakNum, QStringLiteral("2"));
    testinput::click(window->txtParamNum);
    EXPECT_EQ(QApplication::focusWidget(), window->txtParamNum);
    EXPECT_EQ(window->PeakNum(), 2);
    EXPECT_EQ(dialogs.boxes().size(), shown);
}

TEST_F(ManualFitWindowTest, ExecuteFitsTwoOverlappingPeaksFromTypedValues)
{
    {
        ::testing::InSequence order;
        EXPECT_CALL(form, InsertGraph());
        EXPECT_CALL(form, SetGraph(0, 0, 6, "Fit"));
        EXPECT_CALL(form, Change_cboGrphSel(0, 1));
        EXPECT_CALL(form, NaxAreaFitBackGroundDataSet(1)); // the fitted graph, below the new "Fit" graph
    }
    Type("2", {"221", "236"}, {"944", "544"});
    const ManualFitRequest req = window->Request();
    EXPECT_EQ(req.StartCh, 200);
    EXPECT_EQ(req.EndCh, 260);
    EXPECT_EQ(req.PeakNumText, "2");
    EXPECT_EQ(req.CenterCh[0], 220);
    EXPECT_EQ(req.CenterCh[1], 235);
    EXPECT_EQ(req.MaxCount[0], 944);
    EXPECT_EQ(req.MaxCount[1], 544);

    testinput::click(window->cmdExecute);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_EQ(store::frmLog::Default().LogText(), "ALL DISTANCE R(I) SMALL ENOUGH CONV\r\n");

    // The result rows (counts indexes: channel + 1) and the peak table.
    ASSERT_EQ(window->Work().NaxResultCount, 8); // after the six rows of the coefficients
    EXPECT_NEAR(window->Work().NaxResPeak(1, 7), 221.0, 0.01);
    EXPECT_NEAR(window->Work().NaxResPeak(1, 8), 236.5, 0.01);
    EXPECT_NEAR(window->Work().NaxResPeak(2, 7), 800, 1);
    EXPECT_NEAR(window->Work().NaxResPeak(3, 8), 9, 0.02);
    ExpectTwoPeaksFitted();
    EXPECT_EQ(PkTable[6].PkCount, 2);
}

TEST_F(ManualFitWindowTest, ExecuteFailuresAreTheFittersMessages)
{
    const struct {
        const char* name;
        int16_t S, E;
        QString peaks;
        QStringList centres, counts, messages;
    } cases[] = {
        {"no region marked", -1, -1, "2", {"221", "236"}, {"944", "544"}, {"StartChannel or EndChannel Error"}},
        {"centre beyond the region", 200, 260, "1", {"262"}, {"944"}, {"Error in Function COND"}},
        {"maximum count 0", 200, 260, "1", {"221"}, {"0"}, {"Failed to fit"}},
        {"peak count 6, read as typed", 200, 260, "6", {"221"}, {"944"}, {"Can not fit"}},
    };
    EXPECT_CALL(form, NaxAreaFitBackGroundDataSet(_)).Times(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDialogs boxes;
        Markers(c.S, c.E);
        testinput::showActive(*window);
        Type(c.peaks, c.centres, c.counts);
        testinput::click(window->cmdExecute);
        QStringList texts;
        for (const auto& box : boxes.boxes())
            texts << box.text;
        EXPECT_EQ(texts, c.messages);
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(PkTable[2].PkCount, 0);
    }
}

TEST_F(ManualFitWindowTest, ExpressEngineCancelAndFitSet)
{
    store::ExpressFitMode = 1;
    ListGraph(1, 3);
    window->GrpNo(1); // takes the graph listed there
    const struct {
        const char* peaks;
        int fitPeak, peakSep;
    } cases[] = {{"1", 1, 0}, {"3", 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.peaks);
        EXPECT_CALL(form, FitPeak(1)).Times(c.fitPeak);
        EXPECT_CALL(form, PeakSep(1)).Times(c.peakSep);
        testinput::showActive(*window);
        window->txtPeakNum->setText(QString::fromLatin1(c.peaks));
        testinput::click(window->cmdExecute);
        EXPECT_FALSE(window->isVisible());
        ::testing::Mock::VerifyAndClearExpectations(&form);
    }

    // With no graph listed Execute does nothing and the window stays.
    testsupport::resetStore();
    EXPECT_CALL(form, FitPeak(_)).Times(0);
    testinput::showActive(*window);
    testinput::click(window->cmdExecute);
    EXPECT_TRUE(window->isVisible());

    testinput::click(window->cmdInputFit);
    EXPECT_TRUE(frmInputFitParameter::IsLoaded());
    EXPECT_TRUE(frmInputFitParameter::Default().isVisible());
    EXPECT_FALSE(frmInputFitParameter::Default().isModal());

    testinput::showActive(*window);
    testinput::click(window->cmdCancel);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->OK(), 0);
}

// Cancel hides the window at the first click whatever a box holds: no message, no fit, every member as it was.
TEST_F(ManualFitWindowTest, CancelClosesPastARefusedEntry)
{
    EXPECT_CALL(form, GetRegions(_, _)).Times(0);
    window->txtPeakNum->setText("3");
    const int16_t centre = window->CenterCh(0);
    const int32_t count = window->MaxCount(1);
    const std::pair<platform::TextBox*, const char*> cases[] = {
        {window->txtPeakNum, "abc"},
        {window->txtCenterCh[0], "abc"},
        {window->txtMaxCount[1], "x"},
    };
    for (const auto& [box, text] : cases) {
        SCOPED_TRACE(box->objectName().toStdString());
        testinput::showActive(*window);
        testinput::click(box);
        box->selectAll();
        testinput::type(box, QString::fromLatin1(text));
        testinput::click(window->cmdCancel);
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(window->OK(), 0);
    }
    EXPECT_TRUE(dialogs.boxes().empty());
    EXPECT_EQ(window->PeakNum(), 3);
    EXPECT_EQ(window->CenterCh(0), centre);
    EXPECT_EQ(window->MaxCount(1), count);
}
