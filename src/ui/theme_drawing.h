#pragma once
// Geometry and fixed lists that the QML drawings take from C++.

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace qm {

class Drawing : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QStringList projectPalette READ projectPalette CONSTANT)
    Q_PROPERTY(QStringList projectEmoji READ projectEmoji CONSTANT)
    // The wedge's radius in the disc's 200-unit box.
    Q_PROPERTY(qreal discRadius READ discRadius CONSTANT)

public:
    explicit Drawing(QObject* parent = nullptr) : QObject(parent) {}

    QStringList projectPalette() const;
    QStringList projectEmoji() const;
    qreal discRadius() const;

    // "none", "full" or "wedge" for the disc's remaining part.
    Q_INVOKABLE QString discFill(qreal remaining) const;
    // SVG path data of the wedge for a disc `size` pixels wide; empty unless
    // discFill() is "wedge". It moves in steps of two pixels at the rim. From
    // `fromQuarter` on it is the wedge's own; the quarters before are left out.
    Q_INVOKABLE QString discWedgePath(qreal remaining, qreal size = 200, int fromQuarter = 0) const;
    // `remaining` as the wedge of a disc `size` pixels wide shows it: it changes
    // only when the wedge moves a step at the rim.
    Q_INVOKABLE qreal discShownRemaining(qreal remaining, qreal size = 200) const;
    // SVG path data of the whole quarters `from` up to (not including) `to`,
    // clockwise from twelve o'clock, for a disc `size` pixels wide; empty for none.
    Q_INVOKABLE QString discQuartersPath(int from, int to, qreal size = 200) const;
};

} // namespace qm
