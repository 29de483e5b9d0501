#pragma once
// Desktop notifications through org.freedesktop.Notifications. Linux asks no
// permission, so every notification is sent; a missing server drops it.

#include <QDBusConnection>
#include <QString>

namespace qm {

class Notifications {
public:
    explicit Notifications(QDBusConnection bus = QDBusConnection::sessionBus());

    // Does not wait for the server's answer.
    void show(const QString& title, const QString& body);

    static constexpr const char* appName = "Quillmoth";
    static constexpr const char* iconName = "quillmoth";

private:
    QDBusConnection bus_;
};

} // namespace qm
