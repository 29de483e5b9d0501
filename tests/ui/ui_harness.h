#pragma once
// Starts the real main window QML offscreen over a data folder of its own.

#include "native/desktop_platform.h"
#include "ui/app_controller.h"

#include <QDir>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

// Test failures show the text, not its UTF-16 units.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace qm::testing {

inline QQuickItem* findItem(QQuickItem* root, const QString& name) {
    if (!root) {
        return nullptr;
    }
    if (root->objectName() == name && root->isVisible()) {
        return root;
    }
    for (QQuickItem* child : root->childItems()) {
        if (QQuickItem* found = findItem(child, name)) {
            return found;
        }
    }
    return nullptr;
}

// Every visible item of that name below the root, in reading order (top to bottom, then left to
// right). Views reuse and reparent delegates, so the order of child items says nothing.
inline std::vector<QQuickItem*> visibleNamed(QQuickItem* root, const QString& name) {
    std::vector<QQuickItem*> found;
    const std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
        if (!item->isVisible()) {
            return;
        }
        if (item->objectName() == name) {
            found.push_back(item);
        }
        for (QQuickItem* child : item->childItems()) {
            walk(child);
        }
    };
    if (root) {
        walk(root);
    }
    std::stable_sort(found.begin(), found.end(), [](QQuickItem* a, QQuickItem* b) {
        const QPointF at = a->mapToScene(QPointF());
        const QPointF bt = b->mapToScene(QPointF());
        return at.y() != bt.y() ? at.y() < bt.y() : at.x() < bt.x();
    });
    return found;
}

class MainWindowHarness {
public:
    explicit MainWindowHarness(const QString& dataDir, std::function<std::int64_t()> now = {})
        : app_(std::make_unique<App>(
              withMainWindow(AppConfig{QDir(dataDir).filePath(QStringLiteral("quillmoth.db")),
                                       createDesktopPlatform, std::move(now)}))) {
        App::setInstance(app_.get());
        engine_ = std::make_unique<QQmlApplicationEngine>();
        engine_->addImportPath(QStringLiteral("qrc:/qt/qml"));
    }
    ~MainWindowHarness() {
        engine_.reset();
        App::setInstance(nullptr);
    }

    App& app() { return *app_; }

    // As in the program: the supervisor follows the window's showing and hiding.
    AppConfig withMainWindow(AppConfig config) {
        config.mainWindow = [this]() -> QWindow* { return window_; };
        return config;
    }

    void load() {
        engine_->load(QUrl(QStringLiteral("qrc:/qt/qml/Quillmoth/Main.qml")));
        window_ = qobject_cast<QQuickWindow*>(engine_->rootObjects().value(0));
    }

    QQuickWindow* window() const { return window_; }
    QQuickItem* item(const QString& name) const {
        return window_ ? findItem(window_->contentItem(), name) : nullptr;
    }
    bool waitForStatus(const QString& status, int timeoutMs = 5000) {
        return QTest::qWaitFor([&] { return app_->status() == status; }, timeoutMs);
    }
    bool waitForItem(const QString& name, int timeoutMs = 5000) {
        return QTest::qWaitFor([&] { return item(name) != nullptr; }, timeoutMs);
    }
    void click(QQuickItem* target) {
        const QPointF centre =
            target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window_, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }
    // Saved for people to look at; not compared.
    void screenshot(const QString& name) {
        QTest::qWait(50);
        const QString dir = QStringLiteral(QM_SCREENSHOT_DIR);
        QDir().mkpath(dir);
        window_->grabWindow().save(QDir(dir).filePath(name + QStringLiteral(".png")));
    }

private:
    std::unique_ptr<App> app_;
    std::unique_ptr<QQmlApplicationEngine> engine_;
    QQuickWindow* window_ = nullptr;
};

} // namespace qm::testing
