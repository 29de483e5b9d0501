#pragma once
// The shell on a fake clock, in UTC, over a real SQLite file: for the
// screens of the working day. The clock starts on Monday 14 December 2026 at
// 09:00 and moves only when the test says so.

#include "planning/block_draft.h"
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
    // Moves the clock without telling anyone: only the screens' own second tick sees it.
    void passQuietly(std::int64_t ms) { *time_ += ms; }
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

    // Brings the named item into its page's view, as a person scrolling would.
    void scrollTo(const char* name) {
        QQuickItem* target = waitFor(name);
        QQuickItem* flick = target;
        while (flick && !flick->inherits("QQuickFlickable")) {
            flick = flick->parentItem();
        }
        if (target && flick) {
            const QPointF at =
                target->mapToItem(flick->property("contentItem").value<QQuickItem*>(), QPointF());
            const qreal most =
                std::max(0.0, flick->property("contentHeight").toReal() - flick->height());
            flick->setProperty("contentY", std::clamp(at.y() - 24, 0.0, most));
            QTest::qWait(30);
        }
    }

    // Starts a block of the request's kind and opens Focus on it.
    void startOnFocus(ApplicationStore::BlockRequest request) {
        store().addBlock(request);
        std::string added;
        for (const Block& block : *store().state().blocks) {
            if (block.status == "planned" && block.kind == request.kind) {
                added = block.id;
            }
        }
        store().startBlock(added);
        go(QStringLiteral("/focus"));
        waitFor("focusRunning");
    }

    // A working day: two projects, a floating and a pinned habit, four tasks for today,
    // two parked thoughts and a 90-minute plan starting now.
    void fillTheDay(const std::string& secondProject = "Website with a rather long project name") {
        constexpr std::int64_t minute = 60'000;
        const Project book = addProject(
            "Write the book", "Halfway through chapter 3's intro.\nNext: the Lisbon example.");
        const Project site = addProject(secondProject);
        NewHabit stretch;
        stretch.name = "Stretch";
        stretch.icon = "🧘";
        stretch.tinyVersion = "One shoulder roll";
        stretch.defaultMinutes = 5;
        const Habit habit = store().createHabit(stretch);
        NewHabit evening;
        evening.name = "Evening candle";
        evening.icon = "🕯️";
        evening.type = "fixed";
        evening.fixedTime = "20:00";
        evening.defaultMinutes = 15;
        store().createHabit(evening);
        for (const char* title : {"Renew passport", "Email Sam about the invoice",
                                  "Water the plants", "Book the dentist"}) {
            store().createTask({std::nullopt, title, "today"});
        }
        store().capture("Look up train times");
        store().capture("Buy oat milk");
        store().savePlan("medium", {book.id, site.id},
                         {workDraft(book.id, now(), 40), habitDraft(habit, now() + 40 * minute),
                          workDraft(site.id, now() + 45 * minute, 40),
                          breakDraft("break", now() + 85 * minute, 5)},
                         90);
        store().notifyListeners();
        QTest::qWait(30);
    }

private:
    ScopedTimeZone zone_{"UTC"};
    std::shared_ptr<std::int64_t> time_ = std::make_shared<std::int64_t>(dayFixtureStart);
};

} // namespace qm::testing
