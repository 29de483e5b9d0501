// Screenshots of the Plan screen for people to look at: the planner and the
// edit view with done, running, planned, pinned and extra blocks, in both
// themes, wide and narrow.

#include "day_fixture.h"
#include "screenshots/screenshot_looks.h"

using namespace qm;
using qm::testing::DayFixture;
using qm::testing::inEachLook;

namespace {

// Photographs the Plan screen in its two forms: the planner while no plan exists, and the edit
// view once one has been saved and partly worked through. SetUp gives both tests the same projects
// and habits, and shoot runs a small scene function before every picture.
class PlanScreenshots : public DayFixture {
protected:
    void SetUp() override {
        DayFixture::SetUp();
        alpha = addProject("Alpha", "Outline the second chapter");
        beta = addProject("Beta with a rather long project name");
        walk = addHabit("Walk", 10);
        tea = addHabit("Tea", 5, "09:30");
    }

    void shoot(const QString& name, const std::function<void()>& scene) {
        inEachLook(store(), ui->window(), name, [&](const QString& file) {
            QTest::qWait(80);
            // Runs again for each look, because a new window size can move the scroll position.
            scene();
            ui->screenshot(file);
        });
    }

    Project alpha;
    Project beta;
    Habit walk;
    Habit tea;
};

TEST_F(PlanScreenshots, Planner) {
    go("/plan");
    ASSERT_TRUE(waitFor("sessionPlanner"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return item("planLetsGo")->isEnabled(); }, 2000));
    shoot("plan-planner", [&] { scrollTo("pageTitle"); });
    shoot("plan-planner-list", [&] { scrollTo("draftAddWork"); });
}

TEST_F(PlanScreenshots, EditView) {
    const std::vector<std::string> focus = {alpha.id, beta.id};
    // The drafted hour is passed straight on to savePlan, with tea as the habit pinned to 09:30.
    store().savePlan("medium", focus, store().draftSession(60, "medium", focus, {tea.id}), 60);
    store().startBlock();
    advance(30 * 60000);
    store().finishActive("completed");
    // Gives the id of the first block of the project still planned, or an empty string if there is
    // none.
    const auto planned = [&](const std::string& projectId) {
        for (const Block& block : *store().state().blocks) {
            if (block.status == "planned" && block.projectId == projectId) {
                return block.id;
            }
        }
        return std::string();
    };
    store().startBlock(planned(beta.id));
    // A work block of 40 minutes with no project, the extra one beside the plan.
    store().addBlock({"work", std::nullopt, std::nullopt, std::nullopt, "", 40});
    // Finishing a block can bring up a moment message, which would lie over the picture.
    store().dismissMoment();
    store().notifyListeners();
    go("/plan");
    ASSERT_TRUE(waitFor("planEditView"));
    shoot("plan-edit", [&] { scrollTo("pageTitle"); });
}

} // namespace
