#pragma once
// How far apart two drawings of the same thing are, pixel by pixel.

#include <QImage>
#include <algorithm>
#include <cstdlib>

namespace qm::testing {

struct Difference {
    int largest = 0;    // the largest step of one colour channel
    int noticeable = 0; // pixels off by more than a rounding step
};

inline Difference compare(const QImage& a, const QImage& b) {
    Difference d;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int step = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                       std::abs(qBlue(p) - qBlue(q))});
            d.largest = std::max(d.largest, step);
            d.noticeable += step > 8 ? 1 : 0;
        }
    }
    return d;
}

} // namespace qm::testing
