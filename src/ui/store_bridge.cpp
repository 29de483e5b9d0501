/*
 * Presents the store's state to the shell's QML and passes its few commands back. Both follower
 * callbacks go through readStore(), which drops the cached block display, signals the plain
 * properties and then rebuilds the chip. Between those calls a one-second tick rebuilds only the
 * chip, and it is started only while a block is active and the main window is shown. Without a
 * store the getters return fallbacks, and pausing or dismissing does nothing.
 */
#include "ui/store_bridge.h"

#include "host/accelerator.h"
#include "host/platform_services.h"
#include "planning/block_display.h"
#include "planning/block_timer.h"
#include "state/application_store.h"
#include "ui/action_guard.h"
#include "ui/app_controller.h"
#include "ui/day_values.h"
#include "ui/messages.h"

#include <QQmlEngine>
#include <optional>

namespace qm {
namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// Integers become doubles as well. Null, arrays and objects give an invalid QVariant, which QML
// sees as undefined.
QVariant fromJson(const Json& value) {
    if (value.is_number()) {
        return value.get<double>();
    }
    if (value.is_string()) {
        return qs(value.get<std::string>());
    }
    if (value.is_boolean()) {
        return value.get<bool>();
    }
    return {};
}

struct MomentView {
    QString pose;
    QString text;
    QVariantMap params;
    bool confetti = false;
    int key = 0;
};

// Builds a new view on each call, and each moment getter calls it separately, so no copy has to be
// cleared when the store changes.
std::optional<MomentView> momentOf(const StoreState& state) {
    if (!state.moment) {
        return std::nullopt;
    }
    MomentView view{qs(state.moment->pose),
                    qs(state.moment->text),
                    {},
                    state.moment->confetti.value_or(false),
                    static_cast<int>(state.moment->key)};
    if (state.moment->params.is_object()) {
        for (const auto& [name, value] : state.moment->params.items()) {
            view.params.insert(qs(name), fromJson(value));
        }
    }
    return view;
}

} // namespace

// follow() comes last, once the tick and visibility connections exist, so a store found at once
// meets a complete object.
StoreBridge::StoreBridge(App* app, QObject* parent)
    : QObject(parent), app_(app), follower_([this] { readStore(); }, [this] { readStore(); }) {
    connect(&tick_, &SecondTick::timeout, this, &StoreBridge::refreshActive);
    if (app_) {
        connect(app_, &App::mainShownChanged, this, &StoreBridge::followShown);
    }
    follower_.follow(app_);
}

StoreBridge::~StoreBridge() = default;

// The QML engine owns the singleton returned here, so it is made without a parent.
StoreBridge* StoreBridge::create(QQmlEngine* qmlEngine, QJSEngine* jsEngine) {
    return new StoreBridge(App::create(qmlEngine, jsEngine));
}

ApplicationStore* StoreBridge::store() const {
    return follower_.store();
}

void StoreBridge::readStore() {
    // Cleared before refreshActive(), which would otherwise reuse the title, icon and colour from
    // before the change.
    shownBlock_.reset();
    emit changed();
    refreshActive();
}

bool StoreBridge::ready() const {
    return store() != nullptr;
}

QString StoreBridge::theme() const {
    return store() ? qs(store()->state().settings->theme) : QStringLiteral("system");
}

QString StoreBridge::motion() const {
    return store() ? qs(store()->state().settings->motion) : QStringLiteral("system");
}

QString StoreBridge::hotkeyCapture() const {
    const Settings& s = store() ? *store()->state().settings : settingsDefaults();
    return qs(formatAccelerator(s.hotkeyCapture));
}

QString StoreBridge::hotkeyStartPause() const {
    const Settings& s = store() ? *store()->state().settings : settingsDefaults();
    return qs(formatAccelerator(s.hotkeyStartPause));
}

int StoreBridge::parkingOpen() const {
    return store() ? static_cast<int>(store()->state().parkingOpen) : 0;
}

