#pragma once
// A real store on a temporary SQLite file and a fake clock, a recording
// platform, and the session supervisor between them.

#include "host/fake_platform.h"
#include "host/session_supervisor.h"
#include "state/store_fixture.h"
#include "storage/temp_dir.h"

#include <memory>
#include <string>
#include <vector>

namespace qm::test {

class SupervisorFixture : public StoreTest {
protected:
    SupervisorFixture() { openDatabase(folder.file("quillmoth.db")); }

    // Texts show their key and parameters, so a test sees what was asked for.
    static std::string text(const std::string& key,
                            const std::vector<std::pair<std::string, std::string>>& params) {
        if (params.empty()) {
            return key;
        }
        std::string out = key + "(";
        for (std::size_t i = 0; i < params.size(); ++i) {
            out += (i ? "," : "") + params[i].first + "=" + params[i].second;
        }
        return out + ")";
    }

    // One block of the day's plan at 09:00, started at once unless told not to.
    void planBlock(const std::string& kind, std::int64_t minutes, bool start = true,
                   std::optional<double> starter = std::nullopt) {
        Block b = block("b1", kind, at("09:00"), minutes);
        if (kind == "work") {
            b.projectId =
                repos->projects.create({.name = "Write", .colour = "#FF7A59", .icon = "✍️"}).id;
        } else if (kind == "habit") {
            b.habitId = repos->habits.create({.name = "Stretch", .defaultMinutes = minutes}).id;
        }
        addPlan({b});
        boot();
        if (start) {
            store->startBlock("b1", starter);
        }
    }

    void startSupervisor() {
        if (!state().ready) {
            boot();
        }
        store->addListener([this] { ++notified; });
        supervisor = std::make_unique<SessionSupervisor>(
            *store, platform, [this] { return clock; },
            [this](const std::string& path) { paths.push_back(path); },
            [this](const FocusNoise& noise) { noises.push_back(noise); }, text);
        supervisor->start();
    }

    void advanceSeconds(double seconds) { clock += static_cast<Instant>(seconds * 1000); }
    std::vector<std::string> soundNames() const {
        std::vector<std::string> names;
        for (const auto& [name, volume] : ports->sounds) {
            names.push_back(name);
        }
        return names;
    }

    TempDir folder;
    FakePlatform platform;
    std::vector<FocusNoise> noises;
    std::vector<std::string> paths;
    int notified = 0;
    std::unique_ptr<SessionSupervisor> supervisor;
};

} // namespace qm::test
