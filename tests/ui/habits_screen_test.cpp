// The Habits list: the nudge on the right days, the month's dots, logging from a card,
// paused habits, the N key, the edit link and the suggestions.

#include "day_fixture.h"
#include "model/time.h"
#include "ui/habit_card_types.h"

#include <map>
#include <string>
#include <vector>

using namespace qm;
using qm::testing::DayFixture;
using qm::testing::findItem;

namespace {

// Drives the Habits list on screen and checks what its cards show against the habits and logs in
// the store. A dated test sets the clock with moveTo, adds a habit, writes logs straight into the
// repository and calls moveTo again so that the store reads them. It then opens the list, finds a
// card by the name printed on it, and reads texts, dots and the card's value from the item tree.
// Cards are looked up again after a click, because the list may have changed by then.
class HabitsScreenTest : public DayFixture {
protected:
    // Going to the root first makes the second call a change of route even when the test already
    // stands on the list. A failed assertion leaves only this helper, so the calling test still
    // runs on.
    void openList() {
        go(QStringLiteral("/"));
        go(QStringLiteral("/habits"));
        ASSERT_TRUE(waitFor("habitsNew"));
    }

    // Moves the clock to 09:00 on the day and lets the store read its logs again.
    void moveTo(const std::string& day) {
        // The clock is set first, so that the reload and the listeners already see the new day.
        // The reload brings in rows a test wrote through repos() without the store, and the wait
        // lets the event loop handle the updates.
        setNow(clockTimeOn(day, "09:00"));
        store().reloadHabitLogs();
        store().notifyListeners();
        QTest::qWait(20);
    }

    // Appends matches depth first in child order, which lets callers use a position in the list as
    // a day of the month. In Qt Quick isVisible() is also false under a hidden parent, so the walk
    // need not stop there. A null root adds nothing.
    static void collect(QQuickItem* root, const QString& name, QList<QQuickItem*>& found) {
        for (QQuickItem* child : root ? root->childItems() : QList<QQuickItem*>{}) {
            if (child->objectName() == name && child->isVisible()) {
                found.append(child);
            }
            collect(child, name, found);
        }
    }

    QList<QQuickItem*> cards() {
        const auto found =
            qm::testing::visibleNamed(item("habitsList"), QStringLiteral("habitsCard"));
        return {found.begin(), found.end()};
    }

    // A missing item and an empty text both give an empty string, so checks that a line is hidden
    // use shows() instead.
    static QString textIn(QQuickItem* card, const char* name) {
        QQuickItem* text = findItem(card, QString::fromLatin1(name));
        return text ? text->property("text").toString() : QString();
    }

    static bool shows(QQuickItem* card, const char* name) {
        return findItem(card, QString::fromLatin1(name)) != nullptr;
    }

    // Takes the first card with this name, so names must differ within a test. Without a match it
    // records a failure and returns null, but the test runs on, so the pointer needs a check
    // before use.
    QQuickItem* cardOf(const std::string& name) {
        for (QQuickItem* card : cards()) {
            if (textIn(card, "habitName") == QString::fromStdString(name)) {
                return card;
            }
        }
        ADD_FAILURE() << "no card for " << name;
        return nullptr;
    }

    // Gives access to what the visible text can't settle, such as which nudge applies when no
    // strip shows. The card must not be null.
    static HabitCardValue valueOf(QQuickItem* card) {
        return card->property("card").value<HabitCardValue>();
    }

    static QList<QQuickItem*> dots(QQuickItem* card) {
        QList<QQuickItem*> found;
        collect(card, QStringLiteral("monthDot"), found);
        return found;
    }

