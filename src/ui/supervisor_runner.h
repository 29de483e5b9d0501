#pragma once
// Runs the session supervisor in the main window: a wall-second tick, plus a
// tick whenever the main window comes into view or gains focus (timers of a
// hidden window may be slowed, so this catches up at once).

#include "host/session_supervisor.h"
#include "ui/second_tick.h"

#include <QObject>
#include <QPointer>
#include <QWindow>
#include <memory>

namespace qm {

class AudioOutput;
class Router;

// Catalogue texts for the supervisor; a numeric count picks the plural.
std::string supervisorText(const std::string& key,
                           const std::vector<std::pair<std::string, std::string>>& params);

class SupervisorRunner : public QObject {
    Q_OBJECT

public:
    // mainWindow and audio may be null: no window hooks, no noise.
    SupervisorRunner(ApplicationStore& store, PlatformServices& platform, Clock now, Router& router,
                     AudioOutput* audio, QWindow* mainWindow, QObject* parent = nullptr);
    ~SupervisorRunner() override;

    SessionSupervisor& supervisor() { return *supervisor_; }
    void stop();

private:
    void tick();

    SecondTick interval_;
    QPointer<AudioOutput> audio_;
    std::unique_ptr<SessionSupervisor> supervisor_;
};

} // namespace qm
