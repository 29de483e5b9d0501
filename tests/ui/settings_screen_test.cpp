// The Settings screen driven as a person would: every control kind commits by
// its own rule, hidden rows keep their values, theme and motion apply at once,
// shortcuts are recorded and refusals said, exports reach the save dialog, and
// the tour can be replayed. No Save button anywhere.

#include "day_fixture.h"
#include "host/host_bridge.h"
#include "native/native_host.h"
#include "planning/block_draft.h"
#include "theme_probe.h"

#include <QFile>
#include <QFileInfo>

using namespace qm;
using qm::testing::DayFixture;

namespace {

// Tests script the save dialog through savePath_ and read the proposed file names from
// askedNames_. A setting is checked in two places: stored() is the store's state in memory, while
// storedRows() goes back to the repository, so a change that reached only one of them shows up.
class SettingsScreenTest : public DayFixture {
protected:
    // Installed before the window loads, so its platform talks to this host.
    SettingsScreenTest() : host_(hostOptions()) { setHostBridge(host_.bridge()); }
    ~SettingsScreenTest() override {
        // This body runs before host_ is destroyed, but the inherited ui would be destroyed after
        // it. Closing the window here keeps it from outliving the host it talks to, and only then
        // is the bridge taken away.
        ui.reset();
        setHostBridge(nullptr);
    }

    void SetUp() override {
        DayFixture::SetUp();
        // Tall enough that every section is on screen without scrolling.
        ui->window()->resize(1100, 3400);
        // The base SetUp has to come first, because it creates the window that is resized and
        // steered here.
        go(QStringLiteral("/settings"));
        ASSERT_TRUE(waitFor("settingsAbout"));
    }

    // Called from the constructor's initializer list while host_ is being built. The callback
    // holds this and touches savePath_ and askedNames_, which works because both are declared
    // before host_.
    NativeHostOptions hostOptions() {
        NativeHostOptions options;
        // Stands in for the dialog and answers before it returns. It reads savePath_ on each call,
        // so a test can change the path between two exports; nullopt plays a cancelled dialog.
        options.chooseSavePath = [this](const std::string& name, PathAnswer answer) {
            askedNames_.push_back(name);
            answer(savePath_);
        };
        return options;
    }

    // Dereferences settings without a check, so the store must have loaded them before a test
    // calls this.
    const Settings& stored() { return *store().state().settings; }
    // What a fresh load of the file would read.
    Json storedRows() { return repos().settings.getAll(); }

    // Clicks into the field, selects what it holds and types over it.
    void typeInto(const char* name, const QString& text) {
        clickOn(name);
        // Selecting everything lets the first typed character replace the old value. With an empty
        // text nothing is typed and the old value stays selected, so callers that want an empty
        // field send Backspace afterwards.
        QTest::keyClick(ui->window(), Qt::Key_A, Qt::ControlModifier);
        typeText(text);
    }
    void leaveField() {
        // Losing the focus is what commits a field. The short wait lets queued events run before
        // the test looks at the result.
        key(Qt::Key_Tab);
        QTest::qWait(20);
    }
    QObject* theme() { return qm::testing::themeOf(*qmlEngine(ui->window())); }

