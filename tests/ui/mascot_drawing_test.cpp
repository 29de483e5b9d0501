// The mascot has one drawing, icons/quillmoth.svg: the tray renders it, and
// Mascot.qml draws the same paths split into parts that move. These tests hold
// the two equal, so a change to either shows up here.

#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlListReference>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace qm {
namespace {

// Reads the flamingo twice, once from the SVG's XML and once from the live QML object, and turns
// each path into a line of text so that two lists of strings can be compared. Fill, stroke and
// path data must agree exactly, and so must the order of the paths. The two colours are handed to
// the Mascot so that its fills can match those written in the file.
const QColor coral("#FF6B61");
const QColor cut("#FCF5E8");

// A fully transparent colour becomes none, so an unpainted part reads the same on both sides
// whatever its hidden red, green and blue are.
std::string paint(const QColor& colour) {
    return colour.alpha() == 0 ? "none" : colour.name().toStdString();
}

// "path | fill | stroke width", the same form for both sides.
std::string describe(const QString& path, const QColor& fill, const QColor& stroke, double width) {
    std::string text = path.toStdString() + " | fill " + paint(fill) + " | stroke " + paint(stroke);
    // The width is left out where nothing is stroked: a missing attribute reads as 0 in the file,
    // while the QML side may hold another number that has no effect.
    if (stroke.alpha() != 0) {
        text += " " + std::to_string(width);
    }
    return text;
}

std::vector<std::string> svgFlamingo() {
    QFile file(QStringLiteral(":/qt/qml/Quillmoth/icons/quillmoth.svg"));
    if (!file.open(QIODevice::ReadOnly)) {
        // An empty list makes the count in the test fail, so a missing resource cannot pass as a
        // match.
        return {};
    }
    std::vector<std::string> paths;
    QXmlStreamReader xml(&file);
    int depthInFlamingo = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto attrs = xml.attributes();
            // Counts the open elements from the flamingo group inwards. The group makes it 1, a
            // path inside it 2, the path's end 1 again, and the group's end 0, after which paths
            // are ignored.
            if (depthInFlamingo > 0 || attrs.value(QStringLiteral("id")) == u"flamingo") {
                ++depthInFlamingo;
            }
            if (depthInFlamingo > 0 && xml.name() == u"path") {
                const auto colour = [&](const char* name) {
                    const QString value = attrs.value(QLatin1String(name)).toString();
                    return value.isEmpty() || value == u"none" ? QColor(Qt::transparent)
                                                               : QColor(value);
                };
                paths.push_back(describe(attrs.value(QStringLiteral("d")).toString(),
                                         colour("fill"), colour("stroke"),
                                         attrs.value(QStringLiteral("stroke-width")).toDouble()));
            }
        } else if (xml.isEndElement() && depthInFlamingo > 0) {
            --depthInFlamingo;
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return paths;
}

std::vector<std::string> qmlFlamingo(QObject* mascot) {
    std::vector<std::string> paths;
    for (QObject* shapePath : mascot->findChildren<QObject*>()) {
        // Compared by class name, which needs no header for the type; other children are skipped.
        if (qstrcmp(shapePath->metaObject()->className(), "QQuickShapePath") != 0) {
            continue;
        }
        // Each shape path should hold a single element with the whole path text, since only the
        // first one is described.
        QQmlListReference elements(shapePath, "pathElements");
        EXPECT_EQ(elements.count(), 1);
        paths.push_back(describe(elements.at(0)->property("path").toString(),
                                 shapePath->property("fillColor").value<QColor>(),
                                 shapePath->property("strokeColor").value<QColor>(),
                                 shapePath->property("strokeWidth").toDouble()));
    }
    return paths;
}

TEST(MascotDrawing, TheScreenDrawsThePathsOfTheAppIcon) {
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData(QStringLiteral("import QtQuick\nimport Quillmoth\n"
                                     "Mascot { colour: \"%1\"; cutColour: \"%2\" }")
                          .arg(coral.name(), cut.name())
                          .toUtf8(),
                      QUrl(QStringLiteral("qrc:/test/MascotDrawing.qml")));
    std::unique_ptr<QObject> mascot(component.create());
    ASSERT_TRUE(mascot) << component.errorString().toStdString();

    const std::vector<std::string> svg = svgFlamingo();
    // Checked before the comparison, so that two empty lists cannot count as equal.
    ASSERT_EQ(svg.size(), 9u) << "the drawing's flamingo lost or gained a path";
    EXPECT_EQ(qmlFlamingo(mascot.get()), svg);
}

} // namespace
} // namespace qm
