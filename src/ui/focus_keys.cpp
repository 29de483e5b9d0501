#include "ui/focus_keys.h"

#include <QKeyEvent>

namespace qm {
namespace {

// A dialog over the screen has the keyboard.
bool insidePopup(const QQuickItem* item) {
    for (; item; item = item->parentItem()) {
        if (item->inherits("QQuickPopupItem") || item->inherits("QQuickOverlay")) {
            return true;
        }
    }
    return false;
}

} // namespace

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

FocusKeys::~FocusKeys() {
    if (window_) {
        window_->removeEventFilter(this);
    }
}

void FocusKeys::setWindow(QQuickWindow* window) {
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

void FocusKeys::setEnabled(bool enabled) {
    if (enabled != enabled_) {
        enabled_ = enabled;
        emit enabledChanged();
    }
}

bool FocusKeys::eventFilter(QObject* watched, QEvent* event) {
    if (!enabled_ || watched != window_ || event->type() != QEvent::KeyPress) {
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers mods = key->modifiers();
    ShellKeyPress press;
    press.key = key->key();
    press.text = key->text();
    press.control = mods & Qt::ControlModifier;
    press.meta = mods & Qt::MetaModifier;
    press.shift = mods & Qt::ShiftModifier;
    press.alt = mods & Qt::AltModifier;
    const QQuickItem* focused = window_->activeFocusItem();
    press.typing = isTypingTarget(focused, press.key) || insidePopup(focused);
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
