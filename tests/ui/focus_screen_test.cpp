// The Focus screen: a block lived through from start to the transition view,
// the bell and its cap, habit and break blocks, the screen's keys, the wrap
// query and the away dialog.

#include "day_fixture.h"
#include "ui/focus_keys.h"
#include "ui/frame_hover_gate.h"

#include <QSignalSpy>

using namespace qm;
using qm::testing::DayFixture;

namespace {

// Drives the Focus screen through a real window. A typical test has the store add and start a
// block, opens /focus, moves the clock with advance(), then presses keys or clicks named items. It
// reads the outcome back from item texts, from the day bridge or from the repositories. The run
// helpers share one path: they build a request, and run() adds the block, finds it in the plan,
// starts it and waits for the running view. Anything needed after a block ends, such as its id,
// has to be read while it is still active. The key rules are checked apart, as a plain function
// with no window.
constexpr std::int64_t minute = 60 * 1000;

class FocusScreenTest : public DayFixture {
protected:
    void SetUp() override {
        DayFixture::SetUp();
        // Goes through the store after the fixture's own set-up, so the tests of this class run
        // with reduced motion whatever the default setting is.
        store().updateSettings({{"motion", "reduced"}});
    }

    // Waits for a card and for the screen to scroll it into view.
    QQuickItem* card(const char* name) {
        // The result is null when the card never appears, which is why callers wrap the call in
        // ASSERT_TRUE. The pause after it matters to a click or focus check that follows, as the
        // screen may still be scrolling.
        QQuickItem* found = waitFor(name);
        QTest::qWait(80);
        return found;
    }

    // Adds a block to today's plan (after any transition the plan puts
    // before it), starts it and opens the Focus screen.
    void run(ApplicationStore::BlockRequest request) {
        store().addBlock(request);
        std::string added;
        // The loop has no early exit, so the last planned block of the requested kind wins. A
        // break that the plan puts in front of a work block has another kind and is passed over.
        for (const Block& block : *store().state().blocks) {
            if (block.status == "planned" && block.kind == request.kind) {
                added = block.id;
            }
        }
        // ASSERT macros need a function that returns void. That is why run() hands nothing back
        // and the tests read the started block through active().
        ASSERT_FALSE(added.empty());
        store().startBlock(added);
        go(QStringLiteral("/focus"));
        ASSERT_TRUE(waitFor("focusRunning"));
    }

    Project runProjectBlock(const std::string& nextStep = "", double minutes = 25) {
        const Project project = addProject("Novel", nextStep);
        ApplicationStore::BlockRequest request;
        // The id is wrapped in an explicit optional. The task tests pass an empty one in the same
        // place, for a block without a project.
        request.projectId = std::optional<std::string>(project.id);
        request.minutes = minutes;
        run(request);
        return project;
    }

    // The request asks for ten minutes, the same as the habit's default, so a test reaches the end
    // of the block with advance(10 * minute).
    Habit runHabitBlock() {
        NewHabit input;
        input.name = "Stretch";
        input.fullVersion = "ten minutes of stretches";
        input.tinyVersion = "one stretch";
        input.defaultMinutes = 10;
        input.icon = "🧘";
        const Habit habit = store().createHabit(input);
        ApplicationStore::BlockRequest request;
        request.kind = "habit";
        request.habitId = habit.id;
        request.minutes = 10;
        run(request);
        return habit;
    }

    std::string projectNextStep(const std::string& id) {
        for (const Project& project : *store().state().projects) {
            if (project.id == id) {
                return project.nextStep;
            }
        }
        // A missing project gives a text that no test expects, so it fails the comparison visibly
        // instead of passing for an empty next step.
        return "<gone>";
    }

    // Asks the repository, not the store's state, so a check made with it covers what was written
    // for the block.
    std::string blockStatus(const std::string& id) { return repos().blocks.get(id).value().status; }

