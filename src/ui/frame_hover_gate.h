#pragma once
// While the pointer rests on a window, Qt Quick sends a made-up hover event after
// every frame that changed an item, so hover follows whatever moved under the
// pointer. That event walks every hoverable item of the window. A tick that only
// moved the clock (the digits, the wedge, the chip's minutes) moved nothing one can
// point at, and on Focus the walk was a fifth of what such a tick cost. The gate
// leaves the event out of the next frame only; input reaching the window before that
// frame, a change the caller reports, or no frame coming soon puts it back.

#include <QObject>
#include <QPointer>
#include <QTimer>

class QQuickWindow;

namespace qm {

class FrameHoverGate : public QObject {
public:
    explicit FrameHoverGate(QQuickWindow* window, QObject* parent = nullptr);
    ~FrameHoverGate() override;

    // For the next frame of a window on screen; nothing while it is not. A frame that
    // does not come soon (nothing was drawn after all) finds the event back in place.
    void skipNextFrame();
    // Something other than the clock changed: the next frame sends the event after all.
    void keepNextFrame();
    bool skipping() const { return skipping_; }
    // Frames that went out without the event.
    int quietFrames() const { return quietFrames_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void frameDone();

    QPointer<QQuickWindow> window_;
    QTimer expiry_;
    bool skipping_ = false;
    int quietFrames_ = 0;
};

} // namespace qm
