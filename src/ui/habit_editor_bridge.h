#pragma once
// What the habit editor asks of the store (QML singleton `HabitEditor`): the starter
// library, the form a template or a stored habit fills in, the field checks, and
// saving, pausing and removing.

#include "ui/day_enums.h"
#include "ui/day_types.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace qm {

class App;
class ApplicationStore;
struct HabitForm;

// The editor's form. `id` is empty for a habit not stored yet; `minutes` and
// `fixedTime` are the text in their fields.
struct HabitDraft {
    Q_GADGET
    QML_VALUE_TYPE(habitDraft)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString anchor MEMBER anchor)
    Q_PROPERTY(QString fullVersion MEMBER fullVersion)
    Q_PROPERTY(QString tinyVersion MEMBER tinyVersion)
    Q_PROPERTY(qm::HabitType::Value type MEMBER type)
    Q_PROPERTY(QString fixedTime MEMBER fixedTime)
    Q_PROPERTY(QString minutes MEMBER minutes)
    Q_PROPERTY(QString category MEMBER category)
    Q_PROPERTY(QString icon MEMBER icon)
    Q_PROPERTY(bool active MEMBER active)

public:
    QString id;
    QString name;
    QString anchor;
    QString fullVersion;
    QString tinyVersion;
    HabitType::Value type = HabitType::Floating;
    QString fixedTime;
    QString minutes;
    QString category;
    QString icon;
    bool active = true;

    bool operator==(const HabitDraft&) const = default;
};

HabitDraft draftOf(const HabitForm& form);
HabitForm formOf(const HabitDraft& draft);

class HabitEditorBridge : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(HabitEditor)
    QML_SINGLETON
    // Every starter habit in library order; `id` is its template key.
    Q_PROPERTY(QList<qm::HabitSuggestionValue> library READ library CONSTANT)

public:
    explicit HabitEditorBridge(App* app, QObject* parent = nullptr);

    static HabitEditorBridge* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

    QList<HabitSuggestionValue> library() const;
    // A habit from scratch: empty texts, floating, 20:00, 10 minutes, "other", 🌱.
    Q_INVOKABLE qm::HabitDraft blankDraft() const;
    // The template's texts from the catalogue and its settings; a blank draft for an
    // unknown key.
    Q_INVOKABLE qm::HabitDraft templateDraft(const QString& key) const;
    // The stored habit (paused ones too); a draft with an empty id when there is none.
    Q_INVOKABLE qm::HabitDraft storedDraft(const QString& id) const;

    // What is wrong with the typed field, "" when nothing is.
    Q_INVOKABLE QString minutesError(const QString& text) const;
    Q_INVOKABLE QString timeError(const QString& text) const;

    // Creates the habit (empty id) or updates the stored one. False, with nothing
    // written, while a field refuses, or when the store failed (its banner says why).
    Q_INVOKABLE bool save(const qm::HabitDraft& draft);
    Q_INVOKABLE bool setActive(const QString& id, bool active);
    Q_INVOKABLE bool remove(const QString& id);

private:
    ApplicationStore* store() const;
    bool stored(const QString& id) const;

    App* app_;
};

} // namespace qm
