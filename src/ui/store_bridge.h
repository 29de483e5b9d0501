#pragma once
// What the application shell reads from the store and the few actions it
// calls, as QML sees them (singleton `StoreBridge`). It follows whichever
// store the current load of the window made, and refreshes the running
// block's chip every second.

#include "planning/block_display.h"
#include "ui/second_tick.h"
#include "ui/store_follower.h"

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class QQmlEngine;
class QJSEngine;

namespace qm {

class App;
class ApplicationStore;

class StoreBridge : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool ready READ ready NOTIFY changed)
    Q_PROPERTY(QString theme READ theme NOTIFY changed)
    Q_PROPERTY(QString motion READ motion NOTIFY changed)
    Q_PROPERTY(QString hotkeyCapture READ hotkeyCapture NOTIFY changed)
    Q_PROPERTY(QString hotkeyStartPause READ hotkeyStartPause NOTIFY changed)
    Q_PROPERTY(int parkingOpen READ parkingOpen NOTIFY changed)
    Q_PROPERTY(bool hasActive READ hasActive NOTIFY activeChanged)
    Q_PROPERTY(QString activeTitle READ activeTitle NOTIFY activeChanged)
    Q_PROPERTY(QString activeIcon READ activeIcon NOTIFY activeChanged)
    Q_PROPERTY(QString activeColour READ activeColour NOTIFY activeChanged)
    Q_PROPERTY(QString activePhase READ activePhase NOTIFY activeChanged)
    Q_PROPERTY(QString chipText READ chipText NOTIFY activeChanged)
    Q_PROPERTY(bool hasMoment READ hasMoment NOTIFY changed)
    Q_PROPERTY(QString momentPose READ momentPose NOTIFY changed)
    Q_PROPERTY(QString momentText READ momentText NOTIFY changed)
    Q_PROPERTY(QVariantMap momentParams READ momentParams NOTIFY changed)
    Q_PROPERTY(bool momentConfetti READ momentConfetti NOTIFY changed)
    Q_PROPERTY(int momentKey READ momentKey NOTIFY changed)

public:
    explicit StoreBridge(App* app, QObject* parent = nullptr);
    ~StoreBridge() override;

    static StoreBridge* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

    bool ready() const;
    QString theme() const;
    QString motion() const;
    QString hotkeyCapture() const; // display form, e.g. "Ctrl+Shift+Space"
    QString hotkeyStartPause() const;
    int parkingOpen() const;

    bool hasActive() const;
    QString activeTitle() const { return active_.title; }
    QString activeIcon() const { return active_.icon; }
    QString activeColour() const { return active_.colour; } // "#RRGGBB" or a "--qm-*" token
    QString activePhase() const { return active_.phase; }
    // "⏸" while paused, "✓" at the bell, otherwise the short remaining time.
    QString chipText() const { return active_.text; }

    bool hasMoment() const;
    QString momentPose() const;
    QString momentText() const;
    QVariantMap momentParams() const;
    bool momentConfetti() const;
    int momentKey() const;

    // Pause or resume the running block; with none, start the next one.
    Q_INVOKABLE void togglePause();
    Q_INVOKABLE void dismissMoment();
    // Asks the platform for the capture window.
    Q_INVOKABLE void showCapture();

signals:
    void changed();
    void activeChanged();
    // Raised on every showCapture(), also when the platform could not help.
    void captureRequested();

private:
    ApplicationStore* store() const;
    void readStore();
    void refreshActive(); // logs a failure, keeps the last values
    void refreshActiveValues();
    bool shown() const;
    void followShown();

    App* app_;
    SecondTick tick_;
    // What the running block's chip shows.
    struct ActiveChip {
        bool present = false;
        QString title;
        QString icon;
        QString colour;
        QString phase;
        QString text;
        bool operator==(const ActiveChip&) const = default;
    };

    ActiveChip active_;
    // How the running block looks, kept until the store changes: the chip's tick only
    // recounts the time.
    std::optional<BlockDisplay> shownBlock_;
    // Last: it stops listening before the members its callbacks read go away.
    StoreFollower follower_;
};

} // namespace qm
