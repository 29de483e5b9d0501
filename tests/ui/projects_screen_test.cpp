// The Projects list: the new-project form and its key, the look new projects take, and
// the cards with their breadcrumbs.

#include "day_fixture.h"
#include "ui/palette.h"

#include <string>

using namespace qm;
using qm::testing::DayFixture;

namespace {

// Checks the Projects list from the empty note through the new-project form to the cards, using
// clicks and keys and reading the results from the repository. openList comes first; the form is
// then opened by a button, by the key n or from the Plan screen, and takes the focus, so text can
// be typed at once. A successful create leads to the new project's page, which is why tests return
// to the list before looking at cards.
class ProjectsScreenTest : public DayFixture {
protected:
    // Does not leave the list first, so a form that is already open may stay open. A test that
    // needs it hidden goes to another page in between.
    void openList() {
        go(QStringLiteral("/projects"));
        ASSERT_TRUE(waitFor("projectsNew"));
    }

    // A new read from the repository on each call, archived projects included.
    std::vector<Project> stored() { return repos().projects.list(true); }

    // Does not wait, so it is null while the form is hidden; tests use it once the form is up.
    QQuickItem* nameField() { return item("newProjectName"); }

    bool formShown() { return item("newProjectForm") != nullptr; }

    // Sets the text directly and not by keys, so that a tab or a line break gets into the field
    // without acting as a key press.
    void setName(const QString& text) {
        QQuickItem* field = waitFor("newProjectName");
        ASSERT_TRUE(field);
        field->setProperty("text", text);
    }

    // Limited to one grid, so active and archived cards are counted apart.
    QList<QQuickItem*> cards(const char* grid) {
        const auto found = qm::testing::visibleNamed(item(grid), QStringLiteral("projectCard"));
        return {found.begin(), found.end()};
    }

