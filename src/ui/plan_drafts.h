#pragma once
// The plan editor's draft edits for QML (singleton `PlanDrafts`). Drafts are
// the maps of Day.draftSession (see day_values.h) plus a "key" that follows a
// draft through every edit; each call returns the new list, described again
// for showing, and leaves the given one alone.

#include "planning/draft_editing.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace qm {

class App;
class ApplicationStore;

class PlanDrafts : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(PlanDrafts)
    QML_SINGLETON

public:
    explicit PlanDrafts(App* app, QObject* parent = nullptr);

    static PlanDrafts* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

    // Gives every draft without a key a new one.
    Q_INVOKABLE QVariantList keyed(const QVariantList& drafts);
    // step -1 moves earlier, +1 later, among the blocks that are not pinned.
    Q_INVOKABLE QVariantList move(const QVariantList& drafts, const QString& key, int step);
    Q_INVOKABLE QVariantList remove(const QVariantList& drafts, const QString& key);
    // "" for no project.
    Q_INVOKABLE QVariantList setProject(const QVariantList& drafts, const QString& key,
                                        const QString& projectId);
    // request: kind ("work" | "tasks" | "habit" | "break"), habitId, energy,
    // focusProjectIds (for the rotation's choice of project).
    Q_INVOKABLE QVariantList add(const QVariantList& drafts, const QVariantMap& request);

private:
    ApplicationStore* store() const;
    DraftList fromValues(const QVariantList& drafts);
    QVariantList toValues(const DraftList& drafts) const;
    DraftLayout layout() const;

    App* app_;
    DraftKeys keys_;
};

} // namespace qm
