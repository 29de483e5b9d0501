/*
 * Checks that settings are kept as one row per key with the value as JSON text, and that writing a
 * key again updates or revives its row. The tests write through the repository, then read the
 * table directly wherever getAll hides something, such as row ids, timestamps and soft-deleted
 * rows. The last test records the SQL of a bulk write to see which statements each key costs.
 */
#include "recording_connection.h"
#include "storage_fixture.h"

#include <gmock/gmock.h>

namespace qm {
namespace {

using test::startInstant;

class SettingsRepositoryTest : public test::StorageTest {
protected:
    // Has no filter on deleted_at, so soft-deleted rows count too and a duplicate beside one would
    // show up.
    std::int64_t rowCount() {
        return std::get<std::int64_t>(
            conn->select("SELECT count(*) AS n FROM settings").at(0).at("n"));
    }
};

TEST_F(SettingsRepositoryTest, SetInsertsOnceThenUpdatesTheSameRow) {
    repos.settings.set("theme", "dark");
    // Taken before the second write, so that finding the new value under this id proves the same
    // row was updated.
    const auto id = std::get<std::string>(
        conn->select("SELECT id FROM settings WHERE key = 'theme'").at(0).at("id"));
    advance(10);
    repos.settings.set("theme", "light");
    EXPECT_EQ(rowCount(), 1);
    const auto stored = row("settings", id);
    // The quotes belong to the stored text: the column holds JSON, so light is kept as seven
    // characters.
    EXPECT_EQ(stored.at("value"), SqlValue{std::string("\"light\"")});
    EXPECT_EQ(stored.at("created_at"), SqlValue{startInstant});
    EXPECT_EQ(stored.at("updated_at"), SqlValue{startInstant + 10});
    EXPECT_EQ(repos.settings.getAll(), Json({{"theme", "light"}}));
}

TEST_F(SettingsRepositoryTest, ASoftDeletedKeyIsRevivedNotDuplicated) {
    repos.settings.set("soundVolume", 0.5);
    const auto id = std::get<std::string>(conn->select("SELECT id FROM settings").at(0).at("id"));
    // Marks the row deleted behind the repository's back. getAll then leaves the key out, though
    // the row still exists.
    setColumn("settings", id, "deleted_at", std::int64_t{1});
    EXPECT_EQ(repos.settings.getAll(), Json::object());
    advance(5);
    repos.settings.set("soundVolume", 0.8);
    EXPECT_EQ(rowCount(), 1);
    EXPECT_EQ(row("settings", id).at("deleted_at"), SqlValue{nullptr});
    EXPECT_EQ(repos.settings.getAll(), Json({{"soundVolume", 0.8}}));
}

TEST_F(SettingsRepositoryTest, GetAllParsesEachValueAndUnreadableOnesAreNull) {
    repos.settings.set("blockMinutesLow", 20);
    repos.settings.set("featureFlags", Json{{"weeklyReview", true}});
    repos.settings.set("lunchEnabled", false);
    const auto id = std::get<std::string>(
        conn->select("SELECT id FROM settings WHERE key = 'lunchEnabled'").at(0).at("id"));
    // No valid JSON, so parsing this value fails. The key must still appear, as null, and the
    // other settings must stay readable.
    setColumn("settings", id, "value", std::string("fals"));
    const Json all = repos.settings.getAll();
    EXPECT_EQ(all.at("blockMinutesLow"), 20);
    EXPECT_EQ(all.at("featureFlags"), Json({{"weeklyReview", true}}));
    EXPECT_TRUE(all.at("lunchEnabled").is_null());
}

TEST_F(SettingsRepositoryTest, SetManyWritesEachEntryInTheObjectsOrder) {
    repos.settings.set("theme", "dark");
    Json patch = Json::object();
    patch["workStart"] = "08:30";
    patch["theme"] = "light";
    patch["awayThresholdMinutes"] = 15;
    // Wrapped only now, so the earlier write of theme is not among the recorded statements.
    auto recording = std::make_shared<test::RecordingConnection>(conn);
    Repositories watched(recording, options);
    watched.settings.setMany(patch);

    std::vector<std::string> kinds;
    for (const auto& sql : recording->statements) {
        // UPDATE and INSERT are both six letters long, so the prefix is the whole keyword.
        // workStart gives UPDATE and INSERT, theme has a row and needs only UPDATE, and
        // awayThresholdMinutes gives UPDATE and INSERT again.
        kinds.push_back(sql.substr(0, 6));
    }
    // An update for every key, and an insert only where the update changed no row.
    EXPECT_THAT(kinds, ::testing::ElementsAre("UPDATE", "INSERT", "UPDATE", "UPDATE", "INSERT"));
    EXPECT_EQ(repos.settings.getAll(),
              Json({{"theme", "light"}, {"workStart", "08:30"}, {"awayThresholdMinutes", 15}}));
    // An array has no keys to store, so it is refused as a caller's mistake, not reported as a
    // StorageError.
    EXPECT_THROW(repos.settings.setMany(Json::array()), std::invalid_argument);
}

} // namespace
} // namespace qm
