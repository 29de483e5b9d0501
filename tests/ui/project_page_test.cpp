// A project's own page: its name, the breadcrumb saved on leaving the field, the rotation
// share, archiving and bringing back, and an id no project has.

#include "day_fixture.h"
#include "ui/palette.h"

#include <algorithm>
#include <functional>

using namespace qm;
using qm::testing::DayFixture;

namespace {

// Works a project's page by mouse and keyboard, then reads the project back from the repository,
// so the checks cover what was stored and not just what is displayed. openPage comes first and
// brings up the page; retype changes a field without committing it, leaving the key or click that
// saves to the test. setWeight goes the other way, changing the store and letting the page follow.
class ProjectPageTest : public DayFixture {
protected:
    void openPage(const Project& project) {
        // Leaves the current page first, so that the second step is a real change of address even
        // if this project's page is already open.
        go(QStringLiteral("/"));
        go(QString::fromStdString("/projects/" + project.id));
        ASSERT_TRUE(waitFor("projectBack"));
    }

    // Looks the project up by id, since tests change its name, and includes archived ones in the
    // search. An unknown id gives an empty Project.
    Project reread(const Project& project) {
        for (const Project& p : repos().projects.list(true)) {
            if (p.id == project.id) {
                return p;
            }
        }
        return {};
    }

    // Sets a weight the page itself does not write, such as 0.61. The patch carries this one
    // field; the listeners are then told and given 20 ms to update the page.
    void setWeight(const Project& project, double weight) {
        ProjectPatch patch;
        patch.rotationWeight = weight;
        store().updateProject(project.id, patch);
        store().notifyListeners();
        QTest::qWait(20);
    }

    // The option has to be on the page, as the result of the wait is used without a check.
    bool selected(const char* name) { return waitFor(name)->property("selected").toBool(); }

