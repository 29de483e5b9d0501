#pragma once
// Runs the session supervisor in the main window: a wall-second tick while the
// window shows, plus a tick whenever it comes into view or gains focus. While it
// is hidden the supervisor sleeps until its next phase change or midnight (and
// at least once a minute), so Quillmoth in the tray leaves the processor alone.

#include "host/session_supervisor.h"
#include "ui/second_tick.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <functional>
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
    bool hidden() const;
    // Picks the second tick or the sleep until the next change, from the window's state.
    void schedule();

    ApplicationStore& store_;
    Clock now_;
    QPointer<QWindow> mainWindow_;
    SecondTick interval_;
    QTimer sleep_;
    QPointer<AudioOutput> audio_;
    std::unique_ptr<SessionSupervisor> supervisor_;
    std::function<void()> stopListening_;
};

} // namespace qm
