#pragma once
// A database that lives in memory and keeps itself as one text under a key of
// the program's own key/value store: the whole SQLite image in base64, saved
// once a burst of writes has settled. Used when the program runs without its
// database file.

#include "storage/repositories.h"
#include "storage/sql_connection.h"
#include "storage/start_timer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace qm {

class SqliteConnection;

inline constexpr const char* memoryImageKey = "qm-web-db";
inline constexpr std::int64_t memoryImageSaveDelayMs = 300;

// One text under one key. A read that fails reads as absent; a write that
// fails returns false or throws, and is tried again after the next write.
struct ImageKeyValue {
    std::function<std::optional<std::string>(const std::string& key)> read;
    std::function<bool(const std::string& key, const std::string& value)> write;
};

struct MemoryImageOptions {
    ImageKeyValue store;
    StartTimer startTimer;
    // Starts empty without reading the stored image (which stays until the
    // first save replaces it).
    bool fresh = false;
};

class MemoryImageConnection final : public SqlConnection {
public:
    // Starts from the stored image; one that is missing, does not decode or is
    // not a database starts an empty database instead.
    static std::shared_ptr<MemoryImageConnection> open(MemoryImageOptions options);

    // Saves at once what a pending save would have saved.
    ~MemoryImageConnection() override;
    MemoryImageConnection(const MemoryImageConnection&) = delete;
    MemoryImageConnection& operator=(const MemoryImageConnection&) = delete;

    // Every statement run here counts as a write and moves the save to
    // memoryImageSaveDelayMs after it.
    ExecResult execute(const std::string& sql, const SqlParams& params = {}) override;
    std::vector<SqlRow> select(const std::string& sql, const SqlParams& params = {}) override;

    // The bytes of the whole database file.
    std::string image() const;
    // True when the database came from the stored image.
    bool restored() const { return restored_; }

    struct Key {
        explicit Key() = default;
    };
    MemoryImageConnection(Key, std::unique_ptr<SqliteConnection> engine, MemoryImageOptions options,
                          bool restored);

private:
    void scheduleSave();
    void save();

    std::unique_ptr<SqliteConnection> engine_;
    MemoryImageOptions options_;
    bool restored_ = false;
    std::function<void()> cancelPending_;
};

// Repositories over a memory image connection, migrated when asked.
std::shared_ptr<Repositories> openImageRepositories(MemoryImageOptions options, bool runMigrations,
                                                    RepositoryOptions repositoryOptions = {});

} // namespace qm
