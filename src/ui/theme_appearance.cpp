#include "ui/theme_appearance.h"

#include "ui/theme_fonts.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QDebug>
#include <QQmlEngine>

namespace qm {
namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString portalSettings = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearanceGroup = QStringLiteral("org.freedesktop.appearance");
const QString colourSchemeKey = QStringLiteral("color-scheme");
const QString interfaceGroup = QStringLiteral("org.gnome.desktop.interface");
const QString animationsKey = QStringLiteral("enable-animations");

// The portal's Read wraps the value in one variant more than it says.
QVariant unwrap(QVariant value) {
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>()) {
        value = value.value<QDBusVariant>().variant();
    }
    return value;
}

} // namespace

Appearance::Appearance(bool askDesktop, QObject* parent) : QObject(parent) {
    if (askDesktop) {
        askPortal(QDBusConnection::sessionBus());
    }
}

Appearance::Appearance(const QDBusConnection& bus, QObject* parent) : QObject(parent) {
    askPortal(bus);
}

Appearance* Appearance::instance() {
    static Appearance* appearance = new Appearance(true); // lives as long as the process
    return appearance;
}

Appearance* Appearance::create(QQmlEngine*, QJSEngine*) {
    Appearance* appearance = instance();
    QJSEngine::setObjectOwnership(appearance, QJSEngine::CppOwnership);
    return appearance;
}

void Appearance::setSystemDark(bool dark) {
    if (dark != systemDark_) {
        systemDark_ = dark;
        emit changed();
    }
}

void Appearance::setSystemReducedMotion(bool reduced) {
    if (reduced != systemReducedMotion_) {
        systemReducedMotion_ = reduced;
        emit changed();
    }
}

QString Appearance::bodyFamily() const {
    return bodyFontFamily();
}

QString Appearance::displayFamily() const {
    return displayFontFamily();
}

// Asked without waiting: start-up never hangs on a desktop that does not answer.
void Appearance::askPortal(QDBusConnection bus) {
    if (!bus.isConnected()) {
        return;
    }
    // From any sender: the portal may take its name only after this (it starts
    // on demand), and a desktop without one may announce the change by hand.
    // The slot's argument types are found by name, and Qt names QDBusVariant
    // only once something used it: without this the hook silently fails in a
    // process that has not spoken D-Bus variants yet.
    qRegisterMetaType<QDBusVariant>();
    if (!bus.connect(QString(), portalPath, portalSettings, QStringLiteral("SettingChanged"), this,
                     SLOT(onSettingChanged(QString, QString, QDBusVariant)))) {
        qWarning().noquote() << "[quillmoth] could not follow the desktop's appearance:"
                             << bus.lastError().message();
    }
    const std::pair<QString, QString> wanted[] = {{appearanceGroup, colourSchemeKey},
                                                  {interfaceGroup, animationsKey}};
    for (const auto& [group, key] : wanted) {
        QDBusMessage call = QDBusMessage::createMethodCall(portalService, portalPath,
                                                           portalSettings, QStringLiteral("Read"));
        call << group << key;
        auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 2000), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
                [this, group = group, key = key](QDBusPendingCallWatcher* w) {
                    const QDBusPendingReply<QDBusVariant> reply = *w;
                    if (!reply.isError()) {
                        apply(group, key, reply.value().variant());
                    }
                    w->deleteLater();
                });
    }
}

void Appearance::onSettingChanged(const QString& group, const QString& key,
                                  const QDBusVariant& value) {
    apply(group, key, value.variant());
}

void Appearance::apply(const QString& group, const QString& key, const QVariant& raw) {
    const QVariant value = unwrap(raw);
    if (group == appearanceGroup && key == colourSchemeKey) {
        setSystemDark(value.toUInt() == 1); // 0 no preference, 1 dark, 2 light
    } else if (group == interfaceGroup && key == animationsKey) {
        setSystemReducedMotion(!value.toBool());
    }
}

} // namespace qm
