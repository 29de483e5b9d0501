#include "ui/disc_face_item.h"

#include "ui/disc_geometry.h"

#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QtQuick/private/qquicksvgparser_p.h>
#include <cmath>
#include <locale>
#include <numbers>
#include <sstream>

namespace qm {
namespace {

// The outline of a disc piece, from the path data disc_geometry writes (M, L, A and Z with
// absolute coordinates), with arcs made into curves as Qt Quick's own path parser makes
// them, so a piece painted here has the outline a Shape of the same data would have.
QPainterPath piecePath(const std::string& data) {
    QPainterPath path;
    std::istringstream in(data);
    in.imbue(std::locale::classic());
    char command = 0;
    while (in >> command) {
        double x = 0, y = 0;
        if (command == 'M' && in >> x >> y) {
            path.moveTo(x, y);
        } else if (command == 'L' && in >> x >> y) {
            path.lineTo(x, y);
        } else if (command == 'A') {
            double rx = 0, ry = 0, rotation = 0;
            int large = 0, sweep = 0;
            if (in >> rx >> ry >> rotation >> large >> sweep >> x >> y) {
                const QPointF from = path.currentPosition();
                QQuickSvgParser::pathArc(path, rx, ry, rotation, large, sweep, x, y, from.x(),
                                         from.y());
            }
        } else if (command == 'Z') {
            path.closeSubpath();
        }
    }
    return path;
}

} // namespace

DiscFaceItem::DiscFaceItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

void DiscFaceItem::setFaceColour(const QColor& colour) {
    redraw(faceColour_, colour);
}

void DiscFaceItem::setTickColour(const QColor& colour) {
    redraw(tickColour_, colour);
}

void DiscFaceItem::setWedgeColour(const QColor& colour) {
    redraw(wedgeColour_, colour);
}

void DiscFaceItem::setSettledFrom(int sector) {
    redraw(settledFrom_, sector);
}

void DiscFaceItem::setSettledTo(int sector) {
    redraw(settledTo_, sector);
}

template <typename T> void DiscFaceItem::redraw(T& field, const T& value) {
    if (field == value) {
        return;
    }
    field = value;
    emit drawingChanged();
    update();
}

// The software renderer copies the image to whole pixels, rounding where the item lies, while
// the live piece above is drawn exactly; the drawing is moved by the difference so the two
// meet. Other renderers place the image exactly.
QPointF DiscFaceItem::pixelOffset() const {
    const QQuickWindow* shown = window();
    if (!shown || !shown->rendererInterface() ||
        shown->rendererInterface()->graphicsApi() != QSGRendererInterface::Software) {
        return {};
    }
    const QPointF at = mapToScene(QPointF(0, 0));
    return {at.x() - std::round(at.x()), at.y() - std::round(at.y())};
}

// Before each frame: a disc that moved by part of a pixel is painted again.
void DiscFaceItem::followPixelOffset() {
    if (isVisible() && pixelOffset() != paintedOffset_) {
        update();
    }
}

void DiscFaceItem::itemChange(ItemChange change, const ItemChangeData& data) {
    if (change == ItemSceneChange) {
        QObject::disconnect(frames_);
        if (data.window) {
            frames_ = connect(data.window, &QQuickWindow::beforeSynchronizing, this,
                              &DiscFaceItem::followPixelOffset, Qt::DirectConnection);
        }
    }
    QQuickPaintedItem::itemChange(change, data);
}

void DiscFaceItem::paint(QPainter* painter) {
    paintedOffset_ = pixelOffset();
    painter->translate(paintedOffset_);
    painter->setRenderHint(QPainter::Antialiasing);
    // The face's 200-unit box onto the item: a circle of radius 96, and ticks from radius 93
    // in to 87 at every hour mark, 1.5 wide with round caps.
    const double k = width() / 200;
    const QPointF centre(100 * k, 100 * k);
    painter->setPen(Qt::NoPen);
    painter->setBrush(faceColour_);
    painter->drawEllipse(centre, 96 * k, 96 * k);
    painter->setPen(QPen(tickColour_, 1.5 * k, Qt::SolidLine, Qt::RoundCap));
    for (int mark = 0; mark < 12; ++mark) {
        const double angle = mark * std::numbers::pi / 6;
        const QPointF along(std::sin(angle), -std::cos(angle));
        painter->drawLine(centre + 93 * k * along, centre + 87 * k * along);
    }
    // Later sectors first, so each lies under the one before it, which reaches into it.
    painter->setPen(Qt::NoPen);
    painter->setBrush(wedgeColour_);
    for (int sector = settledTo_ - 1; sector >= settledFrom_; --sector) {
        const DiscPiece piece = discSector(sector, k);
        painter->drawPath(piecePath(piece.path).translated(piece.x, piece.y));
    }
}

} // namespace qm
