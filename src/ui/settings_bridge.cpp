/*
 * Mirrors the stored settings for the UI and turns edits into store patches. An edit is checked by
 * its rule, sent through update, and comes back by the store's notification to readSettings, which
 * is where the cached copy changes; the edit methods don't write it themselves. Shortcut refusals
 * are read in a later event-loop pass and have their own signal. Exports build the file first,
 * then hand it to the platform, and report the outcome through exportFinished.
 */
#include "ui/settings_bridge.h"

#include "host/accelerator.h"
#include "reporting/export_files.h"
#include "state/application_store.h"
#include "ui/action_guard.h"
#include "ui/app_controller.h"
#include "ui/settings_rules.h"
#include "ui/supervisor_runner.h"

#include <QPointer>
#include <QQmlEngine>
#include <QTimer>
#include <algorithm>

namespace qm {

namespace {

std::string text(const QString& s) {
    return s.toStdString();
}

bool contains(const std::vector<std::string>& list, const std::string& value) {
    // An unset shortcut is never reported as refused, even if the list held an empty text.
    return !value.empty() && std::find(list.begin(), list.end(), value) != list.end();
}

} // namespace

// Both follower callbacks lead to readSettings. The follower is the last member declared, so the
// cached settings and refusal flags exist before a callback can run.
SettingsBridge::SettingsBridge(App* app, QObject* parent)
    : QObject(parent), follower_([this] { readSettings(); }, [this] { readSettings(); }) {
    follower_.follow(app);
}

SettingsBridge* SettingsBridge::create(QQmlEngine* qmlEngine, QJSEngine* jsEngine) {
    return new SettingsBridge(App::create(qmlEngine, jsEngine));
}

// Uses the defaults while there is no store, and signals only when the value differs, so a
// notification that leaves the settings alone doesn't wake their bindings.
void SettingsBridge::readSettings() {
    runLogged("reading the settings", [&] {
        const ApplicationStore* s = store();
        const SettingsValue value = settingsValue(s ? *s->state().settings : settingsDefaults());
        if (value != settings_) {
            settings_ = value;
            emit settingsChanged();
        }
    });
    // The supervisor hears the same notification, perhaps after this bridge.
    QTimer::singleShot(0, this, &SettingsBridge::readRefusals);
}

// Compares the cached shortcut texts with the supervisor's list, so settings_ has to be read
// first. Without a store or supervisor both flags are cleared.
void SettingsBridge::readRefusals() {
    bool capture = false;
    bool startPause = false;
    if (SupervisorRunner* runner = store() ? app()->supervisor() : nullptr) {
        const std::vector<std::string>& refused = runner->supervisor().refusedShortcuts();
        capture = contains(refused, text(settings_.hotkeyCapture));
        startPause = contains(refused, text(settings_.hotkeyStartPause));
    }
    if (capture != captureRefused_ || startPause != startPauseRefused_) {
        captureRefused_ = capture;
        startPauseRefused_ = startPause;
        emit refusalsChanged();
    }
}

bool SettingsBridge::offersCloseToTaskbar() const {
    PlatformServices* platform = app() ? app()->platform() : nullptr;
    // Detecting the system directly gives an answer even without an app or platform. The property
    // is CONSTANT, so bindings are not told of a later change.
    const std::string os = platform ? platform->os() : detectOs();
    return os == "linux" || os == "windows";
}

QString SettingsBridge::captureDisplay() const {
    return QString::fromStdString(formatAccelerator(text(settings_.hotkeyCapture)));
}

QString SettingsBridge::startPauseDisplay() const {
    return QString::fromStdString(formatAccelerator(text(settings_.hotkeyStartPause)));
}

QStringList SettingsBridge::featureFlags() const {
    QStringList names;
    for (const FeatureFlagDefault& flag : featureFlagDefaults) {
        names.append(QString::fromLatin1(flag.name));
    }
    return names;
}

bool SettingsBridge::update(const Json& patch) {
    ApplicationStore* s = store();
    if (!s) {
        return false;
    }
    // The store tells its listeners, this bridge among them, after the commit.
    return runStoreAction(app(), *s, [&](ApplicationStore& st) { st.updateSettings(patch); });
}

bool SettingsBridge::commitMinutes(const QString& key, const QString& typed) {
    // The key picks the range: "extendMinutes" allows 1 to 60, so "75" stores nothing and returns
    // false. An unknown key has no range and ends the same way.
    const std::optional<MinutesRange> range = minutesRangeOf(text(key));
    const std::optional<double> minutes =
        range ? readMinutesField(text(typed), *range) : std::nullopt;
    return minutes && update({{text(key), *minutes}});
}

bool SettingsBridge::commitTime(const QString& key, const QString& typed) {
    static const char* const keys[] = {"workStart", "workEnd", "lunchStart"};
    const std::string k = text(key);
    const std::optional<std::string> time = readTimeField(text(typed));
    // Only these three keys pass, so a valid time can't reach another setting through this method.
    if (!time || std::none_of(std::begin(keys), std::end(keys), [&](auto n) { return k == n; })) {
        return false;
    }
    return update({{k, *time}});
}

bool SettingsBridge::commitShortcut(const QString& key, const QString& typed) {
    const std::string k = text(key);
    if (k != "hotkeyCapture" && k != "hotkeyStartPause") {
        return false;
    }
    // Compared with the cached text, so retyping the stored shortcut returns false without an
    // update. Clearing the field does pass an empty text on if a shortcut was stored.
    const QString& stored =
        k == "hotkeyCapture" ? settings_.hotkeyCapture : settings_.hotkeyStartPause;
    const std::optional<std::string> shortcut = readShortcutField(text(typed), text(stored));
    return shortcut && update({{k, *shortcut}});
}

bool SettingsBridge::setSwitch(const QString& key, bool on) {
    return isSwitchSetting(text(key)) && update({{text(key), on}});
}

bool SettingsBridge::choose(const QString& key, const QString& value) {
    const std::vector<std::string> choices = choicesOf(text(key));
    // An unknown key has no choices, so the search fails and update is not called.
    return std::find(choices.begin(), choices.end(), text(value)) != choices.end() &&
           update({{text(key), text(value)}});
}

bool SettingsBridge::chooseFocusPerDay(int count) {
    return count >= 1 && count <= 3 && update({{"focusProjectsPerDay", count}});
}

bool SettingsBridge::setSlider(const QString& key, double value) {
    const std::optional<SliderSetting> slider = sliderSettingOf(text(key));
    return slider &&
           update({{slider->key, sliderValue(value, slider->lo, slider->hi, slider->step)}});
}

bool SettingsBridge::setFeatureFlag(const QString& flag, bool on) {
    const std::string name = text(flag);
    const bool known = std::any_of(std::begin(featureFlagDefaults), std::end(featureFlagDefaults),
                                   [&](const FeatureFlagDefault& f) { return name == f.name; });
    ApplicationStore* s = store();
    if (!known || !s) {
        return false;
    }
    // The patch carries the whole flag object with one entry changed, which is why the store's
    // current flags are needed here.
    return update(
        {{"featureFlags", featureFlagsWith(s->state().settings->featureFlags, name, on)}});
}

void SettingsBridge::playVolumeSample() {
    if (ApplicationStore* s = store()) {
        runGuarded(app(), [s] { s->sound("success"); });
    }
}

bool SettingsBridge::replayTour() {
    // Goes straight to update, since "onboardingDone" is not among the keys setSwitch accepts.
    return update({{"onboardingDone", false}});
}

// Splits the Qt modifier bits into separate fields and stores nothing: Control+Shift+K gives
// "CommandOrControl+Shift+K".
QString SettingsBridge::recordShortcut(int key, int modifiers) const {
    RecordedPress press;
    press.key = key;
    press.control = (modifiers & Qt::ControlModifier) != 0;
    press.meta = (modifiers & Qt::MetaModifier) != 0;
    press.alt = (modifiers & Qt::AltModifier) != 0;
    press.shift = (modifiers & Qt::ShiftModifier) != 0;
    const std::optional<std::string> recorded = recordAccelerator(press);
    return recorded ? QString::fromStdString(*recorded) : QString();
}

void SettingsBridge::exportData(const QString& kind) {
    ApplicationStore* s = store();
    PlatformServices* platform = app() ? app()->platform() : nullptr;
    ExportFile file;
    // Any kind other than "csv" exports everything.
    const ExportKind exportKind =
        kind == QLatin1String("csv") ? ExportKind::history : ExportKind::everything;
    if (!s || !platform ||
        !runGuarded(app(), [&] { file = buildExportFile(s->repos(), exportKind, s->now()); })) {
        emit exportFinished(kind, false);
        return;
    }
    // If the bridge or the app is gone when the save finishes, its pointer is null and the
    // callback skips that part.
    QPointer<SettingsBridge> self(this);
    QPointer<App> guardedApp(app());
    const bool asked = runGuarded(app(), [&] {
        platform->saveTextFile(
            file.fileName, file.text, [self, guardedApp, kind](SaveOutcome outcome) {
                if (!outcome.error.empty() && guardedApp) {
                    qWarning("[quillmoth] export failed: %s", outcome.error.c_str());
                    emit ActionFailures::of(guardedApp)
                        ->failed(QString::fromStdString(outcome.error));
                }
                // A save that ended with neither a file nor an error reports false and raises no
                // failure message.
                if (self) {
                    emit self->exportFinished(kind, outcome.saved && outcome.error.empty());
                }
            });
    });
    if (!asked) {
        emit exportFinished(kind, false);
    }
}

} // namespace qm
