// Which shortcut texts the desktop refused, as the Settings screen shows them:
// kept from the last registration and forgotten once the text changes.

#include "host/supervisor_fixture.h"

#include <gmock/gmock.h>

using namespace qm;
using namespace qm::test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class ShortcutRefusals : public SupervisorFixture {};

TEST_F(ShortcutRefusals, RemembersTheRefusedTextsUntilTheyChange) {
    boot();
    platform.failingShortcuts = {"CommandOrControl+Shift+Space", "Alt+F9"};
    startSupervisor();
    EXPECT_THAT(supervisor->refusedShortcuts(), ElementsAre("CommandOrControl+Shift+Space"));

    // Both refused, in registration order.
    store->updateSettings({{"hotkeyStartPause", "Alt+F9"}});
    EXPECT_THAT(supervisor->refusedShortcuts(),
                ElementsAre("CommandOrControl+Shift+Space", "Alt+F9"));

    // An empty text registers nothing, so nothing of it can be refused.
    store->updateSettings({{"hotkeyCapture", ""}, {"hotkeyStartPause", "Ctrl+Alt+K"}});
    EXPECT_THAT(supervisor->refusedShortcuts(), IsEmpty());

    store->updateSettings({{"hotkeyCapture", "Alt+F9"}});
    EXPECT_THAT(supervisor->refusedShortcuts(), ElementsAre("Alt+F9"));

    supervisor->stop();
    EXPECT_THAT(supervisor->refusedShortcuts(), IsEmpty());
}

} // namespace
