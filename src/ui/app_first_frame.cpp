#include "ui/app_controller.h"
#include "ui/frame_hover_gate.h"

#include <QQuickWindow>
#include <QTimer>
#include <memory>

namespace qm {
namespace {

// A window that is never drawn (not exposed) boots after this all the same.
constexpr int firstFrameWaitMs = 300;

} // namespace

void App::startWhenDrawn(QQuickWindow* window) {
    if (!window) {
        start();
        return;
    }
    hoverGate_ = std::make_unique<FrameHoverGate>(window);
    auto frame = std::make_shared<QMetaObject::Connection>();
    auto begin = [this, frame] {
        if (*frame) {
            disconnect(*frame);
            *frame = {};
            start();
        }
    };
    // Queued: the frame may be swapped on the render thread.
    *frame = connect(window, &QQuickWindow::frameSwapped, this, begin, Qt::QueuedConnection);
    QTimer::singleShot(firstFrameWaitMs, this, begin);
}

void App::skipClockFrameHover() {
    if (hoverGate_) {
        hoverGate_->skipNextFrame();
    }
}

void App::keepFrameHover() {
    if (hoverGate_) {
        hoverGate_->keepNextFrame();
    }
}

} // namespace qm
