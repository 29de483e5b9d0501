#pragma once
// The host side of the program: the three windows and their rules (closing
// hides), the command handler, the event bus, notifications, global
// shortcuts, launcher progress and the alarm ticker, all on the GUI thread
// except the ticker itself.

#include "host/event_bus.h"
#include "host/host_bridge.h"
#include "host/host_commands.h"
#include "native/alarm_ticker.h"
#include "native/global_shortcuts.h"
#include "native/launcher_progress.h"
#include "native/native_state.h"
#include "native/notifications.h"
#include "native/save_text_file.h"
#include "native/window_shape.h"

#include <QObject>
#include <QPointer>
#include <QWindow>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace qm {

struct NativeHostOptions {
    // Empty: saving a file is refused (the program passes the dialog it shows).
    ChooseSavePath chooseSavePath;
    Clock wallClock; // empty: the system's real-time clock
};

class NativeHost : public QObject, private HostCommandTarget {
    Q_OBJECT

public:
    explicit NativeHost(NativeHostOptions options = {}, QObject* parent = nullptr);
    ~NativeHost() override;

    // Applies the label's size and flags, makes closing hide it and watches
    // its focus. The window must not be destroyed while the host lives.
    void addWindow(const std::string& label, QWindow* window);
    QWindow* window(const std::string& label) const;
    // A window made the first time something shows, centres or focuses it:
    // make builds it and hands it to addWindow. Until then the label is known
    // (hasWindow) but hiding it or asking for its focus does nothing.
    void addWindowMaker(const std::string& label, std::function<void()> make);
    bool knowsWindow(const std::string& label) const;
    QWindow* madeWindow(const std::string& label);

    // Set-up step, once the windows exist: starts the alarm ticker.
    void start();

    // The five commands; done gets the result or the decoding error text.
    void runCommand(const std::string& name, const Json& args, const CommandDone& done);

    // Un-minimise, show and focus the main window (tray, second launch, command).
    void showMainWindow() override;
    // A tray menu pick: "show" and "quit" are the host's own, the rest become
    // tray-action events.
    void trayMenuPicked(const std::string& id);

    // Where the tray icon takes its tooltip and the countdown text from. A tray
    // attached late is brought up to date at once.
    void setTrayOutputs(std::function<void(const QString&)> setTooltip,
                        std::function<void(const QString&)> setTitle);

    NativeState& state() { return state_; }
    EventBus& bus() { return bus_; }
    GlobalShortcuts& shortcuts() { return shortcuts_; }
    Notifications& notifications() { return notifications_; }
    std::shared_ptr<HostBridge> bridge() const { return bridge_; }

    // Queues work on the GUI thread; callable from any thread.
    void post(std::function<void()> task);

    bool mainHadFocusAtCapture = false;

private:
    class Bridge;
    class Sink;

    std::map<std::string, std::function<void()>> makers_;

    // Raises the window and gives it the keyboard. On X11 that waits until
    // the window is on screen (the server refuses the focus to an unmapped
    // window) and does not use Qt's own request, whose timestamp is the last
    // event Qt saw: too old after a global shortcut, so the server ignores it.
    void activate(QWindow* window);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void scheduleAlarms(std::vector<Alarm> alarms) override;
    void setTrayStatus(TrayStatus status) override;
    void setCloseToTaskbar(bool enabled) override;
    void saveTextFile(SaveTextFileArgs args, CommandDone done) override;

    NativeHostOptions options_;
    bool clockGiven_ = false;
    NativeState state_;
    EventBus bus_;
    Notifications notifications_;
    LauncherProgress launcherProgress_;
    GlobalShortcuts shortcuts_;
    std::map<std::string, QPointer<QWindow>> windows_;
    std::set<const QWindow*> pendingActivation_;
    std::function<void(const QString&)> setTrayTooltip_;
    std::function<void(const QString&)> setTrayTitle_;
    std::shared_ptr<HostBridge> bridge_;
    std::unique_ptr<Sink> sink_;
    std::unique_ptr<AlarmTicker> ticker_;
};

} // namespace qm