    // Returns a value, not a live view: call it again after a key press or an advance to see the
    // change.
    qm::BlockValue active() { return day()->active(); }
    // The phase by the name the timer gives it.
    QString phase() {
        // The phase's number is the index, so the order here has to follow the Phase enum: 1 reads
        // "focus", 4 reads "paused". A phase added to the enum needs its entry at the same
        // position.
        static const char* const names[] = {"", "focus", "wrapUp", "bell", "paused", "ended"};
        return QString::fromLatin1(names[active().phase]);
    }
    // Looks once and does not wait. To check that something has gone away, wrap it in qWaitFor, as
    // the item can outlive the key press that dismisses it for a moment.
    bool shows(const char* name) { return item(name) != nullptr; }
    bool hasFocus(const char* name) {
        // Looks the item up again on each try, because it may not exist yet, or may exist before
        // the keyboard focus reaches it.
        return QTest::qWaitFor([&] {
            QQuickItem* target = item(name);
            return target && target->hasActiveFocus();
        });
    }
    void ctrlEnter() { key(Qt::Key_Return, Qt::ControlModifier); }
};

TEST(FocusKeyRules, LettersInEitherCaseButNeverWhileTypingOrWithCommandKeys) {
    // The flags are positional: shift, control, alt, meta, typing. So press(Qt::Key_S, false,
    // true) is Ctrl+S, and four times false followed by true is a plain S while typing.
    const auto press = [](int key, bool shift = false, bool control = false, bool alt = false,
                          bool meta = false, bool typing = false) {
        ShellKeyPress p;
        p.key = key;
        p.shift = shift;
        p.control = control;
        p.alt = alt;
        p.meta = meta;
        p.typing = typing;
        return p;
    };
    // Shift is the one modifier that leaves a letter working, since an upper-case E arrives as the
    // same key with shift set. Control, alt, meta and typing each turn the action into none, and a
    // letter without a rule, such as X, gives none as well.
    const std::pair<ShellKeyPress, FocusKeyAction> cases[] = {
        {press(Qt::Key_Space), FocusKeyAction::togglePause},
        {press(Qt::Key_E), FocusKeyAction::extend},
        {press(Qt::Key_E, true), FocusKeyAction::extend},
        {press(Qt::Key_W), FocusKeyAction::wrapUp},
        {press(Qt::Key_S, true), FocusKeyAction::skip},
        {press(Qt::Key_S, false, true), FocusKeyAction::none},
        {press(Qt::Key_E, false, false, true), FocusKeyAction::none},
        {press(Qt::Key_W, false, false, false, true), FocusKeyAction::none},
        {press(Qt::Key_S, false, false, false, false, true), FocusKeyAction::none},
        {press(Qt::Key_Space, false, false, false, false, true), FocusKeyAction::none},
        {press(Qt::Key_X), FocusKeyAction::none},
    };
    for (const auto& [keyPress, expected] : cases) {
        EXPECT_EQ(focusKeyAction(keyPress), expected) << keyPress.key;
    }
}

TEST_F(FocusScreenTest, AProjectBlockFromStartToTheTransitionWithABreadcrumb) {
    const Project project = runProjectBlock("Outline chapter 3");
    EXPECT_EQ(textOf("focusNextStep"), "Outline chapter 3");
    EXPECT_EQ(textOf("focusPhase"), "Focus time");
    EXPECT_EQ(textOf("focusCountdown"), "25:00");
    EXPECT_FALSE(shows("breadcrumbCard"));

    // At the wrap-up warning the note form shows by itself and takes the keyboard.
    advance(23 * minute);
    // 23 of the 25 minutes are gone, and the two that remain already count as wrap-up time.
    EXPECT_EQ(textOf("focusPhase"), "Wrap-up time");
    ASSERT_TRUE(card("breadcrumbCard"));
    ASSERT_TRUE(hasFocus("breadcrumbField"));
    // The old next step is offered as a placeholder, not as text, so typing replaces it and there
    // is nothing to delete first.
    EXPECT_EQ(item("breadcrumbField")->property("placeholderText").toString(), "Outline chapter 3");
    EXPECT_FALSE(shows("breadcrumbKeepGoing")) << "not in wrap mode yet";

    typeText(QStringLiteral("Chapter 4 intro next"));
    // Ctrl+Enter both saves the note and finishes the block: the checks below find the new next
    // step on the project and no active block.
    ctrlEnter();
    ASSERT_TRUE(waitFor("focusTransition"));
    EXPECT_EQ(textOf("transitionTitle"), "Nice flying!");
    EXPECT_EQ(item("transitionMascot")->property("pose").toString(), "celebrate");
    EXPECT_EQ(projectNextStep(project.id), "Chapter 4 intro next");
    EXPECT_FALSE(day()->hasActive());
    EXPECT_TRUE(shows("sessionDoneCard")) << "nothing else is planned";

    clickOn("backToToday");
    EXPECT_EQ(path(), "/");
    // Leaving the transition view ends it. Opening the screen again shows the idle view, not the
    // finished block a second time.
    go(QStringLiteral("/focus"));
    EXPECT_TRUE(waitFor("focusIdle"));
    EXPECT_EQ(textOf("nothingRunningTitle"), "Nothing running right now.");
}

TEST_F(FocusScreenTest, TheBlocksOwnValueWakesOnlyWhenTheBlockOrItsPhaseChanges) {
    runProjectBlock();
    // Four signals of different pace are compared: one for the whole active value, one for the
    // block without its seconds, one for the countdown text and one for the whole minutes left.
    QSignalSpy everySecond(day(), &DayBridge::activeChanged);
    QSignalSpy blockOnly(day(), &DayBridge::activeBlockChanged);
    QSignalSpy countdown(day(), &DayBridge::countdownChanged);
    QSignalSpy minutes(day(), &DayBridge::remainingMinutesChanged);
    for (int second = 1; second <= 3; ++second) {
        advance(1000);
    }
    EXPECT_EQ(textOf("focusCountdown"), "24:57");
    EXPECT_EQ(day()->countdown(), "24:57");
    EXPECT_EQ(countdown.count(), 3);
    EXPECT_EQ(minutes.count(), 0) << "still the 25th minute";
    // Minutes are rounded up: at 24:57 the value is still 25, so three seconds cause no change.
    EXPECT_EQ(day()->remainingMinutes(), 25);
    EXPECT_GE(everySecond.count(), 3);
    EXPECT_EQ(blockOnly.count(), 0) << "the seconds woke what only shows the block";
    // The block-only value leaves its countdown blank. A text that moves with the clock would make
    // it a different value every second and wake everything bound to it.
    EXPECT_EQ(day()->activeBlock().countdown, "");
    EXPECT_EQ(day()->activeBlock().id, day()->active().id);

    // Wrap-up and a pause are the block's own changes.
    advance(23 * minute - 3000);
    // The advance takes off the three seconds already spent, so the block stands at exactly 23
    // minutes. Crossing into wrap-up counts as one change, however much time was skipped.
    EXPECT_EQ(blockOnly.count(), 1);
    EXPECT_EQ(day()->activeBlock().phase, Phase::WrapUp);
    store().togglePause();
    // Moves no time, but makes the store notify its listeners, which is how the bridge learns of
    // the pause.
    advance(0);
    EXPECT_EQ(blockOnly.count(), 2);
    EXPECT_EQ(day()->activeBlock().phase, Phase::Paused);
    EXPECT_EQ(textOf("focusPhase"), day()->active().phaseLabel);
}

// A second that moves only the clock goes out without Qt Quick's made-up hover
// event; a second after a change of the store goes out with it.
TEST_F(FocusScreenTest, ASecondThatMovesOnlyTheClockQuietsItsFramesHover) {
    runProjectBlock();
    const FrameHoverGate* gate = ui->app().frameHoverGate();
    ASSERT_TRUE(gate);
    QSignalSpy ticks(day(), &DayBridge::countdownChanged);
    // Lets one second pass without a store notification, unlike advance(), and then waits for the
    // tick it causes. The short wait at the end gives the frame time to go out, so that the gate
    // has counted it before the test reads the number.
    const auto nextTick = [&] {
        ticks.clear();
        passQuietly(1000);
        ASSERT_TRUE(ticks.wait(2500));
        QTest::qWait(60); // its frame
    };
    nextTick(); // the first after the screen opened follows a change
    const int quiet = gate->quietFrames();
    // This tick follows another tick and no change of the store, so its frame is the first one to
    // be counted as quiet.
    nextTick();
    EXPECT_EQ(gate->quietFrames(), quiet + 1);

    advance(0); // the store notifies
    nextTick();
    // The count stands still here: the notification just before makes this tick's frame keep its
    // hover event. The tick after it is quiet again, which brings the count to two.
    EXPECT_EQ(gate->quietFrames(), quiet + 1);
    nextTick();
    EXPECT_EQ(gate->quietFrames(), quiet + 2);
}

TEST_F(FocusScreenTest, AnEmptyNoteKeepsTheOldNextStepAndKeepGoingLeavesWrapMode) {
    const Project project = runProjectBlock("Outline chapter 3");
    clickOn("wrapUpButton");
    ASSERT_TRUE(card("breadcrumbCard"));
    ASSERT_TRUE(hasFocus("breadcrumbField"));
    clickOn("breadcrumbKeepGoing");
    EXPECT_FALSE(shows("breadcrumbCard"));

    key(Qt::Key_W);
    ASSERT_TRUE(hasFocus("breadcrumbField"));
    // Three blanks count as an empty note. Saving them finishes the block but must not overwrite
    // the project's next step.
    typeText(QStringLiteral("   "));
    ASSERT_TRUE(card("breadcrumbCard"));
    clickOn("breadcrumbSave");
    ASSERT_TRUE(waitFor("focusTransition"));
    EXPECT_EQ(projectNextStep(project.id), "Outline chapter 3");
}

TEST_F(FocusScreenTest, TheNextBlockStartsFromTheTransitionWithAFreshView) {
    const Project novel = runProjectBlock();
    ApplicationStore::BlockRequest next;
    next.projectId = std::optional<std::string>(novel.id);
    next.minutes = 25;
    // Added while the first block is still running, so that the transition view has something to
    // offer once that block ends.
    store().addBlock(next); // a break goes first, between the two work blocks
    key(Qt::Key_W);
    ASSERT_TRUE(card("breadcrumbCard"));
    // Lands the block without writing a note, and so goes straight on to the transition view.
    clickOn("breadcrumbSkipNote");

    ASSERT_TRUE(waitFor("upNextCard"));
    EXPECT_EQ(textOf("upNextTitle"), "Short break");
    EXPECT_EQ(textOf("startNextButton"), "Start Short break");
    EXPECT_FALSE(shows("startNextStarter")) << "no short start for a break";
    EXPECT_TRUE(hasFocus("startNextButton"));
    // On the running screen Space would pause. Here the start button holds the focus, so the same
    // key presses it and the break begins.
    key(Qt::Key_Space); // presses the focused button
    ASSERT_TRUE(waitFor("focusRunning"));
    EXPECT_EQ(active().kind, qm::BlockKind::Break);
    EXPECT_FALSE(shows("breadcrumbCard")) << "wrap mode ended with the last block";
    EXPECT_EQ(textOf("wrapUpButton"), "Back to it");
}

struct BellCase {
    const char* name;
    double capMinutes;
    const char* title;
    // Decides whether both extend buttons exist, the one in the controls and the one on the card.
    // Without them the keyboard focus falls to the wrap-up button, which is what the last field
    // checks.
    bool canExtend;
    const char* focused;
};

TEST_F(FocusScreenTest, TheBellCardOffersAnotherStretchUntilTheCap) {
    // The block lasts 25 minutes and a stretch adds 15. With a cap of 90 the resulting 40 minutes
    // fit; with a cap of 25 the block has used up its room when the bell rings.
    const BellCase cases[] = {
        {"room to extend", 90, "Still flying?", true, "bellExtend"},
        {"at the cap", 25, "That was a big flight.", false, "bellWrapUp"},
    };
    for (const BellCase& c : cases) {
        SCOPED_TRACE(c.name);
        store().updateSettings({{"blockCapMinutes", c.capMinutes}});
        runProjectBlock();
        // Five seconds past the end, to show that the countdown turns into a count of overtime
        // with a plus sign.
        advance(25 * minute + 5000);
        EXPECT_EQ(textOf("focusCountdown"), "+0:05");
        EXPECT_EQ(textOf("focusPhase"), "Ding! Time's up.");
        ASSERT_TRUE(card("bellCard"));
        EXPECT_EQ(textOf("bellTitle"), c.title);
        EXPECT_EQ(shows("extendButton"), c.canExtend);
        EXPECT_EQ(shows("bellExtend"), c.canExtend);
        if (c.canExtend) {
            EXPECT_EQ(textOf("extendButton"), "+15 min");
            EXPECT_EQ(textOf("bellExtend"), "Extend 15 min");
        }
        EXPECT_TRUE(hasFocus(c.focused));

        // Landing at the bell: the note form without "Keep going".
        clickOn("bellWrapUp");
        ASSERT_TRUE(card("breadcrumbCard"));
        EXPECT_FALSE(shows("bellCard"));
        EXPECT_FALSE(shows("breadcrumbKeepGoing"));
        clickOn("breadcrumbSkipNote");
        ASSERT_TRUE(waitFor("focusTransition"));
        // The table shares one window and one store, so the finished block is cleared before the
        // next row starts its own.
        store().clearLastFinished();
    }
}

TEST_F(FocusScreenTest, ExtendingAtTheBellGoesBackToFocus) {
    runProjectBlock();
    advance(25 * minute);
    ASSERT_TRUE(card("bellCard"));
    clickOn("bellExtend");
    EXPECT_EQ(phase(), "focus");
    // 25 minutes plus the stretch of 15 makes 40, counted from the block's start and not from the
    // bell.
    EXPECT_EQ(active().durationMs, 40.0 * minute);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !shows("bellCard"); }));
}

