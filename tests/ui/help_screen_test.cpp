// The help screen: opening at a topic, searching through the address, the "/" key,
// clearing, and the starters offered when nothing matches.

#include "day_fixture.h"

using namespace qm;
using qm::testing::DayFixture;

namespace {

class HelpScreenTest : public DayFixture {
protected:
    QString query(const char* name) const {
        return ui->app().router()->query().value(QString::fromLatin1(name)).toString();
    }
    bool cardOpen(const char* id) {
        QQuickItem* card = waitFor((std::string("help-") + id).c_str());
        return card && card->property("open").toBool();
    }
    QQuickItem* focused() const { return ui->window()->activeFocusItem(); }
    QQuickItem* searchField() { return waitFor("helpSearch"); }
};

} // namespace

TEST_F(HelpScreenTest, OpeningATopicOpensAndScrollsToItWithoutFocusingTheSearch) {
    go(QStringLiteral("/help?topic=closeDay"));
    ASSERT_TRUE(waitFor("help-closeDay"));
    QTest::qWait(50);
    EXPECT_TRUE(cardOpen("closeDay"));
    EXPECT_FALSE(cardOpen("timer"));
    EXPECT_TRUE(waitFor("helpBody-closeDay"));
    EXPECT_NE(focused(), searchField());
    // Scrolled so the card's top is at the top of the view.
    QQuickItem* card = item("help-closeDay");
    const QPointF top = card->mapToItem(ui->window()->contentItem(), QPointF(0, 0));
    QQuickItem* screen = item("screen");
    const QPointF screenTop = screen->mapToItem(ui->window()->contentItem(), QPointF(0, 0));
    EXPECT_NEAR(top.y(), screenTop.y(), 2.0);

    // Its link leads to the screen it explains.
    clickOn("helpGoTo-closeDay");
    EXPECT_EQ(path(), QStringLiteral("/shutdown"));
}

TEST_F(HelpScreenTest, TypingSearchesThroughTheAddressAndEscapeClears) {
    go(QStringLiteral("/help"));
    ASSERT_TRUE(searchField());
    QTest::qWait(30);
    EXPECT_EQ(focused(), searchField()); // focused on arrival without a topic
    typeText(QStringLiteral("pause"));
    EXPECT_EQ(query("q"), QStringLiteral("pause"));
    ASSERT_TRUE(waitFor("helpResultsHeading"));
    EXPECT_TRUE(textOf("helpResultsHeading").contains(QStringLiteral("\"pause\"")));
    // Best match first: the first card in the results is pauseSkip.
    QQuickItem* first = waitFor("help-pauseSkip");
    QQuickItem* timer = waitFor("help-timer");
    ASSERT_TRUE(first && timer);
    EXPECT_LT(first->mapToScene({0, 0}).y(), timer->mapToScene({0, 0}).y());
    EXPECT_FALSE(item("helpSection-start"));

    ui->click(searchField());
    key(Qt::Key_Escape);
    QTest::qWait(30);
    EXPECT_EQ(textOf("helpSearch"), QString());
    EXPECT_TRUE(query("q").isEmpty());
    EXPECT_TRUE(waitFor("helpSection-start"));
    // Searching replaced the address rather than adding history: back leaves help at once.
    ui->app().router()->back();
    EXPECT_EQ(path(), QStringLiteral("/"));
}

TEST_F(HelpScreenTest, SlashFocusesTheSearchUnlessTyping) {
    go(QStringLiteral("/help?topic=timer"));
    ASSERT_TRUE(waitFor("help-timer"));
    QTest::qWait(30);
    ASSERT_NE(focused(), searchField());
    type('/');
    QTest::qWait(20);
    EXPECT_EQ(focused(), searchField());
    EXPECT_EQ(textOf("helpSearch"), QString()); // the slash itself is not typed
    type('/');
    QTest::qWait(20);
    EXPECT_EQ(textOf("helpSearch"), QStringLiteral("/")); // while typing it is a character
}

TEST_F(HelpScreenTest, NothingFoundOffersStartersThatOpenTheirArticle) {
    go(QStringLiteral("/help?q=xylophone"));
    ASSERT_TRUE(waitFor("helpNoResults"));
    EXPECT_TRUE(textOf("helpResultsHeading").startsWith(QStringLiteral("Nothing matches")));
    clickOn("helpStarter-timer");
    QTest::qWait(50);
    EXPECT_EQ(query("topic"), QStringLiteral("timer"));
    EXPECT_TRUE(query("q").isEmpty());
    EXPECT_EQ(textOf("helpSearch"), QString());
    EXPECT_TRUE(cardOpen("timer"));
}

TEST_F(HelpScreenTest, HeadersToggleSeveralCardsAndF1LandsHere) {
    key(Qt::Key_F1);
    QTest::qWait(50);
    EXPECT_EQ(path(), QStringLiteral("/help"));
    clickOn("helpHeader-what");
    clickOn("helpHeader-privacy");
    EXPECT_TRUE(cardOpen("what"));
    EXPECT_TRUE(cardOpen("privacy"));
    clickOn("helpHeader-what");
    EXPECT_FALSE(cardOpen("what"));
    EXPECT_TRUE(cardOpen("privacy"));
    // The shortcuts article shows the shortcut list, with the capture key filled in.
    go(QStringLiteral("/help?topic=shortcuts"));
    ASSERT_TRUE(waitFor("help-shortcuts"));
    EXPECT_TRUE(cardOpen("shortcuts"));
    EXPECT_FALSE(item("helpGoTo-shortcuts"));
}
