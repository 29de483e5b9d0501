/*
 * Sits as an event filter on one window at a time and passes that window's key presses to the
 * subclass's keyPressed(). The free functions copy a press into a plain record and tell whether an
 * item lies in a popup.
 */
#include "ui/window_key_filter.h"

namespace qm {

ShellKeyPress keyPressOf(const QKeyEvent& event) {
    const Qt::KeyboardModifiers mods = event.modifiers();
    ShellKeyPress press;
    press.key = event.key();
    press.text = event.text();
    press.control = mods & Qt::ControlModifier;
    press.meta = mods & Qt::MetaModifier;
    press.shift = mods & Qt::ShiftModifier;
    press.alt = mods & Qt::AltModifier;
    return press;
}

bool insideDialog(const QQuickItem* item) {
    // Starts with the item itself and climbs its visual parents; a null item gives false.
    for (; item; item = item->parentItem()) {
        if (item->inherits("QQuickPopupItem") || item->inherits("QQuickOverlay")) {
            return true;
        }
    }
    return false;
}

WindowKeyFilter::~WindowKeyFilter() {
    if (window_) {
        window_->removeEventFilter(this);
    }
}

void WindowKeyFilter::setWindow(QQuickWindow* window) {
    if (window == window_) {
        return;
    }
    if (window_) {
        window_->removeEventFilter(this);
    }
    window_ = window;
    if (window_) {
        window_->installEventFilter(this);
    }
    emit windowChanged();
}

bool WindowKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    // False lets the event travel on to the window, so other events are left untouched.
    if (watched != window_ || event->type() != QEvent::KeyPress) {
        return false;
    }
    return keyPressed(*static_cast<const QKeyEvent*>(event));
}

} // namespace qm
