/*
 * Lays the tray entries out once, in the constructor, as a column of rectangles that painting, hit
 * testing and keyboard stepping then share. Mouse and key handlers work on current_, an index into
 * rows_ where -1 means no row. popup() places and shows the window, the first expose takes the
 * input grabs, and hideEvent gives them back. A choice hides the window first and then hands the
 * entry's id to the callback.
 */
#include "native/tray_menu_window.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>

namespace qm {
namespace {

// Pixels: frame is the margin between the window's edge and the rows on all four sides.
constexpr int frame = 4;
constexpr int textPadding = 16;
constexpr int separatorHeight = 9;
constexpr int narrowest = 160;

} // namespace

TrayMenuWindow::TrayMenuWindow(std::vector<TrayMenuEntry> entries, TrayPick pick)
    : pick_(std::move(pick)) {
    setFlags(Qt::Popup | Qt::FramelessWindowHint);
    setTitle(QStringLiteral("Quillmoth"));
    const QFontMetrics metrics(QGuiApplication::font());
    const int rowHeight = metrics.height() + 12;
    int width = narrowest;
    // The longest text sets the width of all rows. A text 150 pixels wide gives 150 + 32 + 8 =
    // 190; one of 100 would give 140, so the window stays at 160.
    for (const TrayMenuEntry& entry : entries)
        width =
            std::max(width, metrics.horizontalAdvance(entry.text) + 2 * textPadding + 2 * frame);
    int y = frame;
    for (TrayMenuEntry& entry : entries) {
        // Read before the entry is moved into rows_, because a separator is recognised by its
        // empty id.
        const int height = entry.separator() ? separatorHeight : rowHeight;
        rows_.push_back({std::move(entry), QRect(frame, y, width - 2 * frame, height)});
        y += height;
    }
    resize(width, y + frame);
}

void TrayMenuWindow::popup(const QPoint& globalPos) {
    // Clears what an earlier opening left behind, so no row starts lit and no old press counts.
    highlight(-1);
    pressedInside_ = false;
    // One pixel off the pointer, so the release of the click that opened it
    // does not land on an entry.
    QRect placed(globalPos + QPoint(1, 1), size());
    // Where no screen holds the point, the menu stays at the pointer unadjusted. Otherwise an
    // overflowing side flips to the other side of the pointer: at x 1900 on a screen ending at
    // 1919, a 160 pixel menu would end at 2060, so its right edge moves to 1899.
    if (const QScreen* screen = QGuiApplication::screenAt(globalPos)) {
        const QRect room = screen->availableGeometry();
        if (placed.right() > room.right())
            placed.moveRight(globalPos.x() - 1);
        if (placed.bottom() > room.bottom())
            placed.moveBottom(globalPos.y() - 1);
        // The left and top limits come last, so a menu larger than the screen still shows its
        // first entries.
        placed.moveLeft(std::max(placed.left(), room.left()));
        placed.moveTop(std::max(placed.top(), room.top()));
    }
    setPosition(placed.topLeft());
    show();
    requestActivate();
}

QRect TrayMenuWindow::rowRect(const QString& id) const {
    for (const Row& row : rows_) {
        // Separators are skipped here, or an empty id would match the first of them.
        if (!row.entry.separator() && row.entry.id == id)
            return row.rect;
    }
    return {};
}

QString TrayMenuWindow::highlighted() const {
    return current_ >= 0 ? rows_[static_cast<std::size_t>(current_)].entry.id : QString();
}

void paintTrayPanel(QPainter& painter, const QSize& size, QPalette::ColorRole fill) {
    const QPalette palette = QGuiApplication::palette();
    const QRect all(QPoint(0, 0), size);
    painter.fillRect(all, palette.color(fill));
    painter.setPen(palette.color(QPalette::Mid));
    // A one pixel outline extends one pixel past the rectangle's width and height, so it is drawn
    // one smaller to stay inside the window.
    painter.drawRect(all.adjusted(0, 0, -1, -1));
}

void TrayMenuWindow::paintEvent(QPaintEvent*) {
    const QPalette palette = QGuiApplication::palette();
    QPainter painter(this);
    paintTrayPanel(painter, size(), QPalette::Window);
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const Row& row = rows_[i];
        if (row.entry.separator()) {
            const int y = row.rect.center().y();
            painter.setPen(palette.color(QPalette::Mid));
            painter.drawLine(row.rect.left() + 2, y, row.rect.right() - 2, y);
            continue;
        }
        const bool lit = static_cast<int>(i) == current_;
        if (lit)
            painter.fillRect(row.rect, palette.color(QPalette::Highlight));
        painter.setPen(palette.color(lit ? QPalette::HighlightedText : QPalette::WindowText));
        // The row begins at frame, so adding the difference puts the text 16 pixels from the
        // window's edge.
        painter.drawText(row.rect.adjusted(textPadding - frame, 0, 0, 0),
                         Qt::AlignVCenter | Qt::AlignLeft, row.entry.text);
    }
}

