#pragma once
// A single key a screen answers anywhere in its window ("/" to search help, "n" for a new
// project): never while typing, in a dialog, or with Control, Alt or Meta held.

#include "ui/window_key_filter.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

namespace qm {

// `key` is the exact text the press types, so Shift changes it.
bool screenKeyMatches(const ShellKeyPress& press, const QString& key);

// The base is named with its namespace so the QML type tooling finds it.
class ScreenKey : public qm::WindowKeyFilter {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString key READ key WRITE setKey NOTIFY keyChanged)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)

public:
    explicit ScreenKey(QObject* parent = nullptr) : WindowKeyFilter(parent) {}

    QString key() const { return key_; }
    void setKey(const QString& key);
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

signals:
    void keyChanged();
    void enabledChanged();
    void activated();

protected:
    bool keyPressed(const QKeyEvent& event) override;

private:
    QString key_;
    bool enabled_ = true;
};

} // namespace qm
