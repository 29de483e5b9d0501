/*
 * Runs SQL on an in-memory SQLite engine and copies the whole database out to a caller-supplied
 * store as text. Opening reads and decodes the stored text and loads it into the engine, falling
 * back to an empty database when any step fails. Each executed statement then restarts a timer,
 * and when it fires the image is serialized, encoded and written. The cancel function of the
 * running timer doubles as the mark that unsaved changes are waiting, which is what the destructor
 * goes by.
 */
#include "storage/memory_image_connection.h"

#include "storage/memory_image_base64.h"
#include "storage/migrations.h"
#include "storage/sqlite_connection.h"

#include <cstring>
#include <sqlite3.h>

namespace qm {
namespace {

// Hands the bytes to the engine, which owns and may grow them from then on.
bool loadImage(SqliteConnection& engine, const std::string& bytes) {
    const auto size = static_cast<sqlite3_int64>(bytes.size());
    // The buffer must come from SQLite's own allocator, because FREEONCLOSE has the engine release
    // it with sqlite3_free and RESIZEABLE lets it reallocate the block.
    auto* buffer = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
    if (!buffer) {
        return false;
    }
    std::memcpy(buffer, bytes.data(), bytes.size());
    const int rc =
        sqlite3_deserialize(engine.handle(), "main", buffer, size, size,
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE);
    if (rc != SQLITE_OK) {
        return false; // the engine has already freed the buffer
    }
    try {
        // Foreign bytes are only found out when the engine reads the schema.
        engine.select("SELECT count(*) AS n FROM sqlite_master");
        return true;
    } catch (const StorageError&) {
        return false;
    }
}

// No store, no text, text that does not decode and a reader that throws all give the same empty
// result, so opening goes on with an empty database.
std::optional<std::string> storedImage(const MemoryImageOptions& options) {
    if (options.fresh || !options.store.read) {
        return std::nullopt;
    }
    try {
        const auto text = options.store.read(memoryImageKey);
        return text ? decodeBase64(*text) : std::nullopt;
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace

MemoryImageConnection::MemoryImageConnection(Key, std::unique_ptr<SqliteConnection> engine,
                                             MemoryImageOptions options, bool restored)
    : engine_(std::move(engine)), options_(std::move(options)), restored_(restored) {}

std::shared_ptr<MemoryImageConnection> MemoryImageConnection::open(MemoryImageOptions options) {
    std::unique_ptr<SqliteConnection> engine = SqliteConnection::open(":memory:");
    bool restored = false;
    if (const auto bytes = storedImage(options); bytes && !bytes->empty()) {
        restored = loadImage(*engine, *bytes);
        if (!restored) {
            // The refused image may still be attached to the first engine, so a new one takes its
            // place.
            engine = SqliteConnection::open(":memory:");
        }
    }
    return std::make_shared<MemoryImageConnection>(Key{}, std::move(engine), std::move(options),
                                                   restored);
}

MemoryImageConnection::~MemoryImageConnection() {
    if (cancelPending_) {
        // The timer callback holds a bare this pointer, so it has to be cancelled before the
        // object goes away.
        cancelPending_();
        save();
    }
}

ExecResult MemoryImageConnection::execute(const std::string& sql, const SqlParams& params) {
    const ExecResult result = engine_->execute(sql, params);
    // Reached only when the statement succeeded; one that throws leaves the timer as it was.
    scheduleSave();
    return result;
}

std::vector<SqlRow> MemoryImageConnection::select(const std::string& sql, const SqlParams& params) {
    return engine_->select(sql, params);
}

std::string MemoryImageConnection::image() const {
    sqlite3_int64 size = 0;
    // With flags 0 SQLite returns a separate copy, which the caller has to release with
    // sqlite3_free.
    unsigned char* bytes = sqlite3_serialize(engine_->handle(), "main", &size, 0);
    if (!bytes) {
        // An empty database has no pages to copy.
        if (size == 0) {
            return {};
        }
        throw StorageError("the database image could not be made");
    }
    std::string copy(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
    sqlite3_free(bytes);
    return copy;
}

void MemoryImageConnection::scheduleSave() {
    if (cancelPending_) {
        cancelPending_();
        cancelPending_ = {};
    }
    if (!options_.startTimer) {
        return;
    }
    // Writes at 0, 100 and 200 ms cause one save, at about 500 ms. The callback clears
    // cancelPending_ first, so that neither a later write nor the destructor cancels a timer that
    // has already fired.
    cancelPending_ = options_.startTimer(memoryImageSaveDelayMs, [this] {
        cancelPending_ = {};
        save();
    });
}

void MemoryImageConnection::save() {
    if (!options_.store.write) {
        return;
    }
    try {
        // A refused or failed save keeps the data in memory; the next write tries again.
        options_.store.write(memoryImageKey, encodeBase64(image()));
    } catch (...) {
    }
}

std::shared_ptr<Repositories> openImageRepositories(MemoryImageOptions options, bool runMigrations,
                                                    RepositoryOptions repositoryOptions) {
    std::shared_ptr<SqlConnection> conn = MemoryImageConnection::open(std::move(options));
    if (runMigrations) {
        // Must run before the repositories are used, as they expect the tables to exist. It goes
        // through execute, so migrating schedules a save as well.
        applyMigrations(*conn, defaultMigrations(), repositoryOptions.now);
    }
    return makeRepositories(std::move(conn), std::move(repositoryOptions));
}

} // namespace qm
