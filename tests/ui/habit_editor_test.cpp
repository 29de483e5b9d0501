// The habit editor: starting from the library or from scratch, the checks that refuse a
// save, the name it falls back to, editing, pausing and removing, an unknown id, and a
// failed write that keeps what was typed.

#include "day_fixture.h"
#include "heard_warnings.h"
#include "planning/habit_library.h"
#include "planning/habits.h"
#include "ui/day_values.h"

#include <QtGlobal>
#include <algorithm>
#include <optional>
#include <string>

using namespace qm;
using qm::testing::DayFixture;

namespace {

// Runs the habit editor through its form and checks what ends up in the database. A test opens the
// editor with openNew or openEdit, picks a start where the new-habit flow asks for one, fills
// fields by name, presses save, and then reads the habits back through live() or only(). The path
// tells the outcome of a save: /habits after a success, the editor's own address after a refusal
// or a failed write. Tests that loop over cases share one database, so each round removes its
// habits before the next one counts them.
class HabitEditorTest : public DayFixture {
protected:
    void openNew(const QString& address = QStringLiteral("/habits/new")) {
        // Leaves for the home screen first, so the editor is built afresh even when the last round
        // ended at the same address, as it does after a refused save.
        go(QStringLiteral("/"));
        go(address);
        ASSERT_TRUE(waitFor("habitLibrary"));
    }

    void openEdit(const Habit& habit) {
        go(QStringLiteral("/"));
        go(QString::fromStdString("/habits/" + habit.id));
        // Waits for the save button, not the library, because the library is not shown when
        // editing.
        ASSERT_TRUE(waitFor("habitSave"));
    }

    // Scrolls to the control first, as the form is taller than the window.
    void press(const char* name) {
        scrollTo(name);
        clickOn(name);
    }

    void pick(const char* chip) {
        press(chip);
        // In the new-habit flow the form appears once a chip is chosen. The anchor field stands
        // for the whole form here and in formShown().
        ASSERT_TRUE(waitFor("habitAnchor"));
    }

    void set(const char* field, const QString& text) {
        QQuickItem* target = waitFor(field);
        ASSERT_TRUE(target) << field;
        // Writes the property directly, so no keys are sent and the focus stays where it is. Tests
        // that are about typing or focus use typeText or forceActiveFocus instead.
        target->setProperty("text", text);
    }

    // Reads the text the field shows, not the database, as a std::string that can be compared with
    // the members of a Habit.
    std::string stored(const char* field) { return textOf(field).toStdString(); }

    bool formShown() { return item("habitAnchor") != nullptr; }

    std::vector<Habit> live() {
        // The list has to include paused habits, since the pause test reads an inactive one from
        // it. A removed habit keeps its row with deletedAt set, so those are filtered out here.
        std::vector<Habit> habits = repos().habits.list(true);
        std::erase_if(habits, [](const Habit& h) { return h.deletedAt.has_value(); });
        return habits;
    }

    Habit only() {
        const auto habits = live();
        // EXPECT and not ASSERT, as the function returns a value. With no habit it records the
        // failure and gives back an empty Habit, so front() is not called on an empty list.
        EXPECT_EQ(habits.size(), 1u);
        return habits.empty() ? Habit() : habits.front();
    }

