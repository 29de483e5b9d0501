#include "desktop/desktop_harness.h"
#include "native/desktop_platform.h"
#include "native/native_host.h"
#include "native/tray_icon.h"

#include <QWindow>
#include <gtest/gtest.h>

namespace qm {
namespace {

using test::waitFor;

// The tray as main() wires it: picks go to the host, the host's outputs to the icon.
TEST(TrayOnTheDesktop, IconAppearsAndItsMenuSendsTrayActions) {
    if (!waitFor([] { return TrayIcon::trayAvailable(); })) {
        GTEST_SKIP() << "no X11 tray host (trayer) is running";
    }
    NativeHost host;
    QWindow main;
    host.addWindow("main", &main);
    TrayIcon tray;
    // Docked in the tray's window, not shown on its own.
    EXPECT_TRUE(waitFor([&] { return tray.shown(); }));
    QObject::connect(&tray, &TrayIcon::picked, &host,
                     [&host](const QString& id) { host.trayMenuPicked(id.toStdString()); });
    host.setTrayOutputs([&tray](const QString& t) { tray.setTooltip(t); },
                        [&tray](const QString& t) { tray.setTitle(t); });

    std::vector<std::string> actions;
    createDesktopPlatformFor(host.bridge(), "main")->onTrayAction([&](const std::string& a) {
        actions.push_back(a);
    });
    for (const char* id : {"start_pause", "capture", "mini"})
        tray.pick(QString::fromLatin1(id));
    EXPECT_TRUE(waitFor([&] { return actions.size() == 3; }));
    EXPECT_EQ(actions, (std::vector<std::string>{"start_pause", "capture", "mini"}));

    main.close();
    ASSERT_FALSE(main.isVisible());
    tray.pick(QStringLiteral("show"));
    EXPECT_TRUE(main.isVisible());

    // set_tray_status puts the tooltip on the icon at once.
    TrayStatus idle;
    idle.tooltip = "Quillmoth: ready when you are";
    idle.state = "idle";
    std::optional<CommandResult> result;
    host.runCommand("set_tray_status", setTrayStatusArgs(idle),
                    [&](CommandResult r) { result = r; });
    ASSERT_TRUE(result && result->ok);
    EXPECT_EQ(tray.tooltip(), "Quillmoth: ready when you are");
}

// main() makes the tray after the first frame, when the store may already have sent
// its status: attaching catches up at once, the countdown at the ticker's next tick.
TEST(TrayOnTheDesktop, ATrayAttachedLateTakesTheStatusAlreadySent) {
    NativeHost host;
    TrayStatus running;
    running.tooltip = "Novel · 25 min left";
    running.state = "running";
    running.title = "Novel";
    std::optional<CommandResult> result;
    host.runCommand("set_tray_status", setTrayStatusArgs(running),
                    [&](CommandResult r) { result = r; });
    ASSERT_TRUE(result && result->ok);
    host.start();
    // A tick shows the title before anyone listens.
    ASSERT_TRUE(waitFor([&] {
        const std::lock_guard lock(host.state().mutex);
        return host.state().shown.trayTitle == std::optional<std::string>("Novel");
    }));

    QString tooltip;
    QString title;
    host.setTrayOutputs([&](const QString& t) { tooltip = t; },
                        [&](const QString& t) { title = t; });
    EXPECT_EQ(tooltip, QString::fromUtf8("Novel · 25 min left"));
    EXPECT_TRUE(waitFor([&] { return title == QStringLiteral("Novel"); }));
    host.setTrayOutputs({}, {});
}

} // namespace
} // namespace qm
