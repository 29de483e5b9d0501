#include "ui/frame_hover_gate.h"

#include <QEvent>
#include <QQuickWindow>
#include <QtQuick/private/qquickdeliveryagent_p_p.h>
#include <QtQuick/private/qquickwindow_p.h>

namespace qm {
namespace {

// Qt Quick keeps the switch for its made-up hover event in the window's private part
// (Qt 6.4, like the rest of the stack here).
bool* frameHoverSwitch(QQuickWindow* window) {
    QQuickDeliveryAgentPrivate* agent =
        window ? QQuickWindowPrivate::get(window)->deliveryAgentPrivate() : nullptr;
    return agent ? &agent->frameSynchronousHoverEnabled : nullptr;
}

// Input, or the window going out of sight: the frame after it keeps its hover event.
bool keepsFrameHover(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
    case QEvent::DragEnter:
    case QEvent::Hide:
        return true;
    default:
        return false;
    }
}

// A tick's frame follows it within a few milliseconds.
constexpr int frameWaitMs = 100;

} // namespace

FrameHoverGate::FrameHoverGate(QQuickWindow* window, QObject* parent)
    : QObject(parent), window_(window) {
    expiry_.setSingleShot(true);
    expiry_.setInterval(frameWaitMs);
    connect(&expiry_, &QTimer::timeout, this, &FrameHoverGate::keepNextFrame);
    if (window) {
        // Emitted after the frame's own hover event went out (or was left out).
        connect(window, &QQuickWindow::afterAnimating, this, &FrameHoverGate::frameDone);
        window->installEventFilter(this);
    }
}

FrameHoverGate::~FrameHoverGate() {
    keepNextFrame();
    if (window_) {
        window_->removeEventFilter(this);
    }
}

void FrameHoverGate::skipNextFrame() {
    bool* on = frameHoverSwitch(window_);
    if (!on || !*on || !window_->isExposed()) {
        return;
    }
    *on = false;
    skipping_ = true;
    expiry_.start();
}

void FrameHoverGate::frameDone() {
    if (skipping_) {
        ++quietFrames_;
        keepNextFrame();
    }
}

void FrameHoverGate::keepNextFrame() {
    if (!skipping_) {
        return;
    }
    skipping_ = false;
    expiry_.stop();
    if (bool* on = frameHoverSwitch(window_)) {
        *on = true;
    }
}

bool FrameHoverGate::eventFilter(QObject* watched, QEvent* event) {
    if (skipping_ && watched == window_ && keepsFrameHover(event->type())) {
        keepNextFrame();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace qm
