/*
 * Backs a welcome tour: it offers library habits, turns entered names and chosen keys into
 * creation inputs, and hands them to the store in one guarded action, or loads example content
 * instead. The free functions build plain data without touching the store, while OnboardingBridge
 * gets the store through follower_ and works with none present. A cached project count, refreshed
 * by the follower's callbacks, feeds the property QML watches.
 */
#include "ui/onboarding_bridge.h"

#include "model/unicode_text.h"
#include "planning/habit_library.h"
#include "state/application_store.h"
#include "ui/action_guard.h"
#include "ui/app_controller.h"
#include "ui/day_values.h"
#include "ui/palette.h"
#include "ui/projects_bridge.h"
#include "ui/settings_rules.h"

#include <algorithm>

namespace qm {

namespace {

// Fills NewHabit by position, so the order here has to match its member order; swapping two fields
// of one type would still compile.
NewHabit newHabitFrom(const Habit& h) {
    return {h.name,      h.anchor,         h.fullVersion, h.tinyVersion, h.type,
            h.fixedTime, h.defaultMinutes, h.category,    h.icon};
}

std::string text(const MessageLookup& t, const std::string& key) {
    return t(key, {});
}

} // namespace

std::vector<NewProject> tourProjects(const std::vector<std::string>& names, std::size_t existing) {
    std::vector<NewProject> projects;
    for (const std::string& name : names) {
        std::string trimmed = trimBlanks(name);
        if (trimmed.empty()) {
            continue;
        }
        // Counts the projects made so far, not the field's position, so a blank field uses up no
        // look: with 2 existing and the names "A", "", "B", the looks are numbers 2 and 3.
        const ProjectLook look = newProjectLook(existing + projects.size());
        projects.push_back({.name = std::move(trimmed), .colour = look.colour, .icon = look.icon});
    }
    return projects;
}

std::vector<NewHabit> tourHabits(const std::vector<std::string>& keys, const MessageLookup& t) {
    std::vector<NewHabit> habits;
    for (const std::string& key : keys) {
        // A linear search for each key; a key given twice yields its habit twice.
        const auto it = std::ranges::find(habitLibrary, key, &HabitTemplate::key);
        if (it != habitLibrary.end()) {
            habits.push_back(newHabitFrom(habitFromTemplate(*it, t)));
        }
    }
    return habits;
}

SampleData sampleContent(const MessageLookup& t) {
    SampleData sample;
    // Each entry pairs a project with the titles of its tasks.
    sample.projects = {
        {{.name = text(t, "sample.project1"),
          .colour = std::string(projectPalette[0]),
          .icon = "📚",
          .nextStep = text(t, "sample.project1Next")},
         {text(t, "sample.project1Task1"), text(t, "sample.project1Task2")}},
        {{.name = text(t, "sample.project2"),
          .colour = std::string(projectPalette[1]),
          .icon = "💻",
          .nextStep = text(t, "sample.project2Next")},
         {text(t, "sample.project2Task1")}},
    };
    // tourHabits drops unknown keys silently, so these have to match the library's spelling.
    sample.habits = tourHabits({"walk", "stretch", "hydration", "spiritual"}, t);
    sample.parking = {text(t, "sample.parking1"), text(t, "sample.parking2")};
    sample.tasks = {{.title = text(t, "sample.task1"), .urgency = "soon"},
                    {.title = text(t, "sample.task2"), .urgency = "later", .size = "block"}};
    return sample;
}

// The first callback signals only a changed count, the second signals regardless. projectCount_ is
// declared ahead of follower_, so it is initialised before either can run.
OnboardingBridge::OnboardingBridge(App* app, QObject* parent)
    : QObject(parent),
      follower_([this] { countProjects(false); }, [this] { countProjects(true); }) {
    follower_.follow(app);
}

void OnboardingBridge::countProjects(bool announce) {
    const int count = static_cast<int>(existingProjects());
    if (announce || count != projectCount_) {
        projectCount_ = count;
        emit projectCountChanged();
    }
}

// The constructor needs an App, so QML cannot build the singleton by itself and goes through this
// factory.
OnboardingBridge* OnboardingBridge::create(QQmlEngine* qmlEngine, QJSEngine* jsEngine) {
    return new OnboardingBridge(App::create(qmlEngine, jsEngine));
}

std::size_t OnboardingBridge::existingProjects() const {
    const ApplicationStore* s = store();
    if (!s) {
        return 0;
    }
    const auto& projects = *s->state().projects;
    return static_cast<std::size_t>(
        std::ranges::count_if(projects, [](const Project& p) { return !p.deletedAt.has_value(); }));
}

QList<TourHabitValue> OnboardingBridge::habits() const {
    QList<TourHabitValue> values;
    for (const HabitTemplate& tmpl : habitLibrary) {
        // The order follows the members of TourHabitValue: key, name, icon, tiny.
        values.append({toQString(std::string(tmpl.key)),
                       toQString(lookupText(libraryTextKey(tmpl, "name"), {})),
                       toQString(std::string(tmpl.icon)),
                       toQString(lookupText(libraryTextKey(tmpl, "tiny"), {}))});
    }
    return values;
}

int OnboardingBridge::projectCount() const {
    return projectCount_;
}

QString OnboardingBridge::emojiAt(int position) const {
    // A negative position is raised to 0 first, since casting -1 to size_t would give a huge
    // index.
    return toQString(newProjectLook(static_cast<std::size_t>(std::max(position, 0))).icon);
}

QString OnboardingBridge::wholeTime(const QString& text) const {
    // The same check finish applies, so a text that comes back empty here is one whose time finish
    // leaves out.
    return toQString(readTimeField(text.toStdString()).value_or(std::string()));
}

bool OnboardingBridge::finish(const QStringList& names, const QStringList& habitKeys,
                              const QString& workStart, const QString& workEnd, bool lunch) {
    ApplicationStore* s = store();
    if (!s) {
        return false;
    }
    std::vector<std::string> nameTexts;
    for (const QString& name : names) {
        nameTexts.push_back(name.toStdString());
    }
    std::vector<std::string> keys;
    for (const QString& key : habitKeys) {
        keys.push_back(key.toStdString());
    }
    // The done mark travels with the hours, so finish needs no second store call for it.
    Json hours = {{"lunchEnabled", lunch}, {"onboardingDone", true}};
    // A time left half-typed keeps the stored one.
    for (const auto& [key, value] : {std::pair{"workStart", workStart}, {"workEnd", workEnd}}) {
        if (const auto time = readTimeField(value.toStdString())) {
            hours[key] = *time;
        }
    }
    return runStoreAction(app(), *s, [&](ApplicationStore& st) {
        // The existing projects are counted before finishTour runs, so new looks follow on from
        // them: with 2 there, the first new project takes emoji number 2, "💻".
        st.finishTour(tourProjects(nameTexts, existingProjects()), tourHabits(keys, lookupText),
                      hours);
    });
}

bool OnboardingBridge::loadSample() {
    ApplicationStore* s = store();
    return s && runStoreAction(app(), *s, [&](ApplicationStore& st) {
               st.loadSample(sampleContent(lookupText));
           });
}

} // namespace qm
