#include "UserInput.h"
#include "support/ScriptedDialogs.h"

#include "platform/Buttons.h"
#include "platform/ComboBox.h"
#include "platform/ControlEvents.h"
#include "platform/NumberBox.h"
#include "platform/NumberText.h"
#include "platform/ScrollBar.h"
#include "platform/Toolbar.h"
#include "platform/UpDown.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace platform;

namespace {

// A control with its click or change handler counting into raised; set(k) sets value k (0 or 1) from code.
// Value 0 is in place before the handler is hooked.
struct Probe {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    std::function<void(int)> set;
};

using MakeProbe = Probe (*)(int& raised);

template <class Control>
Control* inWindow(Probe& probe)
{
    return new Control(probe.window.get());
}

Probe checkBox(int& raised)
{
    Probe probe;
    auto* box = inWindow<CheckBox>(probe);
    box->onClick([&raised] { ++raised; });
    probe.set = [box](int k) { box->setValue(static_cast<int16_t>(k)); };
    return probe;
}

Probe toggleButton(int& raised)
{
    Probe probe;
    auto* button = inWindow<ToggleButton>(probe);
    button->onClick([&raised] { ++raised; });
    probe.set = [button](int k) { button->setValue(static_cast<int16_t>(k)); };
    return probe;
}

Probe optionButtons(int& raised)
{
    Probe probe;
    auto options = std::make_shared<OptionButtonArray>();
    options->add(probe.window.get());
    options->add(probe.window.get());
    (*options)[0]->setValue(true);
    options->onClick([&raised](int16_t) { ++raised; });
    probe.set = [options](int k) { (*options)[static_cast<int16_t>(k)]->setValue(true); };
    return probe;
}

Probe comboBox(int& raised)
{
    Probe probe;
    auto* combo = inWindow<ComboBox>(probe);
    combo->addItem(QStringLiteral("a"));
    combo->addItem(QStringLiteral("b"));
    combo->setListIndex(0);
    combo->onClick([&raised] { ++raised; });
    probe.set = [combo](int k) { combo->setListIndex(k); };
    return probe;
}

Probe scrollBar(int& raised)
{
    Probe probe;
    auto* bar = new ScrollBar(Qt::Horizontal, probe.window.get());
    bar->setMax(10);
    bar->onChange([&raised] { ++raised; });
    probe.set = [bar](int k) { bar->setValue(k * 7); };
    return probe;
}

Probe numberBox(int& raised)
{
    Probe probe;
    auto* box = inWindow<NumberBox>(probe);
    box->onChange([&raised] { ++raised; });
    probe.set = [box](int k) { box->setValue(k * 2.5); };
    return probe;
}

Probe textBox(int& raised)
{
    Probe probe;
    auto* box = inWindow<TextBox>(probe);
    box->onChange([&raised] { ++raised; });
    probe.set = [box](int k) { box->setText(k ? QStringLiteral("x") : QString()); };
    return probe;
}

Probe upDown(int& raised)
{
    Probe probe;
    auto* spin = inWindow<UpDown>(probe);
    spin->onChange([&raised] { ++raised; });
    probe.set = [spin](int k) { spin->setValue(k * 3); };
    return probe;
}

const std::vector<std::pair<const char*, MakeProbe>> Controls = {
    {"check box", checkBox},     {"toggle button", toggleButton}, {"option buttons", optionButtons},
    {"combo box", comboBox},     {"scroll bar", scrollBar},       {"number box", numberBox},
    {"text box", textBox},       {"up-down", upDown},
};

} // namespace

TEST(ControlsWindowTest, CodeChangeRaisesHandlerOnceInsideTheCallAndRepeatedValueNone)
{
    for (const auto& [name, make] : Controls)
        for (const bool usable : {true, false}) {
            SCOPED_TRACE(std::string(name) + (usable ? "" : ", disabled and hidden"));
            int raised = 0;
            Probe probe = make(raised);
            probe.window->setEnabled(usable);
            if (usable)
                probe.window->show();
            probe.set(1);
            EXPECT_EQ(raised, 1);
            probe.set(1);
            EXPECT_EQ(raised, 1);
            probe.set(0);
            EXPECT_EQ(raised, 2);
        }
}

