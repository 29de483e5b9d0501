/*
 * Saves text where the user chooses: the picker is asked first, and its answer, perhaps much
 * later, triggers the write. Every path through the command reports to done: a cancelled choice as
 * success with false, a system failure as its error text.
 */
#include "native/save_text_file.h"

#include <cerrno>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace qm {
namespace {

std::string systemError(int code) {
    return std::generic_category().message(code);
}

} // namespace

std::optional<std::string> writeTextFile(const std::string& path, const std::string& contents) {
    int fd = -1;
    do {
        // O_TRUNC empties an existing file at once, so its old contents are lost even if a later
        // write fails.
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return systemError(errno);
    }
    const char* data = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            // Kept before close(), which may overwrite errno.
            const int code = errno;
            ::close(fd);
            return systemError(code);
        }
        // A write may take only part: of 10 bytes with 4 written, the next pass starts at byte 4
        // with 6 left.
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    // A failing close can be the first report of a failed write (full disk on NFS).
    if (::close(fd) != 0 && errno != EINTR) {
        return systemError(errno);
    }
    return std::nullopt;
}

void saveTextFile(const ChooseSavePath& choose, SaveTextFileArgs args, CommandDone done) {
    if (!choose) {
        done(CommandResult::failure("no save dialog is available here"));
        return;
    }
    // Shared because std::function needs a copyable callable; copies of the answer then share one
    // text, which lives until the picker lets go of it.
    auto contents = std::make_shared<std::string>(std::move(args.contents));
    choose(args.defaultName, [contents, done = std::move(done)](std::optional<std::string> path) {
        if (!path) {
            done(CommandResult::success(false));
            return;
        }
        if (path->empty()) {
            done(CommandResult::failure("the chosen location is not a file path"));
            return;
        }
        if (const auto error = writeTextFile(*path, *contents)) {
            done(CommandResult::failure(*error));
            return;
        }
        done(CommandResult::success(true));
    });
}

} // namespace qm
