// The Settings screen, whole and with its optional rows shown or hidden, light
// and dark, wide and narrow: nothing cut, nothing overlapping, every keyboard
// stop named. The window is as tall as the page so every row is checked.

#include "day_fixture.h"
#include "layout_checks.h"

#include <gmock/gmock.h>

using namespace qm;
using ::testing::IsEmpty;

namespace qm::testing {
namespace {

class SettingsLayout : public DayFixture {
protected:
    void checkEveryLook(const char* state) {
        const std::pair<const char*, QSize> looks[] = {{"light", {1100, 3400}},
                                                       {"dark", {1100, 3400}},
                                                       {"light", {380, 5200}},
                                                       {"dark", {380, 5200}},
                                                       {"light", {1100, 760}}};
        for (const auto& [theme, size] : looks) {
            store().updateSettings({{"theme", theme}});
            ui->window()->resize(size);
            QTest::qWait(60);
            EXPECT_THAT(layoutFaults(ui->window()), IsEmpty())
                << state << " " << theme << " " << size.width() << "x" << size.height();
        }
    }
};

TEST_F(SettingsLayout, EveryRowInEachOfItsStates) {
    store().updateSettings({{"motion", "reduced"}});
    go(QStringLiteral("/settings"));
    ASSERT_TRUE(waitFor("settingsAbout"));
    checkEveryLook("defaults");

    // Every optional row shown: focus sound kind and volume.
    store().updateSettings({{"focusSound", true}, {"focusSoundKind", "white"}});
    checkEveryLook("focus sound on");

    // The optional rows hidden, long shortcut texts, and the refusals under them.
    store().updateSettings({{"lunchEnabled", false},
                            {"soundsEnabled", false},
                            {"hotkeyCapture", "CommandOrControl+Alt+Shift+PageDown"},
                            {"hotkeyStartPause", "Command+Alt+F12"}});
    checkEveryLook("rows hidden, long shortcuts");
}

} // namespace
} // namespace qm::testing
