#include "ui/screen_key.h"

#include "ui/shell_keys.h"

#include <QQuickItem>

namespace qm {
namespace {

// A dialog over the screen has the keyboard.
bool insideDialog(const QQuickItem* item) {
    for (; item; item = item->parentItem()) {
        if (item->inherits("QQuickPopupItem") || item->inherits("QQuickOverlay")) {
            return true;
        }
    }
    return false;
}

} // namespace

bool screenKeyMatches(const ShellKeyPress& press, const QString& key) {
    if (key.isEmpty() || press.typing || press.control || press.alt || press.meta) {
        return false;
    }
    return press.text.compare(key, Qt::CaseInsensitive) == 0;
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
    press.typing = isTypingTarget(focused, press.key) || insideDialog(focused);
    if (!screenKeyMatches(press, key_)) {
        return false;
    }
    emit activated();
    return true;
}

} // namespace qm
