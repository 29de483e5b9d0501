/*
 * Checks the calculations behind the tray: milliseconds left become a short text, and a TrayStatus
 * plus a given instant become tray title, window title and progress. The current time is passed in
 * as a constant, so the results are exact and need no waiting. running() builds a typical status,
 * and tests change or clear single fields of it to reach the edge cases.
 */
#include "native/tray_status_text.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

// The choice of instant does not matter to the countdowns, since running() sets the end relative
// to it.
constexpr Instant now = 1'765'000'000'000;
constexpr std::int64_t minute = 60'000;

TEST(FormatTimeLeftTest, RoundsMinutesUpAndSwitchesToHoursAtSixty) {
    // Part minutes round up, so 60,001 ms is already 2m. The switch to hours looks at the rounded
    // value: 59 min 59 s becomes 60 minutes and reads 1h 00m, never 60m. Below one minute the text
    // is <1m, and from zero down it is 0m.
    const struct {
        std::int64_t ms;
        const char* text;
    } cases[] = {
        {-5'000, "0m"},
        {0, "0m"},
        {1, "<1m"},
        {30'000, "<1m"},
        {59'999, "<1m"},
        {60'000, "1m"},
        {60'001, "2m"},
        {25 * minute + 400, "26m"},
        {59 * minute, "59m"},
        {59 * minute + 59'000, "1h 00m"},
        {60 * minute, "1h 00m"},
        {64 * minute + 1, "1h 05m"},
        {12 * 60 * minute, "12h 00m"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatTimeLeft(c.ms), c.text) << c.ms;
}

TrayStatus running(std::int64_t msLeft, std::string label = "Deep work") {
    TrayStatus s;
    // Left empty, so a countdown in the tray title can only have been built from the prefix and
    // the end time.
    s.title = "";
    s.tooltip = "Deep work: 26 min left";
    s.endsAt = now + msLeft;
    s.prefix = "💻 ";
    s.state = "running";
    s.label = std::move(label);
    s.totalMs = 50 * minute;
    return s;
}

TEST(TrayOutputsTest, RunningCountsDownFromEndsAt) {
    const auto out = computeTrayOutputs(running(25 * minute + 400), now);
    EXPECT_EQ(out.trayTitle, "💻 26m");
    EXPECT_EQ(out.windowTitle, "26m · Deep work · Quillmoth");
    // 1,499,600 of 3,000,000 ms are done, 49.99 percent, which rounds to 50.
    EXPECT_EQ(out.progress, (ProgressOutput{ProgressState::Normal, 50}));

    EXPECT_EQ(computeTrayOutputs(running(59 * minute + 59'000), now).trayTitle, "💻 1h 00m");
    EXPECT_EQ(computeTrayOutputs(running(30'000), now).trayTitle, "💻 <1m");
    EXPECT_EQ(computeTrayOutputs(running(-2'000), now).trayTitle, "💻 0m");
}

TEST(TrayOutputsTest, RunningProgressIsTheShareDoneOfTotalMs) {
    // With 20 of 50 minutes left, 30 are done: 60 percent.
    EXPECT_EQ(computeTrayOutputs(running(20 * minute), now).progress.percent, 60);
    // Past the end and before the start are clamped.
    EXPECT_EQ(computeTrayOutputs(running(-minute), now).progress.percent, 100);
    // 80 minutes left of 50 would be -60 percent.
    EXPECT_EQ(computeTrayOutputs(running(80 * minute), now).progress.percent, 0);
    // Halves round away from zero: 12.5% -> 13.
    auto half = running(7'000);
    // 7000 of 8000 ms left means 1000 done, exactly 12.5 percent.
    half.totalMs = 8'000;
    EXPECT_EQ(computeTrayOutputs(half, now).progress.percent, 13);

    auto noTotal = running(20 * minute);
    // An absent total and a total of zero both give 0 percent, so the share is never divided by
    // zero; without a total the state stays Normal.
    noTotal.totalMs.reset();
    EXPECT_EQ(computeTrayOutputs(noTotal, now).progress,
              (ProgressOutput{ProgressState::Normal, 0}));
    noTotal.totalMs = 0;
    EXPECT_EQ(computeTrayOutputs(noTotal, now).progress.percent, 0);
}

TEST(TrayOutputsTest, RunningWithoutLabelLeavesItOutOfTheWindowTitle) {
    // The empty label takes its separator with it, so no doubled dot appears.
    EXPECT_EQ(computeTrayOutputs(running(10 * minute, ""), now).windowTitle, "10m · Quillmoth");
}

TEST(TrayOutputsTest, PausedShowsTheSentTitleAndTheStoredProgress) {
    TrayStatus s;
    s.title = "⏸";
    s.state = "paused";
    s.label = "Deep work";
    // A paused status has no end time to count from, so progress comes from this stored share:
    // 0.333 becomes 33 percent. Values outside 0 to 1 are clamped below.
    s.progress = 0.333;
    const auto out = computeTrayOutputs(s, now);
    EXPECT_EQ(out.trayTitle, "⏸");
    EXPECT_EQ(out.windowTitle, "⏸ Deep work · Quillmoth");
    EXPECT_EQ(out.progress, (ProgressOutput{ProgressState::Paused, 33}));

    s.progress.reset();
    EXPECT_EQ(computeTrayOutputs(s, now).progress.percent, 0);
    s.progress = 1.7;
    EXPECT_EQ(computeTrayOutputs(s, now).progress.percent, 100);
    s.progress = -0.2;
    EXPECT_EQ(computeTrayOutputs(s, now).progress.percent, 0);
}

TEST(TrayOutputsTest, BellIsFullProgressWithACheckMark) {
    TrayStatus s;
    s.title = "💻 ✓";
    s.state = "bell";
    s.label = "Deep work";
    s.progress = 1;
    const auto out = computeTrayOutputs(s, now);
    EXPECT_EQ(out.trayTitle, "💻 ✓");
    // The window title carries the bare check mark, without the block icon that the tray title
    // shows.
    EXPECT_EQ(out.windowTitle, "✓ Deep work · Quillmoth");
    EXPECT_EQ(out.progress, (ProgressOutput{ProgressState::Normal, 100}));
}

TEST(TrayOutputsTest, IdleAndRunningWithoutEndShowNoProgress) {
    TrayStatus idle;
    idle.tooltip = "Quillmoth: ready when you are";
    idle.state = "idle";
    const TrayOutputs expected{"", "Quillmoth", {ProgressState::None, 0}};
    EXPECT_EQ(computeTrayOutputs(idle, now), expected);

    auto noEnd = running(10 * minute);
    noEnd.endsAt.reset();
    // With no end there is nothing to count down: the sent title passes through unchanged, while
    // window title and progress are those of idle, although the state still says running.
    noEnd.title = "sent";
    EXPECT_EQ(computeTrayOutputs(noEnd, now),
              (TrayOutputs{"sent", "Quillmoth", {ProgressState::None, 0}}));

    EXPECT_EQ(computeTrayOutputs(TrayStatus{}, now).windowTitle, "Quillmoth");
    // The optional third argument replaces the application name in the window title.
    EXPECT_EQ(computeTrayOutputs(idle, now, "Quillmotte").windowTitle, "Quillmotte");
}

} // namespace
} // namespace qm
