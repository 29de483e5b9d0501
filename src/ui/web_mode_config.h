#pragma once
// The main window running alone (`--no-host`): the web platform in place of
// the host, and the data in memory, kept as one image in the program's own
// key/value file instead of quillmoth.db.

#include "native/web_platform_ports.h"
#include "storage/memory_image_connection.h"
#include "ui/app_controller.h"

#include <QString>
#include <QWindow>
#include <functional>
#include <optional>
#include <string>

namespace qm {

struct WebModeParts {
    ImageKeyValue store;
    // Only the first load starts empty; a Reload keeps what this run wrote.
    bool fresh = false;
    EventLoopTimers* timers = nullptr; // must outlive the app
    std::function<QWindow*()> window;
    QString downloadFolder;
};

void useWebMode(AppConfig& config, WebModeParts parts);

// The key/value file of this mode: in the chosen data folder, else beside the
// view state in the user's configuration folder.
QString webModeStoreFile(const std::optional<std::string>& chosenFolder);

} // namespace qm
