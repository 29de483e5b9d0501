// Everything around the sessions: projects, habits and their log, one-off
// tasks, the parking lot and the end of the day. None of these notify the
// listeners; the session supervisor has nothing to reschedule for them.

#include "model/unicode_text.h"
#include "planning/focus_selection.h"
#include "planning/habits.h"
#include "state/application_store.h"
#include "storage/repositories.h"

#include <algorithm>

namespace qm {

namespace {

// Changes a copy and returns it as a new shared list, so anyone still holding the old list sees no
// change. An id that matches nothing gives an equal copy, not an error.
template <typename T, typename Change>
Shared<std::vector<T>> replacedById(const std::vector<T>& items, const std::string& id,
                                    Change change) {
    std::vector<T> next = items;
    for (auto& item : next) {
        if (item.id == id) {
            change(item);
        }
    }
    return share(std::move(next));
}

// An unset patch field keeps the current value. A set one overwrites it even when what it holds is
// empty, which is how a text can be cleared.
template <typename T, typename V> void mergeField(T& target, const std::optional<V>& value) {
    if (value) {
        target = *value;
    }
}

// Keep this list in step with the fields merged in updateProject. A field missing here would reach
// the repository, but a patch holding only that field would leave the loaded project as it was.
bool writesAnything(const ProjectPatch& p) {
    return p.name || p.colour || p.icon || p.nextStep || p.status || p.rotationWeight ||
           p.sortOrder;
}

// The same rule binds this list to the merges in updateHabit.
bool writesAnything(const HabitPatch& p) {
    return p.name || p.anchor || p.fullVersion || p.tinyVersion || p.type || p.fixedTime ||
           p.defaultMinutes || p.category || p.icon || p.active;
}

} // namespace

// Projects

Project ApplicationStore::createProject(const NewProject& input) {
    return transact([&] {
        // The list gets the project the repository returns, not the input, so the caller and the
        // state hold the same record.
        auto project = repos().projects.create(input);
        auto next = *state_.projects;
        next.push_back(project);
        state_.projects = share(std::move(next));
        return project;
    });
}

void ApplicationStore::updateProject(const std::string& id, const ProjectPatch& patch) {
    transact([&] {
        repos().projects.update(id, patch);
        // An empty patch is still handed to the repository, but the loaded list and its updatedAt
        // stay untouched.
        if (!writesAnything(patch)) {
            return;
        }
        const Instant now = now_();
        state_.projects = replacedById(*state_.projects, id, [&](Project& p) {
            mergeField(p.name, patch.name);
            mergeField(p.colour, patch.colour);
            mergeField(p.icon, patch.icon);
            mergeField(p.nextStep, patch.nextStep);
            mergeField(p.status, patch.status);
            mergeField(p.rotationWeight, patch.rotationWeight);
            mergeField(p.sortOrder, patch.sortOrder);
            p.updatedAt = now;
        });
    });
}

void ApplicationStore::archiveProject(const std::string& id, bool archived) {
    transact([&] {
        if (archived) {
            repos().projects.archive(id);
        } else {
            repos().projects.unarchive(id);
        }
        const Instant now = now_();
        state_.projects = replacedById(*state_.projects, id, [&](Project& p) {
            // Taking a project out of the archive makes it active here, whatever its status was
            // before it was archived.
            p.status = archived ? "archived" : "active";
            p.updatedAt = now;
        });
    });
}

void ApplicationStore::saveBreadcrumb(const std::string& projectId, const std::string& text) {
    transact([&] {
        const std::string step = trimBlanks(text);
        // The patch sets nextStep even when the trimmed text is empty, so blank input clears the
        // step. Only a step with text is recorded as an event.
        const ProjectPatch patch{.nextStep = step};
        repos().projects.update(projectId, patch);
        if (!step.empty()) {
            appendEvent("breadcrumb_saved", {{"projectId", projectId}});
        }
        const Instant now = now_();
        state_.projects = replacedById(*state_.projects, projectId, [&](Project& p) {
            p.nextStep = step;
            p.updatedAt = now;
        });
    });
}

// Habits

Habit ApplicationStore::createHabit(const NewHabit& input) {
    return transact([&] {
        auto habit = repos().habits.create(input);
        auto next = *state_.habits;
        next.push_back(habit);
        state_.habits = share(std::move(next));
        return habit;
    });
}

void ApplicationStore::updateHabit(const std::string& id, const HabitPatch& patch) {
    transact([&] {
        repos().habits.update(id, patch);
        if (!writesAnything(patch)) {
            return;
        }
        const Instant now = now_();
        state_.habits = replacedById(*state_.habits, id, [&](Habit& h) {
            mergeField(h.name, patch.name);
            mergeField(h.anchor, patch.anchor);
            mergeField(h.fullVersion, patch.fullVersion);
            mergeField(h.tinyVersion, patch.tinyVersion);
            mergeField(h.type, patch.type);
            mergeField(h.fixedTime, patch.fixedTime);
            mergeField(h.defaultMinutes, patch.defaultMinutes);
            mergeField(h.category, patch.category);
            mergeField(h.icon, patch.icon);
            mergeField(h.active, patch.active);
            h.updatedAt = now;
        });
    });
}

void ApplicationStore::removeHabit(const std::string& id) {
    transact([&] {
        repos().habits.remove(id);
        auto next = *state_.habits;
        // Only the habit list changes here. The loaded habit logs are neither filtered nor read
        // again.
        std::erase_if(next, [&](const Habit& h) { return h.id == id; });
        state_.habits = share(std::move(next));
    });
}

void ApplicationStore::logHabit(const std::string& habitId, const std::string& result) {
    transact([&] {
        // One copy of the day serves both the log and the event, so the two carry the same date.
        const std::string day = state_.today;
        repos().habitLogs.set(habitId, day, result);
        appendEvent(habitEventType(result), {{"habitId", habitId}, {"date", day}});
        reloadHabitLogs();
        // A result other than these two is logged and recorded too, but without a moment or a
        // sound.
        if (result == "tiny") {
            celebrate("nod", "tiny");
            sound("success");
        } else if (result == "full") {
            celebrate("celebrate", "habitDone");
            sound("success");
        }
    });
}

void ApplicationStore::clearHabit(const std::string& habitId) {
    transact([&] {
        // Only today's entry is cleared. Unlike logHabit, this records no event.
        repos().habitLogs.clear(habitId, state_.today);
        reloadHabitLogs();
    });
}

// Tasks

void ApplicationStore::refreshTasks() {
    transact([&] { reloadTasks(); });
}

Task ApplicationStore::createTask(const NewTask& input) {
    return transact([&] {
        NewTask trimmed = input;
        // Trimming works on a copy of the request, and the repository gets the trimmed title. A
        // title of blanks only is not turned away here; it arrives there empty.
        trimmed.title = trimBlanks(input.title);
        auto task = repos().tasks.create(trimmed);
        // The event notes only whether there is a due date, not which one, and leaves the title
        // out.
        appendEvent("task_created", {{"taskId", task.id},
                                     {"urgency", task.urgency},
                                     {"size", task.size},
                                     {"due", task.dueDate.has_value()}});
        reloadTasks();
        return task;
    });
}

void ApplicationStore::updateTask(const std::string& id, const TaskPatch& patch) {
    transact([&] {
        repos().tasks.update(id, patch);
        reloadTasks();
    });
}

void ApplicationStore::setTaskDone(const std::string& id, bool done) {
    transact([&] {
        // A second tick from a screen not yet refreshed would count the task twice.
        const auto& tasks = *state_.tasks;
        const auto loaded =
            std::find_if(tasks.begin(), tasks.end(), [&](const Task& t) { return t.id == id; });
        // Only a loaded task already in the wanted state is skipped. A task missing from the
        // loaded list still goes to the repository, since its state is not known here. Ticking a
        // loaded task twice thus gives one event and one sound.
        if (loaded != tasks.end() && loaded->done == done) {
            return;
        }
        repos().tasks.update(id, TaskPatch{.done = done});
        appendEvent(done ? "task_done" : "task_reopened", {{"taskId", id}});
        reloadTasks();
        // Reopening a task is recorded but stays quiet.
        if (done) {
            sound("success");
            celebrate("nod", "taskDone");
        }
    });
}

void ApplicationStore::letGoTask(const std::string& id) {
    transact([&] {
        repos().tasks.remove(id);
        appendEvent("task_let_go", {{"taskId", id}});
        reloadTasks();
    });
}

// Swaps the places of two tasks and leaves the others where they are. With the order A, B, C,
// moving A onto C gives C, B, A, not B, C, A.
void ApplicationStore::moveTask(const std::string& id, const std::string& otherId) {
    transact([&] {
        std::vector<Task> ordered = *state_.tasks;
        // Tasks with the same sortOrder are put in order of creation, so the swap starts from a
        // definite order even when the stored numbers are equal.
        std::stable_sort(ordered.begin(), ordered.end(), [](const Task& a, const Task& b) {
            return a.sortOrder != b.sortOrder ? a.sortOrder < b.sortOrder
                                              : a.createdAt < b.createdAt;
        });
        std::vector<std::string> ids;
        ids.reserve(ordered.size());
        for (const auto& t : ordered) {
            ids.push_back(t.id);
        }
        const auto a = std::find(ids.begin(), ids.end(), id);
        const auto b = std::find(ids.begin(), ids.end(), otherId);
        // If either task is not loaded there is nothing to swap with, and the stored order stays
        // as it is.
        if (a == ids.end() || b == ids.end()) {
            return;
        }
        std::iter_swap(a, b);
        // The whole list of ids is handed over, not just the two that moved, so tasks that shared
        // a number get their place from this list as well.
        repos().tasks.reorder(std::nullopt, ids);
        reloadTasks();
    });
}

// Parking lot

// A thought already moved or dismissed (perhaps from another window) is not
// moved again: that would make a second task of it.
bool ApplicationStore::isOpenParkingItem(const std::string& itemId) const {
    // Asks the repository instead of the loaded state, because another window may have changed the
    // item since the state was read.
    const auto open = repos().parking.list(std::string("open"));
    return std::any_of(open.begin(), open.end(),
                       [&](const ParkingItem& item) { return item.id == itemId; });
}

void ApplicationStore::capture(const std::string& text,
                               const std::optional<std::string>& projectId) {
    transact([&] {
        const std::string thought = trimBlanks(text);
        // A blank thought ends here, before the event, the count and the sound.
        if (thought.empty()) {
            return;
        }
        const auto item = repos().parking.create(thought, projectId);
        appendEvent("parking_captured", {{"itemId", item.id}, {"tagged", projectId.has_value()}});
        // The count goes up by one without a query. refreshParking counts again from the
        // repository, and the actions that take an item out of the lot use that instead.
        state_.parkingOpen += 1;
        sound("pop");
    });
}

void ApplicationStore::refreshParking() {
    transact([&] { state_.parkingOpen = repos().parking.countOpen(); });
}

void ApplicationStore::moveParkingToTasks(const std::string& itemId, const std::string& title) {
    transact([&] {
        if (!isOpenParkingItem(itemId)) {
            return;
        }
        // createTask trims the title, records its own task_created event and reloads the tasks.
        // Moving a thought here therefore leaves two events, that one and parking_moved.
        createTask(NewTask{.title = title, .urgency = "soon"});
        repos().parking.update(itemId, ParkingPatch{.status = std::string("moved")});
        appendEvent("parking_moved", {{"itemId", itemId}, {"toTasks", true}});
        refreshParking();
    });
}

void ApplicationStore::moveParkingToProject(const std::string& itemId, const std::string& projectId,
                                            const std::string& title) {
    transact([&] {
        if (!isOpenParkingItem(itemId)) {
            return;
        }
        // This goes straight to the repository, so it does not pass through createTask's trimming,
        // event and reload.
        repos().tasks.create(NewTask{.projectId = projectId, .title = title});
        ParkingPatch patch;
        patch.projectId.emplace(projectId);
        patch.status = "moved";
        repos().parking.update(itemId, patch);
        appendEvent("parking_moved", {{"itemId", itemId}, {"projectId", projectId}});
        refreshParking();
    });
}

void ApplicationStore::dismissParking(const std::string& itemId) {
    transact([&] {
        if (!isOpenParkingItem(itemId)) {
            return;
        }
        repos().parking.update(itemId, ParkingPatch{.status = std::string("dismissed")});
        appendEvent("parking_dismissed", {{"itemId", itemId}});
        refreshParking();
    });
}

// Day close

void ApplicationStore::setReflection(const std::string& text) {
    transact([&] {
        // A reflection belongs to a plan. On a day without one the text is not stored and no event
        // is recorded.
        if (!state_.plan) {
            return;
        }
        const std::string planId = state_.plan->id;
        repos().dayPlans.setReflection(planId, text);
        appendEvent("day_reflected", {{"planId", planId}});
        // The loaded plan may be shared with readers, so a copy is changed and put in its place.
        DayPlan next = *state_.plan;
        next.reflection = text;
        next.updatedAt = now_();
        state_.plan = share(std::move(next));
    });
}

void ApplicationStore::closeDay(const std::optional<std::string>& projectId,
                                const std::string& firstStep) {
    transact([&] {
        const std::string day = state_.today;
        if (projectId) {
            // Stays empty when the project is not in the loaded list, so only a first step with
            // text is then saved.
            std::string current;
            for (const auto& p : *state_.projects) {
                if (p.id == *projectId) {
                    current = p.nextStep;
                }
            }
            // Compares the trimmed text with the stored step, so an unchanged step causes no write
            // and no breadcrumb event. With "Write intro" stored, " Write intro " changes nothing,
            // while an emptied field differs and clears the step.
            if (trimBlanks(firstStep) != current) {
                saveBreadcrumb(*projectId, firstStep);
            }
        }
        Json payload = {{"date", day}, {"tomorrow", addDays(day, 1)}};
        // The key is left out, not set to null, when the day is closed without a project.
        if (projectId) {
            payload["projectId"] = *projectId;
        }
        appendEvent("day_closed", payload);
        // The day is marked closed while startWith is carried over from the previous value, which
        // would otherwise be lost with the replaced object.
        state_.dayClose = share(DayClose{true, state_.dayClose->startWith});
        celebrate("nod", "dayClosed");
    });
}

} // namespace qm
