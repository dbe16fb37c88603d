// The single-peak input window driven as a user would: the boxes filled from the cursor on activation, the
// limits each box holds the focus for, and "Add to List" putting the peak into the table and the "Fit" graph.
#include "FitWindowFixture.h"

#include "peaks/frmInputFitParameter.h"


using namespace peaks;
using peaktest::FitWindowFixture;
using store::PkTable;
using ::testing::Return;

namespace {

const QString RefusedChannel = QStringLiteral("Enter a number from 0 to 8192.");
const QString RefusedCount = QStringLiteral("Enter a number from 0 to 2147483647.");

class InputFitParameterWindowTest : public FitWindowFixture {
protected:
    void SetUp() override
    {
        FitWindowFixture::SetUp();
        ON_CALL(form, GraphNo()).WillByDefault(Return(0));
        ON_CALL(form, GetGrpNo()).WillByDefault(Return(0));
    }

    frmInputFitParameter& Window() { return frmInputFitParameter::Default(); }

    QStringList Boxes() { return {Window().txtCenterCh->text(), Window().txtMaxCount->text(), Window().txtWidth->text()}; }

    void Show()
    {
        Window().hide();
        testinput::showActive(Window());
    }
};

} // namespace

TEST_F(InputFitParameterWindowTest, ActivationTakesTheCursorOnTheActiveGraph)
{
    store::GrpSpect[2].Count[500] = 1234;
    Cursor(500);
    Show();
    EXPECT_EQ(Window().windowTitle(), "Input Fit Parameter");
    EXPECT_EQ(Boxes(), QStringList({"500", "1234", "10"}));

    // Outside the graph's 512 channels, or beyond 16 bits, the boxes keep their texts.
    Window().txtWidth->setText("4");
    for (const double ch : {512.0, -1.0, 1e6}) {
        Cursor(ch);
        Show();
        EXPECT_EQ(Boxes(), QStringList({"500", "1234", "4"}));
    }
}