    // Keep these two above host_: members are built in this order and destroyed in reverse, so the
    // host's callback finds them alive for as long as the host exists.
    std::optional<std::string> savePath_;
    std::vector<std::string> askedNames_;
    NativeHost host_;
};

TEST_F(SettingsScreenTest, MinutesFieldsStoreRoundedNumbersInRangeAndPutBackTheRest) {
    // The rows run in order on one page, so later rows build on earlier ones. "200" is refused and
    // leaves 25, "45.6" rounds to 46, and "abc" then falls back to that 46, not to 25. An empty
    // field counts as 0 for wrapUpMinutes but is refused by extendMinutes, which keeps 15.
    const struct {
        const char* field;
        const char* key;
        const char* typed;
        bool enter; // else the field is left with Tab
        // For refused input this is the value held before, not a limit of the range: 241 gives 90.
        double expected;
        const char* shown;
    } cases[] = {
        {"minutes-blockMinutesLow", "blockMinutesLow", "200", false, 25, "25"},
        {"minutes-blockMinutesLow", "blockMinutesLow", "45.6", true, 46, "46"},
        {"minutes-blockMinutesLow", "blockMinutesLow", "abc", true, 46, "46"},
        {"minutes-wrapUpMinutes", "wrapUpMinutes", "", false, 0, "0"},
        {"minutes-extendMinutes", "extendMinutes", "", false, 15, "15"},
        {"minutes-blockCapMinutes", "blockCapMinutes", "241", true, 90, "90"},
        {"minutes-sessionGapMinutes", "sessionGapMinutes", " 60 ", false, 60, "60"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " \"" + c.typed + "\"");
        typeInto(c.field, QString::fromLatin1(c.typed));
        // typeInto has only selected the old value in this case; Backspace removes it.
        if (std::string(c.typed).empty()) {
            key(Qt::Key_Backspace);
        }
        // Nothing is stored while typing.
        EXPECT_EQ(textOf(c.field), QString::fromLatin1(c.typed));
        // Return and Tab must both commit, so the table mixes them.
        if (c.enter) {
            key(Qt::Key_Return);
        } else {
            leaveField();
        }
        QTest::qWait(20);
        // The field shows the committed value and not the raw text: "45.6" turns into "46" and "
        // 60 " loses its spaces.
        EXPECT_EQ(textOf(c.field), QString::fromLatin1(c.shown));
        // Going through JSON lets the table name a setting by its key instead of by a struct
        // member.
        EXPECT_EQ(settingsToJson(stored())[c.key].get<double>(), c.expected);
    }
    // The accepted ones are in the file; the refused ones never reached it.
    const Json rows = storedRows();
    // Written twice in the loop's terms, by "45.6" and then left alone by "abc", so the last
    // accepted number is what remains.
    EXPECT_EQ(rows["blockMinutesLow"], 46);
    EXPECT_EQ(rows["wrapUpMinutes"], 0);
    EXPECT_EQ(rows["sessionGapMinutes"], 60);
    // The repository returns rows only for settings that were written. A missing key therefore
    // shows that refused input did not even store the old value again.
    EXPECT_FALSE(rows.contains("extendMinutes"));
    EXPECT_FALSE(rows.contains("blockCapMinutes"));
    // No Save button: the screen has nothing by that name.
    EXPECT_FALSE(item("save"));
}

TEST_F(SettingsScreenTest, ABlockLengthTakesEffectInTheNextPlan) {
    // A 90-minute session is one block only when a medium block may be 90
    // minutes; at the default 40 it would be split.
    const auto firstWork = [&] {
        // Plans 90 minutes at medium energy without saving anything, so it can be called before
        // and after the change and compared.
        const auto drafts = store().draftSession(90, "medium", {}, {});
        const auto work = std::find_if(drafts.begin(), drafts.end(),
                                       [](const BlockDraft& d) { return d.kind == "work"; });
        // Without a work block this gives 0, so the comparison with 90 at the end fails cleanly
        // instead of reading past the list.
        return work == drafts.end() ? std::int64_t{0} : work->plannedMinutes;
    };
    ASSERT_LT(firstWork(), 90);
    typeInto("minutes-blockMinutesMedium", QStringLiteral("90"));
    leaveField();
    // Checked before planning again, so a field that failed to store is not mistaken for a planner
    // that ignores the setting.
    ASSERT_EQ(stored().blockMinutesMedium, 90);
    EXPECT_EQ(firstWork(), 90);
}

TEST_F(SettingsScreenTest, TimeFieldStoresAWholeTimeAtOnceAndNeverAHalfTypedOne) {
    // The text grows from "08:" over "08:3" to "08:30". The first two are incomplete and leave
    // 09:00 in place; only the fifth character makes a time that is stored.
    typeInto("time-workStart", QStringLiteral("08:"));
    EXPECT_EQ(stored().workStart, "09:00");
    typeText(QStringLiteral("3"));
    EXPECT_EQ(stored().workStart, "09:00");
    typeText(QStringLiteral("0"));
    EXPECT_EQ(stored().workStart, "08:30"); // stored while still in the field
    EXPECT_EQ(storedRows()["workStart"], "08:30");

    // Half-typed, then left: nothing stored, the stored time shows again.
    typeInto("time-workEnd", QStringLiteral("1"));
    key(Qt::Key_Backspace);
    key(Qt::Key_Backspace);
    // An emptied field stays empty while it has the focus. The stored time comes back only on
    // leaving, otherwise nobody could clear the field to type a new one.
    EXPECT_EQ(textOf("time-workEnd"), QString());
    leaveField();
    EXPECT_EQ(stored().workEnd, "17:30");
    EXPECT_EQ(textOf("time-workEnd"), QStringLiteral("17:30"));
    // An impossible time is not a time.
    typeInto("time-workEnd", QStringLiteral("25:00"));
    // "25:00" has the full length of a time, so this shows that the hour is checked and not just
    // the shape. The later check for a missing row proves that none of the attempts on workEnd was
    // written.
    leaveField();
    EXPECT_EQ(stored().workEnd, "17:30");
    EXPECT_FALSE(storedRows().contains("workEnd"));
}

TEST_F(SettingsScreenTest, LunchOffHidesItsRowsAndKeepsTheirValues) {
    typeInto("time-lunchStart", QStringLiteral("13:15"));
    typeInto("minutes-lunchMinutes", QStringLiteral("30"));
    // Needed for the minutes only; the lunch time was already stored with its last digit.
    leaveField();
    ASSERT_EQ(stored().lunchStart, "13:15");
    ASSERT_EQ(stored().lunchMinutes, 30);

    clickOn("switch-lunchEnabled");
    EXPECT_FALSE(stored().lunchEnabled);
    // item() finds nothing for a hidden row, so absence is the check. The two stored values are
    // compared separately, because hiding a row must not reset it.
    EXPECT_FALSE(item("time-lunchStart"));
    EXPECT_FALSE(item("minutes-lunchMinutes"));
    EXPECT_EQ(stored().lunchStart, "13:15");
    EXPECT_EQ(stored().lunchMinutes, 30);

    clickOn("switch-lunchEnabled");
    EXPECT_EQ(textOf("time-lunchStart"), QStringLiteral("13:15"));
    EXPECT_EQ(textOf("minutes-lunchMinutes"), QStringLiteral("30"));
}

TEST_F(SettingsScreenTest, SwitchesStoreTheMomentTheyFlip) {
    // The before column holds the values of a fresh profile, and each switch is expected to start
    // there and end on the opposite.
    const struct {
        const char* key;
        bool before;
    } cases[] = {
        {"showTimerNumbers", true},     {"openMiniTimerOnStart", false}, {"closeToTaskbar", true},
        {"soundsEnabled", true},        {"focusSound", false},           {"mascotEnabled", true},
        {"notificationsEnabled", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const std::string name = std::string("switch-") + c.key;
        ASSERT_EQ(settingsToJson(stored())[c.key], c.before);
        // A missing switch yields the opposite of the expected value, so the comparison fails
        // instead of dereferencing a null item.
        EXPECT_EQ(item(name.c_str()) ? item(name.c_str())->property("checked").toBool() : !c.before,
                  c.before);
        clickOn(name.c_str());
        EXPECT_EQ(settingsToJson(stored())[c.key], !c.before);
        EXPECT_EQ(storedRows()[c.key], !c.before);
    }
    // Sounds off hides the volume; focus sound on shows its kind and volume.
    EXPECT_FALSE(item("slider-soundVolume"));
    // This relies on the loop leaving every switch flipped: soundsEnabled ends off and focusSound
    // on. The focus sound keeps its own volume slider even though the other sounds are off.
    EXPECT_TRUE(waitFor("choice-focusSoundKind"));
    EXPECT_TRUE(waitFor("slider-focusSoundVolume"));
}

TEST_F(SettingsScreenTest, ChoicesAndSlidersStoreAtOnceAndAnswerTheArrowKeys) {
    // Focus sound starts off, and its kinds can be clicked only once it is on.
    clickOn("switch-focusSound");
    clickOn("choice-white");
    EXPECT_EQ(stored().focusSoundKind, "white");
    // The click left the focus on the group, so the arrow moves the choice itself: one step left
    // of white is pink, stored without any further key.
    key(Qt::Key_Left);
    EXPECT_EQ(stored().focusSoundKind, "pink");

    clickOn("choice-3");
    EXPECT_EQ(stored().focusProjectsPerDay, 3);
    EXPECT_EQ(storedRows()["focusProjectsPerDay"], 3); // a number, not a text
    key(Qt::Key_Right);                                // wraps around to the first
    EXPECT_EQ(stored().focusProjectsPerDay, 1);

    clickOn("slider-soundVolume");
    const double clicked = stored().soundVolume;
    // The click lands near the middle of the slider. The tolerance allows for one step of 0.05
    // beside 0.5, plus a little for the rounding of doubles.
    EXPECT_NEAR(clicked, 0.5, 0.051);
    key(Qt::Key_Right);
    EXPECT_DOUBLE_EQ(stored().soundVolume, std::min(1.0, clicked + 0.05));
    // Stored on the step, as the file will read it back.
    EXPECT_DOUBLE_EQ(storedRows()["soundVolume"].get<double>(), stored().soundVolume);
    // 25 steps of 0.05 make 1.25, more than the whole range, so the slider reaches its lower end
    // from any start and the extra presses must leave it there.
    for (int i = 0; i < 25; ++i) {
        key(Qt::Key_Left);
    }
    // Compared exactly: a tiny remainder from subtracting 0.05 again and again would fail here.
    EXPECT_EQ(stored().soundVolume, 0);
    clickOn("slider-focusSoundVolume");
    for (int i = 0; i < 25; ++i) {
        key(Qt::Key_Left);
    }
    EXPECT_DOUBLE_EQ(stored().focusSoundVolume, 0.05); // its lowest is not silence
}

TEST_F(SettingsScreenTest, ThemeAndMotionApplyAtOnce) {
    // Fetched once and read again after each change, so the same live object has to change its
    // properties.
    QObject* look = theme();
    ASSERT_TRUE(look);
    // The stored theme is still "system" at this point, so the test relies on that resolving to
    // light.
    ASSERT_FALSE(look->property("dark").toBool());
    const QColor lightBackground = look->property("bg").value<QColor>();

    clickOn("choice-dark");
    EXPECT_EQ(stored().theme, "dark");
    EXPECT_TRUE(look->property("dark").toBool());
    EXPECT_NE(look->property("bg").value<QColor>(), lightBackground);
    // The arrow moves the choice from dark back to light, which must repaint the window just as a
    // click does.
    key(Qt::Key_Left);
    EXPECT_EQ(stored().theme, "light");
    EXPECT_FALSE(look->property("dark").toBool());

    clickOn("choice-reduced");
    EXPECT_EQ(stored().motion, "reduced");
    EXPECT_TRUE(look->property("reducedMotion").toBool());
    clickOn("choice-full");
    EXPECT_FALSE(look->property("reducedMotion").toBool());
    EXPECT_EQ(storedRows()["motion"], "full");
}

TEST_F(SettingsScreenTest, FeatureFlagsShowTheirValueAndStoreOnlyTheirOwnEntry) {
    // The shown column is what a flag amounts to while nothing is stored for it, so two flags are
    // on without any entry.
    const struct {
        const char* flag;
        bool shown;
    } flags[] = {{"awayDetection", true},
                 {"parkingReviewAtTransitions", true},
                 {"interestMeter", false},
                 {"weeklyReview", false}};
    for (const auto& f : flags) {
        const std::string name = std::string("flag-") + f.flag;
        ASSERT_TRUE(waitFor(name.c_str()));
        EXPECT_EQ(item(name.c_str())->property("checked").toBool(), f.shown) << f.flag;
    }
    clickOn("flag-awayDetection");
    // Only the clicked flag gets an entry. Storing all four would freeze the present defaults into
    // the user's settings.
    EXPECT_EQ(stored().featureFlags, (Json{{"awayDetection", false}}));
    clickOn("flag-weeklyReview");
    // The second click has to merge with the first entry; replacing the whole object would bring
    // awayDetection back to true.
    EXPECT_EQ(storedRows()["featureFlags"],
              (Json{{"awayDetection", false}, {"weeklyReview", true}}));
    EXPECT_FALSE(item("flag-awayDetection")->property("checked").toBool());
    EXPECT_TRUE(item("flag-weeklyReview")->property("checked").toBool());
}

TEST_F(SettingsScreenTest, ShortcutFieldRecordsStoresOnLeavingAndSaysWhenTheDesktopRefuses) {
    // The stored form is "CommandOrControl+Shift+Space"; this label shows it with the key name
    // used on this desktop.
    EXPECT_EQ(textOf("shortcutShown-hotkeyCapture"), QStringLiteral("Ctrl+Shift+Space"));
    // Without an X11 display the desktop refuses every global shortcut.
    ASSERT_TRUE(waitFor("shortcutRefused-hotkeyCapture"));
    EXPECT_EQ(textOf("shortcutRefused-hotkeyCapture"),
              QStringLiteral("could not register shortcut"));

    clickOn("shortcut-hotkeyCapture");
    // The field takes a key press with modifiers as the shortcut itself, where a plain text field
    // would ignore it or run a command.
    QTest::keyClick(ui->window(), Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(textOf("shortcut-hotkeyCapture"), QStringLiteral("CommandOrControl+Alt+K"));
    EXPECT_EQ(stored().hotkeyCapture, "CommandOrControl+Shift+Space"); // not yet
    key(Qt::Key_Return); // leaves the field, which stores
    // Gives the new shortcut time to be stored and offered to the desktop, whose refusal is
    // checked again below.
    QTest::qWait(30);
    EXPECT_EQ(stored().hotkeyCapture, "CommandOrControl+Alt+K");
    EXPECT_EQ(textOf("shortcutShown-hotkeyCapture"), QStringLiteral("Ctrl+Alt+K"));
    EXPECT_TRUE(waitFor("shortcutRefused-hotkeyCapture"));
    EXPECT_NE(ui->window()->activeFocusItem(), item("shortcut-hotkeyCapture"));

    // Typed text is stored trimmed; the field does not judge it.
    // Control+A still selects everything in the field.
    typeInto("shortcut-hotkeyStartPause", QStringLiteral("  Alt+F9 "));
    leaveField();
    EXPECT_EQ(stored().hotkeyStartPause, "Alt+F9");
    EXPECT_EQ(textOf("shortcut-hotkeyStartPause"), QStringLiteral("Alt+F9"));

    // An emptied field turns the shortcut off; nothing is left to refuse.
    typeInto("shortcut-hotkeyCapture", QString());
    key(Qt::Key_Backspace);
    EXPECT_EQ(textOf("shortcut-hotkeyCapture"), QString());
    leaveField();
    EXPECT_EQ(stored().hotkeyCapture, "");
    EXPECT_EQ(storedRows()["hotkeyCapture"], "");
    // Waits out any late answer from the desktop, so that the hints are really gone and not merely
    // about to appear.
    QTest::qWait(30);
    EXPECT_FALSE(item("shortcutRefused-hotkeyCapture"));
    EXPECT_FALSE(item("shortcutShown-hotkeyCapture"));
}

TEST_F(SettingsScreenTest, ExportsSaveWhereTheUserChoseAndConfirmForAWhile) {
    const QString folder = dir.filePath(QStringLiteral("exports"));
    // The folder must exist beforehand, since an export into a missing folder fails, as the next
    // test shows.
    QDir().mkpath(folder);
    savePath_ = (folder + QStringLiteral("/mine.json")).toStdString();
    QQuickItem* json = waitFor("export-json");
    ASSERT_TRUE(json);
    // Shortens the confirmation to 300 ms, so the test can watch the old label return well within
    // its limit of 2000 ms.
    json->setProperty("confirmMs", 300);
    const QString label = textOf("export-json");

    clickOn("export-json");
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return textOf("export-json") == QStringLiteral("Exported"); }));
    ASSERT_EQ(askedNames_.size(), 1u);
    // The day in the name comes from the fixture's clock, so the expected name stays fixed
    // whenever the test runs.
    EXPECT_EQ(askedNames_.back(), "quillmoth-export-2026-12-14.json");
    // Read without any further wait: by the time the button says "Exported" the file must be there
    // and hold complete JSON.
    QFile written(QString::fromStdString(*savePath_));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const Json document = Json::parse(written.readAll().toStdString());
    EXPECT_EQ(document["formatVersion"], 1);
    EXPECT_EQ(textOf("export-csv"), QStringLiteral("Export history (CSV)")); // only the one pressed
    EXPECT_TRUE(QTest::qWaitFor([&] { return textOf("export-json") == label; }, 2000));

