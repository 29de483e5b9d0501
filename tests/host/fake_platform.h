/*
 * Stands in for the desktop so that code using PlatformServices can be tested without windows or a
 * tray. Requests end up in public vectors that a test reads afterwards, while subscriptions go
 * through listen into one table. A test plays the host by calling deliver, which runs the matching
 * callbacks before it returns.
 */
#pragma once
// A platform that records what it was asked and lets a test deliver host
// events and channel messages, synchronously.

#include "host/platform_services.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace qm::test {

// Unsubscribe functions hold a pointer to this object, so it must outlive any code that may still
// call them.
class FakePlatform : public PlatformServices {
public:
    std::string kind() const override { return "desktop"; }
    std::string os() const override { return "linux"; }

    // Keeps just the title; a test cannot check the body here.
    void notify(const std::string& title, const std::string&) override {
        calls.push_back("notify:" + title);
    }
    void scheduleAlarms(const std::vector<Alarm>& alarms) override { alarmLists.push_back(alarms); }
    // The payload delivered on "alarm" must be a JSON string, because get throws on another type.
    Unsubscribe onAlarm(std::function<void(const std::string&)> callback) override {
        return listen("alarm", [callback](const Json& p) { callback(p.get<std::string>()); });
    }
    // Here the payload must be a number, passed on as a 64-bit integer.
    Unsubscribe onWake(std::function<void(std::int64_t)> callback) override {
        return listen("system-wake",
                      [callback](const Json& p) { callback(p.get<std::int64_t>()); });
    }
    // The attempt is recorded before the failure check, so refused shortcuts show up in calls too.
    // A test triggers an accepted one by calling its entry in shortcuts.
    bool registerShortcut(const std::string& shortcut, std::function<void()> callback) override {
        calls.push_back("register:" + shortcut);
        if (failingShortcuts.contains(shortcut)) {
            return false;
        }
        shortcuts[shortcut] = std::move(callback);
        return true;
    }
    void unregisterAllShortcuts() override {
        calls.push_back("unregisterAll");
        shortcuts.clear();
    }
    void setTrayStatus(const TrayStatus& status) override { trays.push_back(status); }
    Unsubscribe onTrayAction(std::function<void(const std::string&)> callback) override {
        return listen("tray-action", [callback](const Json& p) { callback(p.get<std::string>()); });
    }
    void showMain() override { calls.push_back("showMain"); }
    void setCloseToTaskbar(bool enabled) override {
        calls.push_back(std::string("closeToTaskbar:") + (enabled ? "on" : "off"));
    }
    void setMiniTimerVisible(bool visible) override {
        calls.push_back(std::string("mini:") + (visible ? "show" : "hide"));
    }
    void showCapture() override { calls.push_back("showCapture"); }
    void hideCapture() override { calls.push_back("hideCapture"); }
    void hideSelf() override { calls.push_back("hideSelf"); }
    // Only records the message; listeners on the same channel hear nothing unless the test calls
    // deliver.
    void broadcast(const std::string& channel, const Json& payload) override {
        broadcasts.emplace_back(channel, payload);
    }
    // Ids count up and are not reused, so unsubscribing twice erases nothing else, and the map's
    // order is the order of subscription.
    Unsubscribe listen(const std::string& channel,
                       std::function<void(const Json&)> callback) override {
        listened.push_back(channel);
        const int id = nextId_++;
        listeners_[id] = {channel, std::move(callback)};
        return [this, id] { listeners_.erase(id); };
    }
    // Answers before returning, with a default outcome, and writes no file.
    void saveTextFile(const std::string&, const std::string&,
                      std::function<void(SaveOutcome)> done) override {
        done(SaveOutcome{});
    }

    // Delivers to every current listener of the name. (Not "emit": Qt's macro.)
    void deliver(const std::string& name, const Json& payload = nullptr) {
        // Callbacks may subscribe or unsubscribe while this loop runs, so it walks a copy. The
        // contains check skips a listener removed earlier in the same delivery, and one added
        // during it waits for the next.
        const auto snapshot = listeners_;
        for (const auto& [id, entry] : snapshot) {
            if (entry.first == name && listeners_.contains(id)) {
                entry.second(payload);
            }
        }
    }
    std::size_t listenerCount() const { return listeners_.size(); }
    // What was broadcast on one channel, in order.
    std::vector<Json> sentOn(const std::string& channel) const {
        std::vector<Json> sent;
        for (const auto& [name, payload] : broadcasts) {
            if (name == channel) {
                sent.push_back(payload);
            }
        }
        return sent;
    }
    std::vector<std::string> callsStartingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& call : calls) {
            // Searching back from position 0 can match only at the start, so "mini:" finds
            // "mini:show".
            if (call.rfind(prefix, 0) == 0) {
                out.push_back(call);
            }
        }
        return out;
    }

    std::vector<std::string> calls;
    std::vector<std::vector<Alarm>> alarmLists;
    std::vector<TrayStatus> trays;
    std::vector<std::pair<std::string, Json>> broadcasts;
    // Names stay here after unsubscribing, unlike the entries behind listenerCount.
    std::vector<std::string> listened; // channel names, in the order subscribed
    std::set<std::string> failingShortcuts;
    std::map<std::string, std::function<void()>> shortcuts;

private:
    std::map<int, std::pair<std::string, std::function<void(const Json&)>>> listeners_;
    int nextId_ = 0;
};

} // namespace qm::test
