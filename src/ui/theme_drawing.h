#pragma once
// Geometry and fixed lists that the QML drawings take from C++.

#include "ui/disc_values.h"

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

public:
    explicit Drawing(QObject* parent = nullptr) : QObject(parent) {}

    QStringList projectPalette() const;
    QStringList projectEmoji() const;

    // "none", "full" or "wedge" for the disc's remaining part.
    Q_INVOKABLE QString discFill(qreal remaining) const;
    // SVG path data of the whole wedge for a disc `size` pixels wide; empty unless
    // discFill() is "wedge". It moves in steps of two pixels at the rim.
    Q_INVOKABLE QString discWedgePath(qreal remaining, qreal size = 200) const;
    // `remaining` as the wedge of a disc `size` pixels wide shows it: it changes
    // only when the wedge moves a step at the rim.
    Q_INVOKABLE qreal discShownRemaining(qreal remaining, qreal size = 200) const;
    // The wedge in pieces (disc_geometry.h), for a disc `size` pixels wide.
    Q_INVOKABLE qm::DiscSplitValue discSplit(qreal remaining, qreal size = 200) const;
};

} // namespace qm
