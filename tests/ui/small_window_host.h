/*
 * Builds a test window at run time from a piece of QML text, with the caller's bridge object as
 * its required property. The host functions for the two views go through hostView and differ only
 * in the bridge type, view text and size they pass. A build that fails gives a null window and, if
 * the caller passed a string, the QML errors in it, so check the window before handing it to
 * saveScreenshot, which uses it directly.
 */
#pragma once
// The mini timer's and the capture window's views in a test window of the
// real size, given a bridge the test made.

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTest>
#include <memory>
#include <string>

namespace qm::testing {

// view is "MiniTimerView { timer: bridge }" or similar; bridgeType its bridge's QML type.
inline std::unique_ptr<QQuickWindow> hostView(QQmlEngine& engine, const char* bridgeType,
                                              const char* view, int width, int height,
                                              QObject* bridge, std::string* error) {
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    // QString::arg fills the lowest numbered marker still left, so the calls must stay in the
    // order type, width, height, view.
    component.setData(QStringLiteral("import QtQuick\nimport Quillmoth\n"
                                     "Window { required property %1 bridge\n"
                                     "  width: %2; height: %3; visible: true; color: Theme.bg\n"
                                     "  %4 }")
                          .arg(QLatin1String(bridgeType))
                          .arg(width)
                          .arg(height)
                          .arg(QLatin1String(view))
                          .toUtf8(),
                      QUrl(QStringLiteral("qrc:/test/HostedView.qml")));
    // A required property has to be set while the object is created; setting bridge afterwards
    // would leave the creation failed and the window null.
    std::unique_ptr<QQuickWindow> window(
        qobject_cast<QQuickWindow*>(component.createWithInitialProperties(
            {{QStringLiteral("bridge"), QVariant::fromValue(bridge)}})));
    if (!window && error) {
        *error = component.errorString().toStdString();
    }
    return window;
}

inline std::unique_ptr<QQuickWindow> hostMiniTimer(QQmlEngine& engine, QObject* bridge,
                                                   std::string* error = nullptr) {
    return hostView(engine, "MiniTimerBridge",
                    "MiniTimerView { anchors.fill: parent; timer: bridge }", 240, 132, bridge,
                    error);
}

inline std::unique_ptr<QQuickWindow> hostCaptureForm(QQmlEngine& engine, QObject* bridge,
                                                     std::string* error = nullptr) {
    return hostView(engine, "CaptureBridge",
                    "CaptureForm { anchors.fill: parent; anchors.margins: 8; capture: bridge }",
                    560, 132, bridge, error);
}

// Saved for people to look at; not compared.
inline void saveScreenshot(QQuickWindow* window, const QString& name) {
    // Runs the event loop briefly so the view can finish its layout before it is grabbed.
    QTest::qWait(60);
    const QString dir = QStringLiteral(QM_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    window->grabWindow().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

} // namespace qm::testing
