/*
 * Changes an AppConfig so that it creates the web platform and repositories held in a memory
 * image. useWebMode() only installs the two factories; they run later with the parts captured
 * here.
 */
#include "ui/web_mode_config.h"

#include <QDir>
#include <QSettings>
#include <memory>
#include <utility>

namespace qm {

void useWebMode(AppConfig& config, WebModeParts parts) {
    const Clock now = config.now ? Clock(config.now) : Clock(systemNow);
    config.databasePath.clear();
    config.createPlatform = [now, timers = parts.timers, window = parts.window,
                             downloads = parts.downloadFolder] {
        return createWebPlatform(qtWebPlatformPorts({window, timers, downloads, now}));
    };
    // Shared, so that copies of the factory use up one flag: when it is set, the first call gets
    // true and later ones false.
    auto fresh = std::make_shared<bool>(parts.fresh);
    config.openRepositories = [store = std::move(parts.store), timers = parts.timers,
                               fresh](std::function<std::int64_t()> clock) {
        const bool startEmpty = std::exchange(*fresh, false);
        return openImageRepositories({store, timers ? timers->starter() : StartTimer{}, startEmpty},
                                     true, {clock, newId});
    };
}

QString webModeStoreFile(const std::optional<std::string>& chosenFolder) {
    const QString name = QStringLiteral("quillmoth-web");
    if (chosenFolder) {
        return QDir(QString::fromStdString(*chosenFolder)).filePath(name + QStringLiteral(".ini"));
    }
    // This QSettings object is made only to learn the path Qt picks for the user's scope.
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Quillmoth"), name)
        .fileName();
}

} // namespace qm
