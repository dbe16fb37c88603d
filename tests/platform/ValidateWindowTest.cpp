#include "UserInput.h"

#include "platform/Buttons.h"
#include "platform/NumberBox.h"
#include "platform/Validate.h"

#include <gtest/gtest.h>

#include <functional>

using namespace platform;

namespace {

// Two boxes that commit on leaving (each refuses while it holds "bad") and a button.
struct Form {
    QWidget window;
    TextBox* first = new TextBox(&window);
    TextBox* second = new TextBox(&window);
    CommandButton* button = new CommandButton(&window);
    int firstCommits = 0;
    int secondCommits = 0;
    int clicks = 0;

    Form()
    {
        first->setGeometry(0, 0, 80, 20);
        second->setGeometry(0, 30, 80, 20);
        button->setGeometry(0, 60, 80, 20);
        onValidate(first, [this](bool& cancel) { refuse(first, firstCommits, cancel); });
        onValidate(second, [this](bool& cancel) { refuse(second, secondCommits, cancel); });
        button->onClick([this] { ++clicks; });
        testinput::showActive(window);
        first->setFocus(Qt::OtherFocusReason);
    }

    static void refuse(const TextBox* box, int& commits, bool& cancel)
    {
        ++commits;
        cancel = box->text() == QStringLiteral("bad");
    }
};

} // namespace

TEST(ValidateWindowTest, CancelledCommitKeepsTheFocusAndEatsTheClick)
{
    Form form;
    form.first->setText(QStringLiteral("bad"));
    testinput::click(form.button);
    EXPECT_EQ(form.firstCommits, 1);
    EXPECT_EQ(form.clicks, 0);
    EXPECT_EQ(QApplication::focusWidget(), form.first);
    EXPECT_TRUE(form.first->hasFocus());

    // Corrected, the same click commits, moves the focus and acts.
    form.first->setText(QStringLiteral("good"));
    testinput::click(form.button);
    EXPECT_EQ(form.firstCommits, 2);
    EXPECT_EQ(form.clicks, 1);
    EXPECT_EQ(QApplication::focusWidget(), form.button);
}

TEST(ValidateWindowTest, EveryMoveInsideTheWindowCommits)
{
    const std::pair<const char*, std::function<void(Form&)>> moves[] = {
        {"mouse", [](Form& f) { testinput::click(f.second); }},
        {"tab", [](Form& f) { testinput::key(f.first, Qt::Key_Tab); }},
        {"code", [](Form& f) { f.second->setFocus(); }},
    };
    for (const auto& [name, move] : moves) {
        SCOPED_TRACE(name);
        Form form;
        form.first->setText(QStringLiteral("bad"));
        form.second->setText(QStringLiteral("bad"));
        move(form);
        EXPECT_EQ(form.firstCommits, 1);
        EXPECT_EQ(form.secondCommits, 0); // the box the focus briefly reached does not commit
        EXPECT_EQ(QApplication::focusWidget(), form.first);
    }
}

TEST(ValidateWindowTest, FocusLeavingForAnotherWindowCommitsNothing)
{
    Form form;
    QWidget other;
    auto* box = new TextBox(&other);
    testinput::showActive(other);
    box->setFocus();
    EXPECT_EQ(form.firstCommits, 0);
    testinput::showActive(form.window);
    EXPECT_EQ(QApplication::focusWidget(), form.first);
}

// A button that leaves the window acts at the first click whatever the box holds: Cancel commits nothing,
// Exit commits as any control does but goes on past a refusal.
TEST(ValidateWindowTest, ButtonsThatLeaveTheWindowAreNeverStopped)
{
    const struct {
        const char* name;
        LeftEntry entry;
        const char* text;
        int commits;
    } cases[] = {
        {"cancel, refused", LeftEntry::Dropped, "bad", 0},
        {"cancel, good", LeftEntry::Dropped, "good", 0},
        {"exit, refused", LeftEntry::TakenIfValid, "bad", 1},
        {"exit, good", LeftEntry::TakenIfValid, "good", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Form form;
        leavesWindow(form.button, c.entry);
        form.first->setText(QString::fromLatin1(c.text));
        testinput::click(form.button);
        EXPECT_EQ(form.clicks, 1);
        EXPECT_EQ(form.firstCommits, c.commits);
        EXPECT_EQ(QApplication::focusWidget(), form.button);
        EXPECT_EQ(form.first->text(), QString::fromLatin1(c.text));
    }

    // Any other control still waits for a good entry.
    Form form;
    leavesWindow(form.button, LeftEntry::Dropped);
    form.first->setText(QStringLiteral("bad"));
    testinput::click(form.second);
    EXPECT_EQ(form.firstCommits, 1);
    EXPECT_EQ(QApplication::focusWidget(), form.first);
}
