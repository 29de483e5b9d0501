#pragma once
// The Settings screen's side of the store (QML singleton `Preferences`): the
// stored settings, and one commit per control kind, each applying its rule
// (settings_rules.h) before the store's updateSettings. A commit returns
// whether it stored; the control then shows the stored value either way.
// Also the data exports, the welcome tour again, and which global shortcuts
// the desktop refused.

#include "ui/settings_value.h"
#include "ui/store_follower.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace qm {

class App;
class ApplicationStore;

class SettingsBridge : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Preferences)
    QML_SINGLETON

    Q_PROPERTY(qm::SettingsValue settings READ settings NOTIFY settingsChanged)
    // The close-to-taskbar preference means something only where windows have one.
    Q_PROPERTY(bool offersCloseToTaskbar READ offersCloseToTaskbar CONSTANT)
    // The shortcuts as the desktop shows them ("Ctrl+Shift+Space").
    Q_PROPERTY(QString captureDisplay READ captureDisplay NOTIFY settingsChanged)
    Q_PROPERTY(QString startPauseDisplay READ startPauseDisplay NOTIFY settingsChanged)
    // Whether the desktop refused the stored text at its last registration.
    Q_PROPERTY(bool captureRefused READ captureRefused NOTIFY refusalsChanged)
    Q_PROPERTY(bool startPauseRefused READ startPauseRefused NOTIFY refusalsChanged)
    Q_PROPERTY(QStringList featureFlags READ featureFlags CONSTANT)
    Q_PROPERTY(QString version READ version CONSTANT)

public:
    explicit SettingsBridge(App* app, QObject* parent = nullptr);

    static SettingsBridge* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

    SettingsValue settings() const { return settings_; }
    bool offersCloseToTaskbar() const;
    QString captureDisplay() const;
    QString startPauseDisplay() const;
    bool captureRefused() const { return captureRefused_; }
    bool startPauseRefused() const { return startPauseRefused_; }
    QStringList featureFlags() const;
    QString version() const { return QStringLiteral("0.1.0"); }

    Q_INVOKABLE bool commitMinutes(const QString& key, const QString& text);
    Q_INVOKABLE bool commitTime(const QString& key, const QString& text);
    Q_INVOKABLE bool commitShortcut(const QString& key, const QString& text);
    Q_INVOKABLE bool setSwitch(const QString& key, bool on);
    Q_INVOKABLE bool choose(const QString& key, const QString& value);
    Q_INVOKABLE bool chooseFocusPerDay(int count);
    Q_INVOKABLE bool setSlider(const QString& key, double value);
    Q_INVOKABLE bool setFeatureFlag(const QString& flag, bool on);
    // The success cue at the stored volume.
    Q_INVOKABLE void playVolumeSample();
    // Marks the tour as not done; the screen then goes to it.
    Q_INVOKABLE bool replayTour();
    // The press as a shortcut text, or empty when it is typing.
    Q_INVOKABLE QString recordShortcut(int key, int modifiers) const;
    // kind "json" or "csv". Finishes with exportFinished; a failed write shows
    // the system's error in the banner.
    Q_INVOKABLE void exportData(const QString& kind);

signals:
    void settingsChanged();
    void refusalsChanged();
    void exportFinished(const QString& kind, bool saved);

private:
    ApplicationStore* store() const { return follower_.store(); }
    App* app() const { return follower_.app(); }
    void readSettings();
    void readRefusals();
    bool update(const Json& patch);

    SettingsValue settings_ = settingsValue(settingsDefaults());
    bool captureRefused_ = false;
    bool startPauseRefused_ = false;
    StoreFollower follower_;
};

} // namespace qm
