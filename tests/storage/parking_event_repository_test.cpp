/*
 * Checks that parked items and events survive the trip through their repositories, using the
 * storage fixture's repos and a clock that moves when advance is called. The parking tests create
 * items at known instants, change them by patch or remove, then read them back through list and
 * countOpen. The event tests append entries and also look at the stored row, or alter a column
 * directly, to reach states append would not produce.
 */
#include "storage_fixture.h"

#include <gmock/gmock.h>

namespace qm {
namespace {

using test::startInstant;
using ::testing::ElementsAre;

class ParkingRepositoryTest : public test::StorageTest {
protected:
    // Keeps the order of the items, so ElementsAre on the result checks both which items came back
    // and how they were sorted.
    std::vector<std::string> texts(const std::vector<ParkingItem>& items) {
        std::vector<std::string> out;
        for (const auto& i : items) {
            out.push_back(i.text);
        }
        return out;
    }
};

TEST_F(ParkingRepositoryTest, CreateStartsOpenWithOrWithoutAProject) {
    const auto item = repos.parking.create("Book the dentist");
    EXPECT_EQ(item.status, "open");
    EXPECT_EQ(item.projectId, std::nullopt);
    EXPECT_EQ(item.createdAt, startInstant);
    // The two items need different creation times, since the last check expects the newer one
    // first and a tie would not prove that order.
    advance(1);
    const auto tagged = repos.parking.create("Idea", "p1");
    EXPECT_EQ(tagged.projectId, "p1");
    EXPECT_THAT(repos.parking.list(), ElementsAre(tagged, item));
}

TEST_F(ParkingRepositoryTest, ListFiltersByStatusNewestFirstAndCountsOpenOnes) {
    EXPECT_EQ(repos.parking.countOpen(), 0);
    const auto a = repos.parking.create("a");
    advance(1);
    const auto b = repos.parking.create("b");
    advance(1);
    const auto c = repos.parking.create("c");
    advance(1);
    const auto d = repos.parking.create("d");
    // After these three calls only a is still open: b and c change status but stay listed, while
    // the removed d, though newest, drops out of the unfiltered list.
    repos.parking.update(b.id, {.status = "moved"});
    repos.parking.update(c.id, {.status = "dismissed"});
    repos.parking.remove(d.id);
    EXPECT_THAT(texts(repos.parking.list()), ElementsAre("c", "b", "a"));
    EXPECT_THAT(texts(repos.parking.list("open")), ElementsAre("a"));
    EXPECT_THAT(texts(repos.parking.list("moved")), ElementsAre("b"));
    EXPECT_EQ(repos.parking.countOpen(), 1);
    EXPECT_THROW(repos.parking.update(a.id, {.status = "closed"}), StorageError);
}

TEST_F(ParkingRepositoryTest, UpdateCanRetagAndUntag) {
    const auto item = repos.parking.create("thought", "p1");
    advance(3);
    repos.parking.update(item.id, {.text = "better thought", .projectId = "p2"});
    EXPECT_EQ(repos.parking.list().at(0).projectId, "p2");
    EXPECT_EQ(repos.parking.list().at(0).text, "better thought");
    EXPECT_EQ(repos.parking.list().at(0).updatedAt, startInstant + 3);
    // An empty optional given explicitly is a value to write, so it clears the project, while the
    // text, left out of this patch, keeps its earlier value.
    repos.parking.update(item.id, {.projectId = std::optional<std::string>()});
    EXPECT_EQ(repos.parking.list().at(0).projectId, std::nullopt);
    EXPECT_EQ(repos.parking.list().at(0).text, "better thought");
}

class EventRepositoryTest : public test::StorageTest {};

TEST_F(EventRepositoryTest, AppendDefaultsToAnEmptyPayloadAtNow) {
    const auto e = repos.events.append("block_started");
    EXPECT_EQ(e.type, "block_started");
    EXPECT_EQ(e.payload, Json::object());
    EXPECT_EQ(e.timestamp, startInstant);
    // The raw row shows that one clock reading fills both stamps and that the default payload is
    // stored as the text of an empty object.
    const auto stored = row("events", e.id);
    EXPECT_EQ(stored.at("payload"), SqlValue{std::string("{}")});
    EXPECT_EQ(stored.at("created_at"), SqlValue{startInstant});
    EXPECT_EQ(stored.at("updated_at"), SqlValue{startInstant});
    EXPECT_THAT(repos.events.listAll(), ElementsAre(e));
}

TEST_F(EventRepositoryTest, AGivenTimestampIsKeptApartFromCreation) {
    const Json payload = {{"zeta", 1}, {"alpha", {{"nested", true}}}};
    const auto e = repos.events.append("away_returned", payload, startInstant - 60'000);
    EXPECT_EQ(e.timestamp, startInstant - 60'000);
    EXPECT_EQ(row("events", e.id).at("created_at"), SqlValue{startInstant});
    // Comparing dumped text makes key order count, so zeta must still come before alpha in the
    // column and after reading.
    EXPECT_EQ(row("events", e.id).at("payload"), SqlValue{payload.dump()});
    EXPECT_EQ(repos.events.listAll().at(0).payload.dump(), payload.dump());
    EXPECT_THROW(repos.events.append("bad", Json::array({1})), std::invalid_argument);
}

TEST_F(EventRepositoryTest, ListBetweenIsHalfOpenAndOrderedByTimestamp) {
    // Appended out of time order so that sorting has to come from the timestamp. With bounds 1000
    // and 2000, 1000 is in while 999 and 2000 are out, and the two entries at 1500 keep their
    // append order.
    repos.events.append("at-to", {}, 2000);
    repos.events.append("middle", {}, 1500);
    repos.events.append("at-from", {}, 1000);
    repos.events.append("before", {}, 999);
    repos.events.append("middle-again", {}, 1500);
    const auto gone = repos.events.append("gone", {}, 1200);
    // 1200 lies inside the range, so the deletion mark alone keeps this event out. It also leaves
    // five of the six for listAll.
    setColumn("events", gone.id, "deleted_at", std::int64_t{1});
    std::vector<std::string> types;
    for (const auto& e : repos.events.listBetween(1000, 2000)) {
        types.push_back(e.type);
    }
    EXPECT_THAT(types, ElementsAre("at-from", "middle", "middle-again"));
    EXPECT_EQ(repos.events.listAll().size(), 5u);
}

TEST_F(EventRepositoryTest, AMalformedPayloadReadsAsAnEmptyObject) {
    const auto e = repos.events.append("task_done", {{"taskId", "t1"}});
    // Cut-off JSON is written straight to the column. The damage costs the event its payload, but
    // the row is still listed with its type.
    setColumn("events", e.id, "payload", std::string("{\"taskId\":"));
    EXPECT_EQ(repos.events.listAll().at(0).payload, Json::object());
    EXPECT_EQ(repos.events.listAll().at(0).type, "task_done");
}

} // namespace
} // namespace qm
