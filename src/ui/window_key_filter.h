#pragma once
// Watches a window's key presses before its items see them. Subclasses turn
// a press into their own action and say whether they took it.

#include <QKeyEvent>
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

// The press as the key rules read it; `typing` is left for the caller.
ShellKeyPress keyPressOf(const QKeyEvent& event);

// Inside a dialog or popup, which has the keyboard to itself.
bool insideDialog(const QQuickItem* item);

class WindowKeyFilter : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QQuickWindow* window READ window WRITE setWindow NOTIFY windowChanged)

public:
    explicit WindowKeyFilter(QObject* parent = nullptr) : QObject(parent) {}
    ~WindowKeyFilter() override;

    QQuickWindow* window() const { return window_; }
    void setWindow(QQuickWindow* window);

signals:
    void windowChanged();

protected:
    // True when the press was used and must go no further.
    virtual bool keyPressed(const QKeyEvent& event) = 0;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QQuickWindow> window_;
};

} // namespace qm
