/*
 * Turns a tray status and the current time into titles and progress, and cuts a title down to the
 * piece that fits on an icon. trayIconText recognises the exact shapes formatTimeLeft writes, so
 * the two must change together.
 */
#include "native/tray_status_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <regex>

namespace qm {

namespace {

int percentOf(double fraction) {
    return static_cast<int>(std::lround(std::clamp(fraction, 0.0, 1.0) * 100.0));
}

} // namespace

std::string formatTimeLeft(std::int64_t msLeft) {
    if (msLeft < 1)
        return "0m";
    if (msLeft < msPerMinute)
        return "<1m";
    // Rounds up, so 60,001 ms reads "2m" and anything over 59 minutes up to 60 reads "1h 00m".
    const std::int64_t minutes = (msLeft + msPerMinute - 1) / msPerMinute;
    if (minutes < 60)
        return std::to_string(minutes) + "m";
    char text[32];
    std::snprintf(text, sizeof text, "%lldh %02lldm", static_cast<long long>(minutes / 60),
                  static_cast<long long>(minutes % 60));
    return text;
}

std::string trayIconText(const std::string& trayTitle) {
    // Anchored at the end. The search takes the leftmost match, so "1h 05m" is found whole rather
    // than as "05m".
    static const std::regex countdown(R"((\d+h \d\dm|<1m|\d+m)$)");
    std::smatch match;
    if (std::regex_search(trayTitle, match, countdown))
        return match.str(1);
    const auto lastSpace = trayTitle.find_last_of(' ');
    return lastSpace == std::string::npos ? trayTitle : trayTitle.substr(lastSpace + 1);
}

TrayOutputs computeTrayOutputs(const TrayStatus& status, Instant now, const std::string& appName) {
    const std::string suffix = " · " + appName;
    // A running status without an end time falls through to the last return and shows no progress.
    if (status.state == "running" && status.endsAt) {
        const std::int64_t left = *status.endsAt - now;
        const std::string timeLeft = formatTimeLeft(left);
        int percent = 0;
        // Without a positive total the bar stays at 0, which also avoids dividing by zero. With 15
        // of 60 minutes left it shows 75.
        if (status.totalMs && *status.totalMs > 0)
            percent =
                percentOf(1.0 - static_cast<double>(left) / static_cast<double>(*status.totalMs));
        return {status.prefix + timeLeft,
                status.label.empty() ? timeLeft + suffix : timeLeft + " · " + status.label + suffix,
                {ProgressState::Normal, percent}};
    }
    if (status.state == "paused")
        return {status.title,
                "⏸ " + status.label + suffix,
                {ProgressState::Paused, percentOf(status.progress.value_or(0.0))}};
    if (status.state == "bell")
        return {status.title, "✓ " + status.label + suffix, {ProgressState::Normal, 100}};
    return {status.title, appName, {ProgressState::None, 0}};
}

} // namespace qm
