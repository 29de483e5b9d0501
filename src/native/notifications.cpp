/*
 * Sends each notification as one D-Bus method call and returns without looking at the reply, so a
 * refused call goes unnoticed here.
 */
#include "native/notifications.h"

#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QStringList>
#include <QVariantMap>

namespace qm {

Notifications::Notifications(QDBusConnection bus) : bus_(std::move(bus)) {}

void Notifications::show(const QString& title, const QString& body) {
    if (!bus_.isConnected()) {
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("quillmoth"));
    // Notify is matched by argument order and D-Bus type, hence the explicit uint and int. Id 0
    // replaces no earlier notification; -1 leaves the timeout to the server.
    call << QString::fromLatin1(appName) << uint(0) << QString::fromLatin1(iconName) << title
         << body << QStringList() << hints << int(-1);
    bus_.asyncCall(call);
}

} // namespace qm