TEST_F(InputFitParameterWindowTest, EachBoxHoldsTheFocusOutsideItsLimits)
{
    Show();
    Window().txtCenterCh->setText("100");
    Window().txtMaxCount->setText("100");
    Window().txtWidth->setText("100");
    const struct {
        platform::TextBox* box;
        const char* text;
        bool leaves;
    } cases[] = {
        {Window().txtCenterCh, "0", true},     {Window().txtCenterCh, "8192", true},
        {Window().txtCenterCh, "8192.5", true}, // 8192, half to even
        {Window().txtCenterCh, "8193", false}, {Window().txtCenterCh, "-1", false},
        {Window().txtCenterCh, "abc", false},  {Window().txtCenterCh, "", false},
        {Window().txtMaxCount, "9000", true},  {Window().txtMaxCount, "2147483647", true},
        {Window().txtMaxCount, "2147483648", false}, {Window().txtMaxCount, "-1", false},
        {Window().txtWidth, "0", true},        {Window().txtWidth, "8192", true},
        {Window().txtWidth, "8193", false},    {Window().txtWidth, "1e9", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QWidget* next = c.box == Window().txtCenterCh ? Window().txtWidth : Window().txtCenterCh;
        const size_t shown = dialogs.boxes().size();
        EXPECT_EQ(Leave(c.box, QString::fromLatin1(c.text), next), c.leaves);
        // A refusal says what the box takes.
        ASSERT_EQ(dialogs.boxes().size(), shown + (c.leaves ? 0 : 1));
        if (!c.leaves) {
            EXPECT_EQ(dialogs.boxes().back().text, c.box == Window().txtMaxCount ? RefusedCount : RefusedChannel);
            EXPECT_EQ(dialogs.boxes().back().icon, platform::MsgIcon::Exclamation);
            c.box->setText("1"); // lets the focus go
        }
    }

    // A refused box also stops "Add to List".
    EXPECT_CALL(form, SetGraph).Times(0);
    Window().txtWidth->setFocus();
    Window().txtWidth->setText("9000");
    testinput::click(Window().cmdOK);
    EXPECT_EQ(PkTable[2].PkCount, 0);
}

TEST_F(InputFitParameterWindowTest, AddToListInsertsThePeakAndRebuildsTheFitGraph)
{
    files::SysPara.FitSetting.FitFuncType = 2;
    Show();
    {
        ::testing::InSequence order;
        EXPECT_CALL(form, InsertGraph());
        EXPECT_CALL(form, SetGraph(0, 0, 6, "Fit"));
        EXPECT_CALL(form, Change_cboGrphSel(0, 1));
    }
    Window().txtCenterCh->setText("220");
    Window().txtMaxCount->setText("800");
    Window().txtWidth->setText("4");
    testinput::click(Window().cmdOK);
    ASSERT_EQ(PkTable[2].PkCount, 1);
    const store::PkRec& p = PkTable[2].PkRec[0];
    EXPECT_DOUBLE_EQ(p.PosCh, 220);
    EXPECT_DOUBLE_EQ(p.Height, 800);
    EXPECT_DOUBLE_EQ(p.HalfWidth, 4);
    EXPECT_EQ(p.FuncType, 2);
    EXPECT_DOUBLE_EQ(p.GaussFrac, 0); // a Lorentz peak
    EXPECT_EQ(p.FitEngine, 1);
    EXPECT_GT(p.Area, 0);
    EXPECT_EQ(store::GrpSpect[6].Count[220], 800);
    EXPECT_TRUE(Window().isVisible()); // stays open for the next peak

    // Cancel hides the window.
    testinput::click(Window().cmdCancel);
    EXPECT_FALSE(Window().isVisible());
}

// A peak the table refuses says why and changes nothing: no peak, no "Fit" graph.
TEST_F(InputFitParameterWindowTest, AddToListOfARefusedPeakSaysWhy)
{
    EXPECT_CALL(form, InsertGraph()).Times(0);
    EXPECT_CALL(form, SetGraph).Times(0);
    Cursor(0); // the boxes take channel 0 with its count and a width of 10
    Show();
    ASSERT_EQ(Boxes().at(0), "0");
    testinput::click(Window().cmdOK);
    EXPECT_EQ(PkTable[2].PkCount, 0);
    EXPECT_EQ(Messages(), QStringList{"Not added: a peak cannot be centred on channel 0."});

    std::vector<store::PkRec> full(store::MaxPeaks);
    for (size_t i = 0; i < full.size(); ++i)
        full[i].PosCh = 2.0 + static_cast<double>(i);
    SetTable(2, full);
    testinput::click(Window().txtCenterCh);
    Window().txtCenterCh->selectAll();
    testinput::type(Window().txtCenterCh, QStringLiteral("300"));
    testinput::click(Window().cmdOK);
    EXPECT_EQ(PkTable[2].PkCount, store::MaxPeaks);
    EXPECT_EQ(PkTable[2].PkRec[99].PosCh, 101);
    EXPECT_EQ(Messages().last(), "Not added: the peak list holds 100 peaks already.");
}

TEST_F(InputFitParameterWindowTest, AddToListWithoutGraphOrValuesDoesNothing)
{
    EXPECT_CALL(form, InsertGraph()).Times(0);
    EXPECT_CALL(form, SetGraph).Times(0);

    // Boxes never filled (the cursor was off the graph): the focus goes to the first empty one.
    Cursor(600);
    Show();
    Window().txtCenterCh->setText("220");
    testinput::click(Window().cmdOK);
    EXPECT_EQ(QApplication::focusWidget(), Window().txtMaxCount);
    EXPECT_EQ(Messages(), QStringList{RefusedCount});
    EXPECT_EQ(PkTable[2].PkCount, 0);

    // No graph listed.
    Window().txtMaxCount->setText("800");
    Window().txtWidth->setText("4");
    testsupport::resetStore();
    testinput::click(Window().cmdOK);
    for (const store::PkBlock& t : PkTable)
        EXPECT_EQ(t.PkCount, 0);
}

// A typed entry the window refuses says what the box takes, keeps the focus there and adds nothing, whether
// the user clicks "Add to List" from that box or from another one; a good entry then adds the peak.
TEST_F(InputFitParameterWindowTest, ARefusedEntrySaysWhatTheBoxTakesAndAddsNothing)
{
    Cursor(300);
    Show();
    ASSERT_EQ(Boxes().at(0), "300");
    const auto typeInto = [](platform::TextBox* box, const QString& text) {
        testinput::click(box);
        box->selectAll();
        testinput::type(box, text);
    };
    const struct {
        platform::TextBox* box;
        const char* text;
        QString message;
    } cases[] = {
        {Window().txtCenterCh, "abc", RefusedChannel},
        {Window().txtWidth, "-5", RefusedChannel},
        {Window().txtMaxCount, "1.5e10", RefusedCount},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString kept = c.box->text();
        const qsizetype before = Messages().size();
        typeInto(c.box, QString::fromLatin1(c.text));
        testinput::click(Window().cmdOK); // from the box: the click is refused with the box
        EXPECT_EQ(Messages().mid(before), QStringList{c.message});
        EXPECT_EQ(QApplication::focusWidget(), c.box);
        EXPECT_EQ(PkTable[2].PkCount, 0);

        // The text set from code while another box has the focus: "Add to List" finds it all the same.
        c.box->setText(kept);
        QWidget* other = c.box == Window().txtCenterCh ? Window().txtWidth : Window().txtCenterCh;
        other->setFocus();
        c.box->setText(QString::fromLatin1(c.text));
        testinput::click(Window().cmdOK);
        EXPECT_EQ(Messages().mid(before), QStringList({c.message, c.message}));
        EXPECT_EQ(QApplication::focusWidget(), c.box);
        EXPECT_EQ(PkTable[2].PkCount, 0);
        c.box->setText(kept);
    }

    const qsizetype before = Messages().size();
    typeInto(Window().txtMaxCount, QStringLiteral("800"));
    testinput::click(Window().cmdOK);
    EXPECT_EQ(Messages().size(), before);
    ASSERT_EQ(PkTable[2].PkCount, 1);
    EXPECT_DOUBLE_EQ(PkTable[2].PkRec[0].PosCh, 300);
    EXPECT_DOUBLE_EQ(PkTable[2].PkRec[0].Height, 800);
    EXPECT_DOUBLE_EQ(PkTable[2].PkRec[0].HalfWidth, 10);
}

// Cancel hides the window at the first click whatever a box holds: no message, no peak, no "Fit" graph.
TEST_F(InputFitParameterWindowTest, CancelClosesPastARefusedEntry)
{
    EXPECT_CALL(form, InsertGraph()).Times(0);
    EXPECT_CALL(form, SetGraph).Times(0);
    Cursor(300);
    const std::pair<platform::TextBox*, const char*> cases[] = {
        {Window().txtMaxCount, "1.5e10"},
        {Window().txtCenterCh, "abc"},
        {Window().txtWidth, "-5"},
    };
    for (const auto& [box, text] : cases) {
        SCOPED_TRACE(text);
        Show();
        testinput::click(box);
        box->selectAll();
        testinput::type(box, QString::fromLatin1(text));
        testinput::click(Window().cmdCancel);
        EXPECT_FALSE(Window().isVisible());
    }
    EXPECT_EQ(Messages(), QStringList());
    EXPECT_EQ(PkTable[2].PkCount, 0);
}
