/*
 * Turns key presses in the Focus window into signals to pause, extend, wrap up or skip. keyPressed
 * records whether the user is typing, focusKeyAction picks an action from that, the modifiers and
 * the key without touching any state, and the matching signal goes out.
 */
#include "ui/focus_keys.h"

#include <QKeyEvent>

namespace qm {
FocusKeyAction focusKeyAction(const ShellKeyPress& press) {
    if (press.typing || press.control || press.alt || press.meta) {
        return FocusKeyAction::none;
    }
    // By key rather than text, so Shift+E extends too.
    switch (press.key) {
    case Qt::Key_Space:
        return FocusKeyAction::togglePause;
    case Qt::Key_E:
        return FocusKeyAction::extend;
    case Qt::Key_W:
        return FocusKeyAction::wrapUp;
    case Qt::Key_S:
        return FocusKeyAction::skip;
    default:
        return FocusKeyAction::none;
    }
}

void FocusKeys::setEnabled(bool enabled) {
    if (enabled != enabled_) {
        enabled_ = enabled;
        emit enabledChanged();
    }
}

// Returns true exactly when a signal went out; a disabled filter or a key with no action gives
// false.
bool FocusKeys::keyPressed(const QKeyEvent& event) {
    if (!enabled_) {
        return false;
    }
    ShellKeyPress press = keyPressOf(event);
    const QQuickItem* focused = window()->activeFocusItem();
    // Focus inside a dialog counts as typing, so focusKeyAction answers none there whatever the
    // key.
    press.typing = isTypingTarget(focused, press.key) || insideDialog(focused);
    switch (focusKeyAction(press)) {
    case FocusKeyAction::none:
        return false;
    case FocusKeyAction::togglePause:
        emit togglePause();
        break;
    case FocusKeyAction::extend:
        emit extend();
        break;
    case FocusKeyAction::wrapUp:
        emit wrapUp();
        break;
    case FocusKeyAction::skip:
        emit skip();
        break;
    }
    return true;
}

} // namespace qm
