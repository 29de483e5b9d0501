// Close the day: the project it starts on, the first small step it stores, the keys and
// buttons that close, the parked thoughts it sorts, and the morning after.

#include "close_day_scene.h"
#include "planning/block_draft.h"
#include "ui/close_day_bridge.h"

#include <gmock/gmock.h>

using namespace qm;
using qm::testing::CloseDayScene;
using qm::testing::dayFixtureStart;
using ::testing::ElementsAre;

namespace {

// Drives the close-the-day screen by clicks and keys, then checks what it left in the store, the
// event log and the next morning's page. A typical test adds projects, works blocks on the fake
// clock, opens /shutdown, closes with the button or Ctrl+Enter and reads the result back from the
// repositories. Projects and work come before openScreen() where the preselected chip matters.
// Times are milliseconds counted from dayFixtureStart, which is 09:00 on 2026-12-14.
constexpr std::int64_t minute = 60'000;
constexpr std::int64_t oneDay = 24 * 60 * minute;

class CloseDayScreenTest : public CloseDayScene {
protected:
    // ASSERT_TRUE returns from this helper only, so the calling test runs on after a failed open.
    // The 30 ms wait lets the event loop run once more before a test reads or clicks.
    void openScreen() {
        go(QStringLiteral("/shutdown"));
        ASSERT_TRUE(waitFor("closeDayScreen"));
        QTest::qWait(30);
    }

    std::string chipName(const Project& project) { return "closeDayChip-" + project.id; }
    // A chip that never shows up counts as not chosen, so a false result alone does not prove that
    // the chip is there.
    bool chosen(const Project& project) {
        QQuickItem* chip = waitFor(chipName(project).c_str());
        return chip && chip->property("chosen").toBool();
    }
    QString step() { return textOf("closeDayStep"); }

    void press(const char* name) {
        scrollTo(name);
        clickOn(name);
    }
    // Focuses the first-step field and replaces its text by typing.
    void retype(const QString& text) {
        scrollTo("closeDayStep");
        clickOn("closeDayStep");
        // Clearing the field first means that an empty text leaves it empty instead of unchanged.
        // The keys reach the field because the click above gave it the focus.
        key(Qt::Key_A, Qt::ControlModifier);
        key(Qt::Key_Backspace);
        typeText(text);
    }
    // The keys go to whatever has the focus, which the callers put in the step field beforehand.
    void closeWithKeys() {
        key(Qt::Key_Return, Qt::ControlModifier);
        QTest::qWait(30);
    }

    // Runs a work block on the project from now for `minutes` and finishes it.
    void work(const Project& project, double minutes) {
        ApplicationStore::BlockRequest request;
        request.projectId = std::optional<std::string>(project.id);
        request.minutes = minutes;
        store().addBlock(request);
        std::string added;
        for (const Block& block : *store().state().blocks) {
            if (block.status == "planned" && block.projectId == project.id) {
                added = block.id;
            }
        }
        store().startBlock(added);
        // The clock moves between start and finish so that the block spans its minutes: 25 gives
        // 25 * 60'000 = 1'500'000 ms. The cast drops fractions, so 2.5 would advance only 2
        // minutes.
        advance(static_cast<std::int64_t>(minutes) * minute);
        store().finishActive("completed");
        store().notifyListeners();
    }

    // Filters the stored log by type and keeps the order of listAll(). Callers assert the size
    // before they use front(), which is undefined on an empty vector.
    std::vector<EventRecord> eventsOf(const std::string& type) {
        std::vector<EventRecord> found;
        for (const EventRecord& e : repos().events.listAll()) {
            if (e.type == type) {
                found.push_back(e);
            }
        }
        return found;
    }
    // Reads from the repository rather than the store's state, so it shows what was really saved.
    // The project must exist, since the result of get() is dereferenced directly.
    std::string nextStepOf(const Project& project) {
        return repos().projects.get(project.id)->nextStep;
    }
};

} // namespace

