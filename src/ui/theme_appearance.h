#pragma once
// The desktop's appearance preferences (dark colours, reduced motion) as QML
// sees them, followed live. On Linux they come from the desktop portal's
// settings; without a portal the program stays light with full motion.

#include <QDBusConnection>
#include <QDBusVariant>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace qm {

class Appearance : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool systemDark READ systemDark WRITE setSystemDark NOTIFY changed)
    Q_PROPERTY(bool systemReducedMotion READ systemReducedMotion WRITE setSystemReducedMotion NOTIFY
                   changed)
    Q_PROPERTY(QString bodyFamily READ bodyFamily CONSTANT)
    Q_PROPERTY(QString displayFamily READ displayFamily CONSTANT)

public:
    // Without the desktop's answer when askDesktop is false; QML and the
    // program share the one instance().
    explicit Appearance(bool askDesktop, QObject* parent = nullptr);
    // Asks the portal on this bus and follows its changes.
    explicit Appearance(const QDBusConnection& bus, QObject* parent = nullptr);

    static Appearance* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);
    // The one instance of the process; made on first use.
    static Appearance* instance();

    bool systemDark() const { return systemDark_; }
    bool systemReducedMotion() const { return systemReducedMotion_; }
    // Writable so the desktop's answer (or a test) can change them at any time.
    void setSystemDark(bool dark);
    void setSystemReducedMotion(bool reduced);

    QString bodyFamily() const;
    QString displayFamily() const;

signals:
    void changed();

private slots:
    void onSettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    void askPortal(QDBusConnection bus);
    void apply(const QString& group, const QString& key, const QVariant& value);

    bool systemDark_ = false;
    bool systemReducedMotion_ = false;
};

} // namespace qm
