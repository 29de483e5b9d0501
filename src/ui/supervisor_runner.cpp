/*
 * Drives the supervisor's tick() from two timers, of which schedule() keeps one running: interval_
 * while the window shows, the single-shot sleep_ while it is hidden. Window signals and store
 * notifications add ticks of their own, and a tick taken while hidden arms the sleep again. stop()
 * ends the timers, the listener and the supervisor, and the destructor goes through it too.
 */
#include "ui/supervisor_runner.h"

#include "host/supervisor_outputs.h"
#include "native/audio_output.h"
#include "ui/messages.h"
#include "ui/router.h"

#include <algorithm>
#include <charconv>

namespace qm {
namespace {

// The whole text must be a number: "3" gives 3, while "3 days" leaves characters over and gives
// nothing, as does an empty string.
std::optional<double> numberIn(const std::string& text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::string supervisorText(const std::string& key,
                           const std::vector<std::pair<std::string, std::string>>& params) {
    MessageParams values;
    for (const auto& [name, value] : params) {
        // Other parameters stay text even when they look like numbers, so a name of "2024" is not
        // treated as a quantity.
        const auto number = name == "count" ? numberIn(value) : std::nullopt;
        if (number) {
            values[name] = *number;
        } else {
            values[name] = value;
        }
    }
    return tr(key, values);
}

SupervisorRunner::SupervisorRunner(ApplicationStore& store, PlatformServices& platform, Clock now,
                                   Router& router, AudioOutput* audio, QWindow* mainWindow,
                                   QObject* parent)
    : QObject(parent), store_(store), now_(now), mainWindow_(mainWindow), audio_(audio) {
    // The supervisor keeps the callback beyond this constructor, so a guarded pointer makes
    // navigation do nothing once the router is gone.
    QPointer<Router> routerRef(&router);
    supervisor_ = std::make_unique<SessionSupervisor>(
        store, platform, std::move(now),
        [routerRef](const std::string& path) {
            if (routerRef) {
                routerRef->navigate(QString::fromStdString(path));
            }
        },
        [this](const FocusNoise& noise) {
            if (audio_) {
                audio_->setFocusNoise(noise.kind, noise.volume);
            }
        },
        supervisorText);

    connect(&interval_, &SecondTick::timeout, this, &SupervisorRunner::tick);
    sleep_.setSingleShot(true);
    sleep_.setTimerType(Qt::PreciseTimer);
    connect(&sleep_, &QTimer::timeout, this, &SupervisorRunner::tick);
    if (mainWindow) {
        // schedule() swaps the timers for the new visibility, then the tick catches up at once
        // instead of at the next timeout.
        connect(mainWindow, &QWindow::visibleChanged, this, [this] {
            schedule();
            tick();
        });
        connect(mainWindow, &QWindow::activeChanged, this, [this, mainWindow] {
            if (mainWindow->isActive()) {
                tick();
            }
        });
    }
    // Must come before schedule(), which does nothing unless the supervisor is running.
    supervisor_->start();
    // While hidden, a store change gets a tick of its own: the supervisor sees a block
    // started from the tray in its first phase (or it would miss the next cue), and
    // sleeps until that block's next phase.
    stopListening_ = store_.addListener([this] {
        if (hidden()) {
            // Queued on the event loop, so the tick does not run inside the store's own
            // notification.
            QTimer::singleShot(0, this, &SupervisorRunner::tick);
        }
    });
    schedule();
    if (hidden()) {
        tick();
    }
}

SupervisorRunner::~SupervisorRunner() {
    stop();
}

void SupervisorRunner::stop() {
    interval_.stop();
    sleep_.stop();
    // Cleared after use, so a second stop(), such as the destructor's after an explicit one, does
    // not unsubscribe twice.
    if (stopListening_) {
        stopListening_();
        stopListening_ = nullptr;
    }
    if (supervisor_) {
        supervisor_->stop();
    }
}

// False without a main window, which leaves the second tick in charge.
bool SupervisorRunner::hidden() const {
    return mainWindow_ && !mainWindow_->isVisible();
}

void SupervisorRunner::schedule() {
    if (!supervisor_ || !supervisor_->running()) {
        return;
    }
    if (!hidden()) {
        sleep_.stop();
        interval_.start();
        return;
    }
    interval_.stop();
    // Clock changes and missed timers are caught up within the minute; a little past the
    // change, so the tick finds it happened.
    constexpr std::int64_t longestSleepMs = 60'000;
    constexpr std::int64_t pastTheChangeMs = 50;
    const Instant now = now_();
    const std::optional<Instant> next = nextSupervisorChange(store_.state(), now);
    // A change 5,000 ms away gives a sleep of 5,050; one ten minutes away is cut to 60,000; one
    // already 2,000 ms past would give -1,950 and is raised to 50.
    const std::int64_t wait =
        next ? std::clamp(*next - now + pastTheChangeMs, pastTheChangeMs, longestSleepMs)
             : longestSleepMs;
    sleep_.start(static_cast<int>(wait));
}

void SupervisorRunner::tick() {
    if (supervisor_ && supervisor_->running()) {
        supervisor_->tick();
    }
    // sleep_ fires once, so without this a hidden window would get no further timed ticks.
    if (hidden()) {
        schedule();
    }
}

} // namespace qm
