/*
 * Lets QML read and change projects and their tasks. Project changes go to the ApplicationStore
 * through runStoreAction, while task changes write to its repositories directly under runGuarded.
 * Edits of an existing project look it up with find, copy its id and then run the action. The
 * store comes from follower_, whose callback raises a revision number and emits changed.
 */
#include "ui/projects_bridge.h"

#include "planning/block_order.h"
#include "state/application_store.h"
#include "storage/repositories.h"
#include "storage/transaction.h"
#include "ui/action_guard.h"
#include "ui/app_controller.h"
#include "ui/palette.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace qm {

// The lists wrap separately, as there are 8 colours and 12 emoji: number 8 takes colour 0 again
// but emoji 8, and a pair of the two first repeats after 24 projects.
ProjectLook newProjectLook(std::size_t existing) {
    return {std::string(projectPalette[existing % projectPalette.size()]),
            std::string(projectEmoji[existing % projectEmoji.size()])};
}

// Sorts any weight into three bands. The bounds leave room around the values rotationWeightOf
// gives, so 0.5, 1 and 2 read back as "less", "normal" and "more".
std::string rotationShareOf(double weight) {
    if (weight <= 0.6) {
        return "less";
    }
    return weight >= 1.5 ? "more" : "normal";
}

// An unknown share falls through to 1, the same weight as "normal".
double rotationWeightOf(const std::string& share) {
    if (share == "less") {
        return 0.5;
    }
    return share == "more" ? 2 : 1;
}

ProjectsBridge::ProjectsBridge(App* app, QObject* parent)
    : QObject(parent), follower_([this] {
          // Raised before the signal, so a handler that reads the revision sees the new number.
          ++revision_;
          emit changed();
      }) {
    follower_.follow(app);
}

ProjectsBridge* ProjectsBridge::create(QQmlEngine* qmlEngine, QJSEngine* jsEngine) {
    return new ProjectsBridge(App::create(qmlEngine, jsEngine));
}

QString ProjectsBridge::createProject(const QString& name) {
    const QString trimmed = name.trimmed();
    ApplicationStore* s = store();
    if (trimmed.isEmpty() || !s) {
        return {};
    }
    // Set only once createProject has returned, so it stays empty when the action fails before
    // that. The empty id is the caller's sign of failure, as the result of runStoreAction is not
    // used.
    QString id;
    runStoreAction(app(), *s, [&](ApplicationStore& st) {
        const auto& projects = *st.state().projects;
        // Deleted projects do not count, so a look can come round early: with three projects, one
        // of them deleted, existing is 2 and the new one takes the third colour, "#F4B740".
        const auto existing = static_cast<std::size_t>(std::count_if(
            projects.begin(), projects.end(), [](const Project& p) { return !p.deletedAt; }));
        const ProjectLook look = newProjectLook(existing);
        NewProject input;
        input.name = trimmed.toStdString();
        input.colour = look.colour;
        input.icon = look.icon;
        id = QString::fromStdString(st.createProject(input).id);
    });
    return id;
}

// The pointer leads into the store's own project list, so it must not be used after an action that
// may replace that list. Null means no store, an unknown id or a deleted project.
const Project* ProjectsBridge::find(const QString& id) const {
    const ApplicationStore* s = store();
    if (!s) {
        return nullptr;
    }
    const std::string key = id.toStdString();
    for (const Project& p : *s->state().projects) {
        if (p.id == key && !p.deletedAt) {
            return &p;
        }
    }
    return nullptr;
}

QString ProjectsBridge::rotationShare(const QString& id) const {
    const Project* p = find(id);
    // A project that is not found reads as weight 1, so the answer is "normal" and not an empty
    // string.
    return QString::fromStdString(rotationShareOf(p ? p->rotationWeight : 1));
}

bool ProjectsBridge::setRotationShare(const QString& id, const QString& share) {
    const Project* p = find(id);
    if (!p) {
        return false;
    }
    // A copy, so that updateProject is not handed a reference into the list it is about to change.
    const std::string projectId = p->id;
    ProjectPatch patch;
    patch.rotationWeight = rotationWeightOf(share.toStdString());
    return runStoreAction(app(), *store(),
                          [&](ApplicationStore& st) { st.updateProject(projectId, patch); });
}

bool ProjectsBridge::rename(const QString& id, const QString& name) {
    const Project* p = find(id);
    const std::string trimmed = name.trimmed().toStdString();
    // False also covers a name that trims to the present one, so a caller cannot take it as an
    // error by itself.
    if (!p || trimmed.empty() || trimmed == p->name) {
        return false;
    }
    const std::string projectId = p->id;
    ProjectPatch patch;
    patch.name = trimmed;
    return runStoreAction(app(), *store(),
                          [&](ApplicationStore& st) { st.updateProject(projectId, patch); });
}

bool ProjectsBridge::saveNextStep(const QString& id, const QString& text) {
    const Project* p = find(id);
    const std::string trimmed = text.trimmed().toStdString();
    // Unlike in rename, a blank text is let through when a step is stored, so the step can be
    // emptied; only an unchanged text stops here.
    if (!p || trimmed == p->nextStep) {
        return false;
    }
    const std::string projectId = p->id;
    return runStoreAction(app(), *store(),
                          [&](ApplicationStore& st) { st.saveBreadcrumb(projectId, trimmed); });
}

