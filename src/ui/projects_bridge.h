#pragma once
// What the Projects screens ask of the store (QML singleton `Projects`). The screens read
// the projects themselves from `Day`.

#include "ui/day_types.h"
#include "ui/store_follower.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <cstddef>
#include <string>

class QQmlEngine;
class QJSEngine;

namespace qm {

class App;
class ApplicationStore;
struct Project;

struct ProjectLook {
    std::string colour;
    std::string icon;
};

// The colour and icon a new project takes when `existing` projects (archived included,
// deleted not) are already there: each list is walked in turn, so neighbours differ.
ProjectLook newProjectLook(std::size_t existing);

// The three-way rotation share a weight reads as, and the weight each one writes.
std::string rotationShareOf(double weight);
double rotationWeightOf(const std::string& share);

class ProjectsBridge : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Projects)
    QML_SINGLETON
    // Grows whenever the store changes, so readings of fields `Day` does not carry
    // (the rotation share) are taken again.
    Q_PROPERTY(int revision READ revision NOTIFY changed)

public:
    explicit ProjectsBridge(App* app, QObject* parent = nullptr);

    int revision() const { return revision_; }

    static ProjectsBridge* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

    // Creates a project named `name` trimmed and returns its id; "" when the name is blank
    // (nothing written) or the store refused (its message is in the banner).
    Q_INVOKABLE QString createProject(const QString& name);

    // "less", "normal" or "more" for the project; "normal" when there is none.
    Q_INVOKABLE QString rotationShare(const QString& id) const;
    Q_INVOKABLE bool setRotationShare(const QString& id, const QString& share);
    // Stores the trimmed name unless it is blank or unchanged; false when nothing was stored.
    Q_INVOKABLE bool rename(const QString& id, const QString& name);
    // Stores the trimmed next step when it differs; false when nothing was stored.
    Q_INVOKABLE bool saveNextStep(const QString& id, const QString& text);
    // Stores one of the palette colours or project emoji; "" leaves that one as it is.
    Q_INVOKABLE bool restyle(const QString& id, const QString& colour, const QString& icon);
    Q_INVOKABLE bool archive(const QString& id, bool archived);
    // Adds a work block on the project at today's energy (planning the day when needed)
    // and starts it; false when nothing started.
    Q_INVOKABLE bool startBlockOn(const QString& id);

    // The project's own tasks, read straight from the repository in their order; only
    // id, title and done are filled.
    Q_INVOKABLE QList<qm::TaskValue> tasks(const QString& projectId) const;
    // Each writes through the repository, logs no event, and returns false when the
    // write failed (the banner says why) or there was nothing to do.
    Q_INVOKABLE bool addTask(const QString& projectId, const QString& title);
    Q_INVOKABLE bool setTaskDone(const QString& taskId, bool done);
    // Swaps the task with its neighbour `step` (-1 or 1) places away; nothing at either end.
    Q_INVOKABLE bool moveTask(const QString& projectId, const QString& taskId, int step);
    Q_INVOKABLE bool deleteTask(const QString& taskId);

signals:
    void changed();

private:
    const Project* find(const QString& id) const;

    ApplicationStore* store() const { return follower_.store(); }
    App* app() const { return follower_.app(); }

    int revision_ = 0;
    StoreFollower follower_;
};

} // namespace qm
