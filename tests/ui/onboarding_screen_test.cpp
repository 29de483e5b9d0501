// The welcome tour walked as a new user would: names, habits and hours stored all at once,
// the first session planned from them, the sample content, skipping and replaying.

#include "day_fixture.h"
#include "planning/habit_library.h"
#include "ui/day_values.h"
#include "ui/palette.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace qm::testing {
namespace {

// Each test starts on the tour's welcome step with the tour marked as not done, then walks it
// through real clicks and keys. Results are checked in the repositories as well as in the store,
// so a test can tell what was written from what the screen merely shows.
class OnboardingScreenTest : public DayFixture {
protected:
    void SetUp() override {
        DayFixture::SetUp();
        // The start address leads to the tour only while this flag is false, so it has to be
        // cleared before going to "/".
        store().updateSettings({{"onboardingDone", false}});
        go(QStringLiteral("/"));
        ASSERT_EQ(path(), "/onboarding");
        ASSERT_TRUE(waitFor("onboardingWelcome"));
        QTest::qWait(30);
    }

    // Gives an empty string when the step counter is not on screen.
    QString stepText() {
        QQuickItem* label = item("onboardingStep");
        return label ? label->property("text").toString() : QString();
    }
    bool focused(const char* name) {
        QQuickItem* target = item(name);
        return target && target->hasActiveFocus();
    }
    void press(Qt::Key k) {
        key(k);
        QTest::qWait(30);
    }
    // Clears the field and types into it, key by key.
    void typeInto(const char* name, const QString& text) {
        QQuickItem* field = waitFor(name);
        ASSERT_TRUE(field);
        field->forceActiveFocus();
        QTest::keyClick(ui->window(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(ui->window(), Qt::Key_Backspace);
        typeText(text);
    }
    // Asks Qt's accessibility interface, as a screen reader would, so a name that is set in the
    // view but never exposed fails the check.
    QString accessibleName(const char* name) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(waitFor(name));
        return face ? face->text(QAccessible::Name) : QString();
    }
    // False means either not chosen or not found, so an expected false is only telling once the
    // habits step is up.
    bool chosen(const char* key) {
        const std::string name = std::string("onboardingHabit-") + key;
        QQuickItem* toggle = waitFor(name.c_str());
        return toggle && toggle->property("chosen").toBool();
    }
    bool habitEnabled(const char* key) {
        const std::string name = std::string("onboardingHabit-") + key;
        QQuickItem* toggle = waitFor(name.c_str());
        return toggle && toggle->isEnabled();
    }
    // A click lands at a place in the window, so a habit further down the list has to be scrolled
    // into view first.
    void toggleHabit(const char* key) {
        const std::string name = std::string("onboardingHabit-") + key;
        scrollTo(name.c_str());
        clickOn(name.c_str());
    }
    // The same button serves all three counted steps; on the hours step it reads "Done" and stores
    // the answers.
    void next() {
        scrollTo("onboardingNext");
        clickOn("onboardingNext");
    }
    // Builds the expected name the way a habit is built from its template, so these tests follow
    // the library's wording. An unknown key gives an empty string.
    static std::string libraryName(const char* key) {
        for (const HabitTemplate& tmpl : habitLibrary) {
            if (tmpl.key == key) {
                return habitFromTemplate(tmpl, lookupText).name;
            }
        }
        return {};
    }
    std::vector<std::string> habitNames() {
        std::vector<std::string> names;
        for (const Habit& h : repos().habits.list(true)) {
            names.push_back(h.name);
        }
        return names;
    }
    // A Text anywhere in the window whose words are exactly `text`.
    bool showsText(QQuickItem* root, const QString& text) {
        // An invisible item ends the search for its whole branch, so text inside a hidden panel
        // does not count as shown. A null root is simply not a match, which lets callers pass the
        // result of item directly.
        if (!root || !root->isVisible()) {
            return false;
        }
        if (root->inherits("QQuickText") && root->property("text").toString() == text) {
            return true;
        }
        const auto children = root->childItems();
        return std::any_of(children.begin(), children.end(),
                           [&](QQuickItem* child) { return showsText(child, text); });
    }
    // Opens the window again on the same file, as the next start of the program would.
    void restart() {
        // The old window must be gone before the new one opens the same directory. Assigning the
        // new harness straight away would build it while the old one still had the files open.
        ui.reset();
        ui = std::make_unique<MainWindowHarness>(dir.path(), clock());
        ui->load();
        ASSERT_TRUE(ui->window());
        ui->window()->resize(1100, 760);
        ASSERT_TRUE(ui->waitForStatus(QStringLiteral("ready")));
        QTest::qWait(50);
    }
};

TEST_F(OnboardingScreenTest, AFullWalkLandsOnTodayWithTheSessionDialogAndPlansFromTheAnswers) {
    EXPECT_TRUE(focused("onboardingGetStarted"));
    EXPECT_TRUE(item("onboardingSkip"));
    EXPECT_FALSE(item("onboardingStep")) << "the welcome is not a counted step";
    EXPECT_FALSE(item("onboardingBack"));

    clickOn("onboardingGetStarted");
    ASSERT_TRUE(waitFor("onboardingProjects"));
    EXPECT_EQ(stepText(), "Step 1 of 3");
    EXPECT_TRUE(focused("onboardingName0"));
    EXPECT_EQ(accessibleName("onboardingName0"), "Name 1");
    // Typed without clicking, because the step has already put the focus in the first field. The
    // spaces around the name are there to be trimmed: it is stored as "Novel".
    typeText(QStringLiteral("  Novel "));
    clickOn("onboardingAddAnother");
    EXPECT_TRUE(focused("onboardingName1")) << "the new field takes the focus";
    typeText(QStringLiteral("Garden shed"));
    EXPECT_EQ(accessibleName("onboardingName1"), "Name 2");
    press(Qt::Key_Return);

    ASSERT_TRUE(waitFor("onboardingHabits"));
    EXPECT_EQ(stepText(), "Step 2 of 3");
    EXPECT_TRUE(focused("onboardingHabit-meditation")) << "the first habit takes the focus";
    EXPECT_TRUE(chosen("walk"));
    EXPECT_TRUE(chosen("stretch"));
    // Walk and stretch come preselected. Dropping walk before adding breathe leaves stretch and
    // breathe, in that order, and stays below the limit of three.
    toggleHabit("walk");
    toggleHabit("breathe");
    EXPECT_FALSE(chosen("walk"));
    next();

    ASSERT_TRUE(waitFor("onboardingHours"));
    EXPECT_EQ(stepText(), "Step 3 of 3");
    EXPECT_EQ(textOf("onboardingNext"), "Done");
    EXPECT_EQ(textOf("onboardingWorkStart"),
              QString::fromStdString(store().state().settings->workStart));
    typeInto("onboardingWorkStart", QStringLiteral("08:30"));
    typeInto("onboardingWorkEnd", QStringLiteral("16:3")); // half-typed: the stored one stays
    // Remembered so the later check is that the click flipped the setting, whatever its default
    // is.
    const bool lunchBefore = store().state().settings->lunchEnabled;
    clickOn("onboardingLunch");
    EXPECT_TRUE(repos().projects.list(true).empty()) << "nothing is stored before Done";
    next();

    ASSERT_TRUE(waitFor("onboardingFinish"));
    EXPECT_FALSE(item("onboardingSkip"));
    EXPECT_FALSE(item("onboardingStep"));
    EXPECT_TRUE(focused("onboardingStartFirst"));
    const auto projects = repos().projects.list(true);
    ASSERT_EQ(projects.size(), 2U);
    EXPECT_EQ(projects[0].name, "Novel");
    EXPECT_EQ(projects[1].name, "Garden shed");
    // No project existed before, so the places in the palette and the emoji list start at zero and
    // match the index.
    for (std::size_t k = 0; k < projects.size(); ++k) {
        EXPECT_EQ(projects[k].colour, projectPalette[k]);
        EXPECT_EQ(projects[k].icon, projectEmoji[k]);
    }
    EXPECT_EQ(habitNames(),
              (std::vector<std::string>{libraryName("stretch"), libraryName("breathe")}))
        << "in the order chosen";
    const Settings& settings = *store().state().settings;
    EXPECT_EQ(settings.workStart, "08:30");
    // "16:3" is not a full time, so the end of the day must still be the default even though the
    // new start was accepted.
    EXPECT_EQ(settings.workEnd, settingsDefaults().workEnd);
    EXPECT_EQ(settings.lunchEnabled, !lunchBefore);
    EXPECT_TRUE(settings.onboardingDone);

    clickOn("onboardingStartFirst");
    EXPECT_EQ(path(), "/");
    ASSERT_TRUE(waitFor("todayScreen"));
    ASSERT_TRUE(waitFor("sessionPlannerDialog"));
    QTest::qWait(250);
    // The button becomes usable some time after the dialog appears, so it is polled for up to two
    // seconds rather than clicked at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return item("sessionStart")->isEnabled(); }, 2000));
    clickOn("preset-120");
    clickOn("sessionStart");
    ASSERT_TRUE(store().state().active);

    // The plan takes turns between the two projects, with the chosen habits in between.
    std::vector<std::string> workProjects;
    std::vector<std::string> kinds;
    for (const Block& block : *store().state().blocks) {
        kinds.push_back(block.kind);
        if (block.kind == "work") {
            // A work block without a project is recorded as an empty string, which then fails the
            // comparison with the two project ids below.
            workProjects.push_back(block.projectId.value_or(""));
        }
        if (block.kind == "habit") {
            const auto habits = store().state().habits;
            const auto it = std::find_if(habits->begin(), habits->end(),
                                         [&](const Habit& h) { return h.id == block.habitId; });
            // A habit block must point at a habit that is really stored, not at a template or a
            // leftover id.
            ASSERT_NE(it, habits->end());
        }
    }
    // With fewer than two work blocks the loop below would compare nothing and pass without
    // proving any turn-taking.
    ASSERT_GE(workProjects.size(), 2U);
    for (std::size_t i = 1; i < workProjects.size(); ++i) {
        EXPECT_NE(workProjects[i], workProjects[i - 1]) << "block " << i;
    }
    // Comparing as sets checks both directions: both projects get work, and no work block belongs
    // to anything else.
    EXPECT_EQ(std::set<std::string>(workProjects.begin(), workProjects.end()),
              (std::set<std::string>{projects[0].id, projects[1].id}));
    // Three checks together place a habit between work blocks: the plan opens with work, a habit
    // follows, and more work comes after that habit.
    const auto firstHabit = std::find(kinds.begin(), kinds.end(), "habit");
    ASSERT_NE(firstHabit, kinds.end()) << "a habit comes between blocks";
    EXPECT_NE(std::find(firstHabit, kinds.end(), "work"), kinds.end());
    EXPECT_EQ(kinds.front(), "work");
}

TEST_F(OnboardingScreenTest, BlankFieldsCreateNothingAndTheTourEndsWithNoProjectAndNoHabit) {
    clickOn("onboardingGetStarted");
    ASSERT_TRUE(waitFor("onboardingName0"));
    typeText(QStringLiteral("   "));
    // Two clicks take the form from one field to three, named 0 to 2, and the button goes away at
    // that limit.
    clickOn("onboardingAddAnother");
    clickOn("onboardingAddAnother");
    EXPECT_TRUE(focused("onboardingName2"));
    EXPECT_FALSE(item("onboardingAddAnother")) << "three fields at most";
    EXPECT_EQ(countVisible(item("onboardingProjects"), QStringLiteral("onboardingName3")), 0);
    EXPECT_EQ(item("onboardingName2")->property("placeholderText").toString(),
              "e.g. Write my book");
    next();
    // The preselected habits have to be switched off by hand; moving on without touching them
    // would store both.
    toggleHabit("walk");
    toggleHabit("stretch");
    EXPECT_FALSE(chosen("walk"));
    EXPECT_FALSE(chosen("stretch"));
    next();
    ASSERT_TRUE(waitFor("onboardingHours"));
    // No field is clicked first, so this also relies on the hours step having put the focus where
    // Enter is heard.
    press(Qt::Key_Return); // Enter in the hours form finishes

    ASSERT_TRUE(waitFor("onboardingFinish"));
    EXPECT_TRUE(repos().projects.list(true).empty());
    EXPECT_TRUE(repos().habits.list(true).empty());
    EXPECT_TRUE(store().state().settings->onboardingDone);
    clickOn("onboardingGoToToday");
    EXPECT_EQ(path(), "/");
    EXPECT_TRUE(waitFor("todayScreen"));
    // Going to Today must not open the session planner; that belongs to the other button on the
    // last step.
    EXPECT_FALSE(store().state().sessionPromptOpen);
}

TEST_F(OnboardingScreenTest, OnceThreeHabitsAreChosenTheOthersAreDisabled) {
    clickOn("onboardingGetStarted");
    next();
    ASSERT_TRUE(waitFor("onboardingHabits"));
    // Two habits are preselected, so one place is still free. Reading takes it, and from then on
    // the unchosen ones are locked.
    EXPECT_TRUE(habitEnabled("eyes"));
    toggleHabit("reading");
    for (const char* key : {"walk", "stretch", "reading"}) {
        EXPECT_TRUE(chosen(key)) << key;
        EXPECT_TRUE(habitEnabled(key)) << key << ": a chosen one can be let go";
    }
    for (const char* key : {"eyes", "meditation", "spiritual"}) {
        EXPECT_FALSE(habitEnabled(key)) << key;
    }
    toggleHabit("eyes");
    EXPECT_FALSE(chosen("eyes")) << "a disabled toggle does nothing";
    // Letting one go brings the count from three to two, which unlocks the rest; eyes then fills
    // the free place again.
    toggleHabit("stretch");
    EXPECT_TRUE(habitEnabled("eyes"));
    toggleHabit("eyes");
    EXPECT_TRUE(chosen("eyes"));

    // Back keeps what was chosen and typed.
    clickOn("onboardingBack");
    ASSERT_TRUE(waitFor("onboardingProjects"));
    clickOn("onboardingBack");
    ASSERT_TRUE(waitFor("onboardingWelcome"));
    clickOn("onboardingGetStarted");
    next();
    EXPECT_TRUE(chosen("eyes"));
    EXPECT_FALSE(chosen("stretch"));
}

TEST_F(OnboardingScreenTest, SampleDataFillsEveryListAndTodaySaysTwoThoughtsAreParked) {
    clickOn("onboardingUseSample");
    ASSERT_TRUE(waitFor("onboardingFinish"));
    EXPECT_TRUE(store().state().settings->onboardingDone);

    const auto projects = repos().projects.list(true);
    ASSERT_EQ(projects.size(), 2U);
    EXPECT_EQ(projects[0].name, "Write my book");
    EXPECT_EQ(projects[0].colour, projectPalette[0]);
    EXPECT_EQ(projects[0].icon, "📚");
    EXPECT_EQ(projects[0].nextStep, "Outline chapter 3 in five bullet points");
    EXPECT_EQ(projects[1].name, "Side project app");
    EXPECT_EQ(projects[1].colour, projectPalette[1]);
    EXPECT_EQ(projects[1].icon, "💻");
    EXPECT_EQ(projects[1].nextStep, "Sketch the settings screen");
    EXPECT_EQ(repos().tasks.listByProject(projects[0].id).size(), 2U);
    EXPECT_EQ(repos().tasks.listByProject(projects[1].id).size(), 1U);
    // Four habits, one more than a user can pick in the tour, so the sample is not bound by the
    // limit of three.
    EXPECT_EQ(habitNames(),
              (std::vector<std::string>{libraryName("walk"), libraryName("stretch"),
                                        libraryName("hydration"), libraryName("spiritual")}));
    // The last habit is the spiritual one, which has a set time of day unlike a habit fitted
    // between blocks.
    EXPECT_EQ(store().state().habits->back().type, "fixed");
    const auto tasks = *store().state().tasks;
    // The store counts two tasks here while the two projects hold three between them, so this list
    // is not every task on file.
    ASSERT_EQ(tasks.size(), 2U);
    EXPECT_EQ(tasks[0].title, "Reply to the landlord");
    EXPECT_EQ(tasks[0].urgency, "soon");
    EXPECT_EQ(tasks[1].title, "Do the tax return");
    EXPECT_EQ(tasks[1].urgency, "later");
    EXPECT_EQ(tasks[1].size, "block");
    EXPECT_EQ(store().state().parkingOpen, 2);

    clickOn("onboardingGoToToday");
    ASSERT_TRUE(waitFor("todayScreen"));
    // Looks for the words anywhere in the window and polls, since the count may reach the screen a
    // moment after it opens.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return showsText(ui->window()->contentItem(), "2 thoughts parked"); }, 2000));
}

TEST_F(OnboardingScreenTest, SkippedOnceTheTourStaysAwayAfterARestartUntilReplayed) {
    clickOn("onboardingSkip");
    EXPECT_EQ(path(), "/");
    EXPECT_TRUE(waitFor("todayScreen"));
    // Read from the repository rather than the store, because the stored value is what the next
    // start will see.
    EXPECT_TRUE(repos().settings.getAll().at("onboardingDone").get<bool>());

    restart();
    // The same address that leads to the tour in SetUp; with the flag stored it has to stay on
    // Today.
    ui->app().router()->navigate(QStringLiteral("/"));
    EXPECT_TRUE(waitFor("todayScreen"));
    EXPECT_EQ(path(), "/");
    EXPECT_FALSE(item("onboardingScreen"));

    go(QStringLiteral("/settings"));
    scrollTo("replayTour");
    clickOn("replayTour");
    EXPECT_TRUE(QTest::qWaitFor([&] { return path() == "/onboarding"; }));
    EXPECT_TRUE(waitFor("onboardingWelcome"));
}

TEST_F(OnboardingScreenTest, ProjectsMadeOnAReplayContinueThePaletteAfterThoseThatExist) {
    addProject("Old one");
    // An archived project still counts. With it the existing number is two, so the new ones take
    // places 2 and 3 rather than 1 and 2.
    const Project archived = addProject("Shelved");
    store().archiveProject(archived.id, true);
    // The changes were made directly on the store, so the screens have to be told before the tour
    // is opened.
    store().notifyListeners();
    go(QStringLiteral("/onboarding"));
    clickOn("onboardingGetStarted");
    ASSERT_TRUE(waitFor("onboardingName0"));
    typeText(QStringLiteral("Third"));
    clickOn("onboardingAddAnother");
    typeText(QStringLiteral("Fourth"));
    // The emoji beside each field is the one its project will take.
    EXPECT_TRUE(showsText(item("onboardingProjects"), QString::fromUtf8(projectEmoji[2].data())));
    EXPECT_TRUE(showsText(item("onboardingProjects"), QString::fromUtf8(projectEmoji[3].data())));
    // Three steps in a row: from the names to the habits, to the hours, and then Done.
    next();
    next();
    next();
    ASSERT_TRUE(waitFor("onboardingFinish"));
    // The list includes the archived project, so the two new ones come third and fourth.
    const auto projects = repos().projects.list(true);
    ASSERT_EQ(projects.size(), 4U);
    EXPECT_EQ(projects[2].colour, projectPalette[2]);
    EXPECT_EQ(projects[2].icon, projectEmoji[2]);
    EXPECT_EQ(projects[3].colour, projectPalette[3]);
    EXPECT_EQ(projects[3].icon, projectEmoji[3]);
}

TEST_F(OnboardingScreenTest, ARefusedWriteStoresNothingAndKeepsTheAnswersForAnotherTry) {
    clickOn("onboardingGetStarted");
    typeText(QStringLiteral("Novel"));
    next();
    next();
    // Makes any insert into the habits table fail, which stops the write partway through. A
    // temporary trigger belongs to this connection alone, so the test works because the tour
    // writes over the same one.
    repos().connection().execute("CREATE TEMP TRIGGER full_disk BEFORE INSERT ON habits "
                                 "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
    next();
    EXPECT_TRUE(waitFor("actionError")) << "the banner says why";
    EXPECT_TRUE(item("onboardingHours")) << "the tour stays on the hours";
    EXPECT_TRUE(repos().projects.list(true).empty()) << "the projects were rolled back too";
    EXPECT_FALSE(store().state().settings->onboardingDone);

    // The temp prefix is needed because the trigger was made in the connection's temporary schema.
    repos().connection().execute("DROP TRIGGER temp.full_disk");
    next();
    ASSERT_TRUE(waitFor("onboardingFinish"));
    // Exactly one project shows that the failed attempt left nothing behind for the second to
    // duplicate. The two habits are the preselected ones, kept through the failure.
    ASSERT_EQ(repos().projects.list(true).size(), 1U);
    EXPECT_EQ(repos().projects.list(true).front().name, "Novel");
    EXPECT_EQ(repos().habits.list(true).size(), 2U);
}

} // namespace
} // namespace qm::testing
