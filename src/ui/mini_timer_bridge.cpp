/*
 * Keeps a timer reading in step with a feed: the listener stores each payload, and refresh
 * combines the last one with the clock, signalling only when the result differs. The one-second
 * tick and the listener both lead to refresh, while commands go out as broadcasts.
 */
#include "ui/mini_timer_bridge.h"

#include "host/host_bridge.h"
#include "host/timer_feed.h"
#include "native/desktop_platform.h"

namespace qm {

MiniTimerBridge::MiniTimerBridge(QObject* parent) : QObject(parent) {
    connect(&tick_, &SecondTick::timeout, this, &MiniTimerBridge::refresh);
}

MiniTimerBridge::~MiniTimerBridge() {
    // The listener captures this, so it has to be removed before the object goes.
    disconnectFeed();
}

void MiniTimerBridge::connectFeed(std::shared_ptr<PlatformServices> platform, Clock now) {
    disconnectFeed();
    platform_ = std::move(platform);
    now_ = now ? std::move(now) : Clock(systemNow);
    if (!platform_) {
        return;
    }
    // Listening has to come before the request below, or an answer sent at once would be missed.
    unsubscribe_ = platform_->listen(timerStateChannel, [this](const Json& payload) {
        feed_ = readTimerFeed(payload);
        if (shown_) {
            refresh();
        }
    });
    // Answered at once by the main window, also after this window was rebuilt.
    platform_->broadcast(timerRequestChannel, nullptr);
    if (shown_) {
        tick_.start();
    }
    refresh();
}

void MiniTimerBridge::setShown(bool shown) {
    if (shown == shown_) {
        return;
    }
    shown_ = shown;
    if (!shown_) {
        tick_.stop();
    } else if (platform_) {
        // Read now, because the first tick comes later and the old reading would stay up until
        // then.
        refresh();
        tick_.start();
    }
    emit shownChanged();
}

void MiniTimerBridge::connectToHost(const QString& windowLabel) {
    connectFeed(createDesktopPlatformFor(hostBridge(), windowLabel.toStdString()), systemNow);
}

void MiniTimerBridge::refresh() {
    MiniTimerReading next = readMiniTimer(feed_, now_());
    if (next != reading_) {
        reading_ = std::move(next);
        emit readingChanged();
    }
}

void MiniTimerBridge::send(const std::string& command) {
    if (platform_) {
        platform_->broadcast(timerCommandChannel, command);
    }
}

void MiniTimerBridge::disconnectFeed() {
    if (unsubscribe_) {
        unsubscribe_();
        unsubscribe_ = nullptr;
    }
    tick_.stop();
}

} // namespace qm
