/*
 * Announces progress for the launcher icon as a D-Bus signal, keeping the last value sent in sent_
 * so that repeats are dropped.
 */
#include "native/launcher_progress.h"

#include <QDBusMessage>
#include <QVariantMap>

namespace qm {

LauncherProgress::LauncherProgress(QDBusConnection bus, QString desktopFile)
    : bus_(std::move(bus)), appUri_(QStringLiteral("application://") + desktopFile) {}

void LauncherProgress::set(const ProgressOutput& progress) {
    // Every "none" looks the same whatever percentage it carries.
    const ProgressOutput shown =
        progress.state == ProgressState::None ? ProgressOutput{} : progress;
    // sent_ starts empty, so the first value goes out even if it is "none". While the bus is down
    // nothing is recorded, and the same value can still be sent later.
    if (sent_ == shown || !bus_.isConnected()) {
        return;
    }
    sent_ = shown;
    QVariantMap properties;
    properties.insert(QStringLiteral("progress-visible"), shown.state != ProgressState::None);
    // The signal carries a fraction: 45 percent goes out as 0.45.
    properties.insert(QStringLiteral("progress"), shown.percent / 100.0);
    QDBusMessage signal =
        QDBusMessage::createSignal(QString::fromLatin1(objectPath),
                                   QString::fromLatin1(interfaceName), QStringLiteral("Update"));
    signal << appUri_ << properties;
    bus_.send(signal);
}

} // namespace qm
