/*
 * Works as a loop around the store: a store notification, a host event or the caller's tick leads
 * to a fresh reading of the store's state, and the result goes out through the platform, the
 * navigation callback or the noise output. Requests from the tray and mini timer go the other way,
 * through act(), which changes the store and sees that its listeners hear of it, and that brings
 * refreshHost() round again. The last values sent and the last phase seen are kept so that
 * unchanged settings are not sent twice and a cue plays on the change of phase.
 */
#include "host/session_supervisor.h"

#include "host/timer_feed.h"

#include <exception>
#include <iostream>

namespace qm {
namespace {

void warn(const char* what, const std::string& reason) {
    std::cerr << "[quillmoth] " << what << " failed: " << reason << std::endl;
}

} // namespace

SessionSupervisor::SessionSupervisor(ApplicationStore& store, PlatformServices& platform, Clock now,
                                     Navigate navigate, FocusNoiseOutput setFocusNoise,
                                     MessageLookup lookup)
    : store_(store), platform_(platform), now_(std::move(now)), navigate_(std::move(navigate)),
      setFocusNoise_(std::move(setFocusNoise)), lookup_(std::move(lookup)) {}

// The store and the platform are held by reference and stop() still calls into the platform, so
// both must outlive this object.
SessionSupervisor::~SessionSupervisor() {
    stop();
}

template <typename F> void SessionSupervisor::guarded(const char* what, F&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        warn(what, e.what());
    } catch (...) {
        warn(what, "unknown error");
    }
}

// Compares the notification count around fn to learn whether the action already told the
// listeners. If the count was 4 and is now 5, the redraw has happened; if it is still 4, the
// listeners are called here. The count is moved by the listener that start() registers.
template <typename F> void SessionSupervisor::act(const char* what, F&& fn) {
    const std::int64_t before = notifications_;
    bool done = false;
    guarded(what, [&] {
        fn();
        done = true;
    });
    // A failed action left memory as it was: nothing to redraw.
    if (done && notifications_ == before) {
        guarded(what, [&] { store_.notifyListeners(); });
    }
}

template <typename F> auto SessionSupervisor::whileRunning(F fn) {
    // The callback holds a weak reference to the token of the current run. After a stop and a new
    // start the token is a different one, so a callback left from the earlier run stays dead.
    return [alive = std::weak_ptr<int>(alive_), fn = std::move(fn)](auto&&... args) {
        if (!alive.expired()) {
            fn(std::forward<decltype(args)>(args)...);
        }
    };
}

void SessionSupervisor::start() {
    if (running_) {
        return;
    }
    running_ = true;
    // The token must exist before the first whileRunning() call below, or the wrapped callbacks
    // would hold an expired reference and do nothing.
    alive_ = std::make_shared<int>(0);
    unsubscribes_.push_back(platform_.onTrayAction(
        whileRunning([this](const std::string& action) { onTrayAction(action); })));
    unsubscribes_.push_back(
        platform_.listen(timerCommandChannel,
                         whileRunning([this](const Json& payload) { onTimerCommand(payload); })));
    unsubscribes_.push_back(platform_.listen(timerRequestChannel, whileRunning([this](const Json&) {
                                                 guarded("sending the timer",
                                                         [&] { publishTimerFeed(); });
                                             })));
    unsubscribes_.push_back(
        platform_.listen(parkingChangedChannel, whileRunning([this](const Json&) {
                             act("refreshing the parking lot", [&] { store_.refreshParking(); });
                         })));
    unsubscribes_.push_back(platform_.listen(tasksChangedChannel, whileRunning([this](const Json&) {
                                                 act("refreshing the tasks",
                                                     [&] { store_.refreshTasks(); });
                                             })));
    unsubscribes_.push_back(
        platform_.onWake(whileRunning([this](std::int64_t gapMs) { onWake(gapMs); })));
    unsubscribes_.push_back(
        platform_.onAlarm(whileRunning([this](const std::string& id) { onAlarm(id); })));
    // The count goes up before the refresh, so act() sees the notification even if part of the
    // refresh fails.
    unsubscribes_.push_back(store_.addListener(whileRunning([this] {
        ++notifications_;
        refreshHost();
    })));
    lastSettings_ = store_.state().settings;
    refreshHost();
    tick();
}

