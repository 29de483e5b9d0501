/*
 * Keeps the program's windows by label, carries commands and events between them and the host, and
 * feeds the alarm ticker. The windows' adapters come in through Bridge, whose commands end in
 * runHostCommand; the ticker comes in through Sink, which posts its GUI work to this object's
 * event loop. Alarms, tray status and window flags live in state_, which the ticker shares.
 * Windows and tray outputs may arrive before or after start(), which makes the ticker; changes to
 * alarms or the tray nudge it once it exists.
 */
#include "native/native_host.h"

#include "native/x11_active_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <chrono>
#include <xcb/xcb.h>

namespace qm {
namespace {

Instant systemWallClock() {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    return ms < 0 ? 0 : ms; // a clock before the epoch reads as 0
}

// _NET_WM_DESKTOP 0xFFFFFFFF before the window is mapped: every workspace.
void showOnAllWorkspaces(QWindow* window) {
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) {
        return;
    }
    const char name[] = "_NET_WM_DESKTOP";
    // Waits for the server's reply, creating the atom if it does not exist yet. sizeof(name) - 1
    // leaves out the closing zero, which is not part of the name. The reply is ours to free.
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, sizeof(name) - 1, name), nullptr);
    if (!reply) {
        return;
    }
    const std::uint32_t all = 0xFFFFFFFF;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window->winId()), reply->atom, XCB_ATOM_CARDINAL,
                        32, 1, &all);
    xcb_flush(connection);
    free(reply);
}

void centre(QWindow* window) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        return;
    }
    // Centred in the area that panels leave free: a 400x200 window in a 1920x1040 area starting at
    // 0,0 gets its corner at 760,420.
    QRect frame(QPoint(), window->size());
    frame.moveCenter(screen->availableGeometry().center());
    window->setPosition(frame.topLeft());
}

} // namespace

// What the windows' adapters reach; outlives nothing: calls after the host
// is gone do nothing.
class NativeHost::Bridge final : public HostBridge {
public:
    explicit Bridge(NativeHost* host) : host_(host) {}

    void invoke(const std::string& command, const Json& args, CommandDone done) override {
        // A caller still gets its answer when the host is gone, so nothing waits for done in vain;
        // done itself may be empty.
        if (!host_) {
            if (done) {
                done(CommandResult::failure("the host has stopped"));
            }
            return;
        }
        host_->runCommand(command, args, done);
    }
    void emitEvent(const std::string& name, const Json& payload) override {
        if (host_) {
            host_->bus().publish(name, payload);
        }
    }
    Unsubscribe listenEvent(const std::string& name, std::function<void(const Json&)> callback,
                            const std::string& window) override {
        if (!host_) {
            return [] {};
        }
        return host_->bus().listen(name, std::move(callback), window);
    }
    bool hasWindow(const std::string& label) const override {
        return host_ && host_->knowsWindow(label);
    }
    void showWindow(const std::string& label) override {
        if (QWindow* w = madeWindow(label)) {
            w->show();
        }
    }
    void hideWindow(const std::string& label) override {
        if (QWindow* w = window(label)) {
            w->hide();
        }
    }
    void centreWindow(const std::string& label) override {
        if (QWindow* w = madeWindow(label)) {
            centre(w);
        }
    }
    void focusWindow(const std::string& label) override {
        // Getting the window may run its maker, so host_ is tested again before it is used.
        if (QWindow* w = madeWindow(label); w && host_) {
            host_->activate(w);
        }
    }
    void setWindowAlwaysOnTop(const std::string& label, bool onTop) override {
        if (QWindow* w = madeWindow(label)) {
            w->setFlag(Qt::WindowStaysOnTopHint, onTop);
        }
    }
    // Qt learns of a focus change a moment after the display: asked right
    // after the capture window took the keyboard, the display answers.
    bool isWindowFocused(const std::string& label) const override {
        const QWindow* w = window(label);
        // Qt's own answer comes first; only when it says no, and only on X11, is the display asked
        // which window is active.
        return w && (w->isActive() || (onX11() && activeX11Window() == w->winId()));
    }
    void showNotification(const std::string& title, const std::string& body) override {
        if (host_) {
            host_->notifications().show(QString::fromStdString(title),
                                        QString::fromStdString(body));
        }
    }
    bool registerGlobalShortcut(const std::string& text, std::function<void()> onPress,
                                std::string& error) override {
        if (!host_) {
            error = "the host has stopped";
            return false;
        }
        return host_->shortcuts().registerShortcut(text, std::move(onPress), error);
    }
    bool isGlobalShortcutRegistered(const std::string& text) const override {
        return host_ && host_->shortcuts().isRegistered(text);
    }
    void unregisterGlobalShortcut(const std::string& text) override {
        if (host_) {
            host_->shortcuts().unregisterShortcut(text);
        }
    }
    void unregisterAllGlobalShortcuts() override {
        if (host_) {
            host_->shortcuts().unregisterAll();
        }
    }
    // Kept on the host, so the adapters of different windows see the same value.
    void setMainHadFocusAtCapture(bool hadFocus) override {
        if (host_) {
            host_->mainHadFocusAtCapture = hadFocus;
        }
    }
    bool mainHadFocusAtCapture() const override { return host_ && host_->mainHadFocusAtCapture; }

private:
    QWindow* window(const std::string& label) const {
        return host_ ? host_->window(label) : nullptr;
    }
    // May create the window, so the calls that put one to use come through here. Hiding and asking
    // for the focus go through window() and never create one.
    QWindow* madeWindow(const std::string& label) {
        return host_ ? host_->madeWindow(label) : nullptr;
    }