TEST_F(FocusScreenTest, AHabitBlockAsksHowItWentAndNotTodayRecordsASkip) {
    const Habit habit = runHabitBlock();
    EXPECT_FALSE(shows("focusSoundToggle")) << "background noise is for work blocks";
    EXPECT_EQ(textOf("wrapUpButton"), "Back to it");
    EXPECT_FALSE(shows("habitCard"));
    // Read now, because no block is active once the habit is answered, and the id is needed to
    // look up its stored status.
    const std::string blockId = active().id.toStdString();

    advance(10 * minute);
    // At the end of a habit block the question about how it went takes the place of the bell card.
    ASSERT_TRUE(card("habitCard"));
    EXPECT_EQ(textOf("habitPrompt"), "How did it go?");
    EXPECT_FALSE(shows("bellCard"));
    EXPECT_TRUE(hasFocus("habitFull"));
    clickOn("habitSkip");

    ASSERT_TRUE(waitFor("focusTransition"));
    EXPECT_EQ(textOf("transitionTitle"), "All good. Onward.");
    EXPECT_EQ(blockStatus(blockId), "skipped");
    const auto& logs = *store().state().habitLogs;
    // Stops the test if the log is missing, as front() on an empty list is undefined. Exactly one
    // entry also shows that the skip was not recorded twice.
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs.front().habitId, habit.id);
    EXPECT_EQ(logs.front().result, "skipped");
}

