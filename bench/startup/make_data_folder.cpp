// Writes the data folders the start-up and idle benchmarks open:
//   make_data_folder onboarded DIR   set up, nothing planned
//   make_data_folder history DIR     set up, five years of history ending yesterday
//   make_data_folder running DIR     set up, a work block running since now
// An empty folder (the welcome screen) needs no program.

#include "../history_generator.h"
#include "state/application_store.h"
#include "storage/database_file.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

std::shared_ptr<qm::Repositories> open(const std::string& path) {
    return qm::openRepositories(path, true, {qm::systemNow, qm::newId});
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fputs("usage: make_data_folder onboarded|history|running DIR\n", stderr);
        return 2;
    }
    const std::string kind = argv[1];
    if (kind != "onboarded" && kind != "history" && kind != "running") {
        std::fprintf(stderr, "make_data_folder: unknown kind %s\n", kind.c_str());
        return 2;
    }
    const std::filesystem::path dir = argv[2];
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "quillmoth.db").string();
    try {
        if (kind == "history") {
            qm::bench::generateHistory(path, qm::toDateKey(qm::systemNow()));
        }
        qm::ApplicationStore store;
        store.init(open(path));
        store.updateSettings({{"onboardingDone", true}});
        if (kind == "running") {
            store.startSession(90, false);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_data_folder: %s\n", e.what());
        return 1;
    }
    return 0;
}