TEST_F(CloseDayScreenTest, StartsOnTheLastWorkedProjectAndAChipSwapsTheStep) {
    const Project book = addProject("Book", "Draft the intro");
    const Project site = addProject("Website", "Fix the footer");
    const Project garden = addProject("Garden");
    work(site, 25);
    work(book, 25);
    openScreen();

    EXPECT_TRUE(chosen(book));
    EXPECT_FALSE(chosen(site));
    EXPECT_EQ(step(), "Draft the intro");

    // A project without a next step empties the field; another brings its own back.
    clickOn(chipName(garden).c_str());
    EXPECT_TRUE(chosen(garden));
    EXPECT_FALSE(chosen(book));
    EXPECT_EQ(step(), "");
    clickOn(chipName(site).c_str());
    EXPECT_EQ(step(), "Fix the footer");

    // The chips are one radio group: arrows move the choice.
    key(Qt::Key_Left);
    EXPECT_TRUE(chosen(book));
    EXPECT_EQ(step(), "Draft the intro");
    // From Book, three presses go to Website, to Garden and then nowhere: the choice does not wrap
    // round to Book.
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    EXPECT_TRUE(chosen(garden)) << "stops at the last";
    QQuickItem* group = waitFor("closeDayProjects");
    ASSERT_TRUE(group);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(group)->text(QAccessible::Name),
              "Tomorrow starts with");
    // Qt 6.4's accessible interface of a button reports Button whatever the QML says, so the
    // declared role is read where QML keeps it; the checked state does reach the interface.
    QQuickItem* chip = item(chipName(garden).c_str());
    EXPECT_EQ(QQmlProperty(chip, "Accessible.role", qmlContext(chip)).read().toInt(),
              QAccessible::RadioButton);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(chip)->state().checked);
    EXPECT_FALSE(
        QAccessible::queryAccessibleInterface(item(chipName(book).c_str()))->state().checked);
}

TEST_F(CloseDayScreenTest, WithoutWorkTodayItStartsOnTheFirstSuggestion) {
    addProject("Book");
    const Project garden = addProject("Garden", "Sow the beans");
    // Last night's close put Garden first in today's suggestion.
    repos().events.append(
        "day_closed",
        {{"date", "2026-12-13"}, {"tomorrow", "2026-12-14"}, {"projectId", garden.id}},
        now() - 12 * 60 * minute);
    // The event went straight into the repository, past the store, so the day is loaded again
    // before the suggestion is read.
    store().loadDay();
    store().notifyListeners();
    // Stops early if the set-up did not put Garden first, so a wrong chip below points at the
    // screen and not at the suggestion.
    ASSERT_EQ(day()->suggestFocus().value(0).toStdString(), garden.id);

    openScreen();
    EXPECT_TRUE(chosen(garden));
    EXPECT_EQ(step(), "Sow the beans");
}

TEST_F(CloseDayScreenTest, ControlEnterClosesAndTomorrowStartsWithTheProject) {
    addProject("Book", "Draft the intro");
    const Project site = addProject("Website", "Fix the footer");
    work(site, 25);
    setNow(dayFixtureStart + 9 * 60 * minute); // 18:00
    openScreen();
    retype(QStringLiteral("Ship the footer fix"));
    closeWithKeys();

    EXPECT_EQ(path(), "/");
    EXPECT_EQ(nextStepOf(site), "Ship the footer fix");
    ASSERT_EQ(eventsOf("day_closed").size(), 1u);
    EXPECT_EQ(eventsOf("day_closed").front().payload,
              Json({{"date", "2026-12-14"}, {"tomorrow", "2026-12-15"}, {"projectId", site.id}}));
    ASSERT_TRUE(store().state().moment);
    EXPECT_EQ(store().state().moment->text, "dayClosed");
    EXPECT_EQ(store().state().moment->pose, "nod");
    ASSERT_TRUE(waitFor("todayDayEnd"));
    EXPECT_EQ(textOf("todayDayEndText"), "Day closed. See you tomorrow.");

    // The next morning, on the fake clock.
    setNow(dayFixtureStart + oneDay);
    go(QStringLiteral("/"));
    EXPECT_EQ(textOf("todayReadyBody"),
              "Last night you picked Website to start with. Here's where you left off.");
    EXPECT_EQ(textOf("nextStepText"), "Ship the footer fix");
    EXPECT_EQ(day()->suggestFocus().value(0).toStdString(), site.id);
}

