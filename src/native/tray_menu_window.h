#pragma once
// The tray menu where the tray draws none itself (an X11 tray): a small popup
// with the entries, chosen by mouse or keys. It grabs the pointer and keyboard
// while open, so a click elsewhere or Escape closes it without choosing.

#include "native/tray_presence.h"

#include <QPainter>
#include <QPalette>
#include <QRasterWindow>
#include <QRect>
#include <vector>

namespace qm {

// The plain framed panel the tray's popups are drawn on.
void paintTrayPanel(QPainter& painter, const QSize& size, QPalette::ColorRole fill);

class TrayMenuWindow final : public QRasterWindow {
public:
    TrayMenuWindow(std::vector<TrayMenuEntry> entries, TrayPick pick);

    // Opens just below and right of `globalPos`, moved to stay on its screen.
    void popup(const QPoint& globalPos);
    // Where an entry sits in the window; empty for an unknown id.
    QRect rowRect(const QString& id) const;
    // The id of the highlighted entry, or empty.
    QString highlighted() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void exposeEvent(QExposeEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Row {
        TrayMenuEntry entry;
        QRect rect;
    };

    int rowAt(const QPoint& pos) const;
    void highlight(int row);
    void step(int direction);
    void choose(int row);

    std::vector<Row> rows_;
    TrayPick pick_;
    int current_ = -1;
    bool pressedInside_ = false;
    bool grabbed_ = false;
};

} // namespace qm
