// The welcome tour step by step, light and dark, wide and narrow: nothing cut, nothing
// overlapping, every keyboard stop named, with three long names and three habits chosen.

#include "day_fixture.h"
#include "layout_checks.h"

#include <gmock/gmock.h>

using ::testing::IsEmpty;

namespace qm::testing {
namespace {

class OnboardingLayout : public DayFixture {
protected:
    void checkEveryLook(const char* state) {
        for (const Look& look : looks) {
            showLook(store(), ui->window(), look);
            EXPECT_THAT(layoutFaults(ui->window()), IsEmpty()) << state << " " << lookName(look);
        }
        showLook(store(), ui->window(), looks[0]);
    }
    void next() {
        scrollTo("onboardingNext");
        clickOn("onboardingNext");
    }
};

TEST_F(OnboardingLayout, EveryStep) {
    store().updateSettings({{"motion", "reduced"}, {"onboardingDone", false}});
    go(QStringLiteral("/"));
    ASSERT_TRUE(waitFor("onboardingWelcome"));
    checkEveryLook("welcome");

    clickOn("onboardingGetStarted");
    ASSERT_TRUE(waitFor("onboardingName0"));
    typeText(QString(90, QLatin1Char('w')));
    clickOn("onboardingAddAnother");
    typeText(QStringLiteral("Garden shed"));
    clickOn("onboardingAddAnother");
    checkEveryLook("three project fields");

    next();
    ASSERT_TRUE(waitFor("onboardingHabits"));
    scrollTo("onboardingHabit-spiritual");
    clickOn("onboardingHabit-spiritual");
    checkEveryLook("three habits chosen");

    next();
    ASSERT_TRUE(waitFor("onboardingHours"));
    checkEveryLook("hours");

    next();
    ASSERT_TRUE(waitFor("onboardingFinish"));
    checkEveryLook("ready");
}

} // namespace
} // namespace qm::testing