TEST_F(CloseDayScreenTest, WhatTheFirstStepStoresAndLogs) {
    struct Case {
        const char* typed; // null: left as it was
        const char* stored;
        std::size_t breadcrumbEvents;
    };
    // A null skips the typing, while an empty string runs retype() and clears the field. Neither
    // logs a breadcrumb, but only the second changes the stored step.
    const Case cases[] = {
        {nullptr, "Draft the intro", 0},                 // unchanged: nothing saved
        {"  Outline part two  ", "Outline part two", 1}, // trimmed, logged
        {"", "", 0},                                     // emptied: stored empty, not logged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "(untouched)");
        const Project book = addProject("Book", "Draft the intro");
        // Earlier rounds leave their events behind, so a round is judged by the difference: the
        // second goes from 0 to 1 and counts 1, the third stays at 1 and counts 0.
        const std::size_t before = eventsOf("breadcrumb_saved").size();
        openScreen();
        ASSERT_TRUE(chosen(book));
        if (c.typed) {
            retype(QString::fromUtf8(c.typed));
        }
        press("closeDayClose");
        EXPECT_EQ(path(), "/");
        EXPECT_EQ(nextStepOf(book), c.stored);
        EXPECT_EQ(eventsOf("breadcrumb_saved").size() - before, c.breadcrumbEvents);
        // Archiving takes this round's Book out of the way, so that the next round's new Book is
        // the one chosen on opening.
        store().archiveProject(book.id, true);
        store().notifyListeners();
    }
    EXPECT_EQ(eventsOf("day_closed").size(), std::size(cases));
}

TEST_F(CloseDayScreenTest, ClosingTwiceLogsBothAndTheLaterDecidesTomorrow) {
    const Project book = addProject("Book");
    const Project garden = addProject("Garden");
    openScreen();
    clickOn(chipName(book).c_str());
    press("closeDayClose");
    EXPECT_EQ(eventsOf("day_closed").size(), 1u);

    openScreen();
    clickOn(chipName(garden).c_str());
    scrollTo("closeDayStep");
    clickOn("closeDayStep");
    closeWithKeys();
    ASSERT_EQ(eventsOf("day_closed").size(), 2u);

    // Both events carry the same date, so the second has to win: Garden, not Book, is offered in
    // the morning.
    setNow(dayFixtureStart + oneDay);
    EXPECT_EQ(day()->startWithProject().id.toStdString(), garden.id);
}

TEST_F(CloseDayScreenTest, WithoutProjectsTheDayStillCloses) {
    openScreen();
    EXPECT_EQ(textOf("closeDayNoProjects"), "No projects yet. Add one and it'll show up here.");
    EXPECT_FALSE(item("closeDayTomorrow"));
    EXPECT_FALSE(item("closeDayStep"));
    press("closeDayClose");
    EXPECT_EQ(path(), "/");
    ASSERT_EQ(eventsOf("day_closed").size(), 1u);
    // The key is left out altogether rather than stored empty, and the next morning then has no
    // project to start with.
    EXPECT_FALSE(eventsOf("day_closed").front().payload.contains("projectId"));

    setNow(dayFixtureStart + oneDay);
    go(QStringLiteral("/"));
    EXPECT_EQ(day()->startWithProject().id, "");
    EXPECT_EQ(textOf("todayReadyBody"),
              "Pick how long you have. The app lays out work, tasks and habits to fit.");
}