    // Clicks the field for focus, selects everything and deletes it before typing, so the old text
    // cannot mix with the new. Empty text leaves the field cleared.
    void retype(const char* field, const QString& text) {
        ui->click(waitFor(field));
        key(Qt::Key_A, Qt::ControlModifier);
        key(Qt::Key_Backspace);
        typeText(text);
    }
};

TEST_F(ProjectPageTest, RotationShareReadsTheWeightAndWritesOneOfThree) {
    const Project book = addProject("Book");
    openPage(book);
    // Pairs on both sides of the limits: 0.6 still reads as less and 0.61 as normal, 1.49 as
    // normal and 1.5 as more.
    const std::pair<double, const char*> reads[] = {
        {0.5, "rotation-less"},   {0.6, "rotation-less"},    {0.61, "rotation-normal"},
        {1.2, "rotation-normal"}, {1.49, "rotation-normal"}, {1.5, "rotation-more"},
        {2, "rotation-more"},
    };
    for (const auto& [weight, name] : reads) {
        setWeight(book, weight);
        EXPECT_TRUE(selected(name)) << weight;
        for (const char* other : {"rotation-less", "rotation-normal", "rotation-more"}) {
            // Made a string so that the contents are compared; two plain character pointers would
            // be compared by address.
            if (std::string(other) != name) {
                EXPECT_FALSE(selected(other)) << weight << " " << other;
            }
        }
    }
    // The last weight read was 2, so each of these three choices changes the stored value, and a
    // click without effect would be noticed.
    const std::pair<const char*, double> writes[] = {
        {"rotation-less", 0.5}, {"rotation-more", 2}, {"rotation-normal", 1}};
    for (const auto& [name, weight] : writes) {
        // The option may lie below the visible part of the page, where a click would not reach it.
        scrollTo(name);
        clickOn(name);
        EXPECT_DOUBLE_EQ(reread(book).rotationWeight, weight) << name;
        EXPECT_TRUE(selected(name)) << name;
    }
}

TEST_F(ProjectPageTest, TheBreadcrumbSavesOnLeavingTheFieldWithItsLineBreaks) {
    const Project book = addProject("Book", "Old step");
    openPage(book);
    EXPECT_EQ(textOf("projectNextStepField"), "Old step");
    EXPECT_EQ(textOf("projectNextStepHint"), "Saves when you click away.");

    retype("projectNextStepField", QStringLiteral("  cut the prologue"));
    // Plain Return puts a line break into this field and does not save it. The spaces at both ends
    // of the text are there to be trimmed, while the inner break must survive.
    key(Qt::Key_Return);
    typeText(QStringLiteral("then reread  "));
    // Clicking another field takes the focus away, which is what saves the text.
    ui->click(waitFor("projectNameField"));
    QTest::qWait(30);
    EXPECT_EQ(reread(book).nextStep, "cut the prologue\nthen reread");
    EXPECT_EQ(textOf("projectNextStepHint"), "Save ✓");

    go(QStringLiteral("/projects"));
    ASSERT_TRUE(waitFor("projectNextStep"));
    // The project's card in the list shows both lines too, not just the first.
    EXPECT_EQ(textOf("projectNextStep"), "cut the prologue\nthen reread");

    // Emptied and saved with Control+Enter.
    openPage(book);
    retype("projectNextStepField", QString());
    // Saves while the focus stays in the field. An empty breadcrumb is a valid value and replaces
    // the old one.
    key(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(reread(book).nextStep, "");
    EXPECT_EQ(textOf("projectNextStepHint"), "Save ✓");
}

TEST_F(ProjectPageTest, ChoosingAColourAndAnIconStoresThemAndMarksTheChoice) {
    const Project book = addProject("Book");
    openPage(book);
    const std::string colour(projectPalette[5]);
    // A swatch is named after its colour value, while the icons below are named by their index in
    // the emoji list.
    const std::string colourName = "colour-" + colour;
    clickOn(colourName.c_str());
    EXPECT_EQ(reread(book).colour, colour);
    EXPECT_TRUE(waitFor(colourName.c_str())->property("chosen").toBool());
    EXPECT_EQ(waitFor(colourName.c_str())->property("text").toString(),
              QString::fromStdString(colour));

    clickOn("icon-3");
    EXPECT_EQ(reread(book).icon, projectEmoji[3]);
    EXPECT_EQ(reread(book).colour, colour) << "the icon leaves the colour alone";
    EXPECT_TRUE(selected("icon-3"));
    // Icon 0 is the look a first project starts with, so the mark must have moved away from it.
    EXPECT_FALSE(selected("icon-0"));
}

TEST_F(ProjectPageTest, TasksAreAddedTickedReorderedAndDeletedThroughTheRepository) {
    const Project book = addProject("Book");
    openPage(book);
    EXPECT_TRUE(waitFor("projectNoTasks"));
    // One click is enough for all four titles: the field keeps the focus after Return.
    ui->click(waitFor("projectAddTask"));
    // The blank title must create no task, and its spaces must not end up in front of Outline.
    for (const char* title : {"   ", "Outline", "Draft", "Edit"}) {
        typeText(QString::fromLatin1(title));
        key(Qt::Key_Return);
    }
    // Reads the titles in the repository's order, so the checks below cover the stored order and
    // not just the rows.
    const auto titles = [&] {
        std::vector<std::string> out;
        for (const Task& t : repos().tasks.listByProject(book.id)) {
            out.push_back(t.title);
        }
        return out;
    };
    EXPECT_EQ(titles(), (std::vector<std::string>{"Outline", "Draft", "Edit"}));
    EXPECT_EQ(textOf("projectAddTask"), "");
    const Task first = repos().tasks.listByProject(book.id).front();
    // A task typed here is given an urgency and a size although the field asks for neither.
    EXPECT_EQ(first.urgency, "soon");
    EXPECT_EQ(first.size, "quick");
    EXPECT_FALSE(item("projectNoTasks"));

    const auto rows = [&] {
        return qm::testing::visibleNamed(ui->window()->contentItem(),
                                         QStringLiteral("projectTaskRow"));
    };
    const auto inRow = [](QQuickItem* row, const char* name) {
        return qm::testing::findItem(row, QString::fromLatin1(name));
    };

    // The list is rebuilt after each add; click only once it has settled.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows().size() == 3; }));
    QTest::qWait(30);
    // Up from the top and down from the bottom change nothing.
    ui->click(inRow(rows()[0], "projectTaskUp"));
    QTest::qWait(30);
    ui->click(inRow(rows()[2], "projectTaskDown"));
    QTest::qWait(30);
    EXPECT_EQ(titles(), (std::vector<std::string>{"Outline", "Draft", "Edit"}));
    // Edit rises over Draft, and then Outline sinks below Edit, which leaves Outline in the middle
    // row.
    ui->click(inRow(rows()[2], "projectTaskUp"));
    QTest::qWait(30);
    EXPECT_EQ(titles(), (std::vector<std::string>{"Outline", "Edit", "Draft"}));
    ui->click(inRow(rows()[0], "projectTaskDown"));
    QTest::qWait(30);
    EXPECT_EQ(titles(), (std::vector<std::string>{"Edit", "Outline", "Draft"}));

    QQuickItem* tick = inRow(rows()[1], "projectTaskTick");
    EXPECT_EQ(tick->property("text").toString(), "Mark done");
    ui->click(tick);
    QTest::qWait(30);
    // The ticked task keeps its place in the list, so index 1 is still Outline for the checks and
    // the delete that follow.
    EXPECT_TRUE(repos().tasks.listByProject(book.id)[1].done);
    EXPECT_EQ(inRow(rows()[1], "projectTaskTick")->property("text").toString(), "Mark not done");
    EXPECT_EQ(inRow(rows()[1], "projectTaskDelete")->property("text").toString(),
              "Delete task: Outline");

    ui->click(inRow(rows()[1], "projectTaskDelete"));
    QTest::qWait(30);
    EXPECT_EQ(titles(), (std::vector<std::string>{"Edit", "Draft"}));
    EXPECT_EQ(rows().size(), 2);
}

TEST_F(ProjectPageTest, StartABlockOnThisPlansTheDayAndRunsABlockOfThisProject) {
    // A second project, created first, that the plan could just as well begin with; the running
    // block must still belong to Book.
    addProject("Website");
    const Project book = addProject("Book");
    openPage(book);
    // No plan exists yet, so the button has to make one before it can start a block.
    ASSERT_FALSE(store().state().plan);
    clickOn("projectStartBlock");
    EXPECT_EQ(path(), "/focus");
    ASSERT_TRUE(store().state().plan);
    ASSERT_TRUE(store().state().active);
    const auto& blocks = *store().state().blocks;
    // Searches by status, as the block of this project need not be the first in the plan.
    const auto running = std::find_if(blocks.begin(), blocks.end(),
                                      [](const Block& b) { return b.status == "active"; });
    ASSERT_NE(running, blocks.end());
    EXPECT_EQ(running->projectId, book.id);
    EXPECT_EQ(running->kind, "work");

    // Archived through the store while its block is running; the page is then opened again to see
    // the button gone.
    store().archiveProject(book.id, true);
    store().notifyListeners();
    openPage(book);
    EXPECT_FALSE(item("projectStartBlock")) << "archived projects are not started";
}

TEST_F(ProjectPageTest, RenamingStoresTheTrimmedNameAndIgnoresABlankOne) {
    const Project book = addProject("Book");
    openPage(book);
    retype("projectNameField", QStringLiteral("   "));
    key(Qt::Key_Return);
    EXPECT_EQ(reread(book).name, "Book");
    // The field goes back to the stored name and does not stay blank.
    EXPECT_EQ(textOf("projectNameField"), "Book");

    retype("projectNameField", QStringLiteral("  The novel "));
    key(Qt::Key_Return);
    EXPECT_EQ(reread(book).name, "The novel");
}

TEST_F(ProjectPageTest, ArchivingAndBringingBackStayOnThePage) {
    const Project book = addProject("Book");
    openPage(book);
    // Kept to show that archiving does not lead away from the page.
    const QString address = path();
    EXPECT_EQ(textOf("projectArchive"), "Archive");
    scrollTo("projectArchive");
    clickOn("projectArchive");
    EXPECT_EQ(reread(book).status, "archived");
    EXPECT_EQ(path(), address);
    EXPECT_EQ(textOf("projectArchive"), "Bring back");
    // The same button works both ways; its label follows the project's status.
    clickOn("projectArchive");
    EXPECT_EQ(reread(book).status, "active");
    EXPECT_EQ(textOf("projectArchive"), "Archive");
}

TEST_F(ProjectPageTest, AnIdNoProjectHasShowsAnEmptyPageInsideTheShell) {
    const Project gone = addProject("Gone");
    // Removed through the repository and not through the store, with open() called after that.
    repos().projects.remove(gone.id);
    open();
    // Two kinds of unknown id: one that did belong to a project, and one that never existed in
    // this test.
    for (const std::string& id : {gone.id, std::string("no-such-project")}) {
        go(QString::fromStdString("/projects/" + id));
        EXPECT_TRUE(waitFor("appShell"));
        EXPECT_FALSE(item("projectBack")) << id;
        EXPECT_FALSE(item("projectNameField")) << id;
    }
}

} // namespace
