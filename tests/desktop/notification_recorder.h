#pragma once
// Owns org.freedesktop.Notifications on its own bus connection and records
// every Notify call, standing in for the desktop's notification server.

#include <QDBusConnection>
#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <vector>

namespace qm::test {

struct ReceivedNotification {
    QString appName;
    QString icon;
    QString summary;
    QString body;
};

class NotificationRecorder : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    NotificationRecorder();
    ~NotificationRecorder() override;
    bool ready() const { return ready_; }

    std::vector<ReceivedNotification> received;

public slots:
    uint Notify(const QString& appName, uint replacesId, const QString& icon,
                const QString& summary, const QString& body, const QStringList& actions,
                const QVariantMap& hints, int timeout);
    QStringList GetCapabilities() { return {QStringLiteral("body")}; }

private:
    QDBusConnection bus_;
    bool ready_ = false;
};

} // namespace qm::test
