/*
 * Drives an ApplicationStore through a seeded series of random user actions on a database file and
 * logs each step. runActions builds the counted connection, the repositories and the store; then,
 * for each step, it moves the clock, draws a weighted action, logs its begin, runs it and logs an
 * ack or an error. Actions pick their arguments from the current data and note the rows they
 * touched, which factsAfter turns into facts for the ack line. One clock variable is shared by
 * reference, so moving it moves time for the store, the repositories and the Driver together.
 */
#include "crash/harness/action_run.h"

#include "crash/harness/commit_counter.h"
#include "crash/harness/file_invariants.h"
#include "crash/harness/file_snapshot.h"
#include "crash/harness/run_log.h"
#include "crash/harness/sample_day.h"
#include "planning/block_order.h"
#include "planning/tasks.h"
#include "state/application_store.h"
#include "storage/database_file.h"
#include "storage/repositories.h"
#include "storage/sqlite_connection.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <random>
#include <stdexcept>

namespace qm::crash {

namespace {

using Touched = std::vector<std::pair<std::string, std::string>>; // table, id

// Holds references to the store, the repositories and the clock, so all three must outlive it. All
// random choices come from one generator: adding, removing or reordering a draw in one action
// shifts the later ones, and the seed then stands for a different run.
class Driver {
public:
    Driver(ApplicationStore& store, Repositories& repos, std::uint64_t seed, Instant& clock)
        : store_(store), repos_(repos), rng_(seed), clock_(clock) {}

    struct Action {
        const char* name;
        int weight;
        std::function<void(Driver&)> run;
    };

    static const std::vector<Action>& actions();

    // Walks the list, subtracting weights until the roll falls inside one. With the first weights
    // 3 and 2, a roll of 4 is not below 3, becomes 1, is below 2 and so picks the second action.
    const Action& pick() {
        const auto& all = actions();
        int total = 0;
        for (const auto& a : all) {
            total += a.weight;
        }
        int roll = below(total);
        for (const auto& a : all) {
            if (roll < a.weight) {
                return a;
            }
            roll -= a.weight;
        }
        // The roll starts below the sum of the weights, so the loop has returned by now; this only
        // gives the function a value on its last path.
        return all.back();
    }

    // Moves time on by 60 to 359 seconds. No two steps share an instant, which touchNewBlocks and
    // capture need to recognise rows made in the current step by their creation time.
    void advanceClock() { clock_ += (60 + below(5 * 60)) * msPerSecond; }

    // Rows the current action worked on. runActions empties this before each step, otherwise an
    // ack would repeat facts about rows of earlier steps.
    Touched touched;
    int step = 0;

private:
    // Gives 0 to n - 1; n must be above zero, since the remainder by zero is undefined. The plain
    // remainder is used with a generator whose sequence the C++ standard fixes, while the standard
    // distributions may give different numbers in different libraries.
    int below(int n) { return static_cast<int>(rng_() % static_cast<std::uint64_t>(n)); }
    bool chance(int percent) { return below(100) < percent; }
    // An empty list gives nullopt without using a draw, so how many draws an action takes depends
    // on the data. Two runs stay in step only while their data is the same.
    template <typename T> std::optional<T> any(const std::vector<T>& items) {
        if (items.empty()) {
            return std::nullopt;
        }
        return items[static_cast<std::size_t>(below(static_cast<int>(items.size())))];
    }
    std::string anyOf(std::initializer_list<const char*> words) {
        return *(words.begin() + below(static_cast<int>(words.size())));
    }
    std::string label(const char* what) const { return what + (" " + std::to_string(step)); }

