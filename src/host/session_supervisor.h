#pragma once
// Keeps everything outside the main window in step with the store: the host's
// alarms and tray status, the mini timer's feed, the global shortcuts, the
// close-to-taskbar flag and the background noise. It also plays the phase
// cues, reloads the day after midnight, asks about time away after a sleep,
// and turns tray picks, mini-timer buttons and capture notices into store
// actions. Every decision is recomputed from the store; it remembers only
// what it last sent.
//
// The caller drives tick() once a second and when the main window comes back
// into view; nothing here knows about timers or windows.

#include "host/platform_services.h"
#include "host/supervisor_outputs.h"
#include "model/time.h"
#include "state/application_store.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qm {

class SessionSupervisor {
public:
    using Navigate = std::function<void(const std::string& path)>;
    using FocusNoiseOutput = std::function<void(const FocusNoise& noise)>;

    SessionSupervisor(ApplicationStore& store, PlatformServices& platform, Clock now,
                      Navigate navigate, FocusNoiseOutput setFocusNoise, MessageLookup lookup);
    ~SessionSupervisor();
    SessionSupervisor(const SessionSupervisor&) = delete;
    SessionSupervisor& operator=(const SessionSupervisor&) = delete;

    // Registers every reaction, then sends the full picture and ticks once.
    void start();
    // Removes the reactions, silences the noise and drops the shortcuts.
    void stop();
    bool running() const { return running_; }

    // Phase cues, the day change and the noise; cheap enough for every second.
    void tick();
    void refreshHost();

    void publishTimerFeed();
    void scheduleAlarmsAndTray();
    void syncCloseToTaskbar();
    void syncShortcuts();
    void syncFocusNoise();

    // The shortcut texts the desktop refused at the last registration.
    const std::vector<std::string>& refusedShortcuts() const { return refusedShortcuts_; }

private:
    void onTrayAction(const std::string& action);
    void onTimerCommand(const Json& payload);
    void onWake(std::int64_t gapMs);
    void onAlarm(const std::string& id);
    void togglePause();

    // Runs fn, logging instead of letting a failure reach the event loop.
    template <typename F> void guarded(const char* what, F&& fn);
    // A store action whose change the screens must see even when the action
    // does not tell the store's listeners itself.
    template <typename F> void act(const char* what, F&& fn);
    // Wraps a callback so it does nothing once this supervisor has stopped.
    template <typename F> auto whileRunning(F fn);

    ApplicationStore& store_;
    PlatformServices& platform_;
    Clock now_;
    Navigate navigate_;
    FocusNoiseOutput setFocusNoise_;
    MessageLookup lookup_;

    bool running_ = false;
    std::shared_ptr<int> alive_;
    std::vector<Unsubscribe> unsubscribes_;
    std::int64_t notifications_ = 0;

    TimerPhase lastPhase_ = TimerPhase::idle;
    std::optional<std::string> lastBlockId_;
    std::string lastShortcutKey_;
    std::vector<std::string> refusedShortcuts_;
    std::optional<bool> lastCloseToTaskbar_;
    Shared<Settings> lastSettings_;
    bool dayReloading_ = false;
};

} // namespace qm