    // Gives an empty text when the card has no such item, which then fails the comparison and not
    // the test run.
    static QString cardText(QQuickItem* card, const char* name) {
        QQuickItem* text = qm::testing::findItem(card, QString::fromLatin1(name));
        return text ? text->property("text").toString() : QString();
    }
};

TEST_F(ProjectsScreenTest, CreatingTrimsTheNameGivesTheFirstLookAndOpensThePage) {
    openList();
    EXPECT_TRUE(item("projectsEmpty"));
    EXPECT_FALSE(formShown());
    clickOn("projectsEmptyNew");
    ASSERT_TRUE(formShown());
    // The focus is already in the field, so the typing below needs no click.
    EXPECT_TRUE(nameField()->hasActiveFocus());
    EXPECT_FALSE(item("projectsEmpty")) << "the empty note gives way to the form";

    typeText(QStringLiteral("  Novel  "));
    key(Qt::Key_Return);

    const auto projects = stored();
    ASSERT_EQ(projects.size(), 1u);
    EXPECT_EQ(projects[0].name, "Novel");
    // The look goes by position: the first project takes entry 0 of both the palette and the emoji
    // list.
    EXPECT_EQ(projects[0].colour, projectPalette[0]);
    EXPECT_EQ(projects[0].icon, projectEmoji[0]);
    EXPECT_EQ(projects[0].status, "active");
    EXPECT_EQ(path(), QString::fromStdString("/projects/" + projects[0].id));

    openList();
    EXPECT_FALSE(formShown()) << "the form was hidden after creating";
    EXPECT_FALSE(item("projectsEmpty"));
    ASSERT_EQ(cards("projectsGrid").size(), 1);
}

TEST_F(ProjectsScreenTest, BlankNamesCreateNothingAndKeepTheFormOpen) {
    openList();
    clickOn("projectsNew");
    for (const QString& blank : {QString(), QStringLiteral("   "), QStringLiteral("\t \n")}) {
        setName(blank);
        clickOn("newProjectCreate");
        // The click on the button may have moved the focus. It is put back so that Return is tried
        // in the field as well, giving two attempts for each blank name.
        nameField()->forceActiveFocus();
        key(Qt::Key_Return);
        EXPECT_TRUE(stored().empty()) << blank.toStdString();
        EXPECT_TRUE(formShown());
        EXPECT_EQ(path(), "/projects");
    }
}

TEST_F(ProjectsScreenTest, KeyNShowsTheFormOnlyAsTheLowerCaseLetterOutsideTyping) {
    struct Case {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        bool shows;
    };
    const Case cases[] = {
        {"n", Qt::Key_N, Qt::NoModifier, true},
        {"Shift+N", Qt::Key_N, Qt::ShiftModifier, false},
        {"Control+N", Qt::Key_N, Qt::ControlModifier, false},
        {"Alt+N", Qt::Key_N, Qt::AltModifier, false},
        {"m", Qt::Key_M, Qt::NoModifier, false},
    };
    for (const Case& c : cases) {
        // Going home and back hides the form that an earlier case opened; without this the cases
        // after plain n would start with it shown.
        openList();
        go(QStringLiteral("/"));
        openList();
        ASSERT_FALSE(formShown()) << c.what;
        // The window is sent the letter a keyboard would give: N with Shift, otherwise n, also for
        // the Control and Alt cases.
        const char typed = c.key == Qt::Key_N ? (c.mods & Qt::ShiftModifier ? 'N' : 'n') : 'm';
        QTest::keyClick(ui->window(), typed, c.mods);
        QTest::qWait(30);
        EXPECT_EQ(formShown(), c.shows) << c.what;
        if (c.shows) {
            EXPECT_TRUE(nameField()->hasActiveFocus()) << c.what;
        }
        EXPECT_EQ(path(), "/projects") << c.what;
    }
}

TEST_F(ProjectsScreenTest, NWhileTypingTheNameIsTypedAndEscapeHidesTheForm) {
    openList();
    type('n');
    ASSERT_TRUE(formShown());
    // The form now has the focus, so this n goes into the name and is not taken as the shortcut
    // again.
    type('n');
    type('o');
    EXPECT_EQ(textOf("newProjectName"), "no");
    key(Qt::Key_Escape);
    EXPECT_FALSE(formShown());
    // Escape drops the typed name: nothing is stored and the list stays open.
    EXPECT_TRUE(stored().empty());
    EXPECT_EQ(path(), "/projects");
}

TEST_F(ProjectsScreenTest, NewProjectsTakeTheirLookByPositionCountingArchivedButNotDeleted) {
    // Seven active, one archived and one deleted: the next is the ninth that exists.
    std::vector<Project> made;
    for (int i = 0; i < 9; ++i) {
        made.push_back(addProject("P" + std::to_string(i)));
    }
    // P3 is archived and still counts, P8 is removed and does not: nine made less one leaves
    // eight, so the next position is 8.
    store().archiveProject(made[3].id, true);
    repos().projects.remove(made[8].id);
    open();
    openList();
    clickOn("projectsNew");
    typeText(QStringLiteral("Ninth"));
    key(Qt::Key_Return);

    Project ninth;
    for (const Project& p : stored()) {
        if (p.name == "Ninth") {
            ninth = p;
        }
    }
    // The id stays empty if no project of that name was stored, which ends the test before an
    // empty look is compared.
    ASSERT_FALSE(ninth.id.empty());
    EXPECT_EQ(ninth.colour, projectPalette[0]) << "eight exist: the palette starts again";
    // The emoji list is longer than the palette, so position 8 still has an icon of its own while
    // the colours have started again at 0.
    EXPECT_EQ(ninth.icon, projectEmoji[8]);
}

TEST_F(ProjectsScreenTest, LongNamesAndEmojiAreStoredWhole) {
    // The long run of letters has no space to wrap at, and the emoji at the end is joined from
    // several code points, which a cut could split.
    const QString longName = QStringLiteral("🌱 Garden ") + QString(300, QLatin1Char('w')) +
                             QStringLiteral(" 👩‍🌾✨");
    openList();
    clickOn("projectsNew");
    setName(longName);
    clickOn("newProjectCreate");
    const auto projects = stored();
    ASSERT_EQ(projects.size(), 1u);
    EXPECT_EQ(QString::fromStdString(projects[0].name), longName.trimmed());

    openList();
    const auto shown = cards("projectsGrid");
    ASSERT_EQ(shown.size(), 1);
    // The card puts the project's icon before the name, so the end of the text is compared.
    EXPECT_TRUE(cardText(shown[0], "projectName").endsWith(longName.trimmed()));
    QQuickItem* grid = item("projectsGrid");
    // The name may not stretch the card beyond the grid, nor, below, grow taller than the card.
    EXPECT_LE(shown[0]->width(), grid->width());
    QQuickItem* name = qm::testing::findItem(shown[0], QStringLiteral("projectName"));
    EXPECT_LE(name->height(), shown[0]->height()) << "the name stays inside its card";
}

TEST_F(ProjectsScreenTest, AFailedCreateShowsTheBannerAndKeepsTheName) {
    openList();
    clickOn("projectsNew");
    // Makes every insert into projects fail with this message. A temporary trigger belongs to this
    // connection and does not change the stored schema.
    repos().connection().execute("CREATE TEMP TRIGGER full_disk BEFORE INSERT ON projects "
                                 "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
    typeText(QStringLiteral("Tax return"));
    key(Qt::Key_Return);
    EXPECT_TRUE(waitFor("actionError"));
    EXPECT_TRUE(day()->errorText().contains("database or disk is full"));
    EXPECT_EQ(textOf("newProjectName"), "Tax return");
    EXPECT_TRUE(formShown());
    EXPECT_EQ(path(), "/projects");
    // The failed project must not linger in the store's list either.
    EXPECT_TRUE(store().state().projects->empty());

    // With the trigger gone, the name still in the field is sent again by Return alone, without
    // being retyped.
    repos().connection().execute("DROP TRIGGER temp.full_disk");
    nameField()->forceActiveFocus();
    key(Qt::Key_Return);
    ASSERT_EQ(stored().size(), 1u);
    EXPECT_EQ(stored()[0].name, "Tax return");
}

TEST_F(ProjectsScreenTest, CardsShowTheBreadcrumbAndArchivedOnesWaitBehindTheSwitch) {
    addProject("Book", "Reread chapter two\nthen cut the prologue");
    const Project site = addProject("Website");
    const Project old = addProject("Old course", "Module 4");
    store().archiveProject(old.id, true);
    store().notifyListeners();
    openList();

    const auto active = cards("projectsGrid");
    ASSERT_EQ(active.size(), 2);
    EXPECT_EQ(cardText(active[0], "projectName"), "📘 Book");
    EXPECT_EQ(cardText(active[0], "projectNextStep"), "Reread chapter two\nthen cut the prologue");
    // A project without a next step shows a dash in its place.
    EXPECT_EQ(cardText(active[1], "projectNextStep"), "—");
    EXPECT_FALSE(qm::testing::findItem(active[0], QStringLiteral("projectArchivedNote")));
    EXPECT_GT(active[1]->x(), active[0]->x()) << "two columns on a wide window";

    QQuickItem* toggle = waitFor("projectsShowArchived");
    ASSERT_TRUE(toggle);
    EXPECT_EQ(toggle->property("text").toString(), "Show archived (1)");
    // The archived cards appear after a click on the switch, whose label already gives their
    // number.
    EXPECT_FALSE(item("projectsArchivedGrid"));
    clickOn("projectsShowArchived");
    const auto archived = cards("projectsArchivedGrid");
    ASSERT_EQ(archived.size(), 1);
    EXPECT_EQ(cardText(archived[0], "projectNextStep"), "Module 4");
    EXPECT_TRUE(qm::testing::findItem(archived[0], QStringLiteral("projectArchivedNote")));
    // Archived cards are drawn paler than full opacity, besides carrying their note.
    EXPECT_LT(archived[0]->opacity(), 1.0);

    // A click anywhere on the card opens the page of its project, here the second one, Website.
    ui->click(active[1]);
    QTest::qWait(30);
    EXPECT_EQ(path(), QString::fromStdString("/projects/" + site.id));
}

TEST_F(ProjectsScreenTest, OnlyArchivedProjectsStillShowTheEmptyNote) {
    const Project old = addProject("Old course");
    // Archiving the sole project leaves none active, so the empty note and the switch appear
    // together and the grid is left out.
    store().archiveProject(old.id, true);
    store().notifyListeners();
    openList();
    EXPECT_TRUE(item("projectsEmpty"));
    EXPECT_TRUE(item("projectsShowArchived"));
    EXPECT_FALSE(item("projectsGrid"));
}

TEST_F(ProjectsScreenTest, PlansAddAProjectOpensTheForm) {
    go(QStringLiteral("/plan"));
    // The store has no project here, and the Plan screen offers to add one.
    clickOn("planAddProject");
    EXPECT_EQ(path(), "/projects");
    ASSERT_TRUE(waitFor("newProjectForm"));
    // The form opens by itself after the change of screen and has the focus, so the name can be
    // typed without another click.
    EXPECT_TRUE(nameField()->hasActiveFocus());
    typeText(QStringLiteral("Garden"));
    key(Qt::Key_Return);
    ASSERT_EQ(stored().size(), 1u);
    EXPECT_EQ(stored()[0].name, "Garden");
}

} // namespace