    savePath_ = (folder + QStringLiteral("/history.csv")).toStdString();
    clickOn("export-csv");
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return textOf("export-csv") == QStringLiteral("Exported"); }));
    EXPECT_EQ(askedNames_.back(), "quillmoth-history-2026-12-14.csv");
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(*savePath_)));
}

TEST_F(SettingsScreenTest, ACancelledOrFailedSaveLeavesTheButtonsAsTheyWere) {
    savePath_ = std::nullopt; // the user closes the dialog
    clickOn("export-json");
    // Nothing is supposed to happen, so there is no change to wait for; the test gives a wrong
    // reaction 100 ms to show itself.
    QTest::qWait(100);
    EXPECT_EQ(askedNames_.size(), 1u);
    EXPECT_EQ(textOf("export-json"), QStringLiteral("Export everything (JSON)"));
    // Closing the dialog is a decision and not a failure, so no error may appear.
    EXPECT_TRUE(day()->errorText().isEmpty());

    // A place that cannot be written: the system's reason shows, no success.
    savePath_ = dir.filePath(QStringLiteral("no-such-folder/out.csv")).toStdString();
    clickOn("export-csv");
    QTest::qWait(100);
    EXPECT_EQ(textOf("export-csv"), QStringLiteral("Export history (CSV)"));
    // The expected words are the operating system's own for a missing folder, passed on to the
    // user unchanged.
    EXPECT_TRUE(day()->errorText().contains(QStringLiteral("No such file or directory")))
        << day()->errorText().toStdString();
    EXPECT_TRUE(waitFor("actionError"));
}

