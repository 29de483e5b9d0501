#pragma once
// The in-window platform on Qt: the event loop's timers, the main window's
// title and key presses, desktop notifications when the session offers them,
// files written into the Downloads folder, and the key/value file that keeps
// the database image.

#include "host/accelerator.h"
#include "host/web_platform.h"
#include "storage/memory_image_connection.h"

#include <QKeyEvent>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWindow>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace qm {

// One-shot timers on the event loop, owned here: they stop when this goes.
class EventLoopTimers : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    ~EventLoopTimers() override;

    StartTimer starter();

private:
    void drop(std::uint64_t id);

    std::map<std::uint64_t, std::unique_ptr<QTimer>> timers_;
    std::uint64_t nextId_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The press as a shortcut text is matched against.
KeyPress acceleratorPressOf(const QKeyEvent& event);

// Writes text into a new file of that name in folder (created when missing),
// or into "name (1).ext", "name (2).ext", ... when the name is in use. A
// name that points elsewhere is reduced to its last part.
SaveOutcome writeNewFile(const QString& folder, const std::string& name, const std::string& text);

// The key/value file at fileName (QSettings, INI format).
ImageKeyValue settingsFileKeyValue(const QString& fileName);

struct WebWindowPorts {
    std::function<QWindow*()> window; // the main window, once it exists
    EventLoopTimers* timers = nullptr;
    QString downloadFolder;
    Clock now = systemNow;
};

WebPlatformPorts qtWebPlatformPorts(WebWindowPorts ports);

} // namespace qm
