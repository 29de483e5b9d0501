import QtQuick

// A circle of the timer's face, its radius `r` in the face's 200 x 200 box and
// `k` the box's scale onto pixels.
Rectangle {
    property real r: 0
    property real k: 1

    x: k * (100 - r)
    y: x
    width: k * 2 * r
    height: width
    radius: width / 2
    antialiasing: true
}
