/*
 * Hands the disc geometry and the palette lists to QML as types it can hold: string lists, fill
 * names, path text and split values. The path, the pieces and the shown value all pass `remaining`
 * through discWedgeRemainingOnPixels at the same scale, so they agree for a given size.
 */
#include "ui/theme_drawing.h"

#include "ui/disc_geometry.h"
#include "ui/palette.h"

namespace qm {
namespace {

template <typename List> QStringList toStringList(const List& list) {
    QStringList result;
    for (std::string_view item : list) {
        result << QString::fromUtf8(item.data(), static_cast<qsizetype>(item.size()));
    }
    return result;
}

} // namespace

QStringList Drawing::projectPalette() const {
    return toStringList(qm::projectPalette);
}

QStringList Drawing::projectEmoji() const {
    return toStringList(qm::projectEmoji);
}

QString Drawing::discFill(qreal remaining) const {
    // The qm:: is needed here: inside the class the bare name finds this method, not the free
    // function.
    switch (qm::discFill(remaining)) {
    case DiscFill::full:
        return QStringLiteral("full");
    case DiscFill::wedge:
        return QStringLiteral("wedge");
    case DiscFill::none:
        break;
    }
    return QStringLiteral("none");
}

QString Drawing::discWedgePath(qreal remaining, qreal size) const {
    // Scale is relative to a disc 200 wide: size 100 gives 0.5, the default size gives 1.
    const qreal scale = size / 200;
    return QString::fromStdString(
        discWedge(discWedgeRemainingOnPixels(remaining, scale), scale).path);
}

DiscSplitValue Drawing::discSplit(qreal remaining, qreal size) const {
    const qreal scale = size / 200;
    return discSplitValue(qm::discSplit(discWedgeRemainingOnPixels(remaining, scale), scale));
}

qreal Drawing::discShownRemaining(qreal remaining, qreal size) const {
    return discWedgeRemainingOnPixels(remaining, size / 200);
}

} // namespace qm
