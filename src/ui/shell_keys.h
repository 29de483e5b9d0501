#pragma once
// The main window's own keys while the shell is shown: Ctrl+1..9 and F1 go
// anywhere, even from a text field; "?", "c" and Space only when the press is
// not typing.

#include "ui/window_key_filter.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace qm {

enum class ShellKeyAction { none, goTo, help, shortcuts, capture, togglePause };

struct ShellKeyResult {
    ShellKeyAction action = ShellKeyAction::none;
    int item = 0; // 1..9 for goTo
};

ShellKeyResult shellKeyAction(const ShellKeyPress& press, const QString& path);

// A text input or text area, an editable item, or Space/Enter on a button,
// switch or check box (so they keep working); no target is not typing.
bool isTypingTarget(const QQuickItem* target, int key);

// The base is named with its namespace so the QML type tooling finds it.
class ShellKeys : public qm::WindowKeyFilter {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY pathChanged)

public:
    explicit ShellKeys(QObject* parent = nullptr) : WindowKeyFilter(parent) {}

    QString path() const { return path_; }
    void setPath(const QString& path);

signals:
    void pathChanged();
    void goTo(int item);
    void help();
    void shortcuts();
    void capture();
    void togglePause();

protected:
    bool keyPressed(const QKeyEvent& event) override;

private:
    QString path_;
};

} // namespace qm
