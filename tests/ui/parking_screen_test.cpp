// The parking lot: adding thoughts, sorting them from the full list, and the
// short list between blocks.

#include "day_fixture.h"

using namespace qm;
using qm::testing::DayFixture;

namespace {

// Puts thoughts into the parking lot through the input field or straight into the store, sorts
// them with the buttons, and checks what the repositories then hold. A thought's status tells the
// outcomes apart: open, moved or dismissed.
class ParkingScreenTest : public DayFixture {
protected:
    std::vector<ParkingItem> items(const std::string& status) {
        return repos().parking.list(status);
    }

    // Thoughts that were kept are still open, so they are listed here even while the screen hides
    // them.
    std::vector<std::string> openTexts() {
        std::vector<std::string> texts;
        for (const ParkingItem& item : items("open")) {
            texts.push_back(item.text);
        }
        return texts;
    }

    // Writes through the store and then announces it, so a screen that is already open picks the
    // thought up. The short wait gives it time to do so.
    void park(const std::string& text) {
        store().capture(text);
        store().notifyListeners();
        QTest::qWait(20);
    }

    // Returns all matches rather than the first, so a test can tell one created task from an
    // accidental double.
    std::vector<Task> tasksTitled(const std::string& title) {
        std::vector<Task> found;
        for (const Task& task : repos().tasks.listAll()) {
            if (task.title == title) {
                found.push_back(task);
            }
        }
        return found;
    }
};

TEST_F(ParkingScreenTest, EnterParksTheTypedThoughtAndABlankOneAddsNothing) {
    go(QStringLiteral("/parking"));
    ASSERT_TRUE(waitFor("parkingEmpty"));
    EXPECT_FALSE(item("parkingList"));
    // One click is enough for both entries below: the field has to keep the focus after Enter for
    // the second one to arrive.
    ui->click(waitFor("parkingInput"));

    typeText(QStringLiteral("   "));
    key(Qt::Key_Return);
    // A blank entry is cleared as well, so the spaces do not end up in front of the next thought.
    EXPECT_EQ(textOf("parkingInput"), "");
    EXPECT_TRUE(openTexts().empty());
    EXPECT_TRUE(item("parkingEmpty"));

    typeText(QStringLiteral("Call the bank"));
    key(Qt::Key_Return);
    EXPECT_EQ(textOf("parkingInput"), "");
    EXPECT_EQ(openTexts(), std::vector<std::string>{"Call the bank"});
    ASSERT_TRUE(waitFor("parkingRow"));
    EXPECT_EQ(textOf("parkingText"), "Call the bank");
    EXPECT_FALSE(item("parkingEmpty"));
    EXPECT_EQ(day()->parkingOpen(), 1);
}

TEST_F(ParkingScreenTest, EachWayOfSortingAThought) {
    const Project novel = addProject("Novel");
    park("Look up Lisbon trams");
    go(QStringLiteral("/parking"));
    ASSERT_TRUE(waitFor("parkingRow"));
    EXPECT_EQ(item("parkingProject")->property("currentText").toString(), "📘 Novel");

    // Into the project as one of its tasks.
    clickOn("parkingMove");
    EXPECT_EQ(items("moved").size(), 1u);
    const auto moved = tasksTitled("Look up Lisbon trams");
    ASSERT_EQ(moved.size(), 1u);
    // The task's project is optional; comparing it with the id fails both for another project and
    // for none.
    EXPECT_EQ(moved.front().projectId, novel.id);
    EXPECT_TRUE(waitFor("parkingEmpty"));

    // Into the one-off tasks, due soon.
    park("Renew passport");
    ASSERT_TRUE(waitFor("parkingRow"));
    clickOn("parkingMakeTask");
    const auto oneOff = tasksTitled("Renew passport");
    ASSERT_EQ(oneOff.size(), 1u);
    EXPECT_FALSE(oneOff.front().projectId.has_value());
    EXPECT_EQ(oneOff.front().urgency, "soon");

    // Kept: hidden here, still open and still counted.
    park("Plant tomatoes");
    ASSERT_TRUE(waitFor("parkingRow"));
    clickOn("parkingKeep");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !item("parkingRow"); }));
    EXPECT_EQ(openTexts(), std::vector<std::string>{"Plant tomatoes"});
    EXPECT_EQ(day()->parkingOpen(), 1);
    // Neither a row nor the empty message is on screen: the thought is hidden but open, so the lot
    // is not empty.
    EXPECT_FALSE(item("parkingEmpty"));

    // Let go; the kept one comes back when the screen is opened again.
    park("Buy a hammock");
    ASSERT_TRUE(waitFor("parkingRow"));
    // With the kept thought hidden, the new one is the single row, so the text and the button
    // found here belong to it.
    EXPECT_EQ(textOf("parkingText"), "Buy a hammock");
    clickOn("parkingDismiss");
    EXPECT_EQ(items("dismissed").size(), 1u);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !item("parkingRow"); }));
    // Leaving and coming back opens the screen afresh, which shows that Keep hides a thought just
    // for the current visit.
    go(QStringLiteral("/"));
    go(QStringLiteral("/parking"));
    ASSERT_TRUE(waitFor("parkingRow"));
    EXPECT_EQ(textOf("parkingText"), "Plant tomatoes");
}