void TrayMenuWindow::exposeEvent(QExposeEvent* event) {
    QRasterWindow::exposeEvent(event);
    // A grab needs the window on screen, so it waits for the first expose.
    if (isExposed() && !grabbed_) {
        // Remembered so that later exposes do not grab again and hideEvent releases only what was
        // taken.
        grabbed_ = true;
        setKeyboardGrabEnabled(true);
        setMouseGrabEnabled(true);
    }
}

void TrayMenuWindow::hideEvent(QHideEvent* event) {
    if (grabbed_) {
        setMouseGrabEnabled(false);
        setKeyboardGrabEnabled(false);
        grabbed_ = false;
    }
    QRasterWindow::hideEvent(event);
}

void TrayMenuWindow::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    // The mouse grab delivers presses made elsewhere too, with positions outside the window; those
    // close the menu without a choice.
    if (!QRect(QPoint(0, 0), size()).contains(pos)) {
        hide();
        return;
    }
    pressedInside_ = true;
    highlight(rowAt(pos));
}

void TrayMenuWindow::mouseMoveEvent(QMouseEvent* event) {
    highlight(rowAt(event->position().toPoint()));
}

void TrayMenuWindow::mouseReleaseEvent(QMouseEvent* event) {
    // A release counts only after a press inside, so letting go of the click that opened the menu
    // chooses nothing. The row under the release decides, not the one pressed.
    if (!pressedInside_)
        return;
    pressedInside_ = false;
    const int row = rowAt(event->position().toPoint());
    if (row >= 0)
        choose(row);
}

void TrayMenuWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Up:
        step(-1);
        break;
    case Qt::Key_Down:
        step(1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (current_ >= 0)
            choose(current_);
        break;
    case Qt::Key_Escape:
        hide();
        break;
    default:
        return;
    }
    event->accept();
}

int TrayMenuWindow::rowAt(const QPoint& pos) const {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (!rows_[i].entry.separator() && rows_[i].rect.contains(pos))
            return static_cast<int>(i);
    }
    return -1;
}

// Repaints only on a change, so moving the mouse within one row costs nothing.
void TrayMenuWindow::highlight(int row) {
    if (row == current_)
        return;
    current_ = row;
    update();
}

void TrayMenuWindow::step(int direction) {
    const int count = static_cast<int>(rows_.size());
    int row = current_;
    for (int tries = 0; tries < count; ++tries) {
        // With no row lit, down starts at the first row and up at the last. Adding count keeps the
        // remainder from going negative: among 7 rows, up from 0 gives (0 - 1 + 7) % 7 = 6. The
        // loop ends after count tries, even if all rows are separators.
        row = row < 0 ? (direction > 0 ? 0 : count - 1) : (row + direction + count) % count;
        if (!rows_[static_cast<std::size_t>(row)].entry.separator()) {
            highlight(row);
            return;
        }
    }
}

void TrayMenuWindow::choose(int row) {
    const QString id = rows_[static_cast<std::size_t>(row)].entry.id;
    // Hiding first releases the grabs before the callback runs, so whatever it opens can take
    // input.
    hide();
    pick_(id);
}

} // namespace qm
