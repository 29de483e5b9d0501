/*
 * Drives the Qt Quick save dialog from outside, with keys and clicks sent to a real window, and
 * checks what its callback receives. The fixture loads a window and builds the chooser from a
 * function that returns it; each test calls the chooser, finds the name field in the item tree and
 * closes the dialog. The answer arrives through the event loop, so tests wait for it before
 * reading the path. An accepted dialog gives a path, a cancelled one or a missing window gives
 * nullopt.
 */
#include "ui/save_dialog.h"
#include "ui_harness.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace qm {
namespace {

// The save dialog Qt Quick draws where the desktop has none of its own
// (offscreen here): typed into and closed with keys, over a real window.
class SaveDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The engine owns the window made from this text, so the raw pointer below is valid only
        // while the engine member lives.
        engine.loadData("import QtQuick\nWindow { width: 900; height: 700; visible: true }");
        ASSERT_FALSE(engine.rootObjects().isEmpty());
        window = qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
        ASSERT_NE(window, nullptr);
        choose = quickSaveDialog([this] { return window; });
    }

    QQuickItem* nameField() {
        QQuickItem* field = nullptr;
        // Looks the field up afresh on each poll, because the dialog's items need not exist yet
        // when the chooser returns. If the field is never found, the result is null, which callers
        // must check.
        QTest::qWaitFor([&] {
            field =
                qm::testing::findItem(window->contentItem(), QStringLiteral("fileNameTextField"));
            return field && field->isVisible();
        });
        return field;
    }

    // The dialog's accept button ("Save" where the platform names it so).
    void clickAccept() {
        QQuickItem* found = nullptr;
        // Walks depth first and keeps the first visible match. It is a std::function because the
        // lambda has to call itself by name.
        const std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
            const QString text = item->property("text").toString();
            if (!found && item->isVisible() && item->inherits("QQuickAbstractButton") &&
                (text == QStringLiteral("Save") || text == QStringLiteral("Open")))
                found = item;
            for (QQuickItem* child : item->childItems())
                walk(child);
        };
        walk(window->contentItem());
        // A fatal assertion in a helper leaves only the helper; the calling test carries on and
        // then fails at its own wait.
        ASSERT_NE(found, nullptr);
        const QPointF centre = found->mapToScene(QPointF(found->width() / 2, found->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
    }

    QQmlApplicationEngine engine;
    QQuickWindow* window = nullptr;
    ChooseSavePath choose;
};

TEST_F(SaveDialogTest, ProposesTheNameAndAnswersWithTheTypedPathOnce) {
    int answers = 0;
    std::optional<std::string> path;
    choose("quillmoth-export.json", [&](std::optional<std::string> p) {
        ++answers;
        path = std::move(p);
    });
    QQuickItem* field = nameField();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->property("text").toString(), "quillmoth-export.json");

    field->forceActiveFocus();
    // Selects the proposed name, so the first typed character replaces it instead of being added
    // to it.
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    for (const char c : std::string("days.csv"))
        QTest::keyClick(window, c);
    clickAccept();
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers > 0; }));
    ASSERT_TRUE(path.has_value());
    EXPECT_TRUE(QString::fromStdString(*path).endsWith("/days.csv")) << *path;
    // Leaves time for a second, late answer, which the count below would reveal.
    QTest::qWait(50);
    EXPECT_EQ(answers, 1);
}

TEST_F(SaveDialogTest, EscapeAnswersWithNoPath) {
    int answers = 0;
    // Starts with a value, so that nullopt at the end can only have come from the callback.
    std::optional<std::string> path = "unset";
    choose("notes.md", [&](std::optional<std::string> p) {
        ++answers;
        path = std::move(p);
    });
    QQuickItem* field = nameField();
    ASSERT_NE(field, nullptr);
    field->forceActiveFocus();
    QTest::keyClick(window, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers > 0; }));
    EXPECT_EQ(path, std::nullopt);
    EXPECT_EQ(answers, 1);
}

TEST(SaveDialogWithoutAWindow, AnswersWithNoPath) {
    std::optional<std::string> path = "unset";
    // With no window the answer has to come before the call returns, as nothing here runs the
    // event loop.
    quickSaveDialog([] { return nullptr; })("a.txt", [&](auto p) { path = std::move(p); });
    EXPECT_EQ(path, std::nullopt);
}

} // namespace
} // namespace qm
