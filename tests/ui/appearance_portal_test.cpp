// Dark mode and reduced motion follow the desktop portal, on a private bus of
// the test's own: the answer at start and every later SettingChanged, in the
// shapes portals send it (the value in one variant, or in two).

#include "ui/theme_appearance.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace qm {
namespace {

const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearanceGroup = QStringLiteral("org.freedesktop.appearance");

// Zero times returns the value as it is; wrapped(2u, 2) gives a variant holding a variant holding
// 2. Signal arguments need at least one layer, or the number would travel as a plain uint where
// SettingChanged carries a variant.
QVariant wrapped(const QVariant& value, int times) {
    QVariant out = value;
    for (int i = 0; i < times; ++i) {
        out = QVariant::fromValue(QDBusVariant(out));
    }
    return out;
}

// Answers Read as the real portal does: the value inside two variants.
class FakeSettings : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    // The answer to a color-scheme read; the tests expect 1 to mean dark.
    uint colourScheme = 1;

public slots:
    // Being a public slot makes this callable over the bus once the object is registered with
    // ExportAllSlots. The returned QDBusVariant is one layer and the one inside it the second.
    QDBusVariant Read(const QString& group, const QString& key) {
        if (group == appearanceGroup && key == QStringLiteral("color-scheme")) {
            return QDBusVariant(QVariant::fromValue(QDBusVariant(colourScheme)));
        }
        // Every other key gets true, so a question about enable-animations is answered with
        // animations on.
        return QDBusVariant(QVariant::fromValue(QDBusVariant(true)));
    }
};

class AppearancePortal : public ::testing::Test {
protected:
    // A skip or a failed assertion here prevents the test body from running, but TearDown still
    // runs and must cope with a half-built fixture.
    void SetUp() override {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty()) {
            GTEST_SKIP() << "dbus-daemon is not installed";
        }
        // Without forking, the daemon stays the child that bus_ can terminate, and its address
        // arrives as a line on standard output.
        bus_.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                            QStringLiteral("--print-address")});
        ASSERT_TRUE(bus_.waitForStarted(5000));
        // Waits for a complete line, since a partial read would yield a cut-off address.
        ASSERT_TRUE(QTest::qWaitFor([&] { return bus_.canReadLine(); }, 5000));
        address_ = QString::fromUtf8(bus_.readLine()).trimmed();
        portal_ = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(address_, QStringLiteral("portal")));
        ASSERT_TRUE(portal_->isConnected());
        // The object is exported before the name is claimed, so a client that sees the name can
        // call Read straight away.
        ASSERT_TRUE(
            portal_->registerObject(portalPath, &settings_, QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(portal_->registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
    }
    void TearDown() override {
        // The object under test goes first, while its connection is still registered.
        appearance_.reset();
        if (portal_) {
            // Qt keeps connections by name for the whole process. If these names stayed, the next
            // test's connectToBus would get the old connection to a stopped daemon instead of
            // joining the new bus.
            QDBusConnection::disconnectFromBus(QStringLiteral("portal"));
            QDBusConnection::disconnectFromBus(QStringLiteral("app"));
        }
        if (bus_.state() != QProcess::NotRunning) {
            bus_.terminate();
            bus_.waitForFinished(3000);
        }
    }

    // Left to each test so it can choose whether the portal is present beforehand. The app gets
    // its own connection, so calls and signals really cross the bus.
    Appearance& start() {
        appearance_ = std::make_unique<Appearance>(
            QDBusConnection::connectToBus(address_, QStringLiteral("app")));
        return *appearance_;
    }

    void emitChange(const QString& group, const QString& key, const QVariant& value) {
        QDBusMessage signal = QDBusMessage::createSignal(portalPath, settingsInterface,
                                                         QStringLiteral("SettingChanged"));
        signal << group << key << value;
        ASSERT_TRUE(portal_->send(signal));
    }

    QProcess bus_;
    QString address_;
    FakeSettings settings_;
    std::unique_ptr<QDBusConnection> portal_;
    std::unique_ptr<Appearance> appearance_;
};

TEST_F(AppearancePortal, ReadsThePreferenceAtStart) {
    Appearance& appearance = start();
    // qWaitFor runs the event loop between checks, which lets D-Bus replies and signals be
    // delivered.
    EXPECT_TRUE(QTest::qWaitFor([&] { return appearance.systemDark(); }, 3000));
    EXPECT_FALSE(appearance.systemReducedMotion()) << "animations are on";
}

TEST_F(AppearancePortal, FollowsEveryLaterChangeOfColourScheme) {
    Appearance& appearance = start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return appearance.systemDark(); }, 3000));

    struct Step {
        const char* name;
        uint scheme;
        int variants; // around the number on the wire
        bool dark;
    };
    // From a dark start the expected states alternate: light, dark, light, dark, light. Each
    // signal therefore has to flip the value, and none can pass on what the step before left
    // behind.
    const Step steps[] = {
        {"light", 2, 1, false},
        {"dark", 1, 1, true},
        {"no preference", 0, 1, false},
        {"dark, in two variants", 1, 2, true},
        {"light, in two variants", 2, 2, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        emitChange(appearanceGroup, QStringLiteral("color-scheme"),
                   wrapped(QVariant::fromValue(step.scheme), step.variants));
        EXPECT_TRUE(QTest::qWaitFor([&] { return appearance.systemDark() == step.dark; }, 3000));
    }

    // The meaning is inverted: animations off must turn reduced motion on.
    emitChange(QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("enable-animations"),
               wrapped(false, 1));
    EXPECT_TRUE(QTest::qWaitFor([&] { return appearance.systemReducedMotion(); }, 3000));
    // The last step left the scheme light, so acting on this 1 would show as dark.
    emitChange(QStringLiteral("org.other"), QStringLiteral("color-scheme"), wrapped(1u, 1));
    // A change that must not happen can't be polled for, so the loop runs for a fixed time before
    // the check.
    QTest::qWait(100);
    EXPECT_FALSE(appearance.systemDark()) << "another group's key of the same name";
}

TEST_F(AppearancePortal, FollowsAPortalThatStartsLaterAndAToolThatSendsTheSignal) {
    // The app is up before the portal owns its name (it starts on demand).
    ASSERT_TRUE(portal_->unregisterService(QStringLiteral("org.freedesktop.portal.Desktop")));
    // With no portal on the bus to answer, the preference stays at not dark.
    Appearance& appearance = start();
    QTest::qWait(100);
    EXPECT_FALSE(appearance.systemDark());
    ASSERT_TRUE(portal_->registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
    QTest::qWait(100);
    emitChange(appearanceGroup, QStringLiteral("color-scheme"), wrapped(1u, 1));
    EXPECT_TRUE(QTest::qWaitFor([&] { return appearance.systemDark(); }, 3000));

    // What `gdbus emit` sends from a connection of its own.
    QDBusConnection tool = QDBusConnection::connectToBus(address_, QStringLiteral("tool"));
    // This sender does not own the portal's name, so a subscription limited to that service would
    // miss the signal. The state is dark at this point, which makes the switch to light proof of
    // delivery.
    QDBusMessage signal =
        QDBusMessage::createSignal(portalPath, settingsInterface, QStringLiteral("SettingChanged"));
    signal << appearanceGroup << QStringLiteral("color-scheme") << wrapped(2u, 1);
    ASSERT_TRUE(tool.send(signal));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !appearance.systemDark(); }, 3000));
    QDBusConnection::disconnectFromBus(QStringLiteral("tool"));
}

} // namespace
} // namespace qm

#include "appearance_portal_test.moc"
