/*
 * Turns the running block's feed into JSON for the mini timer and back again. toJson writes null
 * when no block runs; readTimerFeed checks the outer object first, then hands its parts to
 * readConfig and readActive, which build on integerAt and textAt. Failure travels upwards as
 * nullopt, so one bad required value rejects the whole feed and the caller gets no half-filled
 * one. Extra keys are ignored.
 */
#include "host/timer_feed.h"

namespace qm {
namespace {

// Only a JSON integer counts: 300000 is read, while 300000.0 and the text "300000" give none.
std::optional<std::int64_t> integerAt(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer()) {
        return std::nullopt;
    }
    return it->get<std::int64_t>();
}

std::optional<std::string> textAt(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string()) {
        return std::nullopt;
    }
    return it->get<std::string>();
}

std::optional<TimerConfig> readConfig(const Json& value) {
    if (!value.is_object()) {
        return std::nullopt;
    }
    const auto wrap = integerAt(value, "wrapUpMs");
    const auto cap = integerAt(value, "capMs");
    const auto extend = integerAt(value, "extendMs");
    // Zero passes and only negative lengths are refused, so a wrap-up of 0 ms is valid.
    if (!wrap || !cap || !extend || *wrap < 0 || *cap < 0 || *extend < 0) {
        return std::nullopt;
    }
    return TimerConfig{*wrap, *cap, *extend};
}

std::optional<TimerFeedActive> readActive(const Json& value) {
    if (!value.is_object()) {
        return std::nullopt;
    }
    const auto blockId = textAt(value, "blockId");
    const auto kind = textAt(value, "kind");
    const auto title = textAt(value, "title");
    const auto icon = textAt(value, "icon");
    const auto colour = textAt(value, "colour");
    const auto timer = value.contains("timer") ? readStoredTimer(value.at("timer")) : std::nullopt;
    // The texts are checked for presence and type alone: an empty title passes, a missing one does
    // not.
    if (!blockId || !kind || !title || !icon || !colour || !timer) {
        return std::nullopt;
    }
    return TimerFeedActive{*blockId, *kind, *title, *icon, *colour, *timer};
}

} // namespace

Json toJson(const TimerFeed& feed) {
    Json active = nullptr;
    if (feed.active) {
        const auto& a = *feed.active;
        active = Json{{"blockId", a.blockId}, {"kind", a.kind},     {"title", a.title},
                      {"icon", a.icon},       {"colour", a.colour}, {"timer", toJson(a.timer)}};
    }
    return Json{{"active", std::move(active)},
                {"cfg",
                 {{"wrapUpMs", feed.cfg.wrapUpMs},
                  {"capMs", feed.cfg.capMs},
                  {"extendMs", feed.cfg.extendMs}}},
                {"showNumbers", feed.showNumbers}};
}

std::optional<TimerFeed> readTimerFeed(const Json& value) {
    if (!value.is_object() || !value.contains("active") || !value.contains("cfg")) {
        return std::nullopt;
    }
    const auto cfg = readConfig(value.at("cfg"));
    const auto shows = value.find("showNumbers");
    if (!cfg || shows == value.end() || !shows->is_boolean()) {
        return std::nullopt;
    }
    TimerFeed feed{std::nullopt, *cfg, shows->get<bool>()};
    // Null means no running block and leaves active empty. A block that is present but unreadable
    // fails the whole feed, so damage is not mistaken for idle.
    if (!value.at("active").is_null()) {
        feed.active = readActive(value.at("active"));
        if (!feed.active) {
            return std::nullopt;
        }
    }
    return feed;
}

} // namespace qm
