/*
 * Feeds the looking-back screens: it finds the window's App through the QML engine, follows its
 * store, and turns records into properties that signal only on a real difference. Control starts
 * in componentComplete; later store changes pass through storeChanged, where inputsChanged decides
 * whether reload runs the screen's own read. Wins and month reads remember the state fields they
 * used, and the next comparison is made against those. A read that throws is logged and leaves
 * those remembered fields alone, so a later store change tries again.
 */
#include "ui/review_bridge.h"

#include "model/time.h"
#include "model/unicode_text.h"
#include "reporting/day_labels.h"
#include "reporting/day_reflection.h"
#include "reporting/report_loaders.h"
#include "state/application_store.h"
#include "ui/action_guard.h"
#include "ui/app_controller.h"
#include "ui/day_values.h"
#include "ui/review_values.h"

#include <QQmlEngine>

namespace qm {
namespace {

// Sets `changed` but never clears it, so a run of calls can share one flag and end in one signal.
// T is deduced from both arguments, so they must have exactly the same type; hence casts such as
// int(...) at the calls.
template <typename T> void assign(T& field, T value, bool& changed) {
    if (field != value) {
        field = std::move(value);
        changed = true;
    }
}

// Round trip: the text must come back unchanged after being read as a day and written as a key, so
// a parsable but differently spelled date fails too.
bool isDayKey(const std::string& text) {
    try {
        return toDateKey(dayStart(text)) == text;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

// The first callback rereads only when followed fields were replaced; the second rereads without
// asking.
ReviewSource::ReviewSource(QObject* parent)
    : QObject(parent), follower_([this] { storeChanged(); }, [this] { reload(); }) {}

void ReviewSource::componentComplete() {
    // Set before follow(), because the follower's callbacks can end in reload(), which returns
    // early while this is false.
    complete_ = true;
    App* app = nullptr;
    if (QQmlEngine* engine = qmlEngine(this)) {
        const int id = qmlTypeId("Quillmoth", 1, 0, "App");
        // qmlTypeId gives a negative number when the type is not registered; app then stays null.
        app = id >= 0 ? engine->singletonInstance<App*>(id) : nullptr;
    }
    follower_.follow(app);
}

void ReviewSource::storeChanged() {
    if (ApplicationStore* current = store(); current && inputsChanged(current->state())) {
        reload();
    }
}

void ReviewSource::reload() {
    ApplicationStore* current = store();
    if (!complete_ || !current) {
        return;
    }
    bool done = false;
    runLogged("reading the looking-back figures", [&] {
        read(*current);
        done = true;
    });
    // `done` stays false when read throws, so the screen counts as loaded only after a first
    // success. The flag never goes back, so loadedChanged fires at most once.
    if (done && !loaded_) {
        loaded_ = true;
        emit loadedChanged();
    }
}

// Wins

void WinsReport::setDate(const QString& date) {
    if (date_ != date) {
        date_ = date;
        emit dateChanged();
        // While QML is still setting initial properties this does nothing; the first read after
        // completion picks the date up.
        reload();
    }
}

bool WinsReport::inputsChanged(const StoreState& state) {
    return state.today != seenToday_ || state.blocks.get() != seenBlocks_ ||
           state.habitLogs.get() != seenLogs_ || state.parkingOpen != seenParking_;
}

void WinsReport::read(ApplicationStore& store) {
    const StoreState& state = store.state();
    const std::string day = date_.isEmpty() ? state.today : date_.toStdString();
    const bool isToday = day == state.today;
    std::optional<DayPlan> plan;
    // Text that is no day key skips the lookup and is shown like a day without a plan, with an
    // empty summary.
    if (isDayKey(day)) {
        plan = store.repos().dayPlans.getByDate(day);
    }
    DaySummary summary;
    if (plan) {
        summary = loadDaySummary(store.repos(), *plan);
    }
    // Recorded only after the loaders have returned. The pointers serve for comparison and are
    // never dereferenced.
    seenToday_ = state.today;
    seenBlocks_ = state.blocks.get();
    seenLogs_ = state.habitLogs.get();
    seenParking_ = state.parkingOpen;

    bool changed = false;
    assign(day_, toQString(day), changed);
    assign(isToday_, isToday, changed);
    assign(title_, winsTitle(day, isToday), changed);
    assign(planId_, plan ? toQString(plan->id) : QString(), changed);
    assign(reflection_, plan ? toQString(plan->reflection) : QString(), changed);
    assign(wins_, winValues(summary), changed);
    assign(projects_, projectFocusValues(summary), changed);
    assign(habitsKept_, keptHabitValues(summary), changed);
    assign(parkingToReview_, int(summary.parkingToReview), changed);
    if (changed) {
        emit figuresChanged();
    }
}

bool WinsReport::saveReflection(const QString& text) {
    ApplicationStore* current = store();
    if (!current || planId_.isEmpty()) {
        return false;
    }
    // Today's line goes through the store as an action; a past day's is written straight to the
    // repositories by plan id.
    if (isToday_) {
        return runStoreAction(app(), *current, [&](ApplicationStore& s) {
            s.setReflection(trimBlanks(text.toStdString()));
        });
    }
    return runGuarded(app(), [&] {
        reflectOnPastDay(current->repos(), planId_.toStdString(), text.toStdString());
    });
}

// History

void HistoryReport::read(ApplicationStore& store) {
    // Store changes never lead here, since this screen's inputsChanged is false; only the
    // follower's reload callback does.
    QList<HistoryDayValue> days = historyDayValues(loadRecentDays(store.repos(), 60));
    if (days_ != days) {
        days_ = std::move(days);
        emit figuresChanged();
    }
}

// Month

void MonthReport::setRequested(const QString& requested) {
    if (requested_ != requested) {
        requested_ = requested;
        // The new month's grid is placed before the slower read, so the screen moves on even if
        // that read fails. Before a store is followed, both steps do nothing.
        if (ApplicationStore* current = store()) {
            placeMonth(current->state().today);
        }
        reload();
    }
}

QString MonthReport::previousMonth() const {
    return month_.isEmpty() ? QString() : toQString(shiftMonth(month_.toStdString(), -1));
}

QString MonthReport::nextMonth() const {
    return month_.isEmpty() ? QString() : toQString(shiftMonth(month_.toStdString(), 1));
}

QString MonthReport::title() const {
    return month_.isEmpty() ? QString() : monthTitle(month_.toStdString());
}

QStringList MonthReport::weekdays() const {
    return weekdayHeader();
}

QList<double> MonthReport::levelCoverages() const {
    QList<double> coverages;
    // The list index is the level, giving five entries for levels 0 to 4.
    for (int level = 0; level <= 4; ++level) {
        coverages.append(focusLevelCoverage(level));
    }
    return coverages;
}

// Works from progress_ as it stands, so read calls it both before and after loading. Cells are
// rebuilt even for the same month, because a new `today` changes which squares are today or
// future.
void MonthReport::placeMonth(const std::string& today) {
    const std::optional<std::string> query =
        requested_.isEmpty() ? std::nullopt : std::optional(requested_.toStdString());
    const QString month = toQString(shownMonth(query, today));
    const QString current = toQString(monthKeyOf(today));
    if (month != month_ || current != currentMonth_) {
        if (month != month_) {
            // Figures of the old month must not fill the new month's totals. For an unchanged
            // month they are kept, so a refresh does not blank the squares.
            progress_.clear();
        }
        month_ = month;
        currentMonth_ = current;
        emit monthChanged();
    }
    QList<CalendarDayValue> cells = calendarCells(month_.toStdString(), progress_, today);
    MonthTotalsValue totals = monthTotalsValue(monthTotals(progress_));
    if (cells != cells_ || totals != totals_) {
        cells_ = std::move(cells);
        totals_ = std::move(totals);
        emit figuresChanged();
    }
}

bool MonthReport::inputsChanged(const StoreState& state) {
    return state.today != seenToday_ || state.blocks.get() != seenBlocks_ ||
           state.habitLogs.get() != seenLogs_ || state.tasks.get() != seenTasks_;
}

void MonthReport::read(ApplicationStore& store) {
    const StoreState& state = store.state();
    // The grid shows before the figures arrive, and stays when they fail.
    placeMonth(state.today);
    // Needs month_, which the placeMonth call above has just set.
    progress_ = loadMonthProgress(store.repos(), month_.toStdString());
    seenToday_ = state.today;
    seenBlocks_ = state.blocks.get();
    seenLogs_ = state.habitLogs.get();
    seenTasks_ = state.tasks.get();
    // Rebuilds cells and totals from the figures just loaded; figuresChanged fires only if they
    // differ.
    placeMonth(state.today);
}

} // namespace qm
