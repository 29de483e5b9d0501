// The main window's start: loading, ready or failed, and Reload.

#include "state/application_store.h"
#include "storage/database_file.h"
#include "storage/sqlite_connection.h"
#include "ui_harness.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <set>

using qm::testing::MainWindowHarness;

namespace {

// Lists tables and indexes alike, leaving out SQLite's internal objects, such as automatic
// indexes. A set makes the comparison independent of the order in which they were created.
std::set<std::string> schemaNames(const QString& dbPath) {
    auto db = qm::SqliteConnection::open(dbPath.toStdString());
    std::set<std::string> names;
    for (const auto& row :
         db->select("SELECT name FROM sqlite_master WHERE name NOT LIKE 'sqlite_%'")) {
        names.insert(std::get<std::string>(row.at("name")));
    }
    return names;
}

// One timestamp per applied migration. Comparing two such lists shows both added entries and ones
// recorded again.
std::vector<std::int64_t> appliedAt(const QString& dbPath) {
    auto db = qm::SqliteConnection::open(dbPath.toStdString());
    std::vector<std::int64_t> result;
    for (const auto& row :
         db->select("SELECT applied_at FROM schema_migrations ORDER BY version")) {
        result.push_back(std::get<std::int64_t>(row.at("applied_at")));
    }
    return result;
}

// Raw bytes, for before-and-after comparisons that would catch even a changed header field.
QByteArray readAll(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace

TEST(MainWindowStart, FirstStartCreatesTheDatabaseAndSecondStartAppliesNothing) {
    QTemporaryDir dir;
    // None of these folders exist, so the start has to create the whole path before it can create
    // the database.
    const QString sub = dir.filePath(QStringLiteral("not/yet/there"));
    const QString dbPath = sub + QStringLiteral("/quillmoth.db");
    {
        // The inner scope destroys this window before the file is inspected and before a second
        // one opens it.
        MainWindowHarness ui(sub);
        ui.load();
        ASSERT_TRUE(ui.window());
        EXPECT_EQ(ui.window()->title(), QStringLiteral("Quillmoth"));
        // Looked up without waiting: the loading view has to be in place once load returns, ahead
        // of the wait for ready.
        ASSERT_TRUE(ui.item(QStringLiteral("loadingView"))) << "loading view first";
        ui.screenshot(QStringLiteral("boot-loading"));
        ASSERT_TRUE(ui.waitForStatus(QStringLiteral("ready")));
        ASSERT_TRUE(ui.waitForItem(QStringLiteral("routedApp")));
        // A new user lands on the welcome tour.
        EXPECT_EQ(ui.app().router()->path(), QStringLiteral("/onboarding"));
        ui.screenshot(QStringLiteral("boot-ready-onboarding"));

        // "Skip for now" stores the choice and opens Today.
        ASSERT_TRUE(ui.waitForItem(QStringLiteral("onboardingSkip")));
        ui.click(ui.item(QStringLiteral("onboardingSkip")));
        EXPECT_EQ(ui.app().router()->path(), QStringLiteral("/"));
        EXPECT_TRUE(ui.waitForItem(QStringLiteral("todayReady")));
        // Checks the store's state as well as the route, since leaving the tour must also record
        // that it is done.
        EXPECT_TRUE(ui.app().store()->state().settings->onboardingDone);
    }
    ASSERT_TRUE(QFile::exists(dbPath));
    // Compared for equality, so a table or index added by a migration must be added here too, and
    // the migration count below raised with it.
    const std::set<std::string> expected = {
        "schema_migrations",  "projects",           "tasks",  "idx_tasks_project", "habits",
        "day_plans",          "idx_day_plans_date", "blocks", "idx_blocks_plan",   "habit_logs",
        "idx_habit_logs_day", "parking_items",      "events", "idx_events_time",   "settings",
        "idx_settings_key"};
    EXPECT_EQ(schemaNames(dbPath), expected);
    const auto firstRun = appliedAt(dbPath);
    ASSERT_EQ(firstRun.size(), 2u);

    MainWindowHarness again(sub);
    again.load();
    ASSERT_TRUE(again.waitForStatus(QStringLiteral("ready")));
    // Equal lists mean the second start neither ran a migration again nor rewrote when one was
    // applied.
    EXPECT_EQ(appliedAt(dbPath), firstRun);
}

TEST(MainWindowStart, UnreadableDatabaseShowsTheErrorAndLeavesTheFileAlone) {
    QTemporaryDir dir;
    const QString dbPath = dir.filePath(QStringLiteral("quillmoth.db"));
    QByteArray garbage(8192, '\0');
    for (int i = 0; i < garbage.size(); ++i) {
        // A fixed pattern, so the file can be compared byte for byte later. It begins 7, 138, 18
        // (269 mod 251), which is not the header SQLite looks for, hence the "not a database"
        // message.
        garbage[i] = static_cast<char>((i * 131 + 7) % 251);
    }
    {
        QFile file(dbPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(garbage);
    }

    MainWindowHarness ui(dir.path());
    ui.load();
    ASSERT_TRUE(ui.waitForStatus(QStringLiteral("failed")));
    ASSERT_TRUE(ui.waitForItem(QStringLiteral("errorView")));
    EXPECT_TRUE(ui.app().errorText().contains(QStringLiteral("file is not a database")))
        << ui.app().errorText().toStdString();
    QQuickItem* detail = ui.item(QStringLiteral("errorDetail"));
    ASSERT_TRUE(detail);
    // The view shows the message without surrounding whitespace, so the expected text is trimmed
    // as well.
    EXPECT_EQ(detail->property("text").toString(), ui.app().errorText().trimmed());
    // The data file is named so it can be found.
    EXPECT_EQ(ui.item(QStringLiteral("errorDataPath"))->property("text").toString(), dbPath);
    EXPECT_EQ(ui.item(QStringLiteral("reloadLabel"))->property("color").value<QColor>(),
              QColor(Qt::white));
    ui.screenshot(QStringLiteral("boot-error"));
    EXPECT_EQ(readAll(dbPath), garbage);

    // Reload repeats the whole boot: still broken, still untouched.
    ui.click(ui.item(QStringLiteral("reloadButton")));
    ASSERT_TRUE(ui.waitForStatus(QStringLiteral("failed")));
    EXPECT_EQ(readAll(dbPath), garbage);

    // Once the file is gone, Reload brings up a working window.
    ASSERT_TRUE(QFile::remove(dbPath));
    ui.click(ui.item(QStringLiteral("reloadButton")));
    ASSERT_TRUE(ui.waitForStatus(QStringLiteral("ready")));
    EXPECT_TRUE(ui.waitForItem(QStringLiteral("routedApp")));
}

TEST(MainWindowStart, AnotherProgramsDatabaseIsRefusedByNameAndNotTouched) {
    QTemporaryDir dir;
    const QString dbPath = dir.filePath(QStringLiteral("quillmoth.db"));
    {
        auto db = qm::SqliteConnection::open(dbPath.toStdString());
        // Rollback-journal mode keeps the file free of a -wal companion, so one found at the end
        // could only come from the refused start.
        db->execute("PRAGMA journal_mode=DELETE");
        db->execute("CREATE TABLE notes (t)");
    }
    // Read after the scope above has released the connection, so the bytes are those left on disk.
    const QByteArray before = readAll(dbPath);

    MainWindowHarness ui(dir.path());
    ui.load();
    ASSERT_TRUE(ui.waitForStatus(QStringLiteral("failed")));
    ASSERT_TRUE(ui.waitForItem(QStringLiteral("errorView")));
    // The full text is compared: it has to give the path and one of the foreign tables, so the
    // user can tell which file is meant.
    EXPECT_EQ(ui.app().errorText(),
              dbPath +
                  QStringLiteral(" is not a Quillmoth database (it holds tables such as notes)"));
    EXPECT_EQ(readAll(dbPath), before);
    // Switching the file to write-ahead logging would already be a change, even with no table
    // altered.
    EXPECT_FALSE(QFile::exists(dbPath + QStringLiteral("-wal")));
}

TEST(MainWindowStart, ClockTextsThatDoNotParseStillStartTheDay) {
    QTemporaryDir dir;
    const QString dbPath = dir.filePath(QStringLiteral("quillmoth.db"));
    const std::int64_t now = 1'767'261'600'000; // a weekday morning
    {
        auto repos = qm::openRepositories(dbPath.toStdString(), true);
        // Each value is bad in its own way: "5pm" and "noon" lack the clock format, "25:99" has
        // the format but is out of range, and 1e300 is a number far beyond any integer type.
        // Setting onboardingDone keeps the tour from opening first.
        repos->settings.setMany({{"workEnd", "5pm"},
                                 {"lunchStart", "noon"},
                                 {"workStart", "25:99"},
                                 {"blockCapMinutes", 1e300},
                                 {"onboardingDone", true}});
        // Stores a plan under the date key of the same instant the window's clock is pinned to, so
        // the start finds a plan for today and has to work with these settings.
        repos->dayPlans.upsert(qm::toDateKey(now), "medium", {});
    }
    MainWindowHarness ui(dir.path(), [now] { return now; });
    ui.load();
    ASSERT_TRUE(ui.waitForStatus(QStringLiteral("ready"))) << ui.app().errorText().toStdString();
    EXPECT_TRUE(ui.waitForItem(QStringLiteral("routedApp")));
    // The fallback is 17:30. A lenient reading of "5pm" would have given 17:00, so this tells the
    // two apart.
    EXPECT_EQ(ui.app().store()->state().settings->workEnd, "17:30");
}

TEST(MainWindowStart, DatabaseThatIsAFolderFailsWithTheEngineMessage) {
    QTemporaryDir dir;
    // A directory occupies the database's path, so the path exists but can't be opened as a file.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("quillmoth.db")));
    MainWindowHarness ui(dir.path());
    ui.load();
    ASSERT_TRUE(ui.waitForStatus(QStringLiteral("failed")));
    // Only the presence of a message is required, not its wording.
    EXPECT_FALSE(ui.app().errorText().isEmpty());
    EXPECT_TRUE(ui.waitForItem(QStringLiteral("errorView")));
}

TEST(MainWindowStart, AScreenThatCannotBeDrawnBecomesTheErrorViewUntilReload) {
    QTemporaryDir dir;
    const QString broken = dir.filePath(QStringLiteral("Broken.qml"));
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The property has a colon but no value, a syntax error, so the component fails to load
        // before any item exists.
        file.write("import QtQuick\nItem { property int x: }\n");
    }
    MainWindowHarness ui(dir.path());
    // Only the settings screen is replaced, so the boot itself still reaches ready and the failure
    // waits until that route is visited.
    ui.app().overrideScreenSource(QStringLiteral("settings"), QUrl::fromLocalFile(broken));
    ui.load();
    ASSERT_TRUE(ui.waitForStatus(QStringLiteral("ready")));
    ASSERT_TRUE(ui.waitForItem(QStringLiteral("routedApp")));

    ui.app().router()->navigate(QStringLiteral("/settings"));
    ASSERT_TRUE(ui.waitForItem(QStringLiteral("errorView")));
    EXPECT_FALSE(ui.item(QStringLiteral("appShell"))) << "the whole routed area is replaced";
    // The detail must name the file that failed, not just report that something did.
    EXPECT_TRUE(ui.item(QStringLiteral("errorDetail"))
                    ->property("text")
                    .toString()
                    .contains(QStringLiteral("Broken.qml")));
    ui.screenshot(QStringLiteral("boot-drawing-error"));

    // Other screens stay unreachable until Reload.
    ui.app().router()->navigate(QStringLiteral("/plan"));
    // Gives the navigation time to take effect, so the check does not pass merely because nothing
    // has run yet.
    QTest::qWait(20);
    EXPECT_TRUE(ui.item(QStringLiteral("errorView")));

    // An empty URL lifts the override before the click, so the reloaded window has the real
    // settings screen again.
    ui.app().overrideScreenSource(QStringLiteral("settings"), QUrl());
    ui.click(ui.item(QStringLiteral("reloadButton")));
    ASSERT_TRUE(ui.waitForStatus(QStringLiteral("ready")));
    ASSERT_TRUE(ui.waitForItem(QStringLiteral("routedApp")));
    // The error view has to be gone, not merely covered by the new content.
    EXPECT_FALSE(ui.item(QStringLiteral("errorView")));
}
