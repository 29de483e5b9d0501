#pragma once
// The page of every drawing and control (gallery/Gallery.qml, kept beside this file),
// loaded in its own engine, with the theme put back to the desktop's afterwards.

#include "theme_probe.h"
#include "ui/theme_appearance.h"

#include <QFileInfo>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <gtest/gtest.h>

namespace qm::testing {

inline QUrl galleryUrl() {
    return QUrl::fromLocalFile(
        QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("gallery/Gallery.qml")));
}

class GalleryFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine.load(galleryUrl());
        window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
        ASSERT_TRUE(window);
        themeObject = themeOf(engine);
        ASSERT_TRUE(themeObject);
    }
    void TearDown() override {
        if (themeObject) {
            themeObject->setProperty("themeSetting", QStringLiteral("system"));
            themeObject->setProperty("motionSetting", QStringLiteral("system"));
        }
        Appearance::instance()->setSystemDark(false);
        Appearance::instance()->setSystemReducedMotion(false);
    }

    QQmlApplicationEngine engine;
    QQuickWindow* window = nullptr;
    QObject* themeObject = nullptr;
};

} // namespace qm::testing
