#pragma once
// The Focus screen's own keys while a block runs: Space pauses or resumes,
// E extends, W wraps up and S skips. Window-wide, but never while typing, in
// a dialog, or with Control, Alt or Meta held; letters in either case.

#include "ui/shell_keys.h"

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

namespace qm {

enum class FocusKeyAction { none, togglePause, extend, wrapUp, skip };

FocusKeyAction focusKeyAction(const ShellKeyPress& press);

// The base is named with its namespace so the QML type tooling finds it.
class FocusKeys : public qm::WindowKeyFilter {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)

public:
    explicit FocusKeys(QObject* parent = nullptr) : WindowKeyFilter(parent) {}

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

signals:
    void enabledChanged();
    void togglePause();
    void extend();
    void wrapUp();
    void skip();

protected:
    bool keyPressed(const QKeyEvent& event) override;

private:
    bool enabled_ = true;
};

} // namespace qm
