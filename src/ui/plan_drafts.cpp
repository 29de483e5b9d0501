/*
 * Gives QML its edits on a list of drafts held as maps. An edit follows one path: fromValues turns
 * the maps into keyed drafts, a planning function changes them, and toValues turns the result back
 * into maps. The list itself stays with the caller; what persists here between calls is keys_,
 * which supplies missing keys. The store, once ready, supplies the layout and the descriptions.
 */
#include "ui/plan_drafts.h"

#include "state/application_store.h"
#include "model/settings.h"
#include "ui/app_controller.h"
#include "ui/day_values.h"

namespace qm {
namespace {

std::vector<std::string> toStrings(const QStringList& values) {
    std::vector<std::string> strings;
    strings.reserve(static_cast<std::size_t>(values.size()));
    for (const QString& value : values) {
        strings.push_back(value.toStdString());
    }
    return strings;
}

} // namespace

PlanDrafts::PlanDrafts(App* app, QObject* parent) : QObject(parent), app_(app) {}

PlanDrafts* PlanDrafts::create(QQmlEngine* qmlEngine, QJSEngine* jsEngine) {
    return new PlanDrafts(App::create(qmlEngine, jsEngine));
}

// Null unless there is an App and it reports "ready"; layout, toValues and add each have their own
// fallback for that.
ApplicationStore* PlanDrafts::store() const {
    return app_ && app_->status() == QLatin1String("ready") ? app_->store() : nullptr;
}

DraftLayout PlanDrafts::layout() const {
    const ApplicationStore* s = store();
    // The time is read at each call, so two edits of one list can be laid out against different
    // instants.
    return s ? DraftLayout{s->now(), s->state().settings->minWorkMinutes} : DraftLayout{};
}

DraftList PlanDrafts::fromValues(const QVariantList& drafts) {
    DraftList list;
    list.reserve(static_cast<std::size_t>(drafts.size()));
    for (const QVariant& value : drafts) {
        const QVariantMap map = value.toMap();
        const QString key = map.value(QStringLiteral("key")).toString();
        // A key already present is kept, which is what lets a later call name the same draft; a
        // missing or empty one is replaced from keys_.
        list.push_back({key.isEmpty() ? keys_.next() : key.toStdString(), draftFromValue(map)});
    }
    return list;
}

QVariantList PlanDrafts::toValues(const DraftList& drafts) const {
    const ApplicationStore* s = store();
    QVariantList values;
    for (const KeyedDraft& entry : drafts) {
        // Describing a draft needs the store's state, so without a store the map carries the key
        // alone.
        QVariantMap value = s ? draftValue(entry.draft, s->state()) : QVariantMap();
        // Inserted after draftValue has run, so this key stands whatever the description holds
        // under that name.
        value.insert(QStringLiteral("key"), toQString(entry.key));
        values.append(value);
    }
    return values;
}

QVariantList PlanDrafts::keyed(const QVariantList& drafts) {
    return toValues(fromValues(drafts));
}

QVariantList PlanDrafts::move(const QVariantList& drafts, const QString& key, int step) {
    return toValues(moveDraft(fromValues(drafts), key.toStdString(), step, layout()));
}

QVariantList PlanDrafts::remove(const QVariantList& drafts, const QString& key) {
    return toValues(removeDraft(fromValues(drafts), key.toStdString(), layout()));
}

QVariantList PlanDrafts::setProject(const QVariantList& drafts, const QString& key,
                                    const QString& projectId) {
    // Unlike move and remove, this passes no layout to the edit.
    return toValues(
        setDraftProject(fromValues(drafts), key.toStdString(), optionalText(projectId)));
}

QVariantList PlanDrafts::add(const QVariantList& drafts, const QVariantMap& request) {
    const ApplicationStore* s = store();
    if (!s) {
        // Settings, habits and the choice of project all come from the store, so without one the
        // list goes back as it came.
        return drafts;
    }
    const Settings& settings = *s->state().settings;
    const std::vector<std::string> focus =
        toStrings(request.value(QStringLiteral("focusProjectIds")).toStringList());
    AdditionContext context;
    // "medium" stands in only when the request has no "energy" entry; an empty one is passed on as
    // it is.
    context.workMinutes = blockMinutesFor(
        request.value(QStringLiteral("energy"), QStringLiteral("medium")).toString().toStdString(),
        settings);
    context.quickTasksMinutes = settings.quickTasksMinutes;
    context.breakMinutes = settings.breakMinutes;
    context.habits = *s->state().habits;
    context.nextTransition = [s](const std::vector<std::string>& habitIds) {
        return s->nextTransition(habitIds);
    };
    // focus is captured by reference, so the context must not outlive this call.
    context.nextWorkProject = [s, &focus](const std::vector<std::optional<std::string>>& projects) {
        return s->nextWorkProject(focus, projects);
    };
    const DraftAddition addition{request.value(QStringLiteral("kind")).toString().toStdString(),
                                 optionalText(request.value(QStringLiteral("habitId")))};
    return toValues(addDraft(fromValues(drafts), addition, context, keys_, layout()));
}

} // namespace qm
