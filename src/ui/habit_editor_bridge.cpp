/*
 * Carries a habit between the store and the QML editor. Reading goes from a stored habit or a
 * library template to a HabitForm, then to a HabitDraft; saving goes back through formOf and the
 * form rules to the store. The draft's id decides what saving does: empty creates a habit,
 * anything else must name a live one. Writes go through runStoreAction, and only once store()
 * gives a store.
 */
#include "ui/habit_editor_bridge.h"

#include "planning/habit_library.h"
#include "state/application_store.h"
#include "ui/action_guard.h"
#include "ui/app_controller.h"
#include "ui/day_values.h"
#include "ui/habit_form_rules.h"
#include "ui/messages.h"

#include <algorithm>

namespace qm {
namespace {

std::string text(const QString& value) {
    return value.toStdString();
}

HabitForm formOfHabit(const Habit& habit) {
    HabitForm form;
    form.name = habit.name;
    form.anchor = habit.anchor;
    form.fullVersion = habit.fullVersion;
    form.tinyVersion = habit.tinyVersion;
    form.type = habit.type;
    // A habit without a fixed time gets 20:00, so the time field is already filled in if the type
    // is switched to fixed.
    form.fixedTime = habit.fixedTime.value_or("20:00");
    form.minutes = std::to_string(habit.defaultMinutes);
    form.category = habit.category;
    form.icon = habit.icon;
    return form;
}

} // namespace

// Leaves id and active at their defaults; storedDraft sets them afterwards for a habit that
// exists.
HabitDraft draftOf(const HabitForm& form) {
    HabitDraft draft;
    draft.name = toQString(form.name);
    draft.anchor = toQString(form.anchor);
    draft.fullVersion = toQString(form.fullVersion);
    draft.tinyVersion = toQString(form.tinyVersion);
    // Any type text other than exactly "fixed" counts as floating.
    draft.type = form.type == "fixed" ? HabitType::Fixed : HabitType::Floating;
    draft.fixedTime = toQString(form.fixedTime);
    draft.minutes = toQString(form.minutes);
    draft.category = toQString(form.category);
    draft.icon = toQString(form.icon);
    return draft;
}

// Copies neither id nor active, so a caller that needs them must read them from the draft.
HabitForm formOf(const HabitDraft& draft) {
    HabitForm form;
    form.name = text(draft.name);
    form.anchor = text(draft.anchor);
    form.fullVersion = text(draft.fullVersion);
    form.tinyVersion = text(draft.tinyVersion);
    form.type = draft.type == HabitType::Fixed ? "fixed" : "floating";
    form.fixedTime = text(draft.fixedTime);
    form.minutes = text(draft.minutes);
    // An empty category becomes "other" before the form rules see it.
    form.category = draft.category.isEmpty() ? std::string("other") : text(draft.category);
    form.icon = text(draft.icon);
    return form;
}

HabitEditorBridge::HabitEditorBridge(App* app, QObject* parent) : QObject(parent), app_(app) {}

HabitEditorBridge* HabitEditorBridge::create(QQmlEngine* qmlEngine, QJSEngine* jsEngine) {
    return new HabitEditorBridge(App::create(qmlEngine, jsEngine));
}

// Null unless the app's status is "ready". Callers ask again on each call and check for null
// instead of keeping the pointer.
ApplicationStore* HabitEditorBridge::store() const {
    return app_ && app_->status() == QLatin1String("ready") ? app_->store() : nullptr;
}

QList<HabitSuggestionValue> HabitEditorBridge::library() const {
    QList<HabitSuggestionValue> values;
    for (const HabitTemplate& tmpl : habitLibrary) {
        values.append({toQString(std::string(tmpl.key)),
                       toQString(lookupText(libraryTextKey(tmpl, "name"), {})),
                       toQString(std::string(tmpl.icon)), tmpl.defaultMinutes});
    }
    return values;
}

HabitDraft HabitEditorBridge::blankDraft() const {
    return draftOf(HabitForm{});
}

// An unknown key falls back to the blank draft. No id is set either way, so saving a template's
// draft creates a new habit.
HabitDraft HabitEditorBridge::templateDraft(const QString& key) const {
    const auto it = std::find_if(habitLibrary.begin(), habitLibrary.end(),
                                 [&](const HabitTemplate& tmpl) { return tmpl.key == text(key); });
    if (it == habitLibrary.end()) {
        return blankDraft();
    }
    HabitForm form = formOfHabit(habitFromTemplate(*it, lookupText));
    return draftOf(form);
}

// No store, an empty id, and an unknown or deleted habit all give a blank draft. The id is set
// only on a match, which is what stored() tests.
HabitDraft HabitEditorBridge::storedDraft(const QString& id) const {
    const ApplicationStore* s = store();
    if (!s || id.isEmpty()) {
        return blankDraft();
    }
    for (const Habit& habit : *s->state().habits) {
        if (habit.id == text(id) && !habit.deletedAt) {
            HabitDraft draft = draftOf(formOfHabit(habit));
            draft.id = id;
            draft.active = habit.active;
            return draft;
        }
    }
    return blankDraft();
}

bool HabitEditorBridge::stored(const QString& id) const {
    return !id.isEmpty() && !storedDraft(id).id.isEmpty();
}

QString HabitEditorBridge::minutesError(const QString& typed) const {
    // An empty text means the minutes are accepted.
    return habitFormMinutes(text(typed)) ? QString() : toQString(qm::tr("wizard.minutesError"));
}

QString HabitEditorBridge::timeError(const QString& typed) const {
    return habitFormTime(text(typed)) ? QString() : toQString(qm::tr("wizard.timeError"));
}

// Returns false without touching the store when it is not ready, the form does not validate or the
// id names no live habit; otherwise the answer is runStoreAction's. The draft's active flag is not
// read here, so pausing and resuming go through setActive.
bool HabitEditorBridge::save(const HabitDraft& draft) {
    ApplicationStore* s = store();
    const std::optional<NewHabit> habit = habitFromForm(formOf(draft), qm::tr("blocks.habit"));
    if (!s || !habit) {
        return false;
    }
    if (draft.id.isEmpty()) {
        return runStoreAction(app_, *s, [&](ApplicationStore& st) { st.createHabit(*habit); });
    }
    // The habit may have been deleted since the draft was made; the save then stops instead of
    // updating a habit that is gone.
    if (!stored(draft.id)) {
        return false;
    }
    const std::string id = text(draft.id);
    return runStoreAction(app_, *s,
                          [&](ApplicationStore& st) { st.updateHabit(id, habitPatchOf(*habit)); });
}

bool HabitEditorBridge::setActive(const QString& id, bool active) {
    ApplicationStore* s = store();
    if (!s || !stored(id)) {
        return false;
    }
    HabitPatch patch;
    // Only active is filled in, so the habit's texts, time and minutes are not part of this
    // update.
    patch.active = active;
    const std::string habitId = text(id);
    return runStoreAction(app_, *s, [&](ApplicationStore& st) { st.updateHabit(habitId, patch); });
}

bool HabitEditorBridge::remove(const QString& id) {
    ApplicationStore* s = store();
    if (!s || !stored(id)) {
        return false;
    }
    const std::string habitId = text(id);
    return runStoreAction(app_, *s, [&](ApplicationStore& st) { st.removeHabit(habitId); });
}

} // namespace qm