bool ProjectsBridge::restyle(const QString& id, const QString& colour, const QString& icon) {
    const Project* p = find(id);
    if (!p || (colour.isEmpty() && icon.isEmpty())) {
        return false;
    }
    const std::string projectId = p->id;
    ProjectPatch patch;
    // An empty colour or icon means "leave it", so its field in the patch is not set. This lets a
    // caller change one without knowing the other.
    if (!colour.isEmpty()) {
        patch.colour = colour.toStdString();
    }
    if (!icon.isEmpty()) {
        patch.icon = icon.toStdString();
    }
    return runStoreAction(app(), *store(),
                          [&](ApplicationStore& st) { st.updateProject(projectId, patch); });
}

bool ProjectsBridge::archive(const QString& id, bool archived) {
    const Project* p = find(id);
    if (!p) {
        return false;
    }
    const std::string projectId = p->id;
    return runStoreAction(app(), *store(),
                          [&](ApplicationStore& st) { st.archiveProject(projectId, archived); });
}

bool ProjectsBridge::startBlockOn(const QString& id) {
    const Project* p = find(id);
    if (!p) {
        return false;
    }
    const std::string projectId = p->id;
    // Adding and starting happen in one action, so both run under a single guard.
    return runStoreAction(app(), *store(), [&](ApplicationStore& st) {
        const auto& state = st.state();
        // Without a plan there is no energy level to go by, and "medium" decides the block's
        // length.
        const std::string energy = state.plan ? state.plan->energyLevel : "medium";
        ApplicationStore::BlockRequest request;
        request.kind = "work";
        request.projectId = std::optional<std::string>(projectId);
        request.minutes = blockMinutesFor(energy, *state.settings);
        st.addBlock(request);
        std::optional<std::string> chosen;
        // Runs after addBlock, so a block it added is seen too. There is no break, so the last
        // match in list order wins: with planned blocks b1 and b4 on this project, b4 is chosen.
        for (const Block& block : *st.state().blocks) {
            if (block.status == "planned" && block.projectId == projectId) {
                chosen = block.id;
            }
        }
        // With no planned block on this project, the next planned one of any project is taken; if
        // there is none either, startBlock gets an empty optional.
        if (!chosen) {
            if (const auto next = nextPlannedBlock(*st.state().blocks)) {
                chosen = next->id;
            }
        }
        st.startBlock(chosen);
    });
}

QList<TaskValue> ProjectsBridge::tasks(const QString& projectId) const {
    const ApplicationStore* s = store();
    if (!s || projectId.isEmpty()) {
        return {};
    }
    return readGuarded(app(), QList<TaskValue>(), [&] {
        QList<TaskValue> values;
        for (const Task& task : s->repos().tasks.listByProject(projectId.toStdString())) {
            TaskValue value;
            value.id = QString::fromStdString(task.id);
            value.title = QString::fromStdString(task.title);
            value.done = task.done;
            values.append(value);
        }
        return values;
    });
}

bool ProjectsBridge::addTask(const QString& projectId, const QString& title) {
    const std::string trimmed = title.trimmed().toStdString();
    ApplicationStore* s = store();
    // find also turns away deleted projects, so no task is created for one.
    if (!s || trimmed.empty() || !find(projectId)) {
        return false;
    }
    NewTask input;
    input.projectId = projectId.toStdString();
    input.title = trimmed;
    return runGuarded(app(), [&] { s->repos().tasks.create(input); });
}

bool ProjectsBridge::setTaskDone(const QString& taskId, bool done) {
    ApplicationStore* s = store();
    if (!s) {
        return false;
    }
    TaskPatch patch;
    patch.done = done;
    // The id is not checked here; an unknown task is left to the repository's update.
    return runGuarded(app(), [&] { s->repos().tasks.update(taskId.toStdString(), patch); });
}

bool ProjectsBridge::moveTask(const QString& projectId, const QString& taskId, int step) {
    ApplicationStore* s = store();
    if (!s) {
        return false;
    }
    // If this comes back empty, for whatever reason, the id is not found below and nothing is
    // written.
    const QList<TaskValue> current = tasks(projectId);
    std::vector<std::string> ids;
    for (const TaskValue& t : current) {
        ids.push_back(t.id.toStdString());
    }
    const auto at = std::find(ids.begin(), ids.end(), taskId.toStdString());
    if (at == ids.end()) {
        return false;
    }
    const auto from = at - ids.begin();
    // Signed arithmetic, so moving the first task by -1 gives -1 and is refused below, where an
    // unsigned index would wrap round. With three tasks, moving the last by +1 gives 3, which is
    // refused as well.
    const auto to = from + step;
    if (to < 0 || to >= static_cast<std::ptrdiff_t>(ids.size())) {
        return false;
    }
    // The two tasks change places and those between stay put: in a, b, c, d, moving a by 2 gives
    // c, b, a, d.
    std::swap(ids[static_cast<std::size_t>(from)], ids[static_cast<std::size_t>(to)]);
    // One write per task: all of them or none, so a failure never leaves two at one place.
    return runGuarded(app(), [&] {
        inTransaction(s->repos().connection(),
                      [&] { s->repos().tasks.reorder(projectId.toStdString(), ids); });
    });
}

bool ProjectsBridge::deleteTask(const QString& taskId) {
    ApplicationStore* s = store();
    if (!s) {
        return false;
    }
    // The task's id is enough here; no project is looked up.
    return runGuarded(app(), [&] { s->repos().tasks.remove(taskId.toStdString()); });
}

} // namespace qm
