/*
 * Turns a key press in the window into activated() when it types exactly the configured text.
 * keyPressed adds the focus state to the press, then leaves the decision to screenKeyMatches,
 * which needs no window.
 */
#include "ui/screen_key.h"

#include "ui/shell_keys.h"

#include <QQuickItem>

namespace qm {
bool screenKeyMatches(const ShellKeyPress& press, const QString& key) {
    // An unset key must match nothing, yet a press that types no text would equal it.
    if (key.isEmpty() || press.typing || press.control || press.alt || press.meta) {
        return false;
    }
    // Exact: Shift+N types "N", which is not the key "n".
    return press.text == key;
}

void ScreenKey::setKey(const QString& key) {
    if (key != key_) {
        key_ = key;
        emit keyChanged();
    }
}

void ScreenKey::setEnabled(bool enabled) {
    if (enabled != enabled_) {
        enabled_ = enabled;
        emit enabledChanged();
    }
}

bool ScreenKey::keyPressed(const QKeyEvent& event) {
    if (!enabled_) {
        return false;
    }
    ShellKeyPress press = keyPressOf(event);
    const QQuickItem* focused = window()->activeFocusItem();
    // Focus inside a dialog counts as typing, so the screen behind it doesn't react.
    press.typing = isTypingTarget(focused, press.key) || insideDialog(focused);
    if (!screenKeyMatches(press, key_)) {
        return false;
    }
    emit activated();
    return true;
}

} // namespace qm
