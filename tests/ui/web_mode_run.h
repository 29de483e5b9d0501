/*
 * Builds the program for one run in web mode: it fills the config, creates the App, makes it the
 * current instance and only then loads the main QML window. Two runs over the same folder share
 * one settings file, so a second run can read what the first one kept. Call ready() before using
 * the store or the window's items.
 */
#pragma once
// One run of the program with its main window alone (`--no-host`), over the
// key/value file in a folder, on a fixed clock.

#include "state/application_store.h"
#include "ui/app_controller.h"
#include "ui/web_mode_config.h"
#include "ui_harness.h"

#include <QQmlApplicationEngine>
#include <QTemporaryDir>
#include <QtTest/QtTest>
#include <memory>

namespace qm::testing {

inline constexpr std::int64_t webModeStart = 1797238800000; // 2026-12-14 09:00 UTC

class WebModeRun {
public:
    WebModeRun(const QTemporaryDir& dir, bool fresh) {
        AppConfig config{{}, {}, [] { return webModeStart; }};
        // The lambda reads window_ when it is called, not now: the window is still null here and
        // is set at the end of the constructor.
        useWebMode(config, {settingsFileKeyValue(dir.filePath(QStringLiteral("quillmoth-web.ini"))),
                            fresh, &timers_, [this] { return window_; },
                            dir.filePath(QStringLiteral("Downloads"))});
        app_ = std::make_unique<App>(std::move(config));
        App::setInstance(app_.get());
        engine_ = std::make_unique<QQmlApplicationEngine>();
        engine_->addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine_->load(QUrl(QStringLiteral("qrc:/qt/qml/Quillmoth/Main.qml")));
        window_ = qobject_cast<QQuickWindow*>(engine_->rootObjects().value(0));
    }
    ~WebModeRun() {
        // The engine goes first, so no QML object outlives the App it uses.
        engine_.reset();
        App::setInstance(nullptr);
    }

    bool ready() {
        // False when the QML gave no window, without waiting.
        return window_ && QTest::qWaitFor([&] { return app_->status() == "ready"; }, 5000);
    }
    App& app() { return *app_; }
    ApplicationStore& store() { return *app_->store(); }
    QQuickWindow* window() const { return window_; }
    QQuickItem* item(const char* name) const {
        return findItem(window_->contentItem(), QString::fromLatin1(name));
    }
    bool shows(const char* name) {
        return QTest::qWaitFor(
            [&] {
                // Looked up again on every try, since the item may be created or shown only while
                // waiting.
                QQuickItem* found = item(name);
                return found && found->isVisible();
            },
            3000);
    }

private:
    EventLoopTimers timers_; // outlives the app: its last save needs them
    std::unique_ptr<App> app_;
    std::unique_ptr<QQmlApplicationEngine> engine_;
    QQuickWindow* window_ = nullptr;
};

} // namespace qm::testing
