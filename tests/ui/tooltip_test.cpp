// Every tooltip shares one look: a long text (a task's whole title behind its
// pencil) stays a few lines wide inside the window, cut with an ellipsis.

#include "day_fixture.h"

namespace qm::testing {
namespace {

// Moves the mouse over an item of the real window and measures the tooltip that appears, at a wide
// and at a narrow window size. hover() brings the pointer to the item; the test then waits for the
// tooltip's text and box, compares their geometry with the window, and moves the pointer away
// before the next size.
class Tooltips : public DayFixture {
protected:
    void hover(const char* name) {
        QQuickItem* target = waitFor(name);
        ASSERT_TRUE(target);
        const QPointF centre =
            target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        // Two moves, the first a pixel to the right, so the pointer really travels even if it
        // already rests on the centre.
        QTest::mouseMove(ui->window(), centre.toPoint() + QPoint(1, 0));
        QTest::mouseMove(ui->window(), centre.toPoint());
    }
};

TEST_F(Tooltips, ALongTitleIsCutInsideTheWindow) {
    // 28 characters plus 12 times 47 make 592, far more than three lines of a box at most 320 wide
    // can hold.
    const QString title =
        QStringLiteral("Write to the landlord about ") +
        QStringLiteral("the dripping tap in the kitchen and the window ").repeated(12);
    NewTask task;
    task.title = title.toStdString();
    task.urgency = "today";
    store().createTask(task);
    store().notifyListeners();
    go(QStringLiteral("/"));

    for (const QSize size : {QSize(1100, 760), QSize(420, 760)}) {
        SCOPED_TRACE(size.width());
        ui->window()->resize(size);
        QTest::qWait(50);
        hover("taskEdit");
        QQuickItem* text = waitFor("toolTipText", 3000);
        ASSERT_TRUE(text);
        EXPECT_TRUE(text->property("text").toString().startsWith(QStringLiteral("Edit: Write to")));
        EXPECT_TRUE(text->property("truncated").toBool()) << "the rest of the title is cut";
        EXPECT_LE(text->property("lineCount").toInt(), 3);
        QQuickItem* box = waitFor("toolTipBox");
        ASSERT_TRUE(box);
        // In scene coordinates, so the box can be compared with a rectangle that starts at the
        // window's own corner.
        const QRectF shown = box->mapRectToScene(QRectF(0, 0, box->width(), box->height()));
        EXPECT_LE(shown.width(), 320);
        EXPECT_TRUE(QRectF(0, 0, size.width(), size.height()).contains(shown))
            << "inside the window";
        QTest::mouseMove(ui->window(), QPoint(5, size.height() - 5));
        // The tooltip has to be gone before the next round, or waitFor would find the old one and
        // measure it at the new size.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !item("toolTipText"); }, 2000));
    }
}

} // namespace
} // namespace qm::testing