TEST_F(FocusScreenTest, ABreakEndsWithBackToItAndWFinishesItAtOnce) {
    ApplicationStore::BlockRequest request;
    request.kind = "break";
    request.minutes = 5;
    run(request);
    const std::string blockId = active().id.toStdString();
    EXPECT_EQ(textOf("wrapUpButton"), "Back to it");
    EXPECT_FALSE(shows("focusNextStep"));

    // A break has nothing to write down, so W finishes it directly, where a project block would
    // first show the note form.
    key(Qt::Key_W);
    ASSERT_TRUE(waitFor("focusTransition"));
    EXPECT_EQ(blockStatus(blockId), "done");
    EXPECT_EQ(textOf("transitionTitle"), "Back from your break");
    EXPECT_EQ(item("transitionMascot")->property("pose").toString(), "nod");
}

TEST_F(FocusScreenTest, LettersTypedInTheNoteAreTextNotKeys) {
    runProjectBlock();
    clickOn("wrapUpButton");
    ASSERT_TRUE(hasFocus("breadcrumbField"));
    // The word holds S, E, W and a space, which are the screen's four keys. If one leaked through,
    // the block would be skipped, extended or paused, and the checks below would notice.
    typeText(QStringLiteral("sew "));
    EXPECT_EQ(textOf("breadcrumbField"), "sew ");
    EXPECT_TRUE(day()->hasActive());
    EXPECT_EQ(phase(), "focus");
    EXPECT_EQ(active().durationMs, 25.0 * minute);

    // Escape leaves wrap mode and hands the keyboard back, so S skips again.
    key(Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !shows("breadcrumbCard"); }));
    key(Qt::Key_S);
    EXPECT_TRUE(waitFor("focusTransition"));
    EXPECT_EQ(textOf("transitionTitle"), "All good. Onward.");
}

