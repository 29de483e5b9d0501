// The store actions of DayBridge, each run through act().

#include "host/platform_services.h"
#include "model/settings.h"
#include "planning/habit_library.h"
#include "state/application_store.h"
#include "storage/parking_repository.h"
#include "storage/repositories.h"
#include "ui/action_guard.h"
#include "ui/app_controller.h"
#include "ui/day_bridge.h"
#include "ui/day_enums.h"
#include "ui/day_values.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>

namespace qm {
namespace {

std::vector<std::string> toStrings(const QStringList& list) {
    std::vector<std::string> values;
    for (const QString& text : list) {
        values.push_back(text.toStdString());
    }
    return values;
}

QStringList toStringList(const std::vector<std::string>& values) {
    QStringList list;
    for (const std::string& value : values) {
        list.append(toQString(value));
    }
    return list;
}

// An enum QML put in a map arrives as a number.
template <typename E> E enumIn(const QVariantMap& map, const char* key, E fallback) {
    // A missing key gives an invalid QVariant and so the fallback. A valid value that does not
    // convert to a number becomes 0 through toInt, not the fallback.
    const QVariant value = map.value(QLatin1String(key));
    return value.isValid() ? static_cast<E>(value.toInt()) : fallback;
}

// Zero and negative minutes stand for "no length given": 25 stays 25, while 0 reaches the store as
// nullopt.
std::optional<double> givenMinutes(double minutes) {
    return minutes > 0 ? std::optional<double>(minutes) : std::nullopt;
}

} // namespace

// Without a store the action is not run and the answer is false. The callers' lambdas capture
// their arguments by reference, so the action has to run before this returns and must not be kept
// for later.
bool DayBridge::act(const std::function<void(ApplicationStore&)>& action) {
    ApplicationStore* s = store();
    return s && runStoreAction(app_, *s, action);
}

// The constructor connects this to the app's ActionFailures. The text is stored before the signals
// go out, so a handler that reads it sees the new message. Both signals fire even when the same
// message comes twice in a row. The closing readStore brings the screen's values back in line with
// what the store holds after the failure.
void DayBridge::showFailure(const QString& message) {
    errorText_ = message;
    emit errorTextChanged();
    emit actionFailed(errorText_);
    readStore();
}

void DayBridge::clearError() {
    if (!errorText_.isEmpty()) {
        errorText_.clear();
        emit errorTextChanged();
    }
}

// An empty block id is sent as nullopt, so the store can tell "no particular block" from a named
// one.
bool DayBridge::startBlock(const QString& blockId, double minutes) {
    return act([&](ApplicationStore& s) {
        s.startBlock(blockId.isEmpty() ? std::nullopt : std::optional(blockId.toStdString()),
                     givenMinutes(minutes));
    });
}

bool DayBridge::togglePause() {
    return act([](ApplicationStore& s) { s.togglePause(); });
}

bool DayBridge::runActiveFor(double minutes) {
    return act([&](ApplicationStore& s) { s.runActiveFor(minutes); });
}

bool DayBridge::extend() {
    return act([](ApplicationStore& s) { s.extend(); });
}

// The reason is passed on as it stands, even when empty; the breadcrumb and the habit result go
// through optionalText and may be absent.
bool DayBridge::finishActive(const QString& reason, const QString& breadcrumb,
                             const QString& habitResult) {
    return act([&](ApplicationStore& s) {
        s.finishActive(reason.toStdString(), optionalText(breadcrumb), optionalText(habitResult));
    });
}

bool DayBridge::resolveAway(bool count) {
    return act([&](ApplicationStore& s) { s.resolveAway(count); });
}

bool DayBridge::clearLastFinished() {
    return act([](ApplicationStore& s) { s.clearLastFinished(); });
}

bool DayBridge::openSessionPrompt() {
    return act([](ApplicationStore& s) { s.openSessionPrompt(); });
}

bool DayBridge::closeSessionPrompt() {
    return act([](ApplicationStore& s) { s.closeSessionPrompt(); });
}

bool DayBridge::startSession(double minutes, bool starter) {
    return act([&](ApplicationStore& s) { s.startSession(minutes, starter); });
}

bool DayBridge::continueSession(bool starter) {
    return act([&](ApplicationStore& s) { s.continueSession(starter); });
}

// Here 0 minutes means that no length was given, unlike startSession and runActiveFor, which pass
// their number on unchanged.
bool DayBridge::quickStart(double minutes) {
    return act([&](ApplicationStore& s) { s.quickStart(givenMinutes(minutes)); });
}

// The instant goes out as a double, the number type QML works with. 0 is the answer without a
// store and also the fallback handed to readGuarded.
double DayBridge::sessionStart() const {
    const ApplicationStore* s = store();
    return s ? readGuarded(app_, 0.0, [s] { return static_cast<double>(s->sessionStart()); }) : 0;
}

QStringList DayBridge::suggestFocus() const {
    const ApplicationStore* s = store();
    return s ? readGuarded(app_, QStringList(), [s] { return toStringList(s->suggestFocus()); })
             : QStringList();
}

// Each draft goes out as a map that describeDraft and savePlan can turn back into a BlockDraft, so
// the screen can hold and change the drafts before savePlan hands them to the store.
QVariantList DayBridge::draftSession(double minutes, const QString& energy,
                                     const QStringList& focusProjectIds,
                                     const QStringList& habitIds) const {
    const ApplicationStore* s = store();
    QVariantList drafts;
    if (!s) {
        return drafts;
    }
    runGuarded(app_, [&] {
        for (const BlockDraft& draft : s->draftSession(
                 minutes, energy.toStdString(), toStrings(focusProjectIds), toStrings(habitIds))) {
            drafts.append(draftValue(draft, s->state()));
        }
    });
    return drafts;
}

bool DayBridge::savePlan(const QString& energy, const QStringList& focusProjectIds,
                         const QVariantList& drafts, double minutes) {
    // The drafts are rebuilt inside the action, so an exception from a conversion takes the same
    // path as one from the store, and s.savePlan is then not reached.
    return act([&](ApplicationStore& s) {
        std::vector<BlockDraft> values;
        for (const QVariant& draft : drafts) {
            values.push_back(draftFromValue(draft.toMap()));
        }
        s.savePlan(energy.toStdString(), toStrings(focusProjectIds), values, minutes);
    });
}

QVariantMap DayBridge::nextTransition(const QStringList& excludedHabitIds) const {
    const ApplicationStore* s = store();
    return s ? readGuarded(app_, QVariantMap(),
                           [&] {
                               return draftValue(s->nextTransition(toStrings(excludedHabitIds)),
                                                 s->state());
                           })
             : QVariantMap();
}

QString DayBridge::nextWorkProject(const QStringList& focusProjectIds,
                                   const QStringList& blockProjectIds) const {
    const ApplicationStore* s = store();
    if (!s) {
        return {};
    }
    // Each block keeps its place: a blank id is pushed as an entry through optionalText rather
    // than skipped, so three ids with one blank still give three entries.
    std::vector<std::optional<std::string>> projects;
    for (const QString& id : blockProjectIds) {
        projects.push_back(optionalText(id));
    }
    return readGuarded(app_, QString(), [&] {
        return toQString(s->nextWorkProject(toStrings(focusProjectIds), projects));
    });
}

// Sends the map through BlockDraft and back, so that draftValue works out its descriptive values
// afresh from the current state. Without a store the map comes back untouched, and it is also the
// fallback for the guarded read.
QVariantMap DayBridge::describeDraft(const QVariantMap& draft) const {
    const ApplicationStore* s = store();
    return s ? readGuarded(app_, draft,
                           [&] { return draftValue(draftFromValue(draft), s->state()); })
             : draft;
}

double DayBridge::blockMinutesFor(const QString& energy) const {
    const ApplicationStore* s = store();
    // The default settings stand in when there is no store, so the screen gets a length even
    // before the app is ready.
    const Settings& settings = s ? *s->state().settings : settingsDefaults();
    // The qm:: prefix is needed because the member of the same name hides the free function here.
    return qm::blockMinutesFor(energy.toStdString(), settings);
}

bool DayBridge::addBlock(const QVariantMap& request) {
    ApplicationStore::BlockRequest value;
    value.kind =
        request.value(QStringLiteral("kind"), QStringLiteral("work")).toString().toStdString();
    // A missing key leaves projectId as BlockRequest sets it up, while a key that is present is
    // written even when its value is blank. Leaving the project out and passing a blank one are
    // therefore two different requests.
    if (request.contains(QStringLiteral("projectId"))) {
        value.projectId = optionalText(request.value(QStringLiteral("projectId")));
    }
    value.habitId = optionalText(request.value(QStringLiteral("habitId")));
    value.taskId = optionalText(request.value(QStringLiteral("taskId")));
    value.label = request.value(QStringLiteral("label")).toString().toStdString();
    value.minutes = request.value(QStringLiteral("minutes")).toDouble();
    return act([&](ApplicationStore& s) { s.addBlock(value); });
}

bool DayBridge::setBlockProject(const QString& blockId, const QString& projectId) {
    return act([&](ApplicationStore& s) {
        s.setBlockProject(blockId.toStdString(), optionalText(projectId));
    });
}

bool DayBridge::moveBlock(const QString& blockId, int step) {
    return act([&](ApplicationStore& s) { s.moveBlock(blockId.toStdString(), step); });
}

bool DayBridge::removeBlock(const QString& blockId) {
    return act([&](ApplicationStore& s) { s.removeBlock(blockId.toStdString()); });
}

bool DayBridge::skipPlanned(const QString& blockId) {
    return act([&](ApplicationStore& s) { s.skipPlanned(blockId.toStdString()); });
}

bool DayBridge::doTaskNext(const QString& taskId) {
    return act([&](ApplicationStore& s) { s.doTaskNext(taskId.toStdString()); });
}

// Missing choices get defaults here: a map with only a title becomes a task with urgency Today and
// size Quick. updateTask differs, as it leaves a missing field out of the patch.
bool DayBridge::createTask(const QVariantMap& input) {
    NewTask task;
    task.title = input.value(QStringLiteral("title")).toString().toStdString();
    task.urgency = urgencyText(enumIn<Urgency::Value>(input, "urgency", Urgency::Today));
    task.size = taskSizeText(enumIn<TaskSize::Value>(input, "size", TaskSize::Quick));
    task.dueDate = optionalText(input.value(QStringLiteral("dueDate")));
    return act([&](ApplicationStore& s) { s.createTask(task); });
}

// Copies only the keys that are present, so {"title": "Call"} sets the title in the patch and
// leaves urgency, size and due date as TaskPatch starts them. Adding a field without its contains
// check would send a value on every update.
bool DayBridge::updateTask(const QString& id, const QVariantMap& patch) {
    TaskPatch value;
    if (patch.contains(QStringLiteral("title"))) {
        value.title = patch.value(QStringLiteral("title")).toString().toStdString();
    }
    if (patch.contains(QStringLiteral("urgency"))) {
        // The key is known to be present here, so the None fallback is reached only when its value
        // is an invalid QVariant, such as one made from undefined.
        value.urgency = urgencyText(enumIn<Urgency::Value>(patch, "urgency", Urgency::None));
    }
    if (patch.contains(QStringLiteral("size"))) {
        value.size = taskSizeText(enumIn<TaskSize::Value>(patch, "size", TaskSize::None));
    }
    if (patch.contains(QStringLiteral("dueDate"))) {
        value.dueDate = optionalText(patch.value(QStringLiteral("dueDate")));
    }
    return act([&](ApplicationStore& s) { s.updateTask(id.toStdString(), value); });
}

bool DayBridge::setTaskDone(const QString& id, bool done) {
    return act([&](ApplicationStore& s) { s.setTaskDone(id.toStdString(), done); });
}

bool DayBridge::letGoTask(const QString& id) {
    return act([&](ApplicationStore& s) { s.letGoTask(id.toStdString()); });
}

bool DayBridge::moveTask(const QString& id, const QString& otherId) {
    return act([&](ApplicationStore& s) { s.moveTask(id.toStdString(), otherId.toStdString()); });
}

// The result arrives from QML as a plain number and is cast back to the enum, because the store
// takes it as the text that habitResultText gives.
bool DayBridge::logHabit(const QString& habitId, int result) {
    return act([&](ApplicationStore& s) {
        s.logHabit(habitId.toStdString(), habitResultText(static_cast<HabitResult::Value>(result)));
    });
}

bool DayBridge::clearHabit(const QString& habitId) {
    return act([&](ApplicationStore& s) { s.clearHabit(habitId.toStdString()); });
}

QList<HabitSuggestionValue> DayBridge::suggestedHabits(int limit) const {
    const ApplicationStore* s = store();
    QList<HabitSuggestionValue> values;
    if (!s) {
        return values;
    }
    // The habits the store already holds decide which templates are still on offer; their texts
    // are looked up in the catalogue through lookupText.
    for (const HabitTemplate& tmpl : availableTemplates(*s->state().habits, lookupText)) {
        // A limit of 0 or less means no cap. With a limit of 3, the loop stops at the fourth
        // template, before it is added.
        if (limit > 0 && values.size() >= limit) {
            break;
        }
        values.append({toQString(std::string(tmpl.key)),
                       toQString(lookupText(libraryTextKey(tmpl, "name"), {})),
                       toQString(std::string(tmpl.icon)), tmpl.defaultMinutes});
    }
    return values;
}

// Finds the template by key, turns it into a habit with its texts filled in, has the store create
// it and returns the created habit. An unknown key returns an empty HabitValue before any action
// is run, so it raises no failure message.
HabitValue DayBridge::addSuggestedHabit(const QString& templateId) {
    const auto it = std::find_if(habitLibrary.begin(), habitLibrary.end(), [&](const auto& tmpl) {
        return tmpl.key == templateId.toStdString();
    });
    if (it == habitLibrary.end()) {
        return {};
    }
    const Habit habit = habitFromTemplate(*it, lookupText);
    // act reports only success or failure, so the created habit is carried out of the lambda
    // through this variable.
    std::optional<Habit> created;
    const bool done = act([&](ApplicationStore& s) {
        // NewHabit is filled by position, so these values must stay in the order of its members;
        // two swapped texts would still compile.
        created = s.createHabit(NewHabit{habit.name, habit.anchor, habit.fullVersion,
                                         habit.tinyVersion, habit.type, habit.fixedTime,
                                         habit.defaultMinutes, habit.category, habit.icon});
    });
    // The store is fetched again after the action, because habitValue needs the state as it stands
    // once the habit exists.
    ApplicationStore* s = store();
    return done && created && s ? habitValue(*created, s->state()) : HabitValue();
}

bool DayBridge::capture(const QString& text) {
    return act([&](ApplicationStore& s) { s.capture(text.toStdString()); });
}

// Reads the open items straight from the repository, since readSession takes only the number of
// them from the state. An error is logged here and does not reach the error banner; if the list
// call itself throws, the result is empty.
QList<ParkingValue> DayBridge::openParkingItems() const {
    ApplicationStore* s = store();
    QList<ParkingValue> items;
    if (!s) {
        return items;
    }
    try {
        for (const ParkingItem& item : s->repos().parking.list(std::string("open"))) {
            items.append({toQString(item.id), toQString(item.text), toQString(item.projectId)});
        }
    } catch (const std::exception& error) {
        qWarning().noquote() << "[quillmoth] could not read the parking lot:" << error.what();
    }
    return items;
}

bool DayBridge::moveParkingToTasks(const QString& itemId, const QString& title) {
    return act([&](ApplicationStore& s) {
        s.moveParkingToTasks(itemId.toStdString(), title.toStdString());
    });
}

bool DayBridge::moveParkingToProject(const QString& itemId, const QString& projectId,
                                     const QString& title) {
    return act([&](ApplicationStore& s) {
        s.moveParkingToProject(itemId.toStdString(), projectId.toStdString(), title.toStdString());
    });
}

bool DayBridge::dismissParking(const QString& itemId) {
    return act([&](ApplicationStore& s) { s.dismissParking(itemId.toStdString()); });
}

bool DayBridge::updateSettings(const QVariantMap& patch) {
    return act([&](ApplicationStore& s) {
        // Qt's JSON and the store's Json are separate types, so the patch crosses over as compact
        // text: the map is written out by Qt and parsed again. This happens inside the action, so
        // a parse error is handled like any other failure of it, before updateSettings is called.
        const Json value = Json::parse(QJsonDocument(QJsonObject::fromVariantMap(patch))
                                           .toJson(QJsonDocument::Compact)
                                           .toStdString());
        s.updateSettings(value);
    });
}

void DayBridge::showMiniTimer() {
    // Does nothing without an app or without platform services; app_ has to be tested first
    // because it may be null.
    if (PlatformServices* platform = app_ ? app_->platform() : nullptr) {
        runGuarded(app_, [platform] { platform->setMiniTimerVisible(true); });
    }
}

} // namespace qm