TEST_F(CloseDayScreenTest, LooseThoughtsAreSortedHereUntilNoneIsLeft) {
    openScreen();
    EXPECT_EQ(textOf("closeDayNoThoughts"), "Nothing parked. Clear skies.");
    EXPECT_FALSE(item("closeDayThoughtsCard"));

    // The screen is already open here, so the card has to appear through notifyListeners(),
    // without a second visit.
    store().capture("Call the bank");
    store().capture("Buy oat milk");
    store().notifyListeners();
    ASSERT_TRUE(waitFor("closeDayThoughtsCard"));
    EXPECT_FALSE(item("closeDayNoThoughts"));
    QQuickItem* card = item("closeDayThoughtsCard");
    EXPECT_EQ(countVisible(card, QStringLiteral("parkingRow")), 2);
    EXPECT_TRUE(item("parkingList")->property("compact").toBool());

    // The two rows leave by different ways, 2 to 1 by dismissing and 1 to 0 by making a task.
    // Waiting for the single row keeps the second click from landing while the list is still
    // changing.
    clickOn("parkingDismiss");
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return countVisible(card, QStringLiteral("parkingRow")) == 1; }));
    clickOn("parkingMakeTask");
    EXPECT_TRUE(waitFor("closeDayNoThoughts"));
    EXPECT_EQ(day()->parkingOpen(), 0);
}

TEST_F(CloseDayScreenTest, AScreenLeftOpenPastMidnightClosesNothing) {
    const Project book = addProject("Book", "Draft the intro");
    setNow(dayFixtureStart + (14 * 60 + 55) * minute); // 23:55
    openScreen();
    retype(QStringLiteral("Something for Tuesday"));
    setNow(dayFixtureStart + (15 * 60 + 5) * minute); // 00:05, a new day loaded
    // Stops here unless the date really rolled over; on the old date the close below would be an
    // ordinary one.
    ASSERT_EQ(store().state().today, "2026-12-15");
    closeWithKeys();

    // The screen is left as after a normal close, but the typed step is dropped together with the
    // close.
    EXPECT_EQ(path(), "/");
    EXPECT_TRUE(eventsOf("day_closed").empty());
    EXPECT_EQ(nextStepOf(book), "Draft the intro");
    EXPECT_FALSE(store().state().dayClose->closedToday);
}

TEST_F(CloseDayScreenTest, LinksLeadToTheWinsAndToHelp) {
    openScreen();
    press("closeDaySeeWins");
    EXPECT_EQ(path(), "/summary");
    openScreen();
    clickOn("pageHelp");
    EXPECT_EQ(path(), "/help");
    EXPECT_EQ(ui->app().router()->query().value("topic").toString(), "closeDay");
}

TEST_F(CloseDayScreenTest, AFailedCloseKeepsTheScreenAndWhatWasTyped) {
    const Project book = addProject("Book", "Draft the intro");
    openScreen();
    retype(QStringLiteral("Outline part two"));
    // Every new event fails the way a full disk does.
    repos().connection().execute("CREATE TEMP TRIGGER full_disk BEFORE INSERT ON events "
                                 "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
    closeWithKeys();

    EXPECT_EQ(path(), "/shutdown");
    EXPECT_TRUE(day()->errorText().contains("database or disk is full"));
    EXPECT_TRUE(waitFor("actionError"));
    EXPECT_EQ(step(), "Outline part two");
    EXPECT_EQ(nextStepOf(book), "Draft the intro") << "the breadcrumb went back with the close";
    EXPECT_FALSE(store().state().dayClose->closedToday);

    repos().connection().execute("DROP TRIGGER temp.full_disk");
    // Nothing is retyped: the text kept from the failed try is what gets stored now. One event in
    // total shows that the failed try left none behind.
    closeWithKeys();
    EXPECT_EQ(path(), "/");
    EXPECT_EQ(nextStepOf(book), "Outline part two");
    EXPECT_EQ(eventsOf("day_closed").size(), 1u);
}