TEST_F(FocusScreenTest, SpacePausesAndEExtendsFromAnywhereButATextField) {
    runProjectBlock();
    key(Qt::Key_Space);
    EXPECT_EQ(phase(), "paused");
    EXPECT_EQ(textOf("pauseButton"), "Resume");
    EXPECT_EQ(textOf("focusPhase"), "Paused. No rush.");
    EXPECT_EQ(textOf("resumeForButton"), "Resume for just 5 minutes");
    key(Qt::Key_Space);
    EXPECT_EQ(phase(), "focus");
    EXPECT_EQ(textOf("pauseButton"), "Pause");
    EXPECT_FALSE(shows("resumeForButton"));

    key(Qt::Key_E, Qt::ShiftModifier);
    EXPECT_EQ(active().durationMs, 40.0 * minute);
    key(Qt::Key_E, Qt::ControlModifier);
    // Still 40 minutes: Shift+E above added 15 to the 25, while Ctrl+E is not the screen's key and
    // adds nothing.
    EXPECT_EQ(active().durationMs, 40.0 * minute);

    // A dialog over the screen keeps the letters.
    type('?');
    ASSERT_TRUE(waitFor("shortcutsDialog"));
    key(Qt::Key_S);
    EXPECT_TRUE(day()->hasActive());
    key(Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !shows("shortcutsDialog"); }));

    // E also leaves wrap mode.
    clickOn("wrapUpButton");
    ASSERT_TRUE(hasFocus("breadcrumbField"));
    key(Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !shows("breadcrumbCard"); }));
    key(Qt::Key_W);
    ASSERT_TRUE(hasFocus("breadcrumbField"));
    // Takes the keyboard out of the field but leaves wrap mode on. With the focus still in the
    // field, E would be typed as a letter and not extend the block.
    item("breadcrumbField")->setFocus(false);
    QTest::qWait(20);
    key(Qt::Key_E);
    // The earlier stretch made it 40 minutes and this one adds 15 more.
    EXPECT_EQ(active().durationMs, 55.0 * minute);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !shows("breadcrumbCard"); }));
}

