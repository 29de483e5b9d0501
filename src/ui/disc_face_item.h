#pragma once
// The timer disc's face and its twelve tick marks, painted once into an image of the
// item's own. The software renderer keeps that image and copies from it, so a step of the
// wedge above repaints the pixels it uncovers by copying them, and the face is one item of
// the scene rather than thirteen: the renderer walks every shown item at each frame.

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace qm {

class DiscFaceItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(DiscFace)
    Q_PROPERTY(QColor faceColour READ faceColour WRITE setFaceColour NOTIFY drawingChanged)
    Q_PROPERTY(QColor tickColour READ tickColour WRITE setTickColour NOTIFY drawingChanged)

public:
    explicit DiscFaceItem(QQuickItem* parent = nullptr);

    QColor faceColour() const { return faceColour_; }
    void setFaceColour(const QColor& colour);
    QColor tickColour() const { return tickColour_; }
    void setTickColour(const QColor& colour);

    void paint(QPainter* painter) override;

signals:
    void drawingChanged();

private:
    void redraw(QColor& field, const QColor& value);

    QColor faceColour_;
    QColor tickColour_;
};

} // namespace qm
