#pragma once
// A store over a real SQLite database (in memory, or a file that can be
// reopened), on a clock the test moves by hand, with ports that record what
// the store asked for and a connection that can be made to fail.

#include "planning/scoped_time_zone.h"
#include "state/application_store.h"
#include "storage/migrations.h"
#include "storage/repositories.h"
#include "storage/sqlite_connection.h"

#include <exception>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qm::test {

// Passes everything through, except the fault it is told to inject: the
// n-th write statement from now, the next COMMIT or the n-th query throws as
// the engine would, without reaching the database. Transaction control
// (BEGIN, COMMIT, ROLLBACK) is not counted as a write.
class FailingConnection : public SqlConnection {
public:
    explicit FailingConnection(std::shared_ptr<SqlConnection> inner) : inner_(std::move(inner)) {}

    // The n-th write from now (1 = the next one) fails.
    void failOnWrite(int n, std::exception_ptr error = diskFull()) {
        failAt_ = writes_ + n;
        error_ = std::move(error);
    }
    void failOnCommit() { failCommit_ = true; }
    void failOnSelect(int n) { failSelectAt_ = selects_ + n; }
    void healed() {
        failAt_.reset();
        failSelectAt_.reset();
        failCommit_ = false;
    }
    int writes() const { return writes_; }
    int selects() const { return selects_; }
    int transactions() const { return begins_; }

    // Runs after every query that succeeded, to look at the engine between them.
    std::function<void()> afterSelect;

    static std::exception_ptr diskFull() {
        return std::make_exception_ptr(StorageError("database or disk is full"));
    }

    ExecResult execute(const std::string& sql, const SqlParams& params = {}) override {
        if (isTransactionControl(sql)) {
            begins_ += sql.starts_with("BEGIN") ? 1 : 0;
            if (failCommit_ && sql.starts_with("COMMIT")) {
                failCommit_ = false;
                std::rethrow_exception(diskFull());
            }
            return inner_->execute(sql, params);
        }
        ++writes_;
        if (failAt_ && writes_ == *failAt_) {
            std::rethrow_exception(error_);
        }
        return inner_->execute(sql, params);
    }
    std::vector<SqlRow> select(const std::string& sql, const SqlParams& params = {}) override {
        ++selects_;
        if (failSelectAt_ && selects_ == *failSelectAt_) {
            std::rethrow_exception(diskFull());
        }
        auto rows = inner_->select(sql, params);
        if (afterSelect) {
            afterSelect();
        }
        return rows;
    }
    PageCacheBound boundPageCache() override { return inner_->boundPageCache(); }

private:
    static bool isTransactionControl(const std::string& sql) {
        return sql.starts_with("BEGIN") || sql.starts_with("COMMIT") || sql.starts_with("ROLLBACK");
    }

    std::shared_ptr<SqlConnection> inner_;
    int writes_ = 0;
    int selects_ = 0;
    int begins_ = 0;
    std::optional<int> failAt_;
    std::optional<int> failSelectAt_;
    bool failCommit_ = false;
    std::exception_ptr error_;
};

class FakePorts : public StorePorts {
public:
    void showMainWindow() override { calls.push_back("showMainWindow"); }
    void showMiniTimer() override { calls.push_back("showMiniTimer"); }
    void playSound(const std::string& name, double volume) override {
        if (failSounds) {
            throw std::runtime_error("no audio output");
        }
        sounds.emplace_back(name, volume);
    }

    std::vector<std::string> calls;
    std::vector<std::pair<std::string, double>> sounds;
    bool failSounds = false;
};

class StoreTest : public ::testing::Test {
protected:
    static constexpr char day[] = "2025-06-10"; // a Tuesday in summer time

    StoreTest() { openDatabase(":memory:"); }

    // Opens (or reopens) the database and a new store over it, not yet initialised.
    void openDatabase(const std::string& path) {
        store.reset();
        repos.reset();
        conn.reset();
        engine.reset();
        engine = SqliteConnection::open(path);
        applyMigrations(*engine, defaultMigrations(), [this] { return clock; });
        conn = std::make_shared<FailingConnection>(engine);
        repos = makeRepositories(conn, {[this] { return clock; }, newId});
        store = std::make_unique<ApplicationStore>([this] { return clock; }, ports);
    }

    void boot() { store->init(repos); }

    // A second store reading the same database: what a restart would show.
    std::unique_ptr<ApplicationStore> reopened() {
        auto fresh = std::make_unique<ApplicationStore>([this] { return clock; });
        fresh->init(repos);
        return fresh;
    }

    static Instant at(const std::string& clockTime, const std::string& dayKey = day) {
        return clockTimeOn(dayKey, clockTime);
    }
    void setClock(const std::string& clockTime, const std::string& dayKey = day) {
        clock = at(clockTime, dayKey);
    }
    void advanceMinutes(double minutes) {
        clock += static_cast<Instant>(minutes * static_cast<double>(msPerMinute));
    }

    Project addProject(const std::string& name, double weight = 1) {
        return repos->projects.create({.name = name, .colour = "#f00", .rotationWeight = weight});
    }
    Habit addHabit(const std::string& name, std::int64_t minutes = 5) {
        return repos->habits.create({.name = name, .defaultMinutes = minutes});
    }
    // A plan for the day with the given blocks, stored directly.
    DayPlan addPlan(std::vector<Block> blocks, const std::string& dayKey = day) {
        const DayPlan plan = repos->dayPlans.upsert(dayKey, "medium", {});
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            blocks[i].id = blocks[i].id.empty() ? newId() : blocks[i].id;
            blocks[i].dayPlanId = plan.id;
            blocks[i].createdAt = blocks[i].updatedAt = clock;
            blocks[i].sortOrder = static_cast<std::int64_t>(i);
        }
        repos->blocks.insertMany(blocks);
        return plan;
    }
    static Block block(const std::string& id, const std::string& kind, Instant start,
                       std::int64_t minutes, const std::string& status = "planned") {
        Block b;
        b.id = id;
        b.kind = kind;
        b.plannedStart = start;
        b.plannedMinutes = minutes;
        b.status = status;
        if (status == "done" || status == "skipped") {
            b.actualStart = start;
            b.actualEnd = start + minutes * msPerMinute;
            b.actualMinutes = minutes;
        }
        return b;
    }

    std::vector<EventRecord> events() const { return repos->events.listAll(); }
    std::vector<std::string> eventTypes() const {
        std::vector<std::string> types;
        for (const auto& e : events()) {
            types.push_back(e.type);
        }
        return types;
    }
    std::optional<Block> storedBlock(const std::string& id) const { return repos->blocks.get(id); }
    const StoreState& state() const { return store->state(); }
    const Block* memoryBlock(const std::string& id) const {
        for (const auto& b : *state().blocks) {
            if (b.id == id) {
                return &b;
            }
        }
        return nullptr;
    }

    ScopedTimeZone zone{"Europe/Berlin"};
    Instant clock = at("09:00");
    std::shared_ptr<FakePorts> ports = std::make_shared<FakePorts>();
    std::shared_ptr<SqliteConnection> engine;
    std::shared_ptr<FailingConnection> conn;
    std::shared_ptr<Repositories> repos;
    std::unique_ptr<ApplicationStore> store;
};

} // namespace qm::test
