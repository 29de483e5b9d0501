// Screenshots of the welcome tour for people to look at: every step with two names typed
// and the habits chosen, in both themes, wide and narrow.

#include "day_fixture.h"
#include "screenshots/screenshot_looks.h"

using qm::testing::DayFixture;
using qm::testing::inEachLook;
using qm::testing::ShotSize;

namespace {

// Fills in the welcome tour once by clicking and typing, then photographs its steps with those
// entries in place. The entries live in the open screen, so all pictures are taken without leaving
// it, and shoot repeats each step for every look.
class OnboardingScreenshots : public DayFixture {
protected:
    void shoot(int step, const QString& name) {
        const ShotSize sizes[] = {{"", {1100, 760}}, {"-narrow", {400, 760}}};
        inEachLook(
            store(), ui->window(), name,
            [&](const QString& file) {
                // Jumps to the step by setting the property, which passes over the buttons and
                // leaves the entries alone.
                item("onboardingScreen")->setProperty("step", step);
                QTest::qWait(150);
                ui->screenshot(file);
            },
            sizes);
    }
};

TEST_F(OnboardingScreenshots, Steps) {
    // Tour not done is what makes "/" lead to the welcome step below.
    store().updateSettings({{"motion", "reduced"}, {"onboardingDone", false}});
    go(QStringLiteral("/"));
    ASSERT_TRUE(waitFor("onboardingWelcome"));
    clickOn("onboardingGetStarted");
    ASSERT_TRUE(waitFor("onboardingName0"));
    typeText(QStringLiteral("Write my novel"));
    clickOn("onboardingAddAnother");
    // Goes into the newly added field, which has to have taken the focus.
    typeText(QStringLiteral("Garden shed"));
    clickOn("onboardingNext");
    clickOn("onboardingHabit-breathe");

    shoot(0, QStringLiteral("onboarding-welcome"));
    shoot(1, QStringLiteral("onboarding-projects"));
    shoot(2, QStringLiteral("onboarding-habits"));
    shoot(3, QStringLiteral("onboarding-hours"));
    shoot(4, QStringLiteral("onboarding-ready"));
}

} // namespace
