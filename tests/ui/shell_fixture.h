/*
 * Starts a real main window on a temporary folder, waits until its store is ready, marks the tour
 * as done and resets the router to the start page. Tests then act through key, type and the
 * harness. Calling open again plays a restart, since the folder and the local settings carry over.
 */
#pragma once
// The main window opened past the welcome tour, so the shell is on screen.

#include "state/application_store.h"
#include "ui/local_settings.h"
#include "ui/store_bridge.h"
#include "ui_harness.h"

#include <QQmlEngine>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace qm::testing {

template <typename T> T* qmlSingleton(QQuickWindow* window, const char* name) {
    QQmlEngine* engine = qmlEngine(window);
    const int id = qmlTypeId("Quillmoth", 1, 0, name);
    // Null when the window has no QML engine or the type is not registered, so callers assert on
    // it.
    return engine && id >= 0 ? engine->singletonInstance<T*>(id) : nullptr;
}

class ShellFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { QStandardPaths::setTestModeEnabled(true); }

    void SetUp() override {
        // Local settings outlast a window, so each test first puts the group back to open.
        LocalSettings().setValue(QStringLiteral("qm.nav.organiseOpen"), QStringLiteral("1"));
        open();
    }

    void open(QSize size = {1100, 760}) {
        // The old window has to go before a new one opens on the same folder.
        ui.reset();
        ui = std::make_unique<MainWindowHarness>(dir.path(), clock());
        ui->load();
        ASSERT_TRUE(ui->window());
        ui->window()->resize(size);
        ASSERT_TRUE(ui->waitForStatus(QStringLiteral("ready")));
        ui->app().store()->updateSettings({{"onboardingDone", true}});
        ui->app().router()->reset(QStringLiteral("/"));
        ASSERT_TRUE(ui->waitForItem(QStringLiteral("appShell")));
        QTest::qWait(30);
    }

    // The store's clock; the real one unless a fixture overrides it.
    virtual std::function<std::int64_t()> clock() { return {}; }

    QString path() const { return ui->app().router()->path(); }
    QQuickItem* item(const char* name) const { return ui->item(QString::fromLatin1(name)); }
    void key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {}) {
        QTest::keyPress(ui->window(), key, mods);
        QTest::keyRelease(ui->window(), key, mods);
        Q_UNUSED(text);
    }
    void type(char c) { QTest::keyClick(ui->window(), c); }

    QTemporaryDir dir;
    std::unique_ptr<MainWindowHarness> ui;
};

} // namespace qm::testing