    // Adapters share ownership of this object and can keep it longer than the host lives. The
    // QPointer then turns null, which the tests in the methods above rely on.
    QPointer<NativeHost> host_;
};

// The ticker's work, handed to the GUI thread in the order the ticker gives it.
class NativeHost::Sink final : public TickerSink {
public:
    explicit Sink(NativeHost* host) : host_(host) {}

    void systemWake(std::int64_t gapMs) override {
        // Published without post(): the bus was given post() in the host's constructor and hands
        // over its own tasks with it.
        host_->bus().publish(hostEvent::systemWake, gapMs);
    }
    void showNotification(const std::string& title, const std::string& body) override {
        // Title and body are copied into the task, because it runs after this call has returned.
        host_->post([host = host_, title, body] {
            host->notifications().show(QString::fromStdString(title), QString::fromStdString(body));
        });
    }
    void alarmFired(const std::string& id) override { host_->bus().publish(hostEvent::alarm, id); }
    void setTrayTitle(const std::string& title) override {
        host_->post([host = host_, title] {
            // Tested when the task runs, not when it is posted, so the tray outputs set by then
            // are the ones that count.
            if (host->setTrayTitle_) {
                host->setTrayTitle_(QString::fromStdString(title));
            }
        });
    }
    void setProgress(const ProgressOutput& progress) override {
        host_->post([host = host_, progress] { host->launcherProgress_.set(progress); });
    }
    void setWindowTitle(const std::string& title) override {
        host_->post([host = host_, title] {
            // Looked up on the GUI thread at the last moment, since the main window may not exist
            // yet or may be gone.
            if (QWindow* main = host->window("main")) {
                main->setTitle(QString::fromStdString(title));
            }
        });
    }

private:
    // A plain pointer is enough: the host owns this object, and posted tasks have the host as
    // their receiver.
    NativeHost* host_;
};

NativeHost::NativeHost(NativeHostOptions options, QObject* parent)
    : QObject(parent), options_(std::move(options)),
      bus_([this](EventBus::Task task) { post(std::move(task)); }),
      bridge_(std::make_shared<Bridge>(this)), sink_(std::make_unique<Sink>(this)) {
    // Noted before the default is filled in; after that wallClock is set either way, and start()
    // could not tell the two cases apart.
    clockGiven_ = static_cast<bool>(options_.wallClock);
    if (!options_.wallClock) {
        options_.wallClock = systemWallClock;
    }
    // Hidden windows are still the program: only the tray's Quit ends it.
    QGuiApplication::setQuitOnLastWindowClosed(false);
}

NativeHost::~NativeHost() {
    // The ticker works on state_ and *sink_, so it is stopped before any member is destroyed.
    if (ticker_) {
        ticker_->stop();
    }
}

void NativeHost::post(std::function<void()> task) {
    // Queued even when called on the GUI thread, so a task never runs inside the caller and tasks
    // keep their order. Qt drops those still waiting when this object is destroyed.
    QMetaObject::invokeMethod(this, std::move(task), Qt::QueuedConnection);
}

