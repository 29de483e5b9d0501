#pragma once
// The main window's address: current path and query, with a back history.

#include "ui/route_table.h"

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <vector>

namespace qm {

class Router : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The window owns its router")
    Q_PROPERTY(QString address READ address NOTIFY changed)
    Q_PROPERTY(QString path READ path NOTIFY changed)
    Q_PROPERTY(QVariantMap query READ query NOTIFY changed)
    Q_PROPERTY(QString screen READ screen NOTIFY changed)
    Q_PROPERTY(QVariantMap params READ params NOTIFY changed)
    Q_PROPERTY(bool inShell READ inShell NOTIFY changed)
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY changed)
    Q_PROPERTY(bool onboardingDone READ onboardingDone WRITE setOnboardingDone NOTIFY changed)

public:
    explicit Router(QObject* parent = nullptr);

    QString address() const;
    QString path() const;
    QVariantMap query() const;
    QString screen() const;
    QVariantMap params() const;
    bool inShell() const;
    bool canGoBack() const { return history_.size() > 1; }
    bool onboardingDone() const { return onboardingDone_; }
    void setOnboardingDone(bool done);

    Q_INVOKABLE void navigate(const QString& target); // pushes an entry
    Q_INVOKABLE void replace(const QString& target);  // replaces the current entry
    Q_INVOKABLE void back();
    // Starts a fresh history at the given address (a new load of the window).
    void reset(const QString& target);

signals:
    void changed();

private:
    const Location& current() const { return history_.back(); }

    std::vector<Location> history_;
    bool onboardingDone_ = false;
};

} // namespace qm
