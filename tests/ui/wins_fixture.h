#pragma once
// The looking-back screens over days lived through the store, in Berlin time.
// The lived day is 25 October 2026, the night the clocks go back: one work
// block ended early across the hour that happens twice, one extended, one
// skipped, a habit kept tiny and a task done.

#include "day_fixture.h"
#include "planning/block_draft.h"

#include <algorithm>

namespace qm::testing {

inline constexpr std::int64_t minuteMs = 60'000;

class WinsFixture : public DayFixture {
protected:
    static constexpr char livedDay[] = "2026-10-25";

    Instant at(const char* clock, const std::string& day = livedDay) {
        return clockTimeOn(day, clock);
    }
    std::vector<std::string> blockIds() {
        std::vector<std::string> ids;
        for (const Block& block : *store().state().blocks) {
            ids.push_back(block.id);
        }
        return ids;
    }

    // Lives the day; leaves the clock at 23:30 that day.
    void liveTheDay() {
        setNow(at("02:20"));
        thesis = addProject("Thesis");
        NewHabit input;
        input.name = "Stretch";
        input.icon = "🧘";
        input.tinyVersion = "One shoulder roll";
        stretch = store().createHabit(input);
        store().savePlan("medium", {thesis.id},
                         {workDraft(thesis.id, at("02:30"), 60),
                          workDraft(thesis.id, at("09:00"), 25),
                          workDraft(std::nullopt, at("10:00"), 25)},
                         120);
        const std::vector<std::string> ids = blockIds();
        // 02:30 summer time to 02:15 winter time: 45 minutes really passed.
        setNow(at("02:30"));
        store().startBlock(ids.at(0));
        advance(45 * minuteMs);
        store().finishActive("completed");
        setNow(at("09:00"));
        store().startBlock(ids.at(1));
        store().extend();
        advance(40 * minuteMs);
        store().finishActive("completed");
        setNow(at("10:00"));
        store().startBlock(ids.at(2));
        advance(5 * minuteMs);
        store().finishActive("skipped");
        store().logHabit(stretch.id, "tiny");
        setNow(at("23:30"));
        const Task task = store().createTask({std::nullopt, "Water the plants", "today"});
        store().setTaskDone(task.id, true);
        store().dismissMoment();
        store().notifyListeners();
        QTest::qWait(20);
    }

    // A plan for an earlier day, with nothing done in it.
    DayPlan planOn(const std::string& day) { return repos().dayPlans.upsert(day, "low", {}); }

    // A plan for an earlier day with one done work block of `minutes`.
    void workedOn(const std::string& day, std::int64_t minutes,
                  std::optional<std::string> projectId = std::nullopt) {
        const DayPlan plan = planOn(day);
        Block block;
        block.id = "block-" + day;
        block.dayPlanId = plan.id;
        block.kind = "work";
        block.projectId = std::move(projectId);
        block.status = "done";
        block.plannedStart = clockTimeOn(day, "09:00");
        block.plannedMinutes = minutes;
        block.actualMinutes = minutes;
        repos().blocks.insertMany({block});
    }

    // The named items below the screen that are visible, top to bottom.
    std::vector<QQuickItem*> visibleNamed(const QString& prefix) {
        std::vector<QQuickItem*> found;
        collect(item("screen"), prefix, found);
        std::sort(found.begin(), found.end(), [](QQuickItem* a, QQuickItem* b) {
            return a->mapToScene({0, 0}).y() < b->mapToScene({0, 0}).y();
        });
        return found;
    }
    QStringList textsOf(const QString& prefix) {
        QStringList texts;
        for (QQuickItem* found : visibleNamed(prefix)) {
            texts.append(found->property("text").toString());
        }
        return texts;
    }
    // Whether the named item is on screen (hidden items are not found at all).
    bool showing(const char* name) {
        QQuickItem* found = item(name);
        return found && shown(found);
    }
    // A child of `parent` by object name, visible or not.
    static QQuickItem* childNamed(QQuickItem* parent, const QString& name) {
        return parent ? parent->findChild<QQuickItem*>(name) : nullptr;
    }

    Project thesis;
    Habit stretch;

private:
    static bool shown(QQuickItem* target) {
        for (QQuickItem* at = target; at; at = at->parentItem()) {
            if (!at->isVisible()) {
                return false;
            }
        }
        return true;
    }
    static void collect(QQuickItem* root, const QString& prefix, std::vector<QQuickItem*>& found) {
        for (QQuickItem* child : root ? root->childItems() : QList<QQuickItem*>{}) {
            if (child->objectName().startsWith(prefix) && shown(child)) {
                found.push_back(child);
            }
            collect(child, prefix, found);
        }
    }

    ScopedTimeZone berlin_{"Europe/Berlin"};
};

} // namespace qm::testing