TEST(ControlsWindowTest, UserClickOnCheckBoxRaisesOneClick)
{
    QWidget window;
    auto* box = new CheckBox(&window);
    box->resize(80, 20);
    int raised = 0;
    box->onClick([&] { ++raised; });
    testinput::showActive(window);
    testinput::click(box, QPoint(5, 10));
    EXPECT_EQ(box->value(), 1);
    EXPECT_EQ(raised, 1);
}

TEST(ControlsWindowTest, OptionArrayReportsIndexOfTheSelectedOneOnly)
{
    QWidget window;
    OptionButtonArray options;
    for (int i = 0; i < 3; ++i)
        options.add(&window)->setGeometry(0, 20 * i, 80, 20);
    std::vector<int> clicked;
    options.onClick([&](int16_t index) { clicked.push_back(index); });
    options[0]->setValue(true);
    testinput::showActive(window);
    testinput::click(options[2], QPoint(5, 10));
    EXPECT_EQ(clicked, (std::vector<int>{0, 2}));
    EXPECT_FALSE(options[0]->value());

    // Code may leave the group with none selected, and that clicks nothing.
    options[2]->setValue(false);
    EXPECT_FALSE(options[0]->value() || options[1]->value() || options[2]->value());
    EXPECT_EQ(clicked.size(), 2u);
}

TEST(ControlsWindowTest, OptionArrayDoubleClickComesAfterItsClick)
{
    QWidget window;
    OptionButtonArray options;
    options.add(&window)->setGeometry(0, 0, 80, 20);
    options.add(&window)->setGeometry(0, 20, 80, 20);
    std::vector<QString> events;
    options.onClick([&](int16_t i) { events.push_back(QStringLiteral("click %1").arg(i)); });
    options.onDblClick([&](int16_t i) { events.push_back(QStringLiteral("dbl %1").arg(i)); });
    testinput::showActive(window);
    testinput::doubleClick(options[1], QPoint(5, 10));
    EXPECT_EQ(events, (std::vector<QString>{"click 1", "dbl 1"}));
}

TEST(ControlsWindowTest, ArraysOfBoxesAndPicturesReportTheIndex)
{
    QWidget window;
    ControlArray<NumberBox> boxes;
    ControlArray<QLabel> swatches;
    std::vector<QString> events;
    boxes.onChange([&](int16_t i) { events.push_back(QStringLiteral("change %1").arg(i)); });
    swatches.onClick([&](int16_t i) { events.push_back(QStringLiteral("click %1").arg(i)); });
    for (int i = 0; i < 3; ++i) {
        boxes.add(&window)->setGeometry(0, 20 * i, 80, 20);
        swatches.add(&window)->setGeometry(100, 20 * i, 20, 20);
    }
    testinput::showActive(window);
    boxes[2]->setValue(0.5);
    boxes[2]->setValue(0.5);
    testinput::click(swatches[1], QPoint(5, 5));
    EXPECT_EQ(events, (std::vector<QString>{"change 2", "click 1"}));
}