TEST_F(SettingsScreenTest, AFailedWriteKeepsTheStoredValueAndSaysWhy) {
    // The trigger makes every insert into settings fail with the given message, while reads go on
    // working. Being TEMP, it belongs to this connection alone and disappears with it.
    repos().connection().execute("CREATE TEMP TRIGGER full_disk BEFORE INSERT ON settings "
                                 "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
    clickOn("switch-mascotEnabled");
    EXPECT_TRUE(stored().mascotEnabled);
    // The click flips the switch on screen, so it has to be set back when the write fails;
    // otherwise it would contradict the store.
    EXPECT_TRUE(item("switch-mascotEnabled")->property("checked").toBool());
    typeInto("minutes-starterMinutes", QStringLiteral("10"));
    leaveField();
    // 10 is a valid length, as no range refuses it here; the 5 comes back only because the
    // database turned the write down.
    EXPECT_EQ(stored().starterMinutes, 5);
    EXPECT_EQ(textOf("minutes-starterMinutes"), QStringLiteral("5"));
    // A choice and a flag go back to what is stored too.
    clickOn("choice-dark");
    EXPECT_EQ(stored().theme, "system");
    // A failed write to the theme must leave the other choices as they were, so an untouched one
    // is checked beside it.
    EXPECT_EQ(item("choice-focusProjectsPerDay")->property("value").toString(),
              QStringLiteral("2"));
    EXPECT_EQ(item("choice-theme")->property("value").toString(), QStringLiteral("system"));
    clickOn("flag-interestMeter");
    EXPECT_FALSE(item("flag-interestMeter")->property("checked").toBool());
    EXPECT_TRUE(day()->errorText().contains(QStringLiteral("database or disk is full")));
}

TEST_F(SettingsScreenTest, TheDesktopFollowsWithoutARestart) {
    // Gives the day one work block of 25 minutes. The plan is saved on the store directly and not
    // through the screen, so the listeners are told by hand.
    store().savePlan("medium", {}, {workDraft(std::nullopt, now(), 25)}, 25);
    store().notifyListeners();
    // The host's state is guarded by a mutex, so each look at it takes the lock and hands back a
    // plain result by value. No reference into the state leaves the lambda.
    const auto hostState = [&](auto read) {
        const std::lock_guard lock(host_.state().mutex);
        return read(host_.state());
    };
    const auto dayEndNotifies = [&] {
        // True only for a day-end alarm that also notifies. Its opposite therefore holds whether
        // the alarm is removed or merely silenced.
        return hostState([](NativeState& s) {
            return std::any_of(s.pendingAlarms.begin(), s.pendingAlarms.end(),
                               [](const Alarm& a) { return a.id == "day-end" && a.notify; });
        });
    };
    // The alarm must be set before the switch is clicked, or the check for its absence would pass
    // without proving anything.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dayEndNotifies(); }));
    ASSERT_TRUE(hostState([](NativeState& s) { return s.closeToTaskbar; }));

    clickOn("switch-notificationsEnabled");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dayEndNotifies(); }));
    clickOn("switch-closeToTaskbar");
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !hostState([](NativeState& s) { return s.closeToTaskbar; }); }));
    // The fifth character stores the time, so the field is not left here. The alarm has to move
    // while the focus is still inside.
    typeInto("time-workEnd", QStringLiteral("18:45"));
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return hostState([&](NativeState& s) {
            return std::any_of(s.pendingAlarms.begin(), s.pendingAlarms.end(), [&](const Alarm& a) {
                // Only the time is compared, because notifications were switched off above and the
                // alarm need not notify any more.
                return a.id == "day-end" && a.at == clockTimeOn("2026-12-14", "18:45");
            });
        });
    }));
}

