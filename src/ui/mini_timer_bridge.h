#pragma once
// The mini timer window's side of the timer channels: it listens for the
// main window's feed, asks for one as soon as it is connected, reads the
// timer every second on its own clock and sends the buttons back as timer
// commands. Without a platform every command goes nowhere.

#include "host/platform_services.h"
#include "model/time.h"
#include "ui/day_enums.h"
#include "ui/mini_timer_reading.h"
#include "ui/second_tick.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

namespace qm {

class MiniTimerBridge : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool active READ active NOTIFY readingChanged)
    Q_PROPERTY(qm::Phase::Value phase READ phase NOTIFY readingChanged)
    Q_PROPERTY(QString title READ title NOTIFY readingChanged)
    Q_PROPERTY(QString icon READ icon NOTIFY readingChanged)
    Q_PROPERTY(QString colour READ colour NOTIFY readingChanged)
    // Share of the block still to go, for the disc.
    Q_PROPERTY(double remaining READ remaining NOTIFY readingChanged)
    Q_PROPERTY(int minutesLeft READ minutesLeft NOTIFY readingChanged)
    Q_PROPERTY(QString countdown READ countdown NOTIFY readingChanged)
    Q_PROPERTY(bool numbersShown READ numbersShown NOTIFY readingChanged)
    Q_PROPERTY(bool extendOffered READ extendOffered NOTIFY readingChanged)
    Q_PROPERTY(int extendMinutes READ extendMinutes NOTIFY readingChanged)
    // Whether its window is on screen. Hidden, the timer is not read; shown
    // again, it is read at once.
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)

public:
    explicit MiniTimerBridge(QObject* parent = nullptr);
    ~MiniTimerBridge() override;

    // Listens on timer-state, then asks for the current feed.
    void connectFeed(std::shared_ptr<PlatformServices> platform, Clock now);
    // The running program's window of that label, on the system clock.
    Q_INVOKABLE void connectToHost(const QString& windowLabel);

    Q_INVOKABLE void toggle() { send("toggle"); }
    Q_INVOKABLE void extend() { send("extend"); }
    // Wrap-up mode at the bell, the Focus screen otherwise.
    Q_INVOKABLE void open() { send(reading_.openCommand); }
    Q_INVOKABLE void hide() { send("hide-mini"); }

    const MiniTimerReading& reading() const { return reading_; }
    bool shown() const { return shown_; }
    void setShown(bool shown);
    // Reads the timer again now; the window's clock does this every second.
    void refresh();

    bool active() const { return reading_.active; }
    Phase::Value phase() const { return phaseOf(reading_.phase); }
    QString title() const { return QString::fromStdString(reading_.title); }
    QString icon() const { return QString::fromStdString(reading_.icon); }
    QString colour() const { return QString::fromStdString(reading_.colour); }
    double remaining() const { return reading_.remaining; }
    int minutesLeft() const { return reading_.minutesLeft; }
    QString countdown() const { return QString::fromStdString(reading_.countdown); }
    bool numbersShown() const { return reading_.numbersShown; }
    bool extendOffered() const { return reading_.extendOffered; }
    int extendMinutes() const { return reading_.extendMinutes; }

signals:
    void readingChanged();
    void shownChanged();

private:
    void send(const std::string& command);
    void disconnectFeed();

    std::shared_ptr<PlatformServices> platform_;
    Clock now_ = systemNow;
    Unsubscribe unsubscribe_;
    std::optional<TimerFeed> feed_;
    MiniTimerReading reading_;
    SecondTick tick_;
    bool shown_ = true;
};

} // namespace qm
