// Screenshots of the welcome tour for people to look at: every step with two names typed
// and the habits chosen, in both themes, wide and narrow.

#include "day_fixture.h"

using qm::testing::DayFixture;

namespace {

class OnboardingScreenshots : public DayFixture {
protected:
    void shoot(int step, const QString& name) {
        const std::pair<const char*, QSize> sizes[] = {{"", {1100, 760}}, {"-narrow", {400, 760}}};
        for (const char* theme : {"light", "dark"}) {
            store().updateSettings({{"theme", theme}});
            for (const auto& [suffix, size] : sizes) {
                ui->window()->resize(size);
                item("onboardingScreen")->setProperty("step", step);
                QTest::qWait(150);
                ui->screenshot(name + QString::fromLatin1(suffix) + "-" +
                               QString::fromLatin1(theme));
            }
        }
    }
};

TEST_F(OnboardingScreenshots, Steps) {
    store().updateSettings({{"motion", "reduced"}, {"onboardingDone", false}});
    go(QStringLiteral("/"));
    ASSERT_TRUE(waitFor("onboardingWelcome"));
    clickOn("onboardingGetStarted");
    ASSERT_TRUE(waitFor("onboardingName0"));
    typeText(QStringLiteral("Write my novel"));
    clickOn("onboardingAddAnother");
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
