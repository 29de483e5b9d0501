#pragma once
// Progress on the launcher icon through the Unity LauncherEntry D-Bus signal
// (KDE Plasma, Dash to Dock, Plank, ...). Sent only when the shown value changes.

#include "native/tray_status_text.h"

#include <QDBusConnection>
#include <QString>
#include <optional>

namespace qm {

class LauncherProgress {
public:
    explicit LauncherProgress(QDBusConnection bus = QDBusConnection::sessionBus(),
                              QString desktopFile = QStringLiteral("quillmoth.desktop"));

    // Paused progress shows like normal progress: the signal has no paused look.
    void set(const ProgressOutput& progress);

    static constexpr const char* objectPath = "/com/canonical/unity/launcherentry/quillmoth";
    static constexpr const char* interfaceName = "com.canonical.Unity.LauncherEntry";

private:
    QDBusConnection bus_;
    QString appUri_;
    std::optional<ProgressOutput> sent_;
};

} // namespace qm
