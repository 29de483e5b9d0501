/*
 * Claims the notification name on a private, named bus connection and turns each incoming Notify
 * call into an entry of received, giving everything back on destruction.
 */
#include "desktop/notification_recorder.h"

namespace qm::test {

NotificationRecorder::NotificationRecorder()
    : bus_(QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                         QStringLiteral("notification-recorder"))) {
    // The object goes up before the name, so whoever finds the name owned can already reach
    // Notify. The first failing step leaves ready_ false.
    ready_ = bus_.isConnected() &&
             bus_.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this,
                                 QDBusConnection::ExportAllSlots) &&
             bus_.registerService(QStringLiteral("org.freedesktop.Notifications"));
}

NotificationRecorder::~NotificationRecorder() {
    bus_.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
    bus_.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
    QDBusConnection::disconnectFromBus(QStringLiteral("notification-recorder"));
}

uint NotificationRecorder::Notify(const QString& appName, uint, const QString& icon,
                                  const QString& summary, const QString& body, const QStringList&,
                                  const QVariantMap&, int) {
    received.push_back({appName, icon, summary, body});
    // The size after the push serves as the id, so ids start at 1.
    return static_cast<uint>(received.size());
}

} // namespace qm::test