void NativeHost::addWindow(const std::string& label, QWindow* window) {
    if (!window) {
        return;
    }
    const WindowShape shape = windowShapeFor(label);
    Qt::WindowFlags flags = Qt::Window;
    if (!shape.decorated) {
        flags |= Qt::FramelessWindowHint;
    }
    if (shape.alwaysOnTop) {
        flags |= Qt::WindowStaysOnTopHint;
    }
    if (shape.hiddenFromTaskbar) {
        flags |= Qt::Tool; // utility windows stay out of the taskbar
    }
    if (!shape.resizable) {
        // CustomizeWindowHint switches off the default title-bar set, so only what is named here
        // remains: the title and the close button.
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
        flags &= ~(Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    }
    // Read before the window is reshaped, for the decision on the last line of this method.
    const bool wasVisible = window->isVisible();
    window->setFlags(flags);
    window->resize(shape.width, shape.height);
    if (shape.resizable) {
        window->setMinimumSize(QSize(shape.minWidth, shape.minHeight));
    } else {
        // Equal minimum and maximum sizes are what fix the size.
        window->setMinimumSize(QSize(shape.width, shape.height));
        window->setMaximumSize(QSize(shape.width, shape.height));
    }
    if (shape.allWorkspaces) {
        // Makes the native window without showing it: the property needs a window id and has to be
        // in place before the window is mapped.
        window->create();
        showOnAllWorkspaces(window);
    }
    if (shape.centred) {
        centre(window);
    }
    // Sends this window's Close and Expose events through eventFilter below.
    window->installEventFilter(this);
    windows_[label] = window;

    if (label == "main") {
        connect(window, &QWindow::activeChanged, this,
                [this, window] { state_.mainWindowFocused = window->isActive(); });
        connect(window, &QWindow::visibleChanged, this,
                [this, window] { state_.mainWindowVisible = window->isVisible(); });
        // The signals report later changes only, so the present values are copied once here.
        state_.mainWindowVisible = window->isVisible();
        state_.mainWindowFocused = window->isActive();
    } else if (label == "capture") {
        connect(window, &QWindow::activeChanged, this, [this, window] {
            if (!window->isActive()) {
                // Addressed to the capture window alone, each time it loses the focus.
                bus_.publish(hostEvent::captureBlur, nullptr, "capture");
            }
        });
    }
    // A main window that was already on screen stays there even if its shape says to start hidden;
    // another window follows its shape and is hidden if that says so.
    window->setVisible(shape.visibleAtStart || (wasVisible && label == "main"));
}

QWindow* NativeHost::window(const std::string& label) const {
    // Null for an unknown label and also for a window that has since been destroyed, because the
    // map does not own its windows.
    const auto it = windows_.find(label);
    return it == windows_.end() ? nullptr : it->second.data();
}

void NativeHost::addWindowMaker(const std::string& label, std::function<void()> make) {
    makers_[label] = std::move(make);
}

bool NativeHost::knowsWindow(const std::string& label) const {
    // Answers without making anything. Since madeWindow drops the maker before running it, a label
    // whose maker failed is no longer known afterwards.
    return window(label) != nullptr || makers_.count(label) > 0;
}

// Returns the window, running its maker at first need. The maker has to call addWindow with the
// same label, because the result is read back from windows_; otherwise this returns null.
QWindow* NativeHost::madeWindow(const std::string& label) {
    if (QWindow* made = window(label)) {
        return made;
    }
    const auto it = makers_.find(label);
    if (it == makers_.end()) {
        return nullptr;
    }
    // Made once: a maker that failed is not tried on every show.
    const std::function<void()> make = std::move(it->second);
    // Erased before the call, so a maker that asks for its own label gets null instead of starting
    // itself again. The local copy keeps the function alive while it runs.
    makers_.erase(it);
    make();
    return window(label);
}

// On X11 a window that is not exposed yet is only noted in pendingActivation_, and eventFilter
// activates it once it appears. That is the usual path when showWindow is followed at once by
// focusWindow. Elsewhere the request goes through Qt.
void NativeHost::activate(QWindow* window) {
    window->raise();
    if (!onX11()) {
        window->requestActivate();
    } else if (window->isExposed()) {
        activateX11Window(static_cast<std::uint32_t>(window->winId()));
    } else {
        pendingActivation_.insert(window);
    }
}

bool NativeHost::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Expose) {
        auto* window = qobject_cast<QWindow*>(watched);
        // Expose also arrives when a window disappears, hence the isExposed test. erase makes each
        // request count once, so later exposures do not pull the keyboard back.
        if (window && window->isExposed() && pendingActivation_.erase(window) > 0) {
            activateX11Window(static_cast<std::uint32_t>(window->winId()));
        }
        // Let through, because the window still needs this event to draw itself.
        return false;
    }
    if (event->type() != QEvent::Close) {
        return QObject::eventFilter(watched, event);
    }
    auto* window = qobject_cast<QWindow*>(watched);
    if (!window) {
        return false;
    }
    // Closing never ends a window: it is hidden (or, for the main window with
    // close-to-taskbar on, minimised) and comes back as it was.
    event->ignore();
    bool minimise = false;
    if (window == this->window("main")) {
        // closeToTaskbar is written under the same mutex. The lock covers just this read and is
        // released before the window changes.
        const std::lock_guard lock(state_.mutex);
        minimise = state_.closeToTaskbar;
    }
    if (minimise) {
        window->showMinimized();
    } else {
        window->hide();
    }
    // Stops the event here, so the window never sees the Close.
    return true;
}