TEST_F(FocusScreenTest, TheSoundToggleAndTheDiscFollowTheSettings) {
    runProjectBlock();
    // The pointer is kept for the whole test, so the toggle must be updated in place when the
    // settings change, not built anew.
    QQuickItem* sound = waitFor("focusSoundToggle");
    ASSERT_TRUE(sound);
    EXPECT_EQ(textOf("focusSoundToggle"), "Pink noise");
    EXPECT_FALSE(sound->property("selected").toBool());
    clickOn("focusSoundToggle");
    EXPECT_TRUE(store().state().settings->focusSound);
    EXPECT_TRUE(sound->property("selected").toBool());
    store().updateSettings({{"focusSoundKind", "white"}});
    EXPECT_EQ(textOf("focusSoundToggle"), "White noise");
    clickOn("focusSoundToggle");
    EXPECT_FALSE(store().state().settings->focusSound);

    EXPECT_EQ(item("focusDisc")->property("label").toString(), "25 minutes left");
    EXPECT_FALSE(shows("focusDiscIcon"));
    store().updateSettings({{"showTimerNumbers", false}});
    // With the numbers off, the disc shows the project's icon where the countdown was.
    EXPECT_TRUE(waitFor("focusDiscIcon"));
    EXPECT_FALSE(shows("focusCountdown"));
    EXPECT_EQ(textOf("focusDiscIcon"), "📘");
}

