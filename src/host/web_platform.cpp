/*
 * Serves the platform interface from inside one process, through the ports it is given. Alarms
 * become timers whose firing is published on the internal bus, where onAlarm picks it up;
 * broadcasts, the capture box and the mini timer box use that same bus. An absent timer,
 * notification, key or window port turns the call into a no-op or a false result. Timer callbacks
 * test a weak reference to alive_ before they touch the object, since they may fire after it is
 * gone.
 */
#include "host/web_platform.h"

#include "host/host_commands.h"
#include "host/web_rules.h"

namespace qm {
namespace {

// Alarm notices stay inside the adapter, apart from the windows' channels.
constexpr const char* alarmNotice = "web-alarm";

} // namespace

// ports_ is declared before bus_, so it is already filled when bus_ reads ports_.post. Without
// that port a queued task runs at once, on the caller's own stack.
WebPlatform::WebPlatform(WebPlatformPorts ports)
    : ports_(std::move(ports)),
      bus_(ports_.post ? ports_.post : [](EventBus::Task task) { task(); }) {}

// Wake watches are not cancelled here; they find alive_ expired at their next check and start no
// further timer.
WebPlatform::~WebPlatform() {
    *alive_ = false;
    cancelAlarms();
    unregisterAllShortcuts();
}

void WebPlatform::notify(const std::string& title, const std::string& body) {
    if (ports_.notify) {
        ports_.notify(title, body);
    }
}

void WebPlatform::cancelAlarms() {
    for (const auto& cancel : alarmCancels_) {
        cancel();
    }
    alarmCancels_.clear();
}

// The list replaces the previous one instead of adding to it, so an empty list simply cancels
// everything.
void WebPlatform::scheduleAlarms(const std::vector<Alarm>& alarms) {
    cancelAlarms();
    if (!ports_.startTimer) {
        return;
    }
    const std::int64_t now = ports_.now();
    for (const Alarm& alarm : alarms) {
        alarmCancels_.push_back(ports_.startTimer(
            alarmDelayMs(alarm.at, now), [this, alive = std::weak_ptr<bool>(alive_), alarm] {
                if (alive.expired()) {
                    return;
                }
                if (alarm.notify) {
                    notify(alarm.title, alarm.body);
                }
                // Published even when alarm.notify is false: that flag governs the desktop notice
                // alone.
                bus_.publish(alarmNotice, alarm.id);
            }));
    }
}

Unsubscribe WebPlatform::onAlarm(std::function<void(const std::string&)> callback) {
    return bus_.listen(alarmNotice, [callback = std::move(callback)](const Json& payload) {
        if (payload.is_string()) {
            callback(payload.get<std::string>());
        }
    });
}

Unsubscribe WebPlatform::onWake(std::function<void(std::int64_t)> callback) {
    if (!ports_.startTimer) {
        return [] {};
    }
    // One check a second, each starting the next; stopping cancels the one waiting.
    struct Watch {
        std::int64_t previous = 0;
        std::function<void()> cancel;
        bool stopped = false;
    };
    auto watch = std::make_shared<Watch>();
    watch->previous = ports_.now();
    // The check refers to itself only weakly, as a strong reference inside its own closure would
    // keep it alive for ever. The waiting timer holds the strong one.
    auto check = std::make_shared<std::function<void()>>();
    *check = [this, alive = std::weak_ptr<bool>(alive_), watch,
              weakCheck = std::weak_ptr<std::function<void()>>(check),
              callback = std::move(callback)] {
        if (watch->stopped || alive.expired()) {
            return;
        }
        const std::int64_t now = ports_.now();
        const auto gap = wakeGap(watch->previous, now);
        // Moved on before the callback, so one sleep is reported once. With previous at 10000 and
        // now at 51000 the gap is 51000 - 10000 - 1000 = 40000 ms.
        watch->previous = now;
        // The next check is started before the callback runs, so a callback that stops the watch
        // cancels the timer now waiting.
        if (auto next = weakCheck.lock()) {
            watch->cancel = ports_.startTimer(wakeCheckIntervalMs, [next] { (*next)(); });
        }
        if (gap) {
            callback(*gap);
        }
    };
    watch->cancel = ports_.startTimer(wakeCheckIntervalMs, [check] { (*check)(); });
    return [watch, check]() mutable {
        watch->stopped = true;
        if (watch->cancel) {
            watch->cancel();
        }
        check.reset();
    };
}

// False tells the caller that nothing was registered. The system name is read once here and kept
// for every later key press.
bool WebPlatform::registerShortcut(const std::string& shortcut, std::function<void()> callback) {
    if (!ports_.watchKeys) {
        return false;
    }
    const std::string os = this->os();
    keyWatchers_.push_back(
        ports_.watchKeys([shortcut, os, callback = std::move(callback)](const KeyPress& press) {
            if (!matchesAccelerator(press, shortcut, os)) {
                return false;
            }
            callback();
            return true;
        }));
    return true;
}

void WebPlatform::unregisterAllShortcuts() {
    for (const auto& remove : keyWatchers_) {
        if (remove) {
            remove();
        }
    }
    keyWatchers_.clear();
}

void WebPlatform::setTrayStatus(const TrayStatus& status) {
    if (ports_.setWindowTitle) {
        ports_.setWindowTitle(webWindowTitle(status));
    }
}

Unsubscribe WebPlatform::onTrayAction(std::function<void(const std::string&)>) {
    return [] {};
}

void WebPlatform::showMain() {
    if (ports_.showWindow) {
        ports_.showWindow();
    }
}

void WebPlatform::setMiniTimerVisible(bool visible) {
    // Stored before publishing, so a listener that asks miniTimerVisible() sees the new value.
    miniVisible_ = visible;
    bus_.publish(webEvent::mini, visible);
}

void WebPlatform::showCapture() {
    // The box is shown first, so the form's reset on the same event as in its
    // own window can give the keyboard to a visible field.
    bus_.publish(webEvent::captureOpen, nullptr);
    bus_.publish(hostEvent::captureOpen, nullptr);
}

void WebPlatform::hideCapture() {
    bus_.publish(webEvent::captureClose, nullptr);
}

void WebPlatform::hideSelf() {
    bus_.publish(webEvent::captureClose, nullptr);
}

void WebPlatform::broadcast(const std::string& channel, const Json& payload) {
    bus_.publish(channel, payload);
}

Unsubscribe WebPlatform::listen(const std::string& channel,
                                std::function<void(const Json&)> callback) {
    return bus_.listen(channel, std::move(callback));
}

void WebPlatform::saveTextFile(const std::string& defaultName, const std::string& text,
                               std::function<void(SaveOutcome)> done) {
    // done is called before this method returns, on failure as on success.
    if (!ports_.writeDownload) {
        done(SaveOutcome{false, "there is no Downloads folder"});
        return;
    }
    done(ports_.writeDownload(defaultName, text));
}

std::shared_ptr<PlatformServices> createWebPlatform(WebPlatformPorts ports) {
    return std::make_shared<WebPlatform>(std::move(ports));
}

} // namespace qm
