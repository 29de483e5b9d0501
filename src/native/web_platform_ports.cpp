/*
 * Fills in, with Qt, the callbacks the web side needs from the desktop: timers, queued tasks,
 * window control, notifications, key presses, downloads and stored settings. qtWebPlatformPorts
 * puts most of them together, while settingsFileKeyValue stands apart. The callbacks ask for the
 * window on each call instead of keeping a pointer to it. Timer functions may outlive the object
 * that made them, so they check that it still exists before touching it.
 */
#include "native/web_platform_ports.h"

#include "host/web_rules.h"
#include "native/notifications.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QSettings>

namespace qm {
namespace {

constexpr const char* notificationService = "org.freedesktop.Notifications";

bool notificationsAvailable() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()) {
        return false;
    }
    const QString service = QString::fromLatin1(notificationService);
    const auto registered = bus.interface()->isServiceRegistered(service);
    if (registered.isValid() && registered.value()) {
        return true;
    }
    // A service that is not running yet still counts if the bus can start it on demand.
    const auto activatable = bus.interface()->activatableServiceNames();
    return activatable.isValid() && activatable.value().contains(service);
}

// Physical key names as shortcut texts know them: "Space", "KeyP", "Digit1".
std::string codeOf(int key) {
    if (key == Qt::Key_Space) {
        return "Space";
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        return std::string("Key") + static_cast<char>('A' + (key - Qt::Key_A));
    }
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        return std::string("Digit") + static_cast<char>('0' + (key - Qt::Key_0));
    }
    // Other keys go by Qt's portable name, such as "Esc".
    return QKeySequence(key).toString().toStdString();
}

// Sees the window's key presses before its items do.
class KeyWatcher : public QObject {
public:
    KeyWatcher(QWindow* window, std::function<bool(const KeyPress&)> handler)
        : window_(window), handler_(std::move(handler)) {
        window_->installEventFilter(this);
    }
    // The window may be destroyed first; the QPointer is then null and there is no filter to
    // remove.
    ~KeyWatcher() override {
        if (window_) {
            window_->removeEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        // The handler's answer becomes the filter's: true stops the press here, false lets it go
        // on to the window.
        return handler_(acceleratorPressOf(static_cast<const QKeyEvent&>(*event)));
    }

private:
    QPointer<QWindow> window_;
    std::function<bool(const KeyPress&)> handler_;
};

} // namespace

EventLoopTimers::~EventLoopTimers() {
    *alive_ = false;
}

StartTimer EventLoopTimers::starter() {
    // Only a weak pointer to alive_ is captured, so neither this function nor the cancel functions
    // it returns keep the object going. Once it has expired, starting gives back a cancel function
    // that does nothing.
    return [this, alive = std::weak_ptr<bool>(alive_)](std::int64_t delayMs,
                                                       std::function<void()> fire) {
        if (alive.expired()) {
            return std::function<void()>([] {});
        }
        const std::uint64_t id = nextId_++;
        auto timer = std::make_unique<QTimer>();
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer);
        // The timer is dropped before fire runs, so the callback may start new timers or cancel
        // this one, which then finds no entry.
        connect(timer.get(), &QTimer::timeout, this, [this, id, fire = std::move(fire)] {
            drop(id);
            fire();
        });
        // QTimer takes an int, so the delay is capped at 2,147,483,647 ms, about 24.8 days. Even a
        // delay of 0 cannot fire before the event loop runs, by which time the timer is in
        // timers_.
        timer->start(static_cast<int>(std::min<std::int64_t>(delayMs, INT32_MAX)));
        timers_[id] = std::move(timer);
        return std::function<void()>([this, alive, id] {
            if (!alive.expired()) {
                drop(id);
            }
        });
    };
}

void EventLoopTimers::drop(std::uint64_t id) {
    const auto it = timers_.find(id);
    // Cancelling twice, or after the timer has fired, ends here.
    if (it == timers_.end()) {
        return;
    }
    // Deletion waits for the event loop, so stopping now keeps a cancelled timer from firing in
    // the meantime.
    it->second->stop();
    // It may be the timer whose signal is being delivered.
    it->second.release()->deleteLater();
    timers_.erase(it);
}

KeyPress acceleratorPressOf(const QKeyEvent& event) {
    const Qt::KeyboardModifiers mods = event.modifiers();
    KeyPress press;
    press.control = mods & Qt::ControlModifier;
    press.meta = mods & Qt::MetaModifier;
    press.shift = mods & Qt::ShiftModifier;
    press.alt = mods & Qt::AltModifier;
    press.code = codeOf(event.key());
    // With Control held the text is a control character; the key's name stands in.
    const QString text = event.text();
    // Printable text is used as typed, so a plain p gives "p" and Shift changes it. Otherwise the
    // code stands in, with a real space for the space bar.
    press.key = !text.isEmpty() && text.at(0).isPrint()
                    ? text.toStdString()
                    : (event.key() == Qt::Key_Space ? std::string(" ") : press.code);
    if (press.key.starts_with("Key") && press.key.size() == 4) {
        press.key = press.key.substr(3);
    } else if (press.key.starts_with("Digit") && press.key.size() == 6) {
        press.key = press.key.substr(5);
    }
    return press;
}