// A container's back colour is its own: the controls in it, there before or added later, keep the face
// colour unless they are given one themselves.
TEST(ControlsWindowTest, BackColourStaysWithItsControl)
{
    const QColor face = QApplication::palette().color(QPalette::Button);
    QWidget window;
    Frame frame(&window);
    CheckBox before(&frame);
    CheckBox coloured(&frame);
    setBackColor(&coloured, rgb(0, 255, 0));
    setBackColor(&window, rgb(255, 0, 0));
    setBackColor(&frame, rgb(0, 0, 255));
    CheckBox after(&frame);
    window.show();

    EXPECT_EQ(window.palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(frame.palette().color(QPalette::Window), QColor(0, 0, 255));
    EXPECT_EQ(coloured.palette().color(QPalette::Button), QColor(0, 255, 0));
    // Disabled text stays legible on a grey face: halfway between the back colour and the text.
    setBackColor(&coloured, rgb(192, 192, 192));
    EXPECT_EQ(coloured.palette().color(QPalette::Disabled, QPalette::WindowText).lightness(),
              (192 + coloured.palette().color(QPalette::Active, QPalette::WindowText).lightness()) / 2);
    for (const QWidget* plain : {static_cast<QWidget*>(&before), static_cast<QWidget*>(&after)}) {
        EXPECT_EQ(plain->palette().color(QPalette::Window), face);
        EXPECT_EQ(plain->palette().color(QPalette::Button), face);
    }
}

TEST(ControlsWindowTest, TextBoxRewrittenInsideItsOwnChangeHandlerSettles)
{
    TextBox box;
    std::vector<QString> seen;
    box.onChange([&] {
        seen.push_back(box.text());
        if (const std::optional<double> number = parseNumber(box.text()))
            box.setText(QString::number(*number, 'f', 5));
    });
    box.setText(QStringLiteral("6.0000004"));
    EXPECT_EQ(seen, (std::vector<QString>{"6.0000004", "6.00000"}));
    EXPECT_EQ(box.text(), QStringLiteral("6.00000"));
}

TEST(ControlsWindowTest, RefilledComboRaisesNothingAndCanStandAtNone)
{
    ComboBox combo;
    int raised = 0;
    combo.onClick([&] { ++raised; });
    for (const char* item : {"x", "y", "z"})
        combo.addItem(QString::fromLatin1(item));
    EXPECT_EQ(combo.listIndex(), -1);
    combo.setListIndex(1);
    EXPECT_EQ(raised, 1);

    combo.clear();
    for (const char* item : {"a", "b"})
        combo.addItem(QString::fromLatin1(item));
    combo.setList(0, QString());
    EXPECT_EQ(combo.listIndex(), -1);
    EXPECT_EQ(combo.text(), QString());
    EXPECT_EQ(raised, 1);

    combo.setListIndex(1);
    combo.addItem(QStringLiteral("c"));
    combo.setListIndex(7); // out of range: no change
    EXPECT_EQ(combo.listIndex(), 1);
    EXPECT_EQ(combo.text(), QStringLiteral("b"));
    EXPECT_EQ(raised, 2);
}

// Only a box that asks for it runs its click when the user picks the entry already selected; a change runs
// it once in both, and code that sets the same entry runs nothing.
TEST(ControlsWindowTest, PickOfTheSelectedEntryClicksOnlyWhereAsked)
{
    for (const bool repick : {false, true}) {
        SCOPED_TRACE(repick ? "clicks on a repick" : "clicks on a change");
        QWidget window;
        auto* combo = new ComboBox(&window);
        for (const char* item : {"x", "y", "z"})
            combo->addItem(QString::fromLatin1(item));
        combo->setListIndex(1);
        combo->setClickOnRepick(repick);
        int raised = 0;
        combo->onClick([&] { ++raised; });
        testinput::showActive(window);

        testinput::pick(combo, 1);
        EXPECT_EQ(raised, repick ? 1 : 0);
        testinput::pick(combo, 2);
        EXPECT_EQ(combo->listIndex(), 2);
        EXPECT_EQ(raised, repick ? 2 : 1) << "a change runs it once";
        combo->setListIndex(2);
        EXPECT_EQ(raised, repick ? 2 : 1) << "code that sets the same entry runs nothing";
        combo->hidePopup();
    }
}

TEST(ControlsWindowTest, ScrollBarLimitsSetInOrderRaiseOnlyTheFinalChange)
{
    ScrollBar bar(Qt::Horizontal);
    bar.setMax(4096);
    bar.setValue(100);
    std::vector<int> changes;
    bar.onChange([&] { changes.push_back(bar.value()); });

    // A span wider than the old value: neither the new minimum nor the maximum may move the value.
    bar.setLargeChange(300);
    bar.setMin(300);
    bar.setMax(8192);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(bar.value(), 100);
    bar.setValue(500);
    EXPECT_EQ(changes, (std::vector<int>{500}));
    EXPECT_EQ(bar.largeChange(), 300);

    // Limits that leave the value where it is raise nothing; a value beyond them is clamped.
    bar.setLargeChange(32);
    bar.setMin(32);
    bar.setMax(4096);
    bar.setValue(500);
    bar.setValue(9000);
    EXPECT_EQ(changes, (std::vector<int>{500, 4096}));
}

TEST(ControlsWindowTest, ScrollBarDragScrollsThenChangesOnce)
{
    ScrollBar bar(Qt::Vertical);
    bar.setMax(35);
    int scrolls = 0, changes = 0;
    bar.onScroll([&] { ++scrolls; });
    bar.onChange([&] { ++changes; });
    bar.setSliderDown(true);
    bar.setSliderPosition(5);
    bar.setSliderPosition(9);
    bar.setSliderDown(false);
    EXPECT_EQ(bar.value(), 9);
    EXPECT_EQ(scrolls, 2);
    EXPECT_EQ(changes, 1);
}

namespace {

class FixedFormatter : public testing::Test {
protected:
    void SetUp() override
    {
        setNumberFormatter(testinput::fixedDecimals);
    }
    void TearDown() override { setNumberFormatter({}); }
};

using NumberBoxWindowTest = FixedFormatter;

} // namespace

TEST_F(NumberBoxWindowTest, KeepsTheExactDoubleUntilEdited)
{
    QWidget window;
    auto* box = new NumberBox(&window);
    auto* other = new NumberBox(&window);
    box->setDisplayFormat(QStringLiteral("##0.0"));
    box->setEditFormat(QStringLiteral("0.00000"));
    box->setMaxValue(999.9);
    int raised = 0;
    box->onChange([&] { ++raised; });
    testinput::showActive(window);
    other->setFocus(Qt::TabFocusReason);

    const double exact = 12.345678901234567;
    box->setValue(exact);
    EXPECT_EQ(box->text(), QStringLiteral("12.3"));
    box->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(box->text(), QStringLiteral("12.34568"));
    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(box->text(), QStringLiteral("12.3"));
    EXPECT_EQ(box->value(), exact);
    EXPECT_EQ(raised, 1);

    // Outside the range from code: kept and shown all the same.
    box->setValue(1234.5);
    EXPECT_EQ(box->value(), 1234.5);
}

// What the user types becomes the value only when it is committed, and only when it is a number in range:
// no prefix of a refused text is ever stored.
TEST_F(NumberBoxWindowTest, TypedEntryIsTakenWhenCommittedAndRefusedOutsideTheRange)
{
    QWidget window;
    auto* box = new NumberBox(&window);
    auto* other = new NumberBox(&window);
    box->setDisplayFormat(QStringLiteral("#0.00"));
    box->setMinValue(-99.999);
    box->setMaxValue(99.999);
    box->setValue(1.5);
    std::vector<double> changes;
    box->onChange([&] { changes.push_back(box->value()); });
    testinput::showActive(window);
    const QString refusal = QStringLiteral("Enter a number from -99.999 to 99.999.");

    enum class Commit { Enter, Tab, Click };
    struct Case {
        const char* typed;
        Commit commit;
        double value;
        const char* shownAfter;
        bool told;
    };
    const Case cases[] = {
        {"-7.25", Commit::Enter, -7.25, "-7.25", false},
        {"150", Commit::Enter, -7.25, "-7.25", true}, // "15" is never taken
        {"1e9", Commit::Tab, -7.25, "-7.25", true},
        {"2a", Commit::Click, -7.25, "-7.25", true}, // letters are not a number (nor 0, nor 2)
        {"", Commit::Enter, -7.25, "-7.25", true},
        {"99.999", Commit::Tab, 99.999, "100.00", false},
        {"1e1", Commit::Click, 10, "10.00", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ScriptedDialogs dialogs;
        box->setFocus(Qt::TabFocusReason);
        box->selectAll();
        testinput::key(box, Qt::Key_Delete);
        const double before = box->value();
        const size_t changesBefore = changes.size();
        testinput::type(box, QString::fromLatin1(c.typed));
        EXPECT_EQ(box->value(), before) << "typing alone takes nothing";
        switch (c.commit) {
        case Commit::Enter: testinput::key(box, Qt::Key_Return, QStringLiteral("\r")); break;
        case Commit::Tab: testinput::key(box, Qt::Key_Tab); break;
        case Commit::Click: testinput::click(other); break;
        }
        EXPECT_EQ(box->value(), c.value);
        EXPECT_EQ(changes.size(), changesBefore + (c.told ? 0 : 1)) << "one change per committed entry";
        other->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(box->text(), QString::fromLatin1(c.shownAfter));
        ASSERT_EQ(dialogs.boxes().size(), c.told ? 1u : 0u);
        if (c.told) {
            EXPECT_EQ(dialogs.boxes()[0].text, refusal);
        }
    }
    EXPECT_EQ(changes, (std::vector<double>{-7.25, 99.999, 10}));
}

// Enter commits before the window's default button acts; a refused entry keeps the button from acting.
TEST_F(NumberBoxWindowTest, RefusedEnterDoesNotPressTheDefaultButton)
{
    QDialog dialog;
    auto* box = new NumberBox(&dialog);
    box->setMaxValue(9999.9);
    box->setMinValue(0);
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setDefault(true);
    std::vector<double> pressedWith;
    QObject::connect(ok, &QPushButton::clicked, [&] { pressedWith.push_back(box->value()); });
    testinput::showActive(dialog);
    ScriptedDialogs dialogs;
    for (const char* typed : {"99999", "250"}) {
        box->setFocus(Qt::TabFocusReason);
        box->selectAll();
        testinput::type(box, QString::fromLatin1(typed));
        testinput::key(box, Qt::Key_Return, QStringLiteral("\r"));
    }
    EXPECT_EQ(pressedWith, std::vector<double>{250});
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.boxes()[0].text, "Enter a number from 0 to 9999.9.");
}

// A button that leaves the window acts at the first click: Cancel drops the entry without a word, Exit takes
// a good one and leaves a refused one unused once the box has said what it takes.
TEST_F(NumberBoxWindowTest, ButtonsThatLeaveTheWindowAreNeverStopped)
{
    const struct {
        const char* name;
        LeftEntry entry;
        const char* typed;
        double value;
        bool told;
    } cases[] = {
        {"cancel, refused", LeftEntry::Dropped, "abc", 5, false},
        {"cancel, good", LeftEntry::Dropped, "7", 5, false},
        {"exit, refused", LeftEntry::TakenIfValid, "abc", 5, true},
        {"exit, good", LeftEntry::TakenIfValid, "7", 7, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        auto* box = new NumberBox(&window);
        box->setMinValue(0);
        box->setMaxValue(10);
        box->setValue(5);
        auto* leave = new CommandButton(&window);
        leave->move(0, 40);
        leavesWindow(leave, c.entry);
        int clicks = 0;
        leave->onClick([&] { ++clicks; });
        testinput::showActive(window);
        ScriptedDialogs dialogs;
        box->setFocus(Qt::TabFocusReason);
        box->selectAll();
        testinput::type(box, QString::fromLatin1(c.typed));
        testinput::click(leave);
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(box->value(), c.value);
        EXPECT_EQ(box->text(), QString::number(c.value));
        EXPECT_EQ(dialogs.boxes().size(), c.told ? 1u : 0u);
    }
}

TEST(ControlsWindowTest, UpDownStepsItsBuddyWithinTheLimits)
{
    QWidget window;
    auto* buddy = new NumberBox(&window);
    auto* spin = new UpDown(&window);
    spin->setMax(4095);
    spin->setBuddy(buddy);
    std::vector<double> seen;
    spin->onChange([&] { seen.push_back(buddy->value()); });
    testinput::showActive(window);
    auto* up = spin->findChild<QWidget*>(QStringLiteral("up"));
    auto* down = spin->findChild<QWidget*>(QStringLiteral("down"));

    buddy->setValue(10.5); // a half after a band resize: steps from the whole number, halves to even
    testinput::click(up);
    EXPECT_EQ(buddy->value(), 11);
    buddy->setValue(4095);
    testinput::click(up); // stays at the maximum, which differs from the spin's own 11
    testinput::click(up); // no change
    buddy->setValue(0);
    testinput::click(down);
    EXPECT_EQ(seen, (std::vector<double>{11, 4095, 0}));
}

TEST(ControlsWindowTest, ToolbarButtonsAreFoundByKeyAndReportTheirKey)
{
    QWidget window;
    auto* bar = new Toolbar(&window);
    bar->addButton(QStringLiteral("Expand"), QStringLiteral("Expand"));
    bar->addButton(QStringLiteral("All"), QStringLiteral("Select All"), ToolButtonStyle::TwoState);
    bar->addButton(QStringLiteral("MkDel"), QStringLiteral("Delete a Peak"));
    std::vector<QString> clicked;
    bar->onButtonClick([&](const QString& key) { clicked.push_back(key); });
    testinput::showActive(window);
    auto clickKey = [&](const char* key) {
        testinput::click(bar->widgetForAction(bar->button(QString::fromLatin1(key))));
    };

    // Code presses a plain button: no click; a user's click does not change the state code gave it.
    bar->setButtonPressed(QStringLiteral("Expand"), true);
    clickKey("Expand");
    EXPECT_TRUE(bar->buttonPressed(QStringLiteral("Expand")));
    // A two-state button is pressed and released by the clicks.
    clickKey("All");
    EXPECT_TRUE(bar->buttonPressed(QStringLiteral("All")));
    clickKey("All");
    EXPECT_FALSE(bar->buttonPressed(QStringLiteral("All")));
    // A disabled button does not act.
    bar->setButtonEnabled(QStringLiteral("MkDel"), false);
    clickKey("MkDel");
    EXPECT_EQ(clicked, (std::vector<QString>{"Expand", "All", "All"}));

    EXPECT_EQ(bar->button(QStringLiteral("mkdel")), nullptr); // keys are exact
    EXPECT_FALSE(bar->buttonEnabled(QStringLiteral("None")));
}

TEST(ControlsWindowTest, ActivationCountsOnlyMovesBetweenTheProgramsWindows)
{
    std::vector<QString> events; // outlives the windows, whose closing may still activate one
    QWidget a, b;
    for (auto [window, name] : {std::pair{&a, "a"}, std::pair{&b, "b"}}) {
        const QString label = QString::fromLatin1(name);
        onActivate(window, [&events, label] { events.push_back(label + QStringLiteral(" activate")); });
        onDeactivate(window, [&events, label] { events.push_back(label + QStringLiteral(" deactivate")); });
    }
    testinput::showActive(a);
    testinput::showActive(b);
    EXPECT_EQ(events, (std::vector<QString>{"a activate", "a deactivate", "b activate"}));

    // Away to another application and back; a message box over the window: neither counts.
    events.clear();
    QApplication::setActiveWindow(nullptr);
    testinput::showActive(b);
    QMessageBox box(QMessageBox::Information, QStringLiteral("Korvane"), QStringLiteral("Fit Failed"));
    testinput::showActive(box);
    box.hide();
    testinput::showActive(b);
    EXPECT_TRUE(events.empty());

    testinput::showActive(a);
    EXPECT_EQ(events, (std::vector<QString>{"b deactivate", "a activate"}));
}
