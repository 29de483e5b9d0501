#pragma once
// One process per data folder: an advisory lock on a file beside the database,
// held for the life of the process. The kernel drops it when the process ends,
// however it ends, so a crash never leaves the folder locked.

#include <string>

namespace qm {

class DataFolderLock {
public:
    enum class Outcome {
        Held,       // this process now owns the folder
        Busy,       // another process holds it
        Unavailable // no lock file could be made (read-only folder, ...); the
                    // database itself then reports what is wrong
    };

    // Creates the folder when missing and tries the lock without waiting.
    explicit DataFolderLock(const std::string& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    Outcome outcome() const { return outcome_; }
    const std::string& lockPath() const { return lockPath_; }
    // Why the lock is not held; for Busy, the holder's process id when it wrote one.
    const std::string& errorText() const { return error_; }

    static constexpr const char* fileName = "quillmoth.db.lock";

private:
    int fd_ = -1;
    Outcome outcome_ = Outcome::Unavailable;
    std::string lockPath_;
    std::string error_;
};

} // namespace qm
