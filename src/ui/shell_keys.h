#pragma once
// The main window's own keys while the shell is shown: Ctrl+1..9 and F1 go
// anywhere, even from a text field; "?", "c" and Space only when the press is
// not typing.

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace qm {

struct ShellKeyPress {
    int key = 0;  // Qt::Key
    QString text; // what the key types, "?" or "c"
    bool control = false;
    bool meta = false;
    bool shift = false;
    bool alt = false;
    bool typing = false; // see isTypingTarget
};

enum class ShellKeyAction { none, goTo, help, shortcuts, capture, togglePause };

struct ShellKeyResult {
    ShellKeyAction action = ShellKeyAction::none;
    int item = 0; // 1..9 for goTo
};

ShellKeyResult shellKeyAction(const ShellKeyPress& press, const QString& path);

// A text input or text area, an editable item, or Space/Enter on a button,
// switch or check box (so they keep working); no target is not typing.
bool isTypingTarget(const QQuickItem* target, int key);

class ShellKeys : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickWindow* window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY pathChanged)

public:
    explicit ShellKeys(QObject* parent = nullptr) : QObject(parent) {}
    ~ShellKeys() override;

    QQuickWindow* window() const { return window_; }
    void setWindow(QQuickWindow* window);
    QString path() const { return path_; }
    void setPath(const QString& path);

signals:
    void windowChanged();
    void pathChanged();
    void goTo(int item);
    void help();
    void shortcuts();
    void capture();
    void togglePause();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QQuickWindow> window_;
    QString path_;
};

} // namespace qm