void SessionSupervisor::stop() {
    if (!running_) {
        return;
    }
    running_ = false;
    // Dropped before unsubscribing, so an event that arrives while the list is being worked
    // through is already ignored.
    alive_.reset();
    for (auto& unsubscribe : unsubscribes_) {
        // Each call has its own guard: one that throws does not keep the others registered.
        guarded("stopping", [&] { unsubscribe(); });
    }
    unsubscribes_.clear();
    guarded("stopping the noise", [&] { setFocusNoise_(FocusNoise{}); });
    guarded("dropping the shortcuts", [&] { platform_.unregisterAllShortcuts(); });
    // A later start sends everything again.
    lastShortcutKey_.clear();
    refusedShortcuts_.clear();
    lastCloseToTaskbar_.reset();
}

void SessionSupervisor::refreshHost() {
    // One guard covers all five steps, so a step that throws skips those after it until the next
    // refresh.
    guarded("updating the host", [&] {
        syncFocusNoise();
        syncCloseToTaskbar();
        scheduleAlarmsAndTray();
        publishTimerFeed();
        syncShortcuts();
    });
}

void SessionSupervisor::publishTimerFeed() {
    platform_.broadcast(timerStateChannel, toJson(timerFeedFor(store_.state(), lookup_)));
}

void SessionSupervisor::scheduleAlarmsAndTray() {
    // Tray and alarms come from one reading of the clock, so they agree on whether the bell has
    // passed.
    const AlarmsAndTray picture = alarmsAndTrayFor(store_.state(), now_(), lookup_);
    platform_.setTrayStatus(picture.tray);
    // Always, even empty: the host drops alarms that no longer apply.
    platform_.scheduleAlarms(picture.alarms);
}

void SessionSupervisor::syncCloseToTaskbar() {
    const bool enabled = store_.state().settings->closeToTaskbar;
    // An empty optional equals neither true nor false, so the first call after a start sends the
    // flag whatever its value.
    if (lastCloseToTaskbar_ == enabled) {
        return;
    }
    lastCloseToTaskbar_ = enabled;
    platform_.setCloseToTaskbar(enabled);
}

void SessionSupervisor::syncShortcuts() {
    const Settings& settings = *store_.state().settings;
    const std::string key = shortcutKeyOf(settings);
    if (key == lastShortcutKey_) {
        return;
    }
    // Remembered first: a failed registration waits for the texts to change.
    lastShortcutKey_ = key;
    refusedShortcuts_.clear();
    // Both shortcuts are dropped and registered anew even if one text changed. An empty text means
    // that shortcut is not wanted and does not count as refused.
    platform_.unregisterAllShortcuts();
    if (!settings.hotkeyCapture.empty() &&
        !platform_.registerShortcut(settings.hotkeyCapture, whileRunning([this] {
                                        guarded("opening quick capture",
                                                [&] { platform_.showCapture(); });
                                    }))) {
        refusedShortcuts_.push_back(settings.hotkeyCapture);
    }
    if (!settings.hotkeyStartPause.empty() &&
        !platform_.registerShortcut(settings.hotkeyStartPause,
                                    whileRunning([this] { togglePause(); }))) {
        refusedShortcuts_.push_back(settings.hotkeyStartPause);
    }
}

void SessionSupervisor::syncFocusNoise() {
    setFocusNoise_(focusNoiseFor(store_.state(), now_()));
}