TEST_F(FocusScreenTest, ResumingForAFewMinutesShortensTheBlock) {
    runProjectBlock();
    advance(3 * minute);
    clickOn("pauseButton");
    ASSERT_EQ(phase(), "paused");
    clickOn("resumeForButton");
    EXPECT_EQ(phase(), "focus");
    // Three minutes were spent before the pause and five are added to them, so the block now lasts
    // 8 minutes instead of 25.
    EXPECT_EQ(active().durationMs, 8.0 * minute);
    EXPECT_TRUE(active().isShort);

    advance(5 * minute);
    ASSERT_TRUE(card("bellCard"));
    // The bell speaks of the five minutes just resumed for, not of the eight that the block
    // lasted.
    EXPECT_EQ(textOf("bellTitle"), "5 minutes done. Starting was the hard part.");
    EXPECT_EQ(textOf("bellBody"), "Keep going for 15 more minutes, or land here. Both count.");
}

TEST_F(FocusScreenTest, TheWrapQueryStartsWrapModeAndLeavesTheAddress) {
    runProjectBlock();
    // Counts the screens inside the host. One means that the wrap query reused or replaced the
    // Focus screen and did not leave a second one behind it.
    const auto screens = [&] {
        int count = 0;
        for (QQuickItem* child : item("screenHost")->childItems()) {
            count += child->objectName() == "screen" ? 1 : 0;
        }
        return count;
    };
    // The query has to work both when the Focus screen is already open and when it is reached from
    // another screen.
    for (const char* from : {"/focus", "/plan"}) {
        SCOPED_TRACE(from);
        go(QString::fromLatin1(from));
        go(QStringLiteral("/focus?wrap=1"));
        ASSERT_TRUE(card("breadcrumbCard"));
        EXPECT_TRUE(shows("breadcrumbKeepGoing"));
        // The query is spent once it has started wrap mode, so the address left behind is the
        // plain one.
        EXPECT_EQ(ui->app().router()->address(), "/focus");
        EXPECT_TRUE(hasFocus("breadcrumbField"));
        EXPECT_EQ(screens(), 1);
        key(Qt::Key_Escape);
    }
}

TEST_F(FocusScreenTest, ATaskBlockOffersToTickTheTaskOff) {
    NewTask input;
    input.title = "Send the invoice";
    input.urgency = "today";
    input.size = "block";
    const Task task = store().createTask(input);
    ApplicationStore::BlockRequest request;
    request.taskId = task.id;
    request.projectId = std::optional<std::string>();
    request.minutes = 25;
    run(request);
    EXPECT_EQ(textOf("focusTaskTitle"), "Send the invoice");

    key(Qt::Key_W);
    ASSERT_TRUE(card("taskWrapCard"));
    EXPECT_EQ(textOf("taskWrapTitle"), "Done with \"Send the invoice\"?");
    EXPECT_TRUE(hasFocus("taskDoneYes"));
    clickOn("taskDoneYes");
    ASSERT_TRUE(waitFor("focusTransition"));
    const auto tasks = repos().tasks.listAll();
    const auto stored =
        std::find_if(tasks.begin(), tasks.end(), [&](const Task& t) { return t.id == task.id; });
    // Guards the dereference below: without the task in the list the iterator would be the end.
    ASSERT_NE(stored, tasks.end());
    EXPECT_TRUE(stored->done);
}

