// The session planner dialog and its length picker: continue or fresh, the
// typed and "until" lengths, and starting from it.

#include "day_fixture.h"
#include "planning/block_draft.h"

#include <QQmlProperty>

namespace qm::testing {
namespace {

// Checks the session planner dialog from opening to starting, adjusting or closing. Tests prepare
// a plan or projects in the store, open the prompt there, then work the picker and compare its
// status line, the store and the route. The fixture's day begins at 09:00, and the expected end
// times count from that or from the end of a running block. The helpers read live items, so the
// dialog must be open when they are called.
constexpr std::int64_t minute = 60'000;

class SessionDialog : public DayFixture {
protected:
    void openPrompt() {
        store().openSessionPrompt();
        store().notifyListeners();
        ASSERT_TRUE(waitFor("sessionPlannerDialog"));
        QTest::qWait(250); // the dialog's entrance
    }
    QString status() { return textOf("lengthStatus"); }
    // Climbs from the Start button to the nearest ancestor that has a chosenList property, which
    // is the item holding the dialog's state. Gives null when the button is missing or no ancestor
    // has the property.
    QQuickItem* content() {
        QQuickItem* start = waitFor("sessionStart");
        QQuickItem* item = start;
        while (item && !item->property("chosenList").isValid()) {
            item = item->parentItem();
        }
        return item;
    }
    // Clears the custom field and types into it.
    void typeCustom(const QString& text) {
        // The field has to be open already, so tests click lengthCustom first.
        QQuickItem* field = waitFor("customLength");
        field->forceActiveFocus();
        field->setProperty("text", QString());
        typeText(text);
    }
    int minutes() { return content()->property("minutes").toInt(); }
};

TEST_F(SessionDialog, WithoutAPlanShowsTheLastLengthAndStartsOnceFocusIsKnown) {
    addProject("Book");
    openPrompt();
    EXPECT_FALSE(item("sessionChoice")) << "nothing to continue";
    ASSERT_TRUE(waitFor("sessionLengthPicker"));
    EXPECT_TRUE(item("preset-120")->property("checked").toBool());
    // 09:00 plus the 120 minutes of the checked preset.
    EXPECT_EQ(status(), "2 h · ends around 11:00");
    EXPECT_TRUE(item("sessionAdjust"));

    // Start waits for the focus projects.
    QQuickItem* planner = content();
    ASSERT_TRUE(planner);
    ASSERT_TRUE(QTest::qWaitFor([&] { return item("sessionStart")->isEnabled(); }, 2000));
    EXPECT_TRUE(item("sessionPreview")) << "the draft is previewed";
    // Null stands for focus projects not known yet: Start goes off and the preview disappears.
    QQmlProperty::write(planner, QStringLiteral("focusProjects"), QVariant::fromValue(nullptr));
    EXPECT_FALSE(item("sessionStart")->isEnabled());
    EXPECT_FALSE(item("sessionPreview"));
    // An empty list is an answer too, that there are none, and it is enough to start.
    QQmlProperty::write(planner, QStringLiteral("focusProjects"), QStringList{});
    EXPECT_TRUE(item("sessionStart")->isEnabled());

    clickOn("preset-45");
    EXPECT_EQ(status(), "45 min · ends around 09:45");
    clickOn("sessionStart");
    EXPECT_EQ(path(), "/focus");
    ASSERT_TRUE(store().state().active);
    EXPECT_FALSE(store().state().sessionPromptOpen);
    // Starting stores the length twice: in today's plan, and in the settings.
    EXPECT_EQ(store().state().plan->sessionMinutes, 45);
    EXPECT_EQ(store().state().settings->sessionMinutes, 45);
}

TEST_F(SessionDialog, PlannedBlocksLeftPreselectContinue) {
    const Project book = addProject("Book");
    // Two blocks back to back, 25 and 40 minutes, which add up to the session length of 65.
    store().savePlan("medium", {book.id},
                     {workDraft(book.id, now(), 25), workDraft(book.id, now() + 25 * minute, 40)},
                     65);
    // Neither block was started, so both still wait even though the first one's planned time has
    // passed.
    advance(40 * minute);
    openPrompt();
    ASSERT_TRUE(waitFor("sessionChoice"));
    EXPECT_TRUE(item("choice-continue")->property("isChosen").toBool());
    EXPECT_FALSE(item("sessionLengthPicker"));
    EXPECT_FALSE(item("sessionAdjust"));
    EXPECT_EQ(textOf("sessionStart"), "Continue");

    clickOn("choice-new");
    EXPECT_TRUE(waitFor("sessionLengthPicker"));
    EXPECT_TRUE(item("sessionAdjust"));
    EXPECT_EQ(textOf("sessionStart"), "Start");

    clickOn("sessionAdjust");
    EXPECT_EQ(path(), "/plan");
    EXPECT_EQ(ui->app().router()->query().value("new").toString(), "1");
    // The picker took over the saved plan's 65 minutes, not the usual 120.
    EXPECT_EQ(ui->app().router()->query().value("minutes").toString(), "65");
    // Leaving for the planner closes the prompt, which is why it is opened again below.
    EXPECT_FALSE(store().state().sessionPromptOpen);

    // Continue starts the first waiting block.
    openPrompt();
    clickOn("sessionStart");
    ASSERT_TRUE(store().state().active);
    // The 25-minute block comes first in the plan, and it keeps its full length despite the late
    // start.
    EXPECT_EQ(store().state().active->block.plannedMinutes, 25);
    EXPECT_EQ(path(), "/focus");
}

TEST_F(SessionDialog, EscapeClosesThePromptInTheStore) {
    openPrompt();
    key(Qt::Key_Escape);
    // The store may hear of the closing a little after the key press, so this waits up to a
    // second.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !store().state().sessionPromptOpen; }, 1000));
    EXPECT_FALSE(store().state().active);
}

TEST_F(SessionDialog, TypedLengths) {
    openPrompt();
    clickOn("lengthCustom");
    ASSERT_TRUE(waitFor("customLength")->hasActiveFocus());
    EXPECT_EQ(textOf("customLength"), "120") << "filled with the current minutes";

    struct Case {
        const char* typed;
        int minutes; // what the picker holds afterwards
        const char* status;
    };
    // The rows run in order on one open field, and a refused text keeps the minutes of the row
    // before: "abc" still holds the 90 from "1h 30m". Lengths are held between 10 and 720 minutes,
    // so "5" and "0" become 10 and "900" becomes 720. A comma works as a decimal sign, making
    // "1,5h" 90 minutes.
    const Case cases[] = {
        {"1h 30m", 90, "1 h 30 min · ends around 10:30"},
        {"abc", 90, "Type minutes (50), hours and minutes (1:15) or 1h 30m."},
        {"5", 10, "10 min · ends around 09:10"},
        {"0", 10, "10 min · ends around 09:10"},
        {"1,5h", 90, "1 h 30 min · ends around 10:30"},
        {"1:15", 75, "1 h 15 min · ends around 10:15"},
        {"900", 720, "12 h · ends around 21:00"},
    };
    for (const Case& c : cases) {
        typeCustom(QString::fromUtf8(c.typed));
        EXPECT_EQ(minutes(), c.minutes) << c.typed;
        EXPECT_EQ(status(), QString::fromUtf8(c.status)) << c.typed;
    }
}

TEST_F(SessionDialog, UntilAnEarlierTimeRunsToTomorrowAndIsCountedFromTheRunningBlock) {
    openPrompt();
    clickOn("lengthUntil");
    QQuickItem* until = waitFor("untilTime");
    // The clock shows 09:00, so an hour on is 10:00, already on a quarter.
    EXPECT_EQ(until->property("text").toString(), "10:00") << "an hour on, rounded to the quarter";
    EXPECT_EQ(minutes(), 60);

    until->forceActiveFocus();
    until->setProperty("text", QString());
    typeText("08:00");
    // 08:00 has passed today. The 23 hours until tomorrow's are 1380 minutes, more than the
    // longest session of 720.
    EXPECT_EQ(minutes(), 720) << "tomorrow at 08:00 is 23 h away, clamped";
    key(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !store().state().sessionPromptOpen; }, 1000));

    // A block running until 10:40 moves the start of the next session.
    const Project book = addProject("Book");
    // A hundred minutes from 09:00 end at 10:40.
    store().savePlan("medium", {book.id}, {workDraft(book.id, now(), 100)}, 100);
    store().startBlock();
    advance(20 * minute);
    openPrompt();
    EXPECT_FALSE(item("sessionChoice")) << "the running block is not waiting";
    clickOn("preset-60");
    // The hour counts from 10:40, when the running block ends, and not from the current 09:20,
    // which would give 10:20.
    EXPECT_EQ(status(), "1 h · ends around 11:40");
}

} // namespace
} // namespace qm::testing
