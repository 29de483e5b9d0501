/*
 * Turns key presses in the main window into shell signals, or lets them pass. keyPressed()
 * describes the event, asks isTypingTarget() whether the focused item wants the key, and hands
 * both with the current path to shellKeyAction(), which decides without touching any window. The
 * order of tests there sets the priority: numbered navigation and help come before the typing
 * check, the plain keys after it.
 */
#include "ui/shell_keys.h"

#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>

namespace qm {

ShellKeyResult shellKeyAction(const ShellKeyPress& press, const QString& path) {
    const bool command = press.control || press.meta;
    // The item is the distance from Key_0, so Ctrl+3 gives 3. With Shift or Alt held the press
    // falls through and ends as no action.
    if (command && !press.shift && !press.alt && press.key >= Qt::Key_1 && press.key <= Qt::Key_9) {
        return {ShellKeyAction::goTo, press.key - Qt::Key_0};
    }
    if (press.key == Qt::Key_F1) {
        return {ShellKeyAction::help};
    }
    if (press.typing || command || press.alt) {
        return {};
    }
    // Compared by text, not key, since the key that types a question mark depends on the keyboard
    // layout.
    if (press.text == QLatin1String("?")) {
        return {ShellKeyAction::shortcuts};
    }
    if (press.text == QLatin1String("c")) {
        return {ShellKeyAction::capture};
    }
    if (press.key == Qt::Key_Space && path != QLatin1String("/focus")) {
        return {ShellKeyAction::togglePause};
    }
    return {};
}

bool isTypingTarget(const QQuickItem* target, int key) {
    if (!target) {
        return false;
    }
    // The parents are walked too, as focus may sit on a child inside an editable control.
    for (const QQuickItem* item = target; item; item = item->parentItem()) {
        if (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit") ||
            item->property("typingTarget").toBool()) {
            return true;
        }
    }
    // Other keys do not press a button, so "c" still asks for capture while one has focus.
    const bool pressKey = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
    if (!pressKey) {
        return false;
    }
    for (const QQuickItem* item = target; item; item = item->parentItem()) {
        // Buttons, switches, check boxes and radios all derive from it.
        if (item->inherits("QQuickAbstractButton") || item->property("pressTarget").toBool()) {
            return true;
        }
    }
    return false;
}

void ShellKeys::setPath(const QString& path) {
    if (path != path_) {
        path_ = path;
        emit pathChanged();
    }
}

bool ShellKeys::keyPressed(const QKeyEvent& event) {
    ShellKeyPress press = keyPressOf(event);
    press.typing = isTypingTarget(window()->activeFocusItem(), press.key);
    const ShellKeyResult result = shellKeyAction(press, path_);
    switch (result.action) {
    case ShellKeyAction::none:
        return false;
    case ShellKeyAction::goTo:
        emit goTo(result.item);
        break;
    case ShellKeyAction::help:
        emit help();
        break;
    case ShellKeyAction::shortcuts:
        emit shortcuts();
        break;
    case ShellKeyAction::capture:
        emit capture();
        break;
    case ShellKeyAction::togglePause:
        emit togglePause();
        break;
    }
    return true;
}

} // namespace qm