    const StoreState& state() const { return store_.state(); }
    std::vector<Block> planned() const { return plannedBlocks(*state().blocks); }
    std::optional<std::string> anyProjectId() {
        std::vector<std::string> ids;
        for (const auto& p : *state().projects) {
            if (p.status == "active") {
                ids.push_back(p.id);
            }
        }
        return any(ids);
    }
    std::vector<std::string> activeHabitIds() const {
        std::vector<std::string> ids;
        for (const auto& h : *state().habits) {
            if (h.active) {
                ids.push_back(h.id);
            }
        }
        return ids;
    }
    std::optional<ParkingItem> anyOpenItem() { return any(repos_.parking.list("open")); }
    void touch(const std::string& table, const std::string& id) { touched.emplace_back(table, id); }
    // Notes the running block, if there is one. Actions that may replace it call this before and
    // after the store call, so both the old and the new block get facts.
    void touchActive() {
        if (state().active) {
            touch("blocks", state().active->block.id);
        }
    }
    // Finds the blocks made in this step by comparing their creation time with the clock, which
    // stands still while an action runs. The current plan is noted too, whether or not it is new.
    void touchNewBlocks() {
        if (state().plan) {
            touch("day_plans", state().plan->id);
        }
        for (const auto& b : *state().blocks) {
            if (b.createdAt == clock_) {
                touch("blocks", b.id);
            }
        }
    }

    // Session actions

    void savePlan() {
        const std::string energy = anyOf({"low", "medium", "high"});
        // 30 to 120 minutes in steps of 15: below(7) gives at most 6, and 30 + 6 * 15 is 120.
        const double minutes = 30 + below(7) * 15;
        std::vector<std::string> focus;
        // Two draws that may hit the same project. The repeat is dropped, so the focus holds none,
        // one or two different ids.
        for (int k = 0; k < 2; ++k) {
            const auto p = anyProjectId();
            if (p && std::find(focus.begin(), focus.end(), *p) == focus.end()) {
                focus.push_back(*p);
            }
        }
        const auto drafts = store_.draftSession(minutes, energy, focus, activeHabitIds());
        store_.savePlan(energy, focus, drafts, minutes);
        touchNewBlocks();
    }
    void startSession() {
        store_.startSession(30 + below(6) * 15, chance(25));
        touchNewBlocks();
        touchActive();
    }
    void continueSession() {
        store_.continueSession(chance(25));
        touchActive();
    }
    void startBlock() {
        std::optional<std::string> id;
        if (chance(50)) {
            if (const auto b = any(planned())) {
                id = b->id;
            }
        }
        // Taken before the call, because starting another block can change which one is active;
        // the call after it then notes the new one.
        touchActive();
        store_.startBlock(id, chance(20) ? std::optional(state().settings->starterMinutes)
                                         : std::nullopt);
        touchActive();
    }
    void togglePause() {
        store_.togglePause();
        touchActive();
    }
    void extend() {
        store_.extend();
        touchActive();
    }
    void runActiveFor() {
        store_.runActiveFor(state().settings->starterMinutes);
        touchActive();
    }
    void finishActive() {
        // The id has to be noted first: once the block is finished, the state may no longer hold
        // it as active.
        touchActive();
        const auto breadcrumb = chance(40) ? std::optional(label("crumb")) : std::nullopt;
        const auto result =
            chance(60) ? std::optional(anyOf({"full", "tiny", "skipped"})) : std::nullopt;
        store_.finishActive(chance(70) ? "completed" : "skipped", breadcrumb, result);
    }
    void away() {
        // Sets a gap of 5 to 34 minutes and resolves it at once, so both calls belong to the same
        // step and no other action runs between them.
        store_.setAwayGap((5 + below(30)) * msPerMinute);
        store_.resolveAway(chance(30));
        touchActive();
    }

    // Plan editing