TEST_F(SettingsScreenTest, ReplayingTheTourStartsItAgain) {
    clickOn("replayTour");
    EXPECT_FALSE(stored().onboardingDone);
    EXPECT_EQ(storedRows()["onboardingDone"], false);
    // Clearing onboardingDone is enough to bring the tour up, but the move to it may come after
    // the click returns, hence the wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return path() == QStringLiteral("/onboarding"); }));
}

TEST_F(SettingsScreenTest, ShowsWhereTheDataLivesAndWhatThisIs) {
    EXPECT_TRUE(textOf("dataPath").endsWith(ui->app().databasePath()));
    // Together with the check above this ties the label to the database of this test run, inside
    // its temporary folder.
    EXPECT_TRUE(textOf("dataPath").contains(dir.path()));
    EXPECT_EQ(textOf("aboutLine"),
              QStringLiteral("Quillmoth · Version 0.1.0 · Focus that actually feels good."));
    // Linux has a taskbar, so the row is offered.
    EXPECT_TRUE(waitFor("closeToTaskbarRow"));
    // Its help button opens the timer settings article.
    clickOn("pageHelp");
    EXPECT_EQ(path(), QStringLiteral("/help"));
    // The topic travels in the query and not in the path, so both have to be checked.
    EXPECT_EQ(ui->app().router()->query().value(QStringLiteral("topic")).toString(),
              QStringLiteral("settingsTimer"));
}

} // namespace