void SessionSupervisor::tick() {
    guarded("the supervisor's tick", [&] {
        const Instant now = now_();
        {
            const StoreState& state = store_.state();
            // A block still active at midnight holds the old day open; the reload happens on the
            // first tick after it ends. The flag keeps a tick that runs from inside the reload
            // from starting another.
            if (toDateKey(now) != state.today && !state.active && !dayReloading_) {
                dayReloading_ = true;
                pinLocalTimeZone(); // read the zone again once a day
                // Observers, this supervisor included, hear of the new day;
                // a failure leaves the old one and the next tick tries again.
                guarded("loading the new day", [&] {
                    store_.loadDay();
                    store_.notifyListeners();
                });
                // Reached after a failure too, because the guard above swallows the exception;
                // otherwise no later tick could retry.
                dayReloading_ = false;
            }
        }
        if (store_.state().settings != lastSettings_) {
            lastSettings_ = store_.state().settings;
            // If refreshHost() has already delivered the change, the comparison with the last sent
            // value makes this call do nothing.
            syncCloseToTaskbar();
        }
        syncFocusNoise();

        const StoreState& state = store_.state();
        if (!state.active) {
            // Forgetting the block makes the next one count as first seen, even if it has the same
            // id.
            lastPhase_ = TimerPhase::idle;
            lastBlockId_.reset();
            return;
        }
        const std::string blockId = state.active->block.id;
        const bool work = state.active->block.kind == "work";
        const TimerPhase phase = activePhase(state, now);
        // A block seen for the first time only records its phase.
        if (lastBlockId_ == blockId && phase != lastPhase_) {
            if (phase == TimerPhase::wrapUp) {
                guarded("playing the wrap-up cue", [&] { store_.sound("soft"); });
            } else if (phase == TimerPhase::bell) {
                guarded("playing the bell", [&] { store_.sound("chime"); });
                if (work) {
                    act("the check-in", [&] { store_.celebrate("checkin", "checkin"); });
                }
                // The tray takes the bell look without waiting for a store change.
                scheduleAlarmsAndTray();
            }
        }
        // A cue that fails is caught by its own guard, so the phase is still recorded and the
        // sound is not tried again each second.
        lastPhase_ = phase;
        lastBlockId_ = blockId;
    });
}

void SessionSupervisor::togglePause() {
    act("starting or pausing the block", [&] { store_.togglePause(); });
}

void SessionSupervisor::onTrayAction(const std::string& action) {
    if (action == "start_pause") {
        togglePause();
    } else if (action == "capture") {
        guarded("opening quick capture", [&] { platform_.showCapture(); });
    } else if (action == "mini") {
        guarded("showing the mini timer", [&] { platform_.setMiniTimerVisible(true); });
    }
}

void SessionSupervisor::onTimerCommand(const Json& payload) {
    // The payload comes from another window; anything but a string, or an unknown word, is
    // ignored.
    if (!payload.is_string()) {
        return;
    }
    const std::string command = payload.get<std::string>();
    if (command == "toggle") {
        togglePause();
    } else if (command == "extend") {
        act("extending the block", [&] { store_.extend(); });
    } else if (command == "hide-mini") {
        guarded("hiding the mini timer", [&] { platform_.setMiniTimerVisible(false); });
    } else if (command == "wrap" || command == "open") {
        // Showing the window and navigating share a guard: if the window cannot be shown, the path
        // does not change.
        guarded("opening the focus screen", [&] {
            platform_.showMain();
            navigate_(command == "wrap" ? "/focus?wrap=1" : "/focus");
        });
    }
}

void SessionSupervisor::onWake(std::int64_t gapMs) {
    pinLocalTimeZone(); // the machine may have slept into another zone
    const StoreState& state = store_.state();
    if (!state.active || !isFeatureEnabled("awayDetection", state.settings->featureFlags)) {
        return;
    }
    // The sleep is taken to have begun at now - gapMs. A threshold of 5 minutes becomes 300,000
    // ms, the unit of both instants.
    const Instant now = now_();
    const auto threshold = static_cast<std::int64_t>(state.settings->awayThresholdMinutes *
                                                     static_cast<double>(msPerMinute));
    const std::int64_t away = awayGap(state.active->timer, now - gapMs, now, threshold);
    // A gap still waiting for the user's answer is not overwritten.
    if (away > 0 && state.awayGapMs == 0) {
        act("asking about the time away", [&] { store_.setAwayGap(away); });
    }
    // Run at once so that a phase passed during the sleep gets its cue now. The early return above
    // leaves this to the caller's next tick.
    tick();
}

void SessionSupervisor::onAlarm(const std::string& id) {
    // The day-end reminder changes nothing stored, but the screens redraw
    // so Today can offer to close the day.
    if (id == "day-end") {
        guarded("redrawing for the end of the day", [&] { store_.notifyListeners(); });
    }
}

} // namespace qm
