// The main window hidden: its screens stop following the clock, and catch up
// as soon as it shows again.

#include "day_fixture.h"
#include "ui/store_bridge.h"

using namespace qm;
using qm::testing::DayFixture;
using qm::testing::qmlSingleton;

namespace {

// Drives a live window through hiding and showing while the tests move time themselves. The
// fixture's clock is wrapped so that a shared offset is added to it: a test raises the offset,
// lets the event loop run, then reads the screens, the store or a QML object. The tests begin with
// a 25-minute focus block under way and motion reduced. Each hide or show is followed by a short
// wait, because the change has to travel through the event loop before it can be checked.
constexpr std::int64_t minute = 60 * 1000;

class HiddenMainWindow : public DayFixture {
protected:
    // Time that passes without anyone telling the screens.
    std::function<std::int64_t()> clock() override {
        // The lambda copies the shared pointer, not the number behind it, so raising the offset
        // later also moves a clock that was handed out earlier.
        return [base = DayFixture::clock(), quiet = quiet_] { return base() + *quiet; };
    }

    void SetUp() override {
        DayFixture::SetUp();
        store().updateSettings({{"motion", "reduced"}});
        const Project project = addProject("Novel");
        ApplicationStore::BlockRequest request;
        request.projectId = std::optional<std::string>(project.id);
        request.minutes = 25;
        startOnFocus(request);
    }

    QString chip() { return qmlSingleton<StoreBridge>(ui->window(), "StoreBridge")->chipText(); }

    // Exists as soon as the fixture object does, before SetUp runs, so clock() can be called early
    // in the base set-up and still find it.
    std::shared_ptr<std::int64_t> quiet_ = std::make_shared<std::int64_t>(0);
};

} // namespace

TEST_F(HiddenMainWindow, ScreensStopFollowingTheClockWhileHiddenAndCatchUpWhenShown) {
    EXPECT_EQ(textOf("focusCountdown"), "25:00");
    const QString chipBefore = chip();
    ui->window()->hide();
    QTest::qWait(20);
    EXPECT_FALSE(ui->app().mainShown());

    *quiet_ += 3 * minute;
    QTest::qWait(1300); // more than a tick
    // By now the block has 22 minutes left; the old figure shows that the screen did not look.
    EXPECT_EQ(textOf("focusCountdown"), "25:00") << "a hidden window followed the clock";
    EXPECT_EQ(chip(), chipBefore);

    ui->window()->show();
    QTest::qWait(50);
    EXPECT_TRUE(ui->app().mainShown());
    EXPECT_EQ(textOf("focusCountdown"), "22:00");
    EXPECT_NE(chip(), chipBefore);
}

TEST_F(HiddenMainWindow, WhatTheStoreChangesStillReachesAHiddenWindow) {
    ui->window()->hide();
    QTest::qWait(20);
    // The offset stays untouched here, so the chip can change only because of the store.
    store().togglePause();
    QTest::qWait(30);
    EXPECT_EQ(chip(), QStringLiteral("⏸"));
    EXPECT_EQ(day()->active().phase, Phase::Paused);
}

TEST_F(HiddenMainWindow, TheKeyboardStepsAsideWhileHiddenAndComesBackWithTheWindow) {
    QQuickItem* pause = waitFor("pauseButton");
    ASSERT_TRUE(pause);
    pause->forceActiveFocus();
    // Stops the test if the button never had the focus, since the check after hiding would then
    // pass without proving anything.
    ASSERT_TRUE(pause->hasActiveFocus());

    ui->window()->hide();
    QTest::qWait(20);
    EXPECT_FALSE(pause->hasActiveFocus()) << "a focused field would blink in a hidden window";

    ui->window()->show();
    QTest::qWait(50);
    // Nothing forces the focus a second time; it has to return with the window.
    EXPECT_TRUE(pause->hasActiveFocus());
}

TEST_F(HiddenMainWindow, AHiddenWindowsSupervisorStillWakesForTheBell) {
    // A moment already waiting would end the wait below at once.
    ASSERT_FALSE(store().state().moment);
    ui->window()->hide();
    QTest::qWait(20);
    // The supervisor went to sleep until the bell, 25 minutes of this clock away; the
    // clock then jumps to a second before it, as if the minutes had passed unwatched.
    *quiet_ += 25 * minute - 1000;
    store().notifyListeners(); // any store change makes it look again
    QTest::qWait(30);
    *quiet_ += 1000;
    // The two steps add up to the bell exactly: 25 min - 1000 ms + 1000 ms. This time no listener
    // is notified, so the wake-up has to come from the supervisor's own timer.
    EXPECT_TRUE(QTest::qWaitFor([&] { return bool(store().state().moment); }, 2500))
        << "the bell's check-in never came while hidden";
    EXPECT_EQ(store().state().moment->text, "checkin");
}

TEST_F(HiddenMainWindow, TheDiscBreathesOnlyWhereSomeoneCanSeeIt) {
    // Undoes the reduced motion chosen in SetUp.
    store().updateSettings({{"motion", "full"}});
    *quiet_ += 23 * minute + 30 * 1000; // into the wrap-up
    // 23:30 of 25:00 leaves 90 seconds. Moving the offset tells nobody, so the store and the day
    // are both prompted before the disc is looked up.
    store().notifyListeners();
    day()->refresh();
    QTest::qWait(50);
    QQuickItem* disc = waitFor("focusDisc");
    ASSERT_TRUE(disc);
    auto* breathing = disc->findChild<QObject*>(QStringLiteral("discBreathing"));
    ASSERT_TRUE(breathing);
    EXPECT_TRUE(breathing->property("running").toBool());

    ui->window()->hide();
    QTest::qWait(20);
    EXPECT_FALSE(breathing->property("running").toBool())
        << "an unseen animation wakes the program sixty times a second";
    // Minimized is a case of its own: the window counts as shown again, yet the animation has to
    // stay stopped.
    ui->window()->showMinimized();
    QTest::qWait(20);
    EXPECT_FALSE(breathing->property("running").toBool());
    ui->window()->showNormal();
    QTest::qWait(20);
    EXPECT_TRUE(breathing->property("running").toBool());
}
