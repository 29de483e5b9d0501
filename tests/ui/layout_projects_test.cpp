// The Projects list in its states, light and dark, wide and narrow: nothing cut, nothing
// overlapping, every keyboard stop named, even with a very long name and emoji.

#include "day_fixture.h"
#include "layout_checks.h"

#include <gmock/gmock.h>

using namespace qm;
using ::testing::IsEmpty;

namespace qm::testing {
namespace {

// Takes the project list and a single project's page from state to state, and in each one shows
// every entry of looks and expects layoutFaults to come back empty. Data goes in through the
// fixture, the store or the repositories; a page that is already open learns of it through
// notifyListeners. The states build on one another within a test, so their order matters.
class ProjectsLayout : public DayFixture {
protected:
    void checkEveryLook(const char* state) {
        for (const Look& look : looks) {
            showLook(store(), ui->window(), look);
            EXPECT_THAT(layoutFaults(ui->window()), IsEmpty()) << state << " " << lookName(look);
        }
    }

    void fill() {
        addProject("Book", "Reread chapter two\nthen cut the prologue\nand a third line");
        addProject("🌱 " + std::string(120, 'w') + " 👩‍🌾✨", "🚲 " + std::string(200, 'x'));
        addProject("Website");
        const Project old = addProject("Old course", "Module 4");
        store().archiveProject(old.id, true);
        store().notifyListeners();
    }
};

TEST_F(ProjectsLayout, EmptyWithTheFormAndWithCards) {
    store().updateSettings({{"motion", "reduced"}});
    go(QStringLiteral("/projects"));
    ASSERT_TRUE(waitFor("projectsEmpty"));
    checkEveryLook("empty");

    go(QStringLiteral("/projects?new=1"));
    ASSERT_TRUE(waitFor("newProjectName"));
    // Set as a property, so the long name needs neither focus nor 200 key presses.
    item("newProjectName")->setProperty("text", QString(200, QLatin1Char('m')));
    checkEveryLook("form with a long name typed");

    fill();
    // Leaving for another page first means the list is opened anew, not merely switched from the
    // address with the open form.
    go(QStringLiteral("/"));
    go(QStringLiteral("/projects"));
    ASSERT_TRUE(waitFor("projectsGrid"));
    checkEveryLook("cards");
    // The cards can push this control out of view, and the click needs it inside the window.
    scrollTo("projectsShowArchived");
    clickOn("projectsShowArchived");
    ASSERT_TRUE(waitFor("projectsArchivedGrid"));
    checkEveryLook("archived shown");
}

TEST_F(ProjectsLayout, AProjectPageActiveAndArchived) {
    store().updateSettings({{"motion", "reduced"}});
    const Project long_ = addProject("🌱 " + std::string(120, 'w') + " 👩‍🌾✨",
                                     "Reread chapter two\nthen cut the prologue");
    repos().tasks.create({long_.id, "Outline"});
    const Task done = repos().tasks.create({long_.id, "📎 " + std::string(150, 'y')});
    TaskPatch tick;
    tick.done = true;
    repos().tasks.update(done.id, tick);
    go(QString::fromStdString("/projects/" + long_.id));
    ASSERT_TRUE(waitFor("projectBack"));
    checkEveryLook("active");
    // The page stays open while its project is archived, so the change of state arrives through
    // the notification alone.
    store().archiveProject(long_.id, true);
    store().notifyListeners();
    checkEveryLook("archived");
}

} // namespace
} // namespace qm::testing
