/*
 * Takes a non-blocking exclusive flock on a file inside the data folder while the object is being
 * built, and lets it go when the object is destroyed. The constructor does all the work and leaves
 * its result in outcome_ and error_. The descriptor stays open only when the lock was won, so
 * after construction fd_ >= 0 goes together with Held.
 */
#include "native/data_folder_lock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace qm {
namespace {

std::string readHolder(int fd) {
    char buffer[32] = {};
    // Reads at most 31 bytes from the start: "4321\n" comes back as "4321", an empty file or a
    // failed read as an empty string.
    const ssize_t n = ::pread(fd, buffer, sizeof(buffer) - 1, 0);
    std::string text = n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
        text.pop_back();
    }
    return text;
}

} // namespace

DataFolderLock::DataFolderLock(const std::string& folder)
    : lockPath_((std::filesystem::path(folder) / fileName).string()) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    fd_ = ::open(lockPath_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        error_ = "cannot create " + lockPath_ + ": " + std::strerror(errno);
        return;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once, because later calls may overwrite errno.
        const int why = errno;
        if (why == EWOULDBLOCK) {
            outcome_ = Outcome::Busy;
            const std::string holder = readHolder(fd_);
            error_ = folder + " is in use by another Quillmoth" +
                     (holder.empty() ? std::string() : " (process " + holder + ")");
        } else {
            error_ = "cannot lock " + lockPath_ + ": " + std::strerror(why);
        }
        ::close(fd_);
        fd_ = -1;
        return;
    }
    outcome_ = Outcome::Held;
    // Only a hint for the message another launch prints; the lock is what counts.
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Emptied first, or writing 812 over 40213 would leave a stray 3 on a second line.
    if (::ftruncate(fd_, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(fd_, pid.data(), pid.size(), 0);
    }
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

} // namespace qm