TEST_F(FocusScreenTest, TheQuickTasksChecklistTicksTasksOffAndBack) {
    for (const char* title : {"Reply to Sam", "Book the dentist"}) {
        NewTask input;
        input.title = title;
        input.urgency = "today";
        store().createTask(input);
    }
    ApplicationStore::BlockRequest request;
    request.label = "tasks";
    request.projectId = std::optional<std::string>();
    request.minutes = 25;
    run(request);
    ASSERT_TRUE(waitFor("quickTaskChecklist"));
    EXPECT_EQ(item("quickTaskDone")->property("text").toString(), "Done: Reply to Sam");

    // Both clicks use the same name. The first task leaves the open list once it is ticked, so the
    // second click lands on the one that remains.
    clickOn("quickTaskDone");
    clickOn("quickTaskDone");
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return textOf("quickTasksEmpty") == "All ticked off. Nice!"; }));
    // Checks just the prefix, so the test does not depend on which of the two tasks is listed
    // first for undoing.
    EXPECT_TRUE(item("quickTaskUndo")->property("text").toString().startsWith("Not done yet: "));
    clickOn("quickTaskUndo");
    EXPECT_TRUE(QTest::qWaitFor([&] { return shows("quickTaskDone"); }));
    EXPECT_EQ(day()->quickTasksDue().size(), 1);

    key(Qt::Key_W);
    ASSERT_TRUE(card("taskWrapCard"));
    EXPECT_EQ(textOf("taskWrapTitle"), "Wrap up this block?");
    EXPECT_TRUE(hasFocus("taskWrapUp"));
    clickOn("taskKeepGoing");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !shows("taskWrapCard"); }));
}

TEST_F(FocusScreenTest, TheAwayDialogCountsTheTimeUnlessAskedToPause) {
    runProjectBlock();
    advance(15 * minute);
    const double remaining = active().remainingMs;
    ASSERT_EQ(remaining, 10.0 * minute);

    // 9 minutes 40 seconds is told to the user as about 10 minutes. The gap is set on the store
    // directly, so listeners must be notified before the dialog can show.
    store().setAwayGap(9 * minute + 40 * 1000);
    store().notifyListeners();
    ASSERT_TRUE(waitFor("awayDialog"));
    EXPECT_EQ(textOf("awayBody"), "Looks like you stepped away for about 10 minutes while this "
                                  "block was running. Count that time?");
    EXPECT_TRUE(hasFocus("awayCount"));
    key(Qt::Key_S);
    EXPECT_TRUE(day()->hasActive()) << "the screen's keys rest while the dialog is open";
    // Escape takes the default answer, which is to count the time: the gap is cleared and the
    // remaining time stays at 10 minutes.
    key(Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !shows("awayDialog"); }));
    EXPECT_EQ(day()->awayGapMs(), 0);
    EXPECT_EQ(active().remainingMs, remaining);

    store().setAwayGap(6 * minute);
    store().notifyListeners();
    ASSERT_TRUE(waitFor("awayDialog"));
    clickOn("awayDontCount");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !shows("awayDialog"); }));
    EXPECT_EQ(day()->awayGapMs(), 0);
    // Time that is not counted is given back to the block: 10 minutes left plus the gap of 6 makes
    // 16.
    EXPECT_EQ(active().remainingMs, remaining + 6 * minute);
}

TEST_F(FocusScreenTest, WithNothingRunningItOffersToStart) {
    go(QStringLiteral("/focus"));
    ASSERT_TRUE(waitFor("focusIdle"));
    EXPECT_EQ(textOf("quickStartButton"), "Start a session");
    EXPECT_FALSE(shows("quickStartStarter"));
    clickOn("quickStartButton");
    // The button opens the session prompt and does not start a block by itself.
    EXPECT_TRUE(day()->sessionPromptOpen());
}

} // namespace