TEST_F(ParkingScreenTest, ATaggedThoughtShowsItsProjectAndStartsOnIt) {
    addProject("Novel");
    // Garden is added second, so finding it selected shows that the tag decides and not the order
    // of the list.
    const Project garden = addProject("Garden");
    store().capture("Order seeds", garden.id);
    store().notifyListeners();
    go(QStringLiteral("/parking"));
    ASSERT_TRUE(waitFor("parkingProjectChip"));
    EXPECT_EQ(item("parkingProject")->property("currentText").toString(), "📘 Garden");
    clickOn("parkingMove");
    const auto moved = tasksTitled("Order seeds");
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved.front().projectId, garden.id);
}

TEST_F(ParkingScreenTest, WithoutActiveProjectsOnlyThreeWaysAreOffered) {
    // No project has been added in this test, so there is nothing to move a thought into.
    park("Sort the photos");
    go(QStringLiteral("/parking"));
    ASSERT_TRUE(waitFor("parkingRow"));
    EXPECT_FALSE(item("parkingProject"));
    EXPECT_FALSE(item("parkingMove"));
    EXPECT_TRUE(item("parkingMakeTask"));
    EXPECT_TRUE(item("parkingKeep"));
    EXPECT_TRUE(item("parkingDismiss"));
}

TEST_F(ParkingScreenTest, AThoughtParkedElsewhereShowsUpInTheOpenList) {
    go(QStringLiteral("/parking"));
    // The screen is opened and seen to be empty first; the thought then has to appear without
    // navigating again.
    ASSERT_TRUE(waitFor("parkingEmpty"));
    // The capture window writes on its own connection; the count brings it here.
    park("Water the plants");
    ASSERT_TRUE(waitFor("parkingRow"));
    EXPECT_EQ(textOf("parkingText"), "Water the plants");
}

TEST_F(ParkingScreenTest, BetweenBlocksAShortListUntilEverythingIsSorted) {
    // Four thoughts, one more than the short list shows at a time.
    for (const char* text : {"One", "Two", "Three", "Four"}) {
        park(text);
    }
    ApplicationStore::BlockRequest request;
    request.kind = "break";
    request.minutes = 5;
    // Adding, starting and finishing a block puts the day between blocks, the state in which the
    // focus screen offers the review.
    store().addBlock(request);
    store().startBlock();
    store().finishActive("completed");
    go(QStringLiteral("/focus"));
    ASSERT_TRUE(waitFor("parkingReviewCard"));
    QQuickItem* list = waitFor("parkingList");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->property("shown").toList().size(), 3);

    // Four clicks for three visible rows: as one is kept it leaves the list and the fourth moves
    // up, so the button is still there for the last click.
    for (int i = 0; i < 4; ++i) {
        clickOn("parkingKeep");
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return item("parkingSorted"); }));
    EXPECT_EQ(textOf("parkingSorted"), "Sorted ✓");
    // Sorted means gone from this card. Keeping leaves the status open, so all four still count.
    EXPECT_EQ(day()->parkingOpen(), 4);

    // The review can be switched off.
    store().updateSettings({{"featureFlags", {{"parkingReviewAtTransitions", false}}}});
    // Goes away and back so the focus screen is opened with the changed flag.
    go(QStringLiteral("/"));
    go(QStringLiteral("/focus"));
    // The transition view still appears, so the missing card is due to the flag and not to another
    // state of the day.
    ASSERT_TRUE(waitFor("focusTransition"));
    EXPECT_FALSE(item("parkingReviewCard"));
}

} // namespace
