/*
 * Stands in for the desktop in tests by keeping lists instead of acting. Requests for the capture
 * window and broadcasts are appended in call order for a test to read afterwards, while alarms,
 * tray and shortcuts are accepted and dropped. The two directions are separate: a broadcast is
 * recorded but does not reach the listeners, and only deliver calls them, before it returns.
 */
#pragma once
// A platform that records what a window asks of the desktop and lets a test
// deliver channel messages to its listeners at once.

#include "host/platform_services.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qm::testing {

class FakePlatform final : public PlatformServices {
public:
    std::vector<std::pair<std::string, Json>> broadcasts;
    std::vector<std::string> calls; // showCapture, hideCapture, hideSelf
    std::vector<std::string> listened;

    std::string kind() const override { return "desktop"; }
    std::string os() const override { return "linux"; }
    void notify(const std::string&, const std::string&) override {}
    void scheduleAlarms(const std::vector<Alarm>&) override {}
    Unsubscribe onAlarm(std::function<void(const std::string&)>) override {
        return [] {};
    }
    Unsubscribe onWake(std::function<void(std::int64_t)>) override {
        return [] {};
    }
    bool registerShortcut(const std::string&, std::function<void()>) override { return true; }
    void unregisterAllShortcuts() override {}
    void setTrayStatus(const TrayStatus&) override {}
    Unsubscribe onTrayAction(std::function<void(const std::string&)>) override {
        return [] {};
    }
    void showMain() override {}
    void setCloseToTaskbar(bool) override {}
    void setMiniTimerVisible(bool) override {}
    void showCapture() override { calls.push_back("showCapture"); }
    void hideCapture() override { calls.push_back("hideCapture"); }
    void hideSelf() override { calls.push_back("hideSelf"); }
    void broadcast(const std::string& channel, const Json& payload) override {
        broadcasts.emplace_back(channel, payload);
    }
    Unsubscribe listen(const std::string& channel,
                       std::function<void(const Json&)> callback) override {
        listened.push_back(channel);
        const int id = nextId_++;
        listeners_[id] = {channel, std::move(callback)};
        // The returned function holds a bare pointer to this object, so it must not be called
        // after the platform is gone. Calling it twice is harmless, since ids are not reused and
        // erasing a missing one does nothing.
        return [this, id] { listeners_.erase(id); };
    }
    void saveTextFile(const std::string&, const std::string&,
                      std::function<void(SaveOutcome)> done) override {
        // Answers before saveTextFile returns, with a default outcome, so callers see the callback
        // run inside their own call.
        done(SaveOutcome{});
    }

    void deliver(const std::string& channel, const Json& payload = nullptr) {
        // Walks a copy because a callback may subscribe or unsubscribe, which would change the map
        // under the loop. A listener removed during a delivery therefore still gets that message,
        // and one added gets the next.
        const auto current = listeners_;
        for (const auto& [id, entry] : current) {
            if (entry.first == channel) {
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

private:
    int nextId_ = 0;
    std::map<int, std::pair<std::string, std::function<void(const Json&)>>> listeners_;
};

} // namespace qm::testing