    void skipPlanned() {
        if (const auto b = any(planned())) {
            store_.skipPlanned(b->id);
            touch("blocks", b->id);
        }
    }
    void removeBlock() {
        // Mostly a planned block, but in about 15 of 100 draws one from the whole list, so removal
        // is also tried on blocks in other states.
        const auto b = chance(85) ? any(planned()) : any(*state().blocks);
        if (b) {
            store_.removeBlock(b->id);
            touch("blocks", b->id);
        }
    }
    void moveBlock() {
        // Nothing is noted as touched, so the facts of this step are row counts alone. A changed
        // order has to show in the digest.
        if (const auto b = any(planned())) {
            store_.moveBlock(b->id, chance(50) ? -1 : 1);
        }
    }
    void addBlock() {
        ApplicationStore::BlockRequest request;
        const Settings& s = *state().settings;
        switch (below(4)) {
        case 0:
            request.minutes =
                blockMinutesFor(state().plan ? state().plan->energyLevel : "medium", s);
            break;
        case 1:
            request.projectId = std::optional<std::string>();
            request.label = tasksLabel;
            request.minutes = s.quickTasksMinutes;
            break;
        case 2: {
            const auto habits = *state().habits;
            if (const auto h = any(habits)) {
                request.kind = "habit";
                request.habitId = h->id;
                request.minutes = static_cast<double>(h->defaultMinutes);
                break;
            }
            // With no habit to choose from, the step asks for a break block instead of doing
            // nothing.
            [[fallthrough]];
        }
        default:
            request.kind = "break";
            request.label = "break";
            request.minutes = s.breakMinutes;
        }
        store_.addBlock(request);
        touchNewBlocks();
    }
    void setBlockProject() {
        if (const auto b = any(*state().blocks)) {
            store_.setBlockProject(b->id, chance(30) ? std::nullopt : anyProjectId());
        }
    }
    void doTaskNext() {
        if (const auto t = any(*state().tasks)) {
            store_.doTaskNext(t->id);
            touchNewBlocks();
        }
    }

    // Organising

    void createTask() {
        const auto task = store_.createTask(
            {.title = (chance(20) ? "  " : "") + label("task"),
             .urgency = anyOf({"today", "soon", "later"}),
             .dueDate = chance(20) ? std::optional(addDays(state().today, below(5))) : std::nullopt,
             .size = anyOf({"quick", "block"})});
        touch("tasks", task.id);
    }
    void setTaskDone() {
        if (const auto t = any(*state().tasks)) {
            store_.setTaskDone(t->id, !t->done);
            touch("tasks", t->id);
        }
    }
    void moveTask() {
        // The two draws are independent and may give the same task, as they must when there is
        // just one; the check below then skips the move.
        const auto a = any(*state().tasks);
        const auto b = any(*state().tasks);
        if (a && b && a->id != b->id) {
            store_.moveTask(a->id, b->id);
        }
    }
    void letGoTask() {
        if (const auto t = any(*state().tasks)) {
            store_.letGoTask(t->id);
            touch("tasks", t->id);
        }
    }
    void capture() {
        // One text in twenty is blank throughout; of the others, one in five has a leading space.
        const std::string text = chance(5) ? "   " : (chance(20) ? " " : "") + label("thought");
        store_.capture(text, chance(30) ? anyProjectId() : std::nullopt);
        // The call's result is not used for an id, so the new item is found by its creation time.
        // If no row was made, nothing is touched.
        for (const auto& item : repos_.parking.list()) {
            if (item.createdAt == clock_) {
                touch("parking_items", item.id);
            }
        }
    }
    void moveParkingToTasks() {
        if (const auto item = anyOpenItem()) {
            store_.moveParkingToTasks(item->id, item->text);
            touch("parking_items", item->id);
        }
    }
    void moveParkingToProject() {
        const auto item = anyOpenItem();
        const auto project = anyProjectId();
        if (item && project) {
            store_.moveParkingToProject(item->id, *project, item->text);
            touch("parking_items", item->id);
        }
    }
    void dismissParking() {
        if (const auto item = anyOpenItem()) {
            store_.dismissParking(item->id);
            touch("parking_items", item->id);
        }
    }
    void logHabit() {
        if (const auto id = any(activeHabitIds())) {
            store_.logHabit(*id, anyOf({"full", "tiny", "skipped"}));
        }
    }
    void clearHabit() {
        if (const auto id = any(activeHabitIds())) {
            store_.clearHabit(*id);
        }
    }
    void saveBreadcrumb() {
        if (const auto id = anyProjectId()) {
            store_.saveBreadcrumb(*id, chance(20) ? "  " : label("crumb"));
        }
    }
    void setReflection() { store_.setReflection(label("reflection")); }
    void closeDay() {
        store_.closeDay(chance(60) ? anyProjectId() : std::nullopt, label("first step"));
    }
    void createProject() {
        touch("projects", store_.createProject({.name = label("project"), .colour = "#FFB547"}).id);
    }
    void archiveProject() {
        if (const auto p = any(*state().projects)) {
            // Passes true for an active project and false for any other, so drawing the same
            // project again asks for the opposite change.
            store_.archiveProject(p->id, p->status == "active");
        }
    }
    void createHabit() {
        touch("habits", store_.createHabit({.name = label("habit"), .defaultMinutes = 5}).id);
    }
    void updateSettings() {
        Json patch = Json::object();
        // One to three draws, and a key drawn twice keeps the later value. Draws of break, break
        // and lunch give a patch with two keys.
        const int keys = 1 + below(3);
        for (int k = 0; k < keys; ++k) {
            switch (below(6)) {
            case 0:
                patch["breakMinutes"] = chance(50) ? 5 : 10;
                break;
            case 1:
                patch["sessionMinutes"] = chance(50) ? 60 : 90;
                break;
            case 2:
                patch["starterMinutes"] = chance(50) ? 5 : 10;
                break;
            case 3:
                patch["extendMinutes"] = chance(50) ? 10 : 15;
                break;
            case 4:
                patch["lunchEnabled"] = chance(50);
                break;
            default:
                patch["quickTasksMinutes"] = chance(50) ? 20 : 25;
            }
        }
        store_.updateSettings(patch);
    }
    void checkDayChange() { store_.checkDayChange(); }