void NativeHost::start() {
    // A second call keeps the running ticker.
    if (ticker_) {
        return;
    }
    // Only on the system's clock does the ticker sleep past a second.
    ticker_ =
        std::make_unique<AlarmTicker>(state_, *sink_, clockGiven_ ? options_.wallClock : Clock{});
    ticker_->start();
}

void NativeHost::runCommand(const std::string& name, const Json& args, const CommandDone& done) {
    runHostCommand(*this, name, args, done);
}

void NativeHost::showMainWindow() {
    QWindow* main = window("main");
    if (!main) {
        return;
    }
    // Only the minimised bit is cleared, so a window that was maximised before it was minimised
    // comes back maximised.
    if (main->windowStates() & Qt::WindowMinimized) {
        main->setWindowStates(main->windowStates() & ~Qt::WindowMinimized);
    }
    main->show();
    main->raise();
    main->requestActivate();
}

void NativeHost::trayMenuPicked(const std::string& id) {
    // "show" and "quit" are handled in the host, so they work whatever the windows are doing;
    // other ids go out as trayAction events for onTrayAction listeners.
    if (id == "show") {
        showMainWindow();
    } else if (id == "quit") {
        QCoreApplication::exit(0);
    } else {
        bus_.publish(hostEvent::trayAction, id);
    }
}

void NativeHost::setTrayOutputs(std::function<void(const QString&)> setTooltip,
                                std::function<void(const QString&)> setTitle) {
    setTrayTooltip_ = std::move(setTooltip);
    setTrayTitle_ = std::move(setTitle);
    const std::lock_guard lock(state_.mutex);
    // Shows a tooltip that was stored before the tray existed, when setTrayStatus had no output to
    // give it to. setTooltip runs with the mutex held here, so it should be brief.
    if (setTrayTooltip_ && !state_.status.tooltip.empty()) {
        setTrayTooltip_(QString::fromStdString(state_.status.tooltip));
    }
    state_.shown.trayTitle.reset(); // the next tick shows the title again
    if (ticker_) {
        ticker_->nudge();
    }
}

void NativeHost::scheduleAlarms(std::vector<Alarm> alarms) {
    replaceAlarms(state_, std::move(alarms));
    // Before start() there is no ticker to nudge; the alarms simply wait in state_.
    if (ticker_) {
        ticker_->nudge();
    }
}

void NativeHost::setTrayStatus(TrayStatus status) {
    // status is moved away here, so the tooltip is taken from the stored copy that the callback
    // receives.
    storeTrayStatus(state_, std::move(status), [this](const TrayStatus& stored) {
        if (setTrayTooltip_) {
            setTrayTooltip_(QString::fromStdString(stored.tooltip));
        }
    });
    if (ticker_) {
        ticker_->nudge();
    }
}

void NativeHost::setCloseToTaskbar(bool enabled) {
    const std::lock_guard lock(state_.mutex);
    state_.closeToTaskbar = enabled;
}

void NativeHost::saveTextFile(SaveTextFileArgs args, CommandDone done) {
    // The qm:: is needed: without it the name would find this member instead of the free function.
    qm::saveTextFile(options_.chooseSavePath, std::move(args), std::move(done));
}

} // namespace qm