    // The key must be one of the library's, as the result of the search is dereferenced directly.
    // The reference points into the library itself.
    static const HabitTemplate& libraryEntry(std::string_view key) {
        return *std::find_if(habitLibrary.begin(), habitLibrary.end(),
                             [&](const HabitTemplate& t) { return t.key == key; });
    }
};

TEST_F(HabitEditorTest, ALibraryHabitFillsTheFormAndIsSavedAsItsTemplate) {
    struct Case {
        const char* key;
        bool fixed;
    };
    // One habit that floats and one with a set time, so the form is seen both without and with its
    // time field.
    for (const Case c : {Case{"walk", false}, Case{"spiritual", true}}) {
        // The expected texts come from the same template function and text lookup as the library,
        // so rewording an entry does not break the test.
        const Habit want = habitFromTemplate(libraryEntry(c.key), lookupText);
        openNew();
        EXPECT_EQ(textOf("pageTitle"), "New habit");
        EXPECT_FALSE(formShown()) << "nothing to fill in before a start is picked";
        EXPECT_FALSE(item("habitPause"));

        const std::string chip = std::string("library-") + c.key;
        pick(chip.c_str());
        EXPECT_TRUE(item(chip.c_str())->property("chosen").toBool()) << c.key;
        EXPECT_FALSE(item("libraryCustom")->property("chosen").toBool());
        EXPECT_TRUE(item("habitAnchor")->hasActiveFocus()) << c.key;
        EXPECT_EQ(stored("habitAnchor"), want.anchor);
        EXPECT_EQ(stored("habitAction"), want.fullVersion);
        EXPECT_EQ(stored("habitTiny"), want.tinyVersion);
        EXPECT_EQ(stored("habitName"), want.name);
        EXPECT_EQ(stored("habitIcon"), want.icon);
        EXPECT_EQ(stored("habitMinutes"), std::to_string(want.defaultMinutes));
        EXPECT_EQ(item("habitTime") != nullptr, c.fixed) << c.key;
        EXPECT_EQ(stored("habitPreview"), habitSentence(want, lookupText));

        press("habitSave");
        EXPECT_EQ(path(), "/habits") << c.key;
        const Habit saved = only();
        EXPECT_EQ(saved.name, want.name);
        EXPECT_EQ(saved.anchor, want.anchor);
        EXPECT_EQ(saved.fullVersion, want.fullVersion);
        EXPECT_EQ(saved.tinyVersion, want.tinyVersion);
        EXPECT_EQ(saved.type, want.type);
        EXPECT_EQ(saved.fixedTime, want.fixedTime);
        EXPECT_EQ(saved.defaultMinutes, want.defaultMinutes);
        EXPECT_EQ(saved.category, want.category);
        EXPECT_EQ(saved.icon, want.icon);
        EXPECT_TRUE(saved.active);
        // Removes the habit so that only() finds a single one in the next round.
        store().removeHabit(saved.id);
    }
}

TEST_F(HabitEditorTest, FromScratchAtASetTimeChosenWithTheArrowKeys) {
    openNew();
    // Picks the walk first so that choosing the custom start has something to clear.
    pick("library-walk");
    pick("libraryCustom");
    EXPECT_TRUE(item("libraryCustom")->property("chosen").toBool());
    EXPECT_FALSE(item("library-walk")->property("chosen").toBool());
    for (const char* field : {"habitAnchor", "habitAction", "habitTiny", "habitName"}) {
        EXPECT_EQ(textOf(field), "") << "the walk's texts were cleared from " << field;
    }
    EXPECT_EQ(textOf("habitIcon"), "🌱");
    EXPECT_EQ(textOf("habitMinutes"), "10");
    EXPECT_FALSE(item("habitTime")) << "a new habit floats";
    // The fields are empty, yet the preview reads as a full sentence: example words stand in for
    // the missing anchor and action, and each goes away once its own field is filled.
    EXPECT_EQ(textOf("habitPreview"), "After my morning coffee, I will walk around the block.");

    // Needs no click first: picking a start leaves the keyboard in the anchor field.
    typeText(QStringLiteral("lunch"));
    EXPECT_EQ(textOf("habitPreview"), "After lunch, I will walk around the block.");
    set("habitAction", QStringLiteral("water the plants"));
    set("habitTiny", QStringLiteral("water one plant"));
    set("habitIcon", QString());
    item("habitIcon")->forceActiveFocus();
    typeText(QStringLiteral("abcdef"));
    // Six letters are typed and the last two are dropped.
    EXPECT_EQ(textOf("habitIcon"), "abcd") << "the emoji field holds four characters";
    set("habitIcon", QStringLiteral("🪴"));
    EXPECT_EQ(textOf("habitPreview"), "After lunch, I will water the plants.");

    {
        // Listens for the length of this block, so a warning caused by the arrow key is caught and
        // those from other steps are not.
        const qm::testing::HeardWarnings warnings;
        item("choice-floating")->forceActiveFocus();
        key(Qt::Key_Right);
        QTest::qWait(30);
        EXPECT_TRUE(warnings.none()) << warnings.text();
    }
    // The arrow moves both the choice and the focus. Either one alone would leave keyboard users
    // with a mark and a focus on different options.
    EXPECT_TRUE(item("choice-fixed")->property("isChosen").toBool());
    EXPECT_TRUE(item("choice-fixed")->hasActiveFocus());
    ASSERT_TRUE(waitFor("habitTime"));
    // Switching to a set time starts from 20:00, so the field is not empty when it appears.
    EXPECT_EQ(textOf("habitTime"), "20:00");
    set("habitTime", QStringLiteral("7:30"));
    set("habitMinutes", QStringLiteral("12.5"));
    press("habitSave");

    EXPECT_EQ(path(), "/habits");
    const Habit saved = only();
    EXPECT_EQ(saved.name, "water the plants") << "no short name: the full version names it";
    EXPECT_EQ(saved.anchor, "lunch");
    EXPECT_EQ(saved.tinyVersion, "water one plant");
    EXPECT_EQ(saved.type, "fixed");
    // The hour is padded when saved, so 7:30 becomes 07:30. The minutes are rounded as well, and
    // 12.5 becomes 13.
    EXPECT_EQ(saved.fixedTime, std::optional<std::string>("07:30"));
    EXPECT_EQ(saved.defaultMinutes, 13);
    EXPECT_EQ(saved.category, "other");
    EXPECT_EQ(saved.icon, "🪴");
}

TEST_F(HabitEditorTest, AnEmptyWrongOrImpossibleTimeAndMinutesOutOfRangeAreRefusedWithAReason) {
    struct Case {
        const char* what;
        bool fixed;
        const char* time;
        const char* minutes;
        // Names the field that should take the focus. The item holding its message has the same
        // name with "Error" added.
        const char* refusingField;
    };
    // The range is checked on the number as typed: 0.6 is refused although it would round to 1. In
    // the last row both fields are wrong, and the time is the one reported because it comes first.
    const Case cases[] = {
        {"empty time", true, "", "10", "habitTime"},
        {"past midnight", true, "24:00", "10", "habitTime"},
        {"minute 60", true, "09:60", "10", "habitTime"},
        {"half typed", true, "9:", "10", "habitTime"},
        {"words", true, "noon", "10", "habitTime"},
        {"no minutes", false, "", "0", "habitMinutes"},
        {"too long", false, "", "241", "habitMinutes"},
        {"negative", false, "", "-5", "habitMinutes"},
        {"below one", false, "", "0.6", "habitMinutes"},
        {"not a number", false, "", "ten", "habitMinutes"},
        {"both, time first", true, "25:00", "500", "habitTime"},
    };
    for (const Case& c : cases) {
        openNew();
        pick("libraryCustom");
        // The time field exists just for a habit at a set time, so the floating rows leave it
        // alone and their empty time is never entered.
        if (c.fixed) {
            press("choice-fixed");
            set("habitTime", QString::fromLatin1(c.time));
        }
        set("habitMinutes", QString::fromLatin1(c.minutes));
        set("habitName", QStringLiteral("Walk"));
        const std::string error = std::string(c.refusingField) + "Error";
        const std::string message = c.fixed && std::string(c.refusingField) == "habitTime"
                                        ? "Enter a time of day as HH:MM, such as 20:00."
                                        : "Enter a number of minutes from 1 to 240.";

        press("habitSave");
        // Tries to save a second time with Return from the name field, so both ways of saving have
        // to be refused. It also moves the focus away, which makes the focus check below mean
        // something.
        item("habitName")->forceActiveFocus();
        key(Qt::Key_Return);
        EXPECT_TRUE(live().empty()) << c.what;
        EXPECT_EQ(path(), "/habits/new") << c.what;
        EXPECT_TRUE(item(c.refusingField)->hasActiveFocus()) << c.what;
        ASSERT_TRUE(item(error.c_str())) << c.what;
        EXPECT_EQ(textOf(error.c_str()).toStdString(), message) << c.what;
        // The general error banner is for writes that fail. A refusal is told beside the field and
        // leaves the banner empty.
        EXPECT_EQ(day()->errorText(), "") << c.what << ": nothing failed, it was refused";
        EXPECT_EQ(textOf("habitName"), "Walk") << c.what;
    }
}

TEST_F(HabitEditorTest, TheFocusGoesToTheFieldThatRefusesAndItsErrorShowsOnLeavingIt) {
    openNew();
    pick("libraryCustom");
    press("choice-fixed");
    item("habitTime")->forceActiveFocus();
    set("habitTime", QStringLiteral("25:61"));
    EXPECT_FALSE(item("habitTimeError")) << "no reproach while still typing";
    // Leaving the field is what brings up the error, so the focus is moved without pressing save.
    item("habitMinutes")->forceActiveFocus();
    QTest::qWait(20);
    EXPECT_TRUE(item("habitTimeError"));
    press("habitSave");
    EXPECT_TRUE(item("habitTime")->hasActiveFocus());
    EXPECT_TRUE(live().empty());

    set("habitTime", QStringLiteral("21:15"));
    // The message goes as soon as the time is valid, without another attempt to save.
    EXPECT_FALSE(item("habitTimeError"));
    press("habitSave");
    EXPECT_EQ(only().fixedTime, std::optional<std::string>("21:15"));
}

TEST_F(HabitEditorTest, WhatIsStoredForNameMinutesAndATimeLeftBehindByFloating) {
    struct Case {
        const char* what;
        const char* name;
        const char* action;
        const char* minutes;
        std::string wantName;
        std::int64_t wantMinutes;
    };
    // The name is chosen in order: the trimmed short name, then the trimmed full version, then
    // "Habit". Empty minutes become 1, and the rest are rounded, so 2.5 gives 3 and 239.6 gives
    // 240, which is still allowed.
    const Case cases[] = {
        {"nothing named", "", "", "10", "Habit", 10},
        {"blanks only", "   ", " \t ", "10", "Habit", 10},
        {"the full version", "  ", "  stretch my legs ", "10", "stretch my legs", 10},
        {"the short name, trimmed", "  Stretch ", "stretch my legs", "10", "Stretch", 10},
        {"empty minutes count as one", "A", "", "", "A", 1},
        {"halves round up", "B", "", "2.5", "B", 3},
        {"the top of the range", "C", "", "240", "C", 240},
        {"just inside it", "D", "", "239.6", "D", 240},
    };
    for (const Case& c : cases) {
        openNew();
        // Starts from a library habit with a set time and then makes it float, so there is an old
        // time that could wrongly be saved with it.
        pick("library-spiritual");
        press("choice-floating");
        set("habitName", QString::fromUtf8(c.name));
        set("habitAction", QString::fromUtf8(c.action));
        set("habitMinutes", QString::fromUtf8(c.minutes));
        press("habitSave");
        // Stops at a refused save, where only() would have no habit to return and the checks after
        // it would add noise.
        ASSERT_EQ(path(), "/habits") << c.what;
        const Habit saved = only();
        EXPECT_EQ(saved.name, c.wantName) << c.what;
        EXPECT_EQ(saved.defaultMinutes, c.wantMinutes) << c.what;
        EXPECT_EQ(saved.type, "floating") << c.what;
        EXPECT_EQ(saved.fixedTime, std::nullopt) << c.what << ": the library's 20:00 is dropped";
        store().removeHabit(saved.id);
    }
}

TEST_F(HabitEditorTest, EditingShowsTheStoredHabitAndSavesTheChanges) {
    const Habit tea = addHabit("Tea", 15, "16:30");
    HabitPatch words;
    words.anchor = "the school run";
    words.fullVersion = "brew a pot of tea";
    words.tinyVersion = "boil the kettle";
    words.category = "body";
    // Fills the remaining texts before the editor opens, since the form has to show what is stored
    // at that moment.
    store().updateHabit(tea.id, words);
    openEdit(tea);

    EXPECT_EQ(textOf("pageTitle"), "Edit habit");
    EXPECT_FALSE(item("habitLibrary")) << "no library when editing";
    EXPECT_TRUE(formShown());
    // Waits, because openEdit returns when the save button exists and the focus may reach the
    // first field a little later.
    EXPECT_TRUE(QTest::qWaitFor([&] { return item("habitAnchor")->hasActiveFocus(); }, 1000));
    EXPECT_EQ(textOf("habitAnchor"), "the school run");
    EXPECT_EQ(textOf("habitAction"), "brew a pot of tea");
    EXPECT_EQ(textOf("habitTiny"), "boil the kettle");
    EXPECT_EQ(textOf("habitName"), "Tea");
    EXPECT_EQ(textOf("habitIcon"), "🍵");
    EXPECT_EQ(textOf("habitTime"), "16:30");
    EXPECT_EQ(textOf("habitMinutes"), "15");
    EXPECT_TRUE(item("choice-fixed")->property("isChosen").toBool());
    EXPECT_EQ(textOf("habitPause"), "Pause habit");
    EXPECT_EQ(textOf("habitRemove"), "Remove habit");

    set("habitName", QStringLiteral("Green tea"));
    set("habitTiny", QString());
    press("choice-floating");
    set("habitMinutes", QStringLiteral("5"));
    press("habitSave");

    EXPECT_EQ(path(), "/habits");
    const Habit saved = only();
    EXPECT_EQ(saved.id, tea.id) << "changed in place, not added";
    EXPECT_EQ(saved.name, "Green tea");
    EXPECT_EQ(saved.anchor, "the school run");
    // An emptied field is saved as empty. The old tiny version must not come back.
    EXPECT_EQ(saved.tinyVersion, "");
    EXPECT_EQ(saved.type, "floating");
    EXPECT_EQ(saved.fixedTime, std::nullopt);
    EXPECT_EQ(saved.defaultMinutes, 5);
    EXPECT_EQ(saved.category, "body") << "a field the form does not show is kept";
    // The checks above read the database. This one makes sure that the state the screens are drawn
    // from has followed.
    EXPECT_EQ(store().state().habits->front().name, "Green tea");
}

TEST_F(HabitEditorTest, GoingStraightFromOneEditorToAnotherShowsEachOnesOwnForm) {
    const Habit walk = addHabit("Walk", 10);
    const Habit tea = addHabit("Tea", 15, "16:30");
    openEdit(walk);
    set("habitName", QStringLiteral("typed but not saved"));
    struct Step {
        QString address;
        const char* name; // nullptr: the new-habit flow, form hidden
    };
    // Covers the three moves: one habit to another, a habit to the new-habit flow, and back. The
    // last step returns to the walk, whose form must show the stored name and not the text typed
    // earlier.
    const Step steps[] = {
        {QString::fromStdString("/habits/" + tea.id), "Tea"},
        {QStringLiteral("/habits/new"), nullptr},
        {QString::fromStdString("/habits/" + walk.id), "Walk"},
    };
    for (const Step& step : steps) {
        // Goes directly, without the stop at the home screen that openEdit makes, as a form reused
        // between two addresses is what could keep old text.
        go(step.address);
        if (step.name) {
            ASSERT_TRUE(waitFor("habitName")) << step.address.toStdString();
            EXPECT_EQ(textOf("habitName"), step.name) << step.address.toStdString();
            EXPECT_EQ(textOf("pageTitle"), "Edit habit");
        } else {
            EXPECT_TRUE(waitFor("habitLibrary"));
            EXPECT_FALSE(formShown());
            EXPECT_EQ(textOf("pageTitle"), "New habit");
        }
    }
    // Leaving an editor saves nothing and adds nothing: there are still the two habits from the
    // start.
    EXPECT_EQ(live().size(), 2u);
}

TEST_F(HabitEditorTest, PauseResumeAndRemoveEachGoBackToTheList) {
    const Habit walk = addHabit("Walk", 10);
    openEdit(walk);
    press("habitPause");
    EXPECT_EQ(path(), "/habits");
    // Pausing is written at once by its own button, with no press on save. The line after it
    // checks the store's state as well as the database.
    EXPECT_FALSE(only().active);
    EXPECT_FALSE(store().state().habits->front().active);

    openEdit(walk);
    EXPECT_EQ(textOf("habitPause"), "Resume habit");
    // The same button resumes a paused habit, with its label changed.
    press("habitPause");
    EXPECT_EQ(path(), "/habits");
    EXPECT_TRUE(only().active);

    openEdit(walk);
    press("habitRemove");
    EXPECT_EQ(path(), "/habits");
    EXPECT_TRUE(live().empty()) << "removed at once, without asking";
    EXPECT_TRUE(store().state().habits->empty());
}

TEST_F(HabitEditorTest, AnUnknownIdOpensTheNewHabitFlow) {
    addHabit("Walk", 10);
    // The library that openNew waits for already shows that the unknown id led to the new-habit
    // flow and not to an empty edit form.
    openNew(QStringLiteral("/habits/no-such-habit"));
    EXPECT_EQ(textOf("pageTitle"), "New habit");
    EXPECT_FALSE(formShown());
    EXPECT_FALSE(item("habitPause"));
    EXPECT_FALSE(item("habitRemove"));
    pick("library-stretch");
    press("habitSave");
    EXPECT_EQ(path(), "/habits");
    EXPECT_EQ(live().size(), 2u) << "a new habit beside the walk";
}

TEST_F(HabitEditorTest, AFailedWriteShowsTheBannerAndKeepsTheFormAsTyped) {
    struct Case {
        const char* what;
        bool editing;
        // The part of the SQL that says which write fails. It is put between the trigger's name
        // and its body below.
        const char* trigger;
    };
    const Case cases[] = {
        {"create", false, "BEFORE INSERT ON habits"},
        {"update", true, "BEFORE UPDATE ON habits"},
    };
    for (const Case& c : cases) {
        const Habit existing = addHabit("Walk", 10);
        if (c.editing) {
            openEdit(existing);
        } else {
            openNew();
            pick("libraryCustom");
        }
        const QString here = path();
        set("habitName", QStringLiteral("Evening stroll"));
        set("habitAction", QStringLiteral("walk to the river"));
        set("habitMinutes", QStringLiteral("25"));
        // Makes SQLite abort the write with a chosen message, which stands for a full disk. A
        // temporary trigger belongs to this connection and is not stored in the database file.
        repos().connection().execute(std::string("CREATE TEMP TRIGGER full_disk ") + c.trigger +
                                     " BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
        press("habitSave");
        EXPECT_TRUE(waitFor("actionError")) << c.what;
        EXPECT_TRUE(day()->errorText().contains("database or disk is full")) << c.what;
        EXPECT_EQ(path(), here) << c.what;
        EXPECT_EQ(textOf("habitName"), "Evening stroll") << c.what;
        EXPECT_EQ(textOf("habitAction"), "walk to the river") << c.what;
        EXPECT_EQ(textOf("habitMinutes"), "25") << c.what;
        // The store's state must not run ahead of the database: after the failure it still holds
        // the one habit under its old name.
        EXPECT_EQ(store().state().habits->size(), 1u) << c.what;
        EXPECT_EQ(store().state().habits->front().name, "Walk") << c.what;

        // With the trigger gone, the same form is saved without typing anything again, which
        // proves that the failed attempt kept its contents.
        repos().connection().execute("DROP TRIGGER temp.full_disk");
        press("habitSave");
        EXPECT_EQ(path(), "/habits") << c.what;
        const auto names = live();
        // Searches instead of calling only(), because the create row leaves two habits and the
        // update row one.
        EXPECT_TRUE(std::any_of(names.begin(), names.end(), [](const Habit& h) {
            return h.name == "Evening stroll" && h.defaultMinutes == 25;
        })) << c.what;
        // Walks over a copy, so removing habits inside the loop is fine. The next row expects to
        // start from a single habit again.
        for (const Habit& h : live()) {
            store().removeHabit(h.id);
        }
    }
}

} // namespace
