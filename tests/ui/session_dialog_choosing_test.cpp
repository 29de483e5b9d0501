// The session dialog while the user chooses: its controls stay under the
// pointer when the plan below them changes, and a length too short for any
// block says so instead of starting an empty session.

#include "day_fixture.h"

namespace qm::testing {
namespace {

// Clicks and types in the open session dialog and checks where its controls sit, what the preview
// says and what starting does. Each test fills the store first and then calls openPrompt, which
// returns once Start is enabled and the dialog has stopped moving. Results are read from the items
// on screen, from the store and from the route. Positions are compared exactly, so they may be
// measured only after that wait.
constexpr std::int64_t minute = 60'000;

class SessionDialogChoosing : public DayFixture {
protected:
    void openPrompt() {
        store().openSessionPrompt();
        store().notifyListeners();
        ASSERT_TRUE(waitFor("sessionPlannerDialog"));
        // Start stays off until the focus projects are known, so an enabled button means that the
        // first plan is there. This needs something in the store that fits the length offered
        // first.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            QQuickItem* start = item("sessionStart");
            return start && start->isEnabled();
        }));
        QTest::qWait(400); // the entrance, then the top is settled
    }
    // Gives the item's centre in window coordinates. A missing item gives (0, 0), so a control
    // that vanished fails the comparison like one that moved.
    QPointF where(const char* name) {
        QQuickItem* target = waitFor(name);
        return target ? target->mapToScene(QPointF(target->width() / 2, target->height() / 2))
                      : QPointF();
    }
    void typeCustom(const QString& text) {
        clickOn("lengthCustom");
        QQuickItem* field = waitFor("customLength");
        ASSERT_TRUE(field);
        field->forceActiveFocus();
        // The field opens filled with the current minutes, and typing would add to them.
        field->setProperty("text", QString());
        typeText(text);
    }
    void addQuickTask(const char* title) {
        NewTask task;
        task.title = title;
        task.urgency = "today";
        store().createTask(task);
        store().notifyListeners();
    }
};

TEST_F(SessionDialogChoosing, ControlsStayUnderThePointerWhileTheLengthChanges) {
    addProject("Book");
    addProject("Garden");
    addHabit("Walk around the block", 10);
    addHabit("Stretch the shoulders", 5);
    addHabit("Water the window plants", 5);
    openPrompt();
    clickOn("preset-120");
    // Without a preview of several lines the shorter plan would change no height, and the position
    // checks below would prove nothing.
    ASSERT_GT(item("sessionPreviewText")->property("lineCount").toInt(), 1)
        << "two hours need a longer preview than half an hour";
    // Measured under the two-hour plan, the tallest state, and compared after each change.
    const QPointF chips = where("preset-30");
    const QPointF adjust = where("sessionAdjust");
    const QPointF start = where("sessionStart");

    clickOn("preset-30");
    EXPECT_TRUE(item("preset-30")->property("checked").toBool());
    EXPECT_EQ(where("preset-30"), chips);
    EXPECT_EQ(where("sessionAdjust"), adjust) << "a shorter plan leaves the buttons in place";
    EXPECT_EQ(where("sessionStart"), start);

    clickOn("lengthCustom");
    ASSERT_TRUE(waitFor("customLength"));
    // Just the chips are compared while the custom field is open, since it takes room below them.
    // The button is checked again once the field is closed.
    EXPECT_EQ(where("preset-30"), chips) << "the custom field opens below the chips";
    clickOn("preset-30");
    EXPECT_EQ(where("sessionAdjust"), adjust);

    // The next click lands where "Change the plan" was, not on the backdrop.
    QTest::mouseClick(ui->window(), Qt::LeftButton, Qt::NoModifier, adjust.toPoint());
    QTest::qWait(50);
    EXPECT_EQ(path(), "/plan");
    // The chosen length travels with the route, so the planner opens with 30 minutes and not the
    // earlier 120.
    EXPECT_EQ(ui->app().router()->query().value("minutes").toString(), "30");
}

TEST_F(SessionDialogChoosing, TenMinutesWithATenMinuteHabitPlansTheHabit) {
    addProject("Book");
    const Habit walk = addHabit("Walk", 10);
    addQuickTask("Reply to Sam");
    // Rounding one end of the session to a whole minute could leave less than the ten minutes the
    // habit needs.
    advance(20 * 1000); // a start between whole minutes
    openPrompt();
    typeCustom(QStringLiteral("10"));
    // The habit takes all ten minutes, so the quick task is left out.
    EXPECT_EQ(textOf("sessionPreviewText"), "Walk 10 min");
    ASSERT_TRUE(item("sessionStart")->isEnabled());
    clickOn("sessionStart");
    ASSERT_TRUE(store().state().active);
    EXPECT_EQ(store().state().active->block.habitId, walk.id);
    EXPECT_EQ(path(), "/focus");
}

TEST_F(SessionDialogChoosing, WhenNothingFitsStartIsOffAndThePreviewSaysWhy) {
    addProject("Book");
    const Habit walk = addHabit("Walk", 10);
    addQuickTask("Reply to Sam");
    // With the habit gone, ten minutes are too short for what remains.
    store().logHabit(walk.id, "full"); // done today, so not planned again
    store().notifyListeners();
    advance(20 * 1000);
    openPrompt();
    typeCustom(QStringLiteral("10"));
    EXPECT_EQ(textOf("sessionPreviewText"),
              "Nothing fits yet: a work block needs at least 15 min. Try a little more time.");
    EXPECT_FALSE(item("sessionStart")->isEnabled());
    EXPECT_FALSE(item("sessionStarter"));
    key(Qt::Key_Return); // nothing starts from the keyboard either
    QTest::qWait(30);
    EXPECT_FALSE(store().state().active);
    // The prompt stays open, so the user can correct the length on the spot.
    EXPECT_TRUE(store().state().sessionPromptOpen);

    // The same open dialog recovers: twenty minutes hold a quick-tasks block, and Start comes back
    // on.
    typeCustom(QStringLiteral("20"));
    EXPECT_EQ(textOf("sessionPreviewText"), "Quick tasks 20 min");
    EXPECT_TRUE(item("sessionStart")->isEnabled());
}

} // namespace
} // namespace qm::testing