    void clickIn(QQuickItem* card, const char* name) {
        QQuickItem* target = findItem(card, QString::fromLatin1(name));
        ASSERT_TRUE(target) << name;
        ui->click(target);
        QTest::qWait(30);
    }
};

TEST_F(HabitsScreenTest, TheNudgeFollowsTheLastDaysIncludingAcrossTheMonthEnd) {
    struct Case {
        const char* what;
        const char* created;
        std::map<std::string, std::string> logs;
        const char* today;
        HabitNudge::Value nudge;
        const char* strip; // "" when no strip shows
    };
    const char* missed = "Never miss twice. Back at it?";
    const char* fresh = "Fresh start any time. Tiny counts.";
    // Read each row back from today. A skip counts as not kept: full on the 12th and skipped on
    // the 13th leave one missed day on the 14th, so MissedOnce. After a full on the 11th, both the
    // 12th and 13th are missed, so FreshStart. Days before the habit existed aren't misses:
    // created on the 13th and never logged, it is at MissedOnce on the 14th. The later rows repeat
    // this across the end of a month and a year.
    const std::vector<Case> cases = {
        {"created today", "2026-12-14", {}, "2026-12-14", HabitNudge::New, ""},
        {"created today, tiny done",
         "2026-12-14",
         {{"2026-12-14", "tiny"}},
         "2026-12-14",
         HabitNudge::Kept,
         ""},
        {"kept yesterday",
         "2026-12-01",
         {{"2026-12-13", "full"}},
         "2026-12-14",
         HabitNudge::OnTrack,
         ""},
        {"skipped yesterday, kept before",
         "2026-12-07",
         {{"2026-12-12", "full"}, {"2026-12-13", "skipped"}},
         "2026-12-14",
         HabitNudge::MissedOnce,
         missed},
        {"created yesterday, not logged",
         "2026-12-13",
         {},
         "2026-12-14",
         HabitNudge::MissedOnce,
         missed},
        {"two days missed",
         "2026-12-01",
         {{"2026-12-11", "full"}},
         "2026-12-14",
         HabitNudge::FreshStart,
         fresh},
        {"two days missed, a skip among them",
         "2026-12-01",
         {{"2026-12-12", "skipped"}},
         "2026-12-14",
         HabitNudge::FreshStart,
         fresh},
        {"kept on the month's last day",
         "2026-11-20",
         {{"2026-11-30", "tiny"}},
         "2026-12-01",
         HabitNudge::OnTrack,
         ""},
        {"missed the month's last day",
         "2026-11-20",
         {{"2026-11-29", "full"}},
         "2026-12-01",
         HabitNudge::MissedOnce,
         missed},
        {"missed the year's last two days",
         "2026-12-20",
         {{"2026-12-29", "full"}},
         "2027-01-01",
         HabitNudge::FreshStart,
         fresh},
        {"kept on New Year's Eve",
         "2026-12-20",
         {{"2026-12-31", "full"}},
         "2027-01-01",
         HabitNudge::OnTrack,
         ""},
        {"kept on New Year's Day",
         "2026-12-20",
         {{"2027-01-01", "full"}},
         "2027-01-01",
         HabitNudge::Kept,
         ""},
    };
    // Habits from earlier rows stay in the list, so a running number keeps their names apart for
    // cardOf.
    int n = 0;
    for (const Case& c : cases) {
        const std::string name = "Habit " + std::to_string(++n);
        // The habit must be added while the clock stands on its creation day. The logs are then
        // written with dates that may lie ahead of the clock, and the second moveTo makes the
        // store read them.
        moveTo(c.created);
        const Habit habit = addHabit(name, 5);
        for (const auto& [day, result] : c.logs) {
            repos().habitLogs.set(habit.id, day, result);
        }
        moveTo(c.today);
        openList();
        QQuickItem* card = cardOf(name);
        ASSERT_TRUE(card) << c.what;
        EXPECT_EQ(valueOf(card).nudge, c.nudge) << c.what;
        EXPECT_EQ(shows(card, "habitNudge"), *c.strip != '\0') << c.what;
        if (*c.strip) {
            EXPECT_EQ(textIn(card, "habitNudgeText"), QString::fromUtf8(c.strip)) << c.what;
            QQuickItem* mascot = findItem(card, QStringLiteral("habitNudgeMascot"));
            ASSERT_TRUE(mascot) << c.what;
            EXPECT_EQ(mascot->property("pose").toString(),
                      c.nudge == HabitNudge::MissedOnce ? "shrug" : "idle")
                << c.what;
            EXPECT_EQ(mascot->property("size").toInt(), 28) << c.what;
        }
        // The rows log today only as full or tiny. Either one replaces the button with the
        // confirmation, so exactly one of the two is expected to show.
        const bool loggedToday = c.logs.count(c.today) > 0;
        EXPECT_EQ(shows(card, "habitDidIt"), !loggedToday) << c.what;
        EXPECT_EQ(shows(card, "habitLogged"), loggedToday) << c.what;
    }
}

TEST_F(HabitsScreenTest, MonthDotsCountFullAndTinyDaysAndTinyShowsARing) {
    moveTo("2026-12-01");
    const Habit stretch = addHabit("Stretch", 5);
    repos().habitLogs.set(stretch.id, "2026-12-03", "full");
    repos().habitLogs.set(stretch.id, "2026-12-05", "tiny");
    repos().habitLogs.set(stretch.id, "2026-12-10", "skipped");
    moveTo("2026-12-14");
    openList();
    QQuickItem* card = cardOf("Stretch");
    ASSERT_TRUE(card);

    // Turns the dots into one character per day: F for filled, o for a ring, a point for neither.
    // It captures card by reference, so after card is reassigned the next call reads the new item.
    auto dotsRead = [&](const char* when) {
        const auto found = dots(card);
        EXPECT_EQ(found.size(), 31) << when;
        std::string seen;
        for (QQuickItem* dot : found) {
            seen += dot->property("filled").toBool() ? 'F'
                    : dot->property("ring").toBool() ? 'o'
                                                     : '.';
        }
        return seen;
    };
    EXPECT_EQ(dotsRead("before"), "..F.o" + std::string(26, '.'));
    EXPECT_EQ(textIn(card, "habitDaysKept"), "2 days kept this month");
    EXPECT_EQ(findItem(card, QStringLiteral("monthDots"))->property("label").toString(),
              "Days kept this month: 2");

    clickIn(card, "habitTiny");
    card = cardOf("Stretch");
    ASSERT_TRUE(card);
    EXPECT_EQ(textIn(card, "habitLogged"), "✓ Tiny counts. Done today.");
    EXPECT_FALSE(shows(card, "habitDidIt"));
    // Five characters reach the 5th, eight empty days follow, the 14th has the ring, and 17 more
    // days complete December's 31.
    EXPECT_EQ(dotsRead("after tiny"), "..F.o........o" + std::string(17, '.'));
    EXPECT_EQ(textIn(card, "habitDaysKept"), "3 days kept this month");
    EXPECT_EQ(valueOf(card).daysKept, 3);

    clickIn(card, "habitUndo");
    card = cardOf("Stretch");
    ASSERT_TRUE(card);
    for (const char* button : {"habitDidIt", "habitTiny", "habitSkip"}) {
        EXPECT_TRUE(shows(card, button)) << button;
    }
    EXPECT_FALSE(shows(card, "habitLogged"));
    EXPECT_EQ(dotsRead("after undo"), "..F.o" + std::string(26, '.'));
    // Undo removes the day's row instead of storing another result in its place.
    EXPECT_TRUE(store().repos().habitLogs.listRange("2026-12-14", "2026-12-14").empty());

    // Today's dot carries its ring; the days after it are fainter than the days before.
    const auto found = dots(card);
    QList<QQuickItem*> todayRing;
    collect(found[13], QStringLiteral("monthDotToday"), todayRing);
    EXPECT_EQ(todayRing.size(), 1);
    QList<QQuickItem*> otherRing;
    collect(found[12], QStringLiteral("monthDotToday"), otherRing);
    EXPECT_TRUE(otherRing.isEmpty());
    // Index 20 is the 21st and index 10 the 11th. Neither has a log, so the shades differ only by
    // lying after or before today.
    EXPECT_LT(found[20]->property("shade").toReal(), found[10]->property("shade").toReal());
}

// One log on 31 December is seen from both sides of the month's end. On 1 January the month's
// count starts again at none, while the nudge still looks at yesterday, so the same log gives zero
// days kept and OnTrack.
TEST_F(HabitsScreenTest, TheDaysKeptLineCountsOneAndHidesAtNoneAndANewMonthStartsEmpty) {
    moveTo("2026-12-20");
    const Habit walk = addHabit("Walk", 10);
    repos().habitLogs.set(walk.id, "2026-12-31", "full");
    moveTo("2026-12-31");
    openList();
    QQuickItem* card = cardOf("Walk");
    ASSERT_TRUE(card);
    EXPECT_EQ(textIn(card, "habitDaysKept"), "1 day kept this month");

    moveTo("2027-01-01");
    openList();
    card = cardOf("Walk");
    ASSERT_TRUE(card);
    EXPECT_FALSE(shows(card, "habitDaysKept"));
    EXPECT_EQ(findItem(card, QStringLiteral("monthDots"))->property("label").toString(),
              "Days kept this month: 0");
    const auto found = dots(card);
    EXPECT_EQ(found.size(), 31);
    for (QQuickItem* dot : found) {
        EXPECT_FALSE(dot->property("filled").toBool() || dot->property("ring").toBool());
    }
    EXPECT_EQ(valueOf(card).nudge, HabitNudge::OnTrack) << "December's last day still counts";

    // 2027 is a common year and 2028 a leap year, so the same date needs 28 dots and then 29.
    const std::pair<const char*, int> februaries[] = {{"2027-02-10", 28}, {"2028-02-10", 29}};
    for (const auto& [day, count] : februaries) {
        moveTo(day);
        openList();
        card = cardOf("Walk");
        ASSERT_TRUE(card) << day;
        EXPECT_EQ(dots(card).size(), count) << day << ": one dot per day of the month";
    }
}

// The habits are created as Walk, Evening tea, Read, Bare. Pausing Read moves it behind Bare,
// while the active ones keep the order of creation.
TEST_F(HabitsScreenTest, CardsTellWhatTheHabitIsAndPausedOnesComeLastWithoutButtons) {
    NewHabit walk;
    walk.name = "Walk";
    walk.anchor = " a work block ";
    walk.fullVersion = "go for a 10-minute walk";
    walk.tinyVersion = "step outside for two minutes";
    walk.defaultMinutes = 10;
    walk.icon = "🚶";
    store().createHabit(walk);
    addHabit("Evening tea", 15, "20:00");
    const Habit read = addHabit("Read", 15);
    // Only a name and minutes are set, which brings out the fallbacks: the sentence is just the
    // name, the tiny line is hidden and the meta line says "Between blocks".
    NewHabit bare;
    bare.name = "Bare";
    bare.defaultMinutes = 1;
    store().createHabit(bare);
    HabitPatch pause;
    pause.active = false;
    store().updateHabit(read.id, pause);
    store().notifyListeners();
    openList();

    const auto shown = cards();
    ASSERT_EQ(shown.size(), 4);
    QStringList order;
    for (QQuickItem* card : shown) {
        order << textIn(card, "habitName");
    }
    EXPECT_EQ(order, (QStringList{"Walk", "Evening tea", "Bare", "Read"}));

    struct Line {
        const char* habit;
        const char* sentence;
        const char* tiny; // "" when the line is hidden
        const char* meta;
        const char* icon;
    };
    const Line lines[] = {
        {"Walk", "After a work block, I will go for a 10-minute walk.",
         "Tiny: step outside for two minutes", "Between blocks · 10 min", "🚶"},
        {"Evening tea", "Evening tea", "", "Pinned at 20:00 · 15 min", "🍵"},
        {"Bare", "Bare", "", "Between blocks · 1 min", "🌱"},
        {"Read", "Read", "", "Between blocks · 15 min", "🚶"},
    };
    for (const Line& line : lines) {
        QQuickItem* card = cardOf(line.habit);
        ASSERT_TRUE(card) << line.habit;
        EXPECT_EQ(textIn(card, "habitSentence"), QString::fromUtf8(line.sentence)) << line.habit;
        EXPECT_EQ(shows(card, "habitTinyLine"), *line.tiny != '\0') << line.habit;
        if (*line.tiny) {
            EXPECT_EQ(textIn(card, "habitTinyLine"), QString::fromUtf8(line.tiny));
        }
        EXPECT_EQ(textIn(card, "habitMeta"), QString::fromUtf8(line.meta)) << line.habit;
        EXPECT_EQ(textIn(card, "habitIcon"), QString::fromUtf8(line.icon)) << line.habit;
    }

    QQuickItem* paused = cardOf("Read");
    ASSERT_TRUE(paused);
    EXPECT_EQ(textIn(paused, "habitPaused"), "Paused");
    for (const char* part : {"habitLogButtons", "monthDots", "habitNudge", "habitDaysKept"}) {
        EXPECT_FALSE(shows(paused, part)) << part;
    }
    QQuickItem* active = cardOf("Walk");
    EXPECT_FALSE(shows(active, "habitPaused"));
    EXPECT_TRUE(shows(active, "habitLogButtons"));
    EXPECT_TRUE(shows(active, "monthDots"));
    EXPECT_TRUE(shows(paused, "habitEdit")) << "a paused habit can still be edited";

    // The id is read while the card still exists. The list isn't opened again afterwards, so the
    // removal has to reach the cards already on screen.
    store().removeHabit(valueOf(cardOf("Bare")).habit.id.toStdString());
    store().notifyListeners();
    QTest::qWait(30);
    order.clear();
    for (QQuickItem* card : cards()) {
        order << textIn(card, "habitName");
    }
    EXPECT_EQ(order, (QStringList{"Walk", "Evening tea", "Read"})) << "a removed habit goes";
}

TEST_F(HabitsScreenTest, EditOpensTheHabitAndTheButtonIsNamedForIt) {
    addHabit("Stretch", 5);
    const Habit tea = addHabit("Evening tea", 15, "20:00");
    openList();
    QQuickItem* card = cardOf("Evening tea");
    ASSERT_TRUE(card);
    QQuickItem* edit = findItem(card, QStringLiteral("habitEdit"));
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->property("text").toString(), "Edit: Evening tea");
    clickIn(card, "habitEdit");
    EXPECT_EQ(path(), QString::fromStdString("/habits/" + tea.id));
}

