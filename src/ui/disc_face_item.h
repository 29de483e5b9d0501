#pragma once
// The still part of the timer disc, painted once into an image of the item's own: the face,
// its twelve tick marks and the sectors of the wedge that the edge has left. The software
// renderer keeps that image and copies from it, so a step of the live piece above repaints
// what it uncovers by copying pixels rather than by drawing paths again, and the still part
// is one item of the scene rather than two dozen: the renderer walks every shown item at
// each frame.

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace qm {

class DiscFaceItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(DiscFace)
    Q_PROPERTY(QColor faceColour READ faceColour WRITE setFaceColour NOTIFY drawingChanged)
    Q_PROPERTY(QColor tickColour READ tickColour WRITE setTickColour NOTIFY drawingChanged)
    Q_PROPERTY(QColor wedgeColour READ wedgeColour WRITE setWedgeColour NOTIFY drawingChanged)
    // The sectors drawn: from settledFrom up to, not including, settledTo.
    Q_PROPERTY(int settledFrom READ settledFrom WRITE setSettledFrom NOTIFY drawingChanged)
    Q_PROPERTY(int settledTo READ settledTo WRITE setSettledTo NOTIFY drawingChanged)

public:
    explicit DiscFaceItem(QQuickItem* parent = nullptr);

    QColor faceColour() const { return faceColour_; }
    void setFaceColour(const QColor& colour);
    QColor tickColour() const { return tickColour_; }
    void setTickColour(const QColor& colour);
    QColor wedgeColour() const { return wedgeColour_; }
    void setWedgeColour(const QColor& colour);
    int settledFrom() const { return settledFrom_; }
    void setSettledFrom(int sector);
    int settledTo() const { return settledTo_; }
    void setSettledTo(int sector);

    void paint(QPainter* painter) override;

signals:
    void drawingChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& data) override;

private:
    template <typename T> void redraw(T& field, const T& value);
    QPointF pixelOffset() const;
    void followPixelOffset();

    QColor faceColour_;
    QColor tickColour_;
    QColor wedgeColour_;
    int settledFrom_ = 0;
    int settledTo_ = 0;
    QPointF paintedOffset_;
    QMetaObject::Connection frames_;
};

} // namespace qm
