#pragma once
// The shell on a fake clock, in UTC, over a real SQLite file: for the
// screens of the working day. The clock starts on Monday 14 December 2026 at
// 09:00 and moves only when the test says so.

#include "planning/scoped_time_zone.h"
#include "shell_fixture.h"
#include "state/application_store.h"
#include "storage/repositories.h"
#include "ui/day_bridge.h"

#include <QAccessible>
#include <memory>

namespace qm::testing {

inline constexpr std::int64_t dayFixtureStart = 1797238800000; // 2026-12-14 09:00 UTC

class DayFixture : public ShellFixture {
protected:
    std::function<std::int64_t()> clock() override {
        return [time = time_] { return *time; };
    }

    ApplicationStore& store() { return *ui->app().store(); }
    Repositories& repos() { return store().repos(); }
    DayBridge* day() { return qmlSingleton<DayBridge>(ui->window(), "Day"); }

    // Moves the clock and lets the screens see it.
    void advance(std::int64_t ms) { setNow(*time_ + ms); }
    void setNow(std::int64_t ms) {
        *time_ = ms;
        store().checkDayChange();
        store().notifyListeners();
        if (DayBridge* bridge = day()) {
            bridge->refresh();
        }
        QTest::qWait(20);
    }
    std::int64_t now() const { return *time_; }

    void go(const QString& address) {
        ui->app().router()->navigate(address);
        QTest::qWait(30);
    }
    // Waits until the named item shows; fails the test otherwise.
    QQuickItem* waitFor(const char* name, int timeoutMs = 3000) {
        const QString key = QString::fromLatin1(name);
        if (!ui->waitForItem(key, timeoutMs)) {
            ADD_FAILURE() << "no visible item " << name;
            return nullptr;
        }
        return ui->item(key);
    }
    void clickOn(const char* name) {
        if (QQuickItem* target = waitFor(name)) {
            ui->click(target);
            QTest::qWait(30);
        }
    }
    // The text of an item's `text` property (Text, buttons, fields).
    QString textOf(const char* name) {
        QQuickItem* target = waitFor(name);
        return target ? target->property("text").toString() : QString();
    }
    // Types ASCII text key by key into whatever has the focus.
    // How many visible items below `root` carry the name.
    int countVisible(QQuickItem* root, const QString& name) {
        int count = 0;
        for (QQuickItem* child : root ? root->childItems() : QList<QQuickItem*>{}) {
            count +=
                (child->objectName() == name && child->isVisible()) + countVisible(child, name);
        }
        return count;
    }
    void typeText(const QString& text) {
        for (const QChar c : text) {
            QTest::keyClick(ui->window(), c.toLatin1());
        }
        QTest::qWait(20);
    }

    Project addProject(const std::string& name, const std::string& nextStep = "") {
        NewProject input;
        input.name = name;
        input.colour = "#E76F51";
        input.icon = "📘";
        Project project = store().createProject(input);
        if (!nextStep.empty()) {
            ProjectPatch patch;
            patch.nextStep = nextStep;
            store().updateProject(project.id, patch);
        }
        store().notifyListeners();
        return project;
    }

    // A pinned habit when given its clock time, else one that floats between blocks.
    Habit addHabit(const std::string& name, std::int64_t minutes,
                   std::optional<std::string> fixedTime = std::nullopt) {
        NewHabit input;
        input.name = name;
        input.icon = fixedTime ? "🍵" : "🚶";
        input.defaultMinutes = minutes;
        if (fixedTime) {
            input.type = "fixed";
            input.fixedTime = fixedTime;
        }
        Habit habit = store().createHabit(input);
        store().notifyListeners();
        return habit;
    }

private:
    ScopedTimeZone zone_{"UTC"};
    std::shared_ptr<std::int64_t> time_ = std::make_shared<std::int64_t>(dayFixtureStart);
};

} // namespace qm::testing