TEST_F(HabitsScreenTest, KeyNOpensANewHabitOnlyAsTheLowerCaseLetter) {
    struct Case {
        const char* what;
        char typed;
        Qt::KeyboardModifiers mods;
        bool opens;
    };
    const Case cases[] = {
        {"n", 'n', Qt::NoModifier, true},
        {"Shift+N", 'N', Qt::ShiftModifier, false},
        {"Control+N", 'n', Qt::ControlModifier, false},
        {"Alt+N", 'n', Qt::AltModifier, false},
        {"m", 'm', Qt::NoModifier, false},
    };
    // Each round opens the list again, since a key that worked has left it for the editor. Where
    // nothing should happen there is no event to wait for, hence the fixed wait before reading the
    // path.
    for (const Case& c : cases) {
        openList();
        QTest::keyClick(ui->window(), c.typed, c.mods);
        QTest::qWait(30);
        EXPECT_EQ(path(), c.opens ? "/habits/new" : "/habits") << c.what;
    }

    // The key belongs to this screen: elsewhere it does nothing of the kind.
    go(QStringLiteral("/parking"));
    type('n');
    EXPECT_NE(path(), "/habits/new");
}

TEST_F(HabitsScreenTest, TheNewHabitButtonsOpenTheEditor) {
    for (const char* button : {"habitsEmptyNew", "habitsNew"}) {
        openList();
        EXPECT_TRUE(item("habitsEmpty"));
        clickOn(button);
        EXPECT_EQ(path(), "/habits/new") << button;
    }
    addHabit("Stretch", 5);
    openList();
    EXPECT_FALSE(item("habitsEmpty"));
}