SaveOutcome writeNewFile(const QString& folder, const std::string& name, const std::string& text) {
    const QDir dir(folder);
    // Succeeds as well when the folder is already there.
    if (!QDir().mkpath(folder)) {
        return {false, "cannot create the folder " + folder.toStdString()};
    }
    const std::string safe = safeDownloadName(name);
    // Each try creates the file only if it is not there, so nothing is overwritten
    // even when another program takes the name in between.
    constexpr int tries = 10'000;
    for (int n = 0; n < tries; ++n) {
        QFile file(dir.filePath(QString::fromStdString(numberedDownloadName(safe, n))));
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            const auto size = static_cast<qint64>(text.size());
            if (file.write(text.data(), size) != size || !file.flush()) {
                // The error text is read before remove(), which resets the file's error. Removing
                // the file keeps a half-written download from staying behind.
                const std::string error = file.errorString().toStdString();
                file.remove();
                return {false, error};
            }
            return {true, {}};
        }
        // If the file exists, the name was taken and the next number is tried. If not, opening
        // failed for another reason, such as a folder that cannot be written, and more numbers
        // would not help.
        if (!file.exists()) {
            return {false, file.errorString().toStdString()};
        }
    }
    return {false, "every name for " + safe + " is in use"};
}

// Each read and write opens the file afresh, so the returned pair holds nothing but the file name.
// Reading gives nullopt for a missing key or a file error, which keeps both apart from a stored
// empty text.
ImageKeyValue settingsFileKeyValue(const QString& fileName) {
    return {[fileName](const std::string& key) -> std::optional<std::string> {
                QSettings settings(fileName, QSettings::IniFormat);
                const QString name = QString::fromStdString(key);
                if (settings.status() != QSettings::NoError || !settings.contains(name)) {
                    return std::nullopt;
                }
                return settings.value(name).toString().toStdString();
            },
            [fileName](const std::string& key, const std::string& value) {
                QSettings settings(fileName, QSettings::IniFormat);
                if (!settings.isWritable()) {
                    return false;
                }
                settings.setValue(QString::fromStdString(key), QString::fromStdString(value));
                // Writes to disk now; without it the status below could not report a failed write.
                settings.sync();
                return settings.status() == QSettings::NoError;
            }};
}

WebPlatformPorts qtWebPlatformPorts(WebWindowPorts ports) {
    WebPlatformPorts out;
    out.now = ports.now;
    out.startTimer = ports.timers ? ports.timers->starter() : StartTimer{};
    QPointer<QObject> context = ports.timers;
    // Always queued, so a task runs after the caller has returned, even on the same thread. If the
    // timers object is gone, the application object takes its place.
    out.post = [context](EventBus::Task task) {
        QMetaObject::invokeMethod(context ? context.data() : QCoreApplication::instance(),
                                  std::move(task), Qt::QueuedConnection);
    };
    const auto window = ports.window;
    out.setWindowTitle = [window](const std::string& title) {
        if (QWindow* w = window ? window() : nullptr) {
            w->setTitle(QString::fromStdString(title));
        }
    };
    out.showWindow = [window] {
        if (QWindow* w = window ? window() : nullptr) {
            // Clears only the minimised flag, so a maximised window comes back maximised.
            w->setWindowStates(w->windowStates() & ~Qt::WindowMinimized);
            w->show();
            w->raise();
            w->requestActivate();
        }
    };
    // Asked once, while the ports are built. Without a service, notify stays unset, which callers
    // can test for.
    if (notificationsAvailable()) {
        // Shared because the lambda is stored in a copyable function; the copies all use the same
        // object.
        auto notifications = std::make_shared<Notifications>();
        out.notify = [notifications](const std::string& title, const std::string& body) {
            notifications->show(QString::fromStdString(title), QString::fromStdString(body));
        };
    }
    out.watchKeys = [window](std::function<bool(const KeyPress&)> handler) -> Unsubscribe {
        QWindow* w = window ? window() : nullptr;
        if (!w) {
            return [] {};
        }
        // The returned function owns the watcher. Calling it, or letting go of its last copy,
        // destroys the watcher and so takes the filter off the window.
        auto watcher = std::make_shared<KeyWatcher>(w, std::move(handler));
        return [watcher]() mutable { watcher.reset(); };
    };
    out.writeDownload = [folder = ports.downloadFolder](const std::string& name,
                                                        const std::string& text) {
        return writeNewFile(folder, name, text);
    };
    return out;
}

} // namespace qm
