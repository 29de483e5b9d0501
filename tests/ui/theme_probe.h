#pragma once
// The Theme singleton of an engine, reached the way QML reaches it, so a test
// can switch light, dark and reduced motion without a store.

#include <QQmlComponent>
#include <QQmlEngine>
#include <memory>

namespace qm::testing {

inline QObject* themeOf(QQmlEngine& engine) {
    QQmlComponent probe(&engine);
    probe.setData("import QtQml\nimport Quillmoth\nQtObject { property QtObject theme: Theme }",
                  QUrl(QStringLiteral("qrc:/probe/ThemeProbe.qml")));
    std::unique_ptr<QObject> object(probe.create());
    return object ? object->property("theme").value<QObject*>() : nullptr;
}

} // namespace qm::testing
