/*
 * Checks global shortcuts against a live X server, with xdotool pressing the keys and a second X
 * client competing for them. Callbacks arrive through the event loop, so the tests wait with
 * waitFor rather than read counters straight after a press. The grabs are shared by the whole
 * display, which is why the tests must release what they take and put lock keys back.
 */
#include "desktop/desktop_harness.h"
#include "native/desktop_platform.h"
#include "native/global_shortcuts.h"
#include "native/native_host.h"

#include <gtest/gtest.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

namespace qm {
namespace {

using test::runTool;
using test::waitFor;

// Each test gets its own shortcuts_, so no registration is carried over from one test to the next
// through it.
class GlobalShortcutsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!shortcuts_.available()) {
            GTEST_SKIP() << "no X11 connection";
        }
    }
    // A failed assertion here leaves only this helper; the calling test is marked failed but runs
    // on.
    void press(const char* keys) {
        ASSERT_EQ(
            runTool(QStringLiteral("xdotool"), {QStringLiteral("key"), QString::fromLatin1(keys)}),
            0);
    }

    GlobalShortcuts shortcuts_;
};

// X matches a key grab on the exact modifier state, and Num Lock and Caps Lock count as modifiers.
// A grab on Ctrl+Shift+Space alone would miss the second and third presses.
TEST_F(GlobalShortcutsTest, CaptureShortcutFiresWhateverTheLockKeys) {
    int presses = 0;
    std::string error;
    ASSERT_TRUE(shortcuts_.registerShortcut(
        "CommandOrControl+Shift+Space", [&] { ++presses; }, error))
        << error;
    press("ctrl+shift+space");
    EXPECT_TRUE(waitFor([&] { return presses == 1; }));

    press("Num_Lock");
    press("ctrl+shift+space");
    EXPECT_TRUE(waitFor([&] { return presses == 2; }));
    // Pressed again to switch the lock off, so the Caps Lock case is tested by itself and later
    // tests find the keyboard unchanged.
    press("Num_Lock");

    press("Caps_Lock");
    press("ctrl+shift+space");
    EXPECT_TRUE(waitFor([&] { return presses == 3; }));
    press("Caps_Lock");
}

TEST_F(GlobalShortcutsTest, CombinationHeldByAnotherClientIsRefused) {
    // A separate connection makes this a different client to the server, which refuses a grab that
    // another client already holds.
    xcb_connection_t* other = xcb_connect(nullptr, nullptr);
    ASSERT_FALSE(xcb_connection_has_error(other));
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(other)).data->root;
    xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(other);
    xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols, 'k');
    ASSERT_NE(codes, nullptr);
    const xcb_keycode_t k = codes[0];
    free(codes);
    xcb_key_symbols_free(symbols);
    // The checked request waits for the server's answer, so the rival grab is surely in place
    // before registration is tried. Null means no error.
    ASSERT_EQ(xcb_request_check(
                  other, xcb_grab_key_checked(other, 1, root, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1,
                                              k, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC)),
              nullptr);

    std::string error;
    EXPECT_FALSE(shortcuts_.registerShortcut(
        "Ctrl+Alt+K", [] {}, error));
    EXPECT_EQ(error, "the combination is taken by another application");
    EXPECT_FALSE(shortcuts_.isRegistered("Ctrl+Alt+K"));
    // Closing the connection makes the server drop that client's grabs.
    xcb_disconnect(other);

    // Once the other client is gone the same combination can be had.
    error.clear();
    EXPECT_TRUE(shortcuts_.registerShortcut(
        "Ctrl+Alt+K", [] {}, error))
        << error;
}

TEST_F(GlobalShortcutsTest, UnregisteringReleasesTheGrab) {
    std::string error;
    ASSERT_TRUE(shortcuts_.registerShortcut(
        "Ctrl+Shift+P", [] {}, error))
        << error;
    shortcuts_.unregisterAll();
    EXPECT_FALSE(shortcuts_.isRegistered("Ctrl+Shift+P"));
    // A second object takes the same keys, so the release is not judged by isRegistered alone.
    GlobalShortcuts other;
    EXPECT_TRUE(other.registerShortcut(
        "Ctrl+Shift+P", [] {}, error))
        << error;
}

// The two failures are told apart: an unknown modifier rejects the whole text, while an unknown
// key is named in the error.
TEST_F(GlobalShortcutsTest, UnreadableTextsFail) {
    std::string error;
    EXPECT_FALSE(shortcuts_.registerShortcut(
        "Hyper+K", [] {}, error));
    EXPECT_EQ(error, "cannot read the shortcut text");
    error.clear();
    EXPECT_FALSE(shortcuts_.registerShortcut(
        "Ctrl+NoSuchKey", [] {}, error));
    EXPECT_EQ(error, "unknown key NoSuchKey");
}

// The callbacks add 1 and 10, so the sum shows which ran: 1 for the first, 10 for the second, 11
// for both.
TEST(DesktopShortcuts, RegisteringTheSameShortcutTwiceSucceedsBothTimes) {
    NativeHost host;
    const auto platform = createDesktopPlatformFor(host.bridge(), "main");
    int presses = 0;
    EXPECT_TRUE(platform->registerShortcut("CommandOrControl+Shift+P", [&] { presses += 1; }));
    EXPECT_TRUE(platform->registerShortcut("CommandOrControl+Shift+P", [&] { presses += 10; }));
    ASSERT_EQ(
        runTool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+shift+p")}),
        0);
    EXPECT_TRUE(waitFor([&] { return presses > 0; }));
    EXPECT_EQ(presses, 10); // only the second callback is live
    EXPECT_FALSE(platform->registerShortcut("Hyper+P", [] {}));
    // The live callback holds a reference to presses, which is destroyed before platform when the
    // test ends, so it is removed first.
    platform->unregisterAllShortcuts();
}

} // namespace
} // namespace qm