TEST_F(HabitsScreenTest, AddingASuggestionMakesACardAndTakesItOffTheList) {
    openList();
    for (const char* id : {"walk", "meditation", "spiritual", "journaling"}) {
        EXPECT_TRUE(item(("suggestedHabit-" + std::string(id)).c_str()))
            << id << ": every starter habit is offered, without a limit";
    }
    scrollTo("suggestedHabit-walk");
    clickOn("suggestedHabit-walk");
    ASSERT_TRUE(cardOf("Walk"));
    EXPECT_FALSE(item("suggestedHabit-walk"));
    EXPECT_TRUE(item("suggestedHabit-meditation"));
    EXPECT_EQ(textIn(cardOf("Walk"), "habitSentence"),
              "After a work block, I will go for a 10-minute walk.");

    // A habit named like a starter one, in another case and with spaces, hides it too.
    NewHabit own;
    // The match is on the name, not the id: trimmed and without regard to case this is "meditate",
    // which hides the starter whose id is meditation.
    own.name = "  mEDITATE ";
    own.defaultMinutes = 10;
    store().createHabit(own);
    store().notifyListeners();
    openList();
    EXPECT_FALSE(item("suggestedHabit-meditation"));
    EXPECT_TRUE(item("suggestedHabit-stretch"));
}

TEST_F(HabitsScreenTest, AFailedLogShowsTheBannerAndKeepsTheButtons) {
    addHabit("Stretch", 5);
    openList();
    // A temporary trigger exists only for the connection that made it, so it's created on the one
    // the repositories use. RAISE(ABORT) fails the insert and undoes that statement. Only inserts
    // into habit_logs are hit, so the habit itself stays in place.
    repos().connection().execute("CREATE TEMP TRIGGER full_disk BEFORE INSERT ON habit_logs "
                                 "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
    QQuickItem* card = cardOf("Stretch");
    ASSERT_TRUE(card);
    clickIn(card, "habitDidIt");
    EXPECT_TRUE(waitFor("actionError"));
    card = cardOf("Stretch");
    ASSERT_TRUE(card);
    EXPECT_TRUE(shows(card, "habitDidIt"));
    // Zero days and New are what a habit created today has before any log, so the failed write
    // must not have changed the card.
    EXPECT_EQ(valueOf(card).daysKept, 0);
    EXPECT_EQ(valueOf(card).nudge, HabitNudge::New);
}

} // namespace
