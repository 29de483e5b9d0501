// Screenshots of the Projects list for people to look at: empty, the new-project form,
// and cards with long names, breadcrumbs and an archived one, in both themes, wide and
// narrow.

#include "screenshots/screenshot_looks.h"

using namespace qm;
using qm::testing::ScreenshotFixture;

namespace {

class ProjectsScreenshots : public ScreenshotFixture {};

TEST_F(ProjectsScreenshots, States) {
    store().updateSettings({{"motion", "reduced"}});
    shoot(QStringLiteral("projects-empty"), QStringLiteral("/projects"));
    shoot(QStringLiteral("projects-form"), QStringLiteral("/projects?new=1"),
          [this] { typeText(QStringLiteral("Tax return")); });

    addProject("Book", "Reread chapter two\nthen cut the prologue\nand a third line");
    addProject("🌱 Garden with a very long name that keeps going and going 👩‍🌾✨",
               "Order seeds");
    addProject("Website");
    const Project old = addProject("Old course", "Module 4");
    repos().tasks.create({old.id, "Watch lecture 5"});
    repos().tasks.create({old.id, "Redo the quiz"});
    shoot(QStringLiteral("project-page"), QString::fromStdString("/projects/" + old.id));
    store().archiveProject(old.id, true);
    store().notifyListeners();
    shoot(QStringLiteral("projects-cards"), QStringLiteral("/projects"), [this] {
        scrollTo("projectsShowArchived");
        clickOn("projectsShowArchived");
    });
}

} // namespace
