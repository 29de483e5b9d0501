/*
 * Carries a disc split to QML by value, its live piece nested inside; two converters fill these
 * types from the geometry's structs, which are only declared here.
 */
#pragma once
// The timer disc's pieces as QML value types (disc_geometry.h).

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace qm {

struct DiscPiece;
struct DiscSplit;

struct DiscPieceValue {
    Q_GADGET
    QML_VALUE_TYPE(discPiece)
    Q_PROPERTY(double x MEMBER x)
    Q_PROPERTY(double y MEMBER y)
    Q_PROPERTY(double width MEMBER width)
    Q_PROPERTY(double height MEMBER height)
    Q_PROPERTY(QString path MEMBER path)

public:
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    QString path;
    // Exact, with no tolerance on the doubles: any change in box or path text makes pieces differ.
    bool operator==(const DiscPieceValue&) const = default;
};

struct DiscSplitValue {
    Q_GADGET
    QML_VALUE_TYPE(discSplit)
    Q_PROPERTY(bool whole MEMBER whole)
    Q_PROPERTY(int settledFrom MEMBER settledFrom)
    Q_PROPERTY(int live MEMBER live)
    Q_PROPERTY(qm::DiscPieceValue piece MEMBER piece)

public:
    // With `whole` true, as by default, `piece` is an empty box with no path.
    bool whole = true;
    int settledFrom = 0;
    int live = 0;
    DiscPieceValue piece;
    bool operator==(const DiscSplitValue&) const = default;
};

DiscPieceValue discPieceValue(const DiscPiece& piece);
DiscSplitValue discSplitValue(const DiscSplit& split);

} // namespace qm