    ApplicationStore& store_;
    Repositories& repos_;
    std::mt19937_64 rng_;
    Instant& clock_;
};

const std::vector<Driver::Action>& Driver::actions() {
    // The numbers are relative weights with a sum of 74, so startBlock with 7 comes up in roughly
    // 9 of 100 steps. A new entry, a new order or another weight changes which actions a seed
    // gives, so logs from before such a change cannot be compared with later ones.
    static const std::vector<Action> all = {
        {"savePlan", 3, &Driver::savePlan},
        {"startSession", 2, &Driver::startSession},
        {"continueSession", 2, &Driver::continueSession},
        {"startBlock", 7, &Driver::startBlock},
        {"togglePause", 4, &Driver::togglePause},
        {"extend", 3, &Driver::extend},
        {"runActiveFor", 2, &Driver::runActiveFor},
        {"finishActive", 7, &Driver::finishActive},
        {"away", 1, &Driver::away},
        {"skipPlanned", 2, &Driver::skipPlanned},
        {"removeBlock", 2, &Driver::removeBlock},
        {"moveBlock", 3, &Driver::moveBlock},
        {"addBlock", 3, &Driver::addBlock},
        {"setBlockProject", 1, &Driver::setBlockProject},
        {"doTaskNext", 2, &Driver::doTaskNext},
        {"createTask", 3, &Driver::createTask},
        {"setTaskDone", 3, &Driver::setTaskDone},
        {"moveTask", 2, &Driver::moveTask},
        {"letGoTask", 1, &Driver::letGoTask},
        {"capture", 3, &Driver::capture},
        {"moveParkingToTasks", 2, &Driver::moveParkingToTasks},
        {"moveParkingToProject", 2, &Driver::moveParkingToProject},
        {"dismissParking", 1, &Driver::dismissParking},
        {"logHabit", 3, &Driver::logHabit},
        {"clearHabit", 1, &Driver::clearHabit},
        {"saveBreadcrumb", 1, &Driver::saveBreadcrumb},
        {"setReflection", 1, &Driver::setReflection},
        {"closeDay", 1, &Driver::closeDay},
        {"createProject", 1, &Driver::createProject},
        {"archiveProject", 1, &Driver::archiveProject},
        {"createHabit", 1, &Driver::createHabit},
        {"updateSettings", 2, &Driver::updateSettings},
        {"checkDayChange", 1, &Driver::checkDayChange},
    };
    return all;
}

// Reads the facts back through the connection after the action, so they state what the database
// shows and not what the action meant to do.
std::vector<std::string> factsAfter(SqlConnection& conn, const Touched& touched) {
    std::vector<std::string> facts;
    for (const auto& [table, n] : rowCounts(conn)) {
        facts.push_back("count:" + table + ":" + std::to_string(n));
    }
    for (const auto& [table, id] : touched) {
        const auto rows = conn.select("SELECT * FROM " + table + " WHERE id = ?", {id});
        // A touched id without a row gets no fact, since there is nothing a later check could look
        // for.
        if (rows.empty()) {
            continue;
        }
        facts.push_back("row:" + table + ":" + id);
        // Each table named in a touch needs a deleted_at column, because at() throws when it is
        // missing. NULL there means the row is not marked as deleted.
        if (!std::holds_alternative<std::nullptr_t>(rows[0].at("deleted_at"))) {
            facts.push_back("deleted:" + table + ":" + id);
        }
        const auto status = rows[0].find("status");
        // Only these two tables give status facts. A project has a status too, but archiveProject
        // can switch it back and forth, so it could not serve as a fact that holds from then on.
        if (status != rows[0].end() && (table == "blocks" || table == "parking_items")) {
            facts.push_back("status:" + table + ":" + id + ":" +
                            std::get<std::string>(status->second));
        }
    }
    return facts;
}

} // namespace

void runActions(const RunOptions& options) {
    ::setenv("TZ", runTimeZone, 1);
    ::tzset();
    // TZ is set and tzset called before this, so local times worked out from here on follow the
    // run's zone and not the machine's.
    Instant clock = clockTimeOn(runFirstDay, "07:30");
    const RepositoryOptions repoOptions{[&clock] { return clock; }, newId};

    // The first open migrates; the connection the actions use is counted.
    openRepositories(options.dbPath, true, repoOptions);
    auto counter = std::make_shared<CommitCounter>(SqliteConnection::open(options.dbPath));
    auto repos = makeRepositories(counter, repoOptions);
    loadSampleData(*repos, crashSample());
    ApplicationStore store([&clock] { return clock; });
    store.init(repos);

    RunLogWriter log(options.logPath);
    // Sample data and store set-up go through the counter as well, so their commits are taken off.
    // If set-up made 40, a killAfter of 3 is armed at 43 and the log still shows 3.
    const std::int64_t base = counter->commits();
    // The clock moves before the first action, so rows made by actions are later than this instant
    // and rows from set-up are not.
    const Instant setupDone = clock;
    const auto since = [&] { return counter->commits() - base; };
    log.write({.kind = "ready",
               .action = "setup",
               .time = clock,
               .digest = fileDigest(*counter),
               .facts = factsAfter(*counter, {})},
              true);
    // Armed only after the ready line is written durably, so a run killed by the counter has its
    // starting state in the log.
    if (options.killAfter > 0) {
        counter->killAfter(base + options.killAfter);
    }

    Driver driver(store, *repos, options.seed, clock);
    for (int i = 1; i <= options.steps; ++i) {
        driver.advanceClock();
        driver.step = i;
        driver.touched.clear();
        const auto& action = driver.pick();
        // Written before the action runs, so that the log of a killed run can name the action that
        // was under way. Its commit count is the one before the action: a begin at 12 and an ack
        // at 14 mean two commits, and a kill at 13 fell between them.
        log.write(
            {.kind = "begin", .index = i, .action = action.name, .commits = since(), .time = clock},
            false);
        std::string failure;
        try {
            action.run(driver);
        } catch (const std::invalid_argument& e) {
            failure = e.what();
        } catch (const std::exception& e) {
            failure = std::string("unexpected: ") + e.what();
        }
        LogEntry entry{.kind = failure.empty() ? "ack" : "error",
                       .index = i,
                       .action = action.name,
                       .commits = since(),
                       .time = clock,
                       .digest = options.digests ? fileDigest(*counter) : "-",
                       .message = failure};
        // A failed action gives no facts; its line carries the message, the digest and the commit
        // count, which shows whether it still wrote something.
        if (failure.empty()) {
            entry.facts = factsAfter(*counter, driver.touched);
        }
        log.write(entry, true);
        if (options.checkEach) {
            for (const auto& v : fileInvariantViolations(*counter, setupDone)) {
                log.write({.kind = "steady",
                           .index = i,
                           .action = action.name,
                           .commits = since(),
                           .message = v},
                          false);
            }
        }
    }
    // Reached only when all steps have run, so a log without this line belongs to a run that was
    // cut short.
    log.write({.kind = "end", .index = options.steps, .commits = since()}, true);
}

} // namespace qm::crash
