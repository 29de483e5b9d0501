// A button's label sits in the middle of the button at every size, with or without its
// icon, and laying it out settles at once, icon-only buttons in a row too: no property may
// follow itself round.

#include "heard_warnings.h"
#include "ui_harness.h"

#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <gtest/gtest.h>
#include <memory>

using qm::testing::findItem;

TEST(ButtonLabel, SitsInTheMiddleAtEverySizeWithoutALoop) {
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    {
        const qm::testing::HeardWarnings warnings;
        engine.loadData(QByteArrayLiteral(R"(
import QtQuick
import QtQuick.Window
import Quillmoth
Window {
    width: 600
    height: 400
    visible: true
    Column {
        Repeater {
            model: ["sm", "md", "lg"]
            Row {
                required property string modelData
                QmButton { objectName: "plain-" + parent.modelData; size: parent.modelData; text: "Wrap up" }
                QmButton { objectName: "icon-" + parent.modelData; size: parent.modelData; text: "Pause"; iconText: "⏸️"; variant: "primary" }
                QmButton { objectName: "tall-" + parent.modelData; size: parent.modelData; text: "Skip"; height: 61 }
            }
        }
        Row {
            QmButton { size: "icon"; text: "Move up"; iconText: "⬆️" }
            QmButton { size: "icon"; text: "Remove"; iconText: "🗑️" }
        }
    }
}
)"));
        QTest::qWait(30);
        EXPECT_TRUE(warnings.none()) << warnings.text();
    }
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
    ASSERT_TRUE(window);

    for (const char* size : {"sm", "md", "lg"}) {
        for (const char* kind : {"plain-", "icon-", "tall-"}) {
            const QString name = QString::fromUtf8(kind) + QString::fromUtf8(size);
            SCOPED_TRACE(name.toStdString());
            QQuickItem* button = findItem(window->contentItem(), name);
            ASSERT_TRUE(button);
            auto* label = button->property("contentItem").value<QQuickItem*>();
            ASSERT_TRUE(label);
            // The text's own middle, as an anchored text would sit: an odd half rounds up.
            const double top = label->property("topPadding").toDouble();
            const double inked = label->property("contentHeight").toDouble();
            const double middle = label->mapToItem(button, QPointF(0, top + inked / 2)).y();
            EXPECT_NEAR(middle, button->height() / 2, 0.5 + 1e-9);
            EXPECT_GT(top, 0);
        }
    }
}