bool StoreBridge::hasActive() const {
    return store() && store()->state().active;
}

void StoreBridge::refreshActive() {
    runLogged("refresh the running block", [this] { refreshActiveValues(); });
}

// Builds the new chip in a local and assigns it at the end, so an exception on the way leaves
// active_ as it was.
void StoreBridge::refreshActiveValues() {
    const ApplicationStore* s = store();
    ActiveChip next;
    if (!s || !s->state().active) {
        tick_.stop();
    } else {
        const StoreState& state = s->state();
        // The display is worked out from projects, habits and tasks once per store change, not on
        // every tick.
        if (!shownBlock_) {
            const BlockDisplayContext context{*state.projects, *state.habits, *state.tasks};
            shownBlock_ = blockDisplay(state.active->block, context, lookupText);
        }
        const TimerView view = currentTimerView(state, s->now());
        // Makes a chip with a block differ from the empty one whatever its texts are, so
        // activeChanged also goes out for hasActive().
        next.present = true;
        next.title = qs(shownBlock_->title);
        next.icon = qs(shownBlock_->icon);
        next.colour = qs(shownBlock_->colour);
        next.phase = qs(std::string(phaseName(view.phase)));
        if (view.phase == TimerPhase::paused) {
            next.text = QStringLiteral("⏸");
        } else if (view.phase == TimerPhase::bell) {
            next.text = QStringLiteral("✓");
        } else {
            next.text = qs(formatShortDuration(static_cast<double>(view.remainingMs)));
        }
        // A store change can arrive while the window is hidden: the chip is brought up to date
        // once, but the tick stays off.
        if (!tick_.isActive() && shown()) {
            tick_.start();
        }
    }
    // The chip's bindings run only when it has something new to show.
    if (next != active_) {
        active_ = std::move(next);
        emit activeChanged();
    }
}

bool StoreBridge::shown() const {
    return !app_ || app_->mainShown();
}

// Hiding stops the tick. Showing refreshes at once, since the remaining time may be stale by then,
// and that refresh restarts the tick if a block is active.
void StoreBridge::followShown() {
    if (!shown()) {
        tick_.stop();
        return;
    }
    if (!tick_.isActive()) {
        refreshActive();
    }
}

bool StoreBridge::hasMoment() const {
    return store() && momentOf(store()->state()).has_value();
}

QString StoreBridge::momentPose() const {
    const auto moment = store() ? momentOf(store()->state()) : std::nullopt;
    return moment ? moment->pose : QString();
}

QString StoreBridge::momentText() const {
    const auto moment = store() ? momentOf(store()->state()) : std::nullopt;
    return moment ? moment->text : QString();
}

QVariantMap StoreBridge::momentParams() const {
    const auto moment = store() ? momentOf(store()->state()) : std::nullopt;
    return moment ? moment->params : QVariantMap();
}

bool StoreBridge::momentConfetti() const {
    const auto moment = store() ? momentOf(store()->state()) : std::nullopt;
    return moment && moment->confetti;
}

int StoreBridge::momentKey() const {
    const auto moment = store() ? momentOf(store()->state()) : std::nullopt;
    return moment ? moment->key : 0;
}

void StoreBridge::togglePause() {
    if (ApplicationStore* s = store()) {
        runStoreAction(app_, *s, [](ApplicationStore& store) { store.togglePause(); });
    }
}

void StoreBridge::dismissMoment() {
    if (ApplicationStore* s = store()) {
        runStoreAction(app_, *s, [](ApplicationStore& store) { store.dismissMoment(); });
    }
}

void StoreBridge::showCapture() {
    // Sent before the platform is asked and outside the guarded call, so it does not depend on how
    // that call ends.
    emit captureRequested();
    if (PlatformServices* platform = app_ ? app_->platform() : nullptr) {
        runGuarded(app_, [platform] { platform->showCapture(); });
    }
}

} // namespace qm
