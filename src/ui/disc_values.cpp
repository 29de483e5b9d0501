/*
 * Copies the geometry's structs into their QML twins by position, so the member order of the value
 * types matters.
 */
#include "ui/disc_values.h"

#include "ui/disc_geometry.h"

namespace qm {

DiscPieceValue discPieceValue(const DiscPiece& piece) {
    return {piece.x, piece.y, piece.width, piece.height, QString::fromStdString(piece.path)};
}

DiscSplitValue discSplitValue(const DiscSplit& split) {
    return {split.whole, split.settledFrom, split.live, discPieceValue(split.piece)};
}

} // namespace qm
