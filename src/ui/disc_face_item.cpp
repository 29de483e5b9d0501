#include "ui/disc_face_item.h"

#include <QPainter>
#include <cmath>
#include <numbers>

namespace qm {

DiscFaceItem::DiscFaceItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

void DiscFaceItem::setFaceColour(const QColor& colour) {
    redraw(faceColour_, colour);
}

void DiscFaceItem::setTickColour(const QColor& colour) {
    redraw(tickColour_, colour);
}

void DiscFaceItem::redraw(QColor& field, const QColor& value) {
    if (field == value) {
        return;
    }
    field = value;
    emit drawingChanged();
    update();
}

void DiscFaceItem::paint(QPainter* painter) {
    // The face's 200-unit box onto the item: a circle of radius 96, and ticks from radius 93
    // in to 87 at every hour mark, 1.5 wide with round caps.
    const double k = width() / 200;
    const QPointF centre(100 * k, 100 * k);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(faceColour_);
    painter->drawEllipse(centre, 96 * k, 96 * k);
    painter->setPen(QPen(tickColour_, 1.5 * k, Qt::SolidLine, Qt::RoundCap));
    for (int mark = 0; mark < 12; ++mark) {
        const double angle = mark * std::numbers::pi / 6;
        const QPointF along(std::sin(angle), -std::cos(angle));
        painter->drawLine(centre + 93 * k * along, centre + 87 * k * along);
    }
}

} // namespace qm
