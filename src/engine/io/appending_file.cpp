/*
 * Opens a file once and then reads, measures and extends it through that one descriptor, so a
 * later change at the path does not redirect the work. The constructor notes the device and inode
 * of the file and its folder, and IsInPlace compares them with what the path leads to now.
 */
#include "engine/io/appending_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include <fmt/core.h>

#include "engine/io/files.h"
#include "engine/io/own_file.h"

namespace Engine::Files {
namespace {

// Takes the error as a value because later calls may overwrite `errno`.
[[noreturn]] void FailWith(int error, std::string_view action, const Path& path) {
    throw IoError(fmt::format("cannot {} {}: {}", action, path.string(), std::generic_category().message(error)));
}

}  // namespace

AppendingFile::AppendingFile(const Path& file) : path_(file) {
    const Path folder = file.has_parent_path() ? file.parent_path() : Path(".");
    const int folderDescriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folderDescriptor < 0) FailWith(errno, "open the folder of", file);
    // Opening relative to the folder's descriptor ties the file to the very folder whose identity
    // is noted below, even if the folder is renamed in between. O_APPEND makes every write land at
    // the current end.
    descriptor_ = openat(folderDescriptor, file.filename().c_str(),
                         O_RDWR | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    // Saved at once, since `fstat` and `close` may change `errno` before it is reported.
    const int openError = errno;
    struct stat folderStatus{};
    const bool folderKnown = fstat(folderDescriptor, &folderStatus) == 0;
    close(folderDescriptor);
    if (descriptor_ < 0) FailWith(openError, "open", file);

    struct stat status{};
    if (!folderKnown || fstat(descriptor_, &status) != 0 || !IsFileOfItsOwn(status)) {
        // A constructor that throws gets no destructor call, so the descriptor has to be closed
        // here.
        close(descriptor_);
        throw IoError(fmt::format("cannot open {}: it is no file of its own", file.string()));
    }
    file_ = {status.st_dev, status.st_ino};
    folder_ = {folderStatus.st_dev, folderStatus.st_ino};
}

AppendingFile::~AppendingFile() {
    close(descriptor_);
}

std::int64_t AppendingFile::Size() const {
    return Version().size;
}

FileVersion AppendingFile::Version() const {
    struct stat status{};
    if (fstat(descriptor_, &status) != 0) FailWith(errno, "look at", path_);
    return FileVersion::Of(status);
}

bool AppendingFile::IsInPlace() const {
    const Path folder = path_.has_parent_path() ? path_.parent_path() : Path(".");
    // IdentityAt gives nothing for a missing path or the wrong kind of file, and nothing never
    // equals a noted identity.
    return IdentityAt(path_, false) == file_ && IdentityAt(folder, true) == folder_;
}

std::optional<AppendingFile::Identity> AppendingFile::IdentityAt(const Path& path, bool isFolder) {
    struct stat status{};
    // `lstat` describes a link itself rather than its target, so a link fails the check of the
    // kind below.
    if (lstat(path.c_str(), &status) != 0) return std::nullopt;
    if (isFolder ? !S_ISDIR(status.st_mode) : !IsFileOfItsOwn(status)) return std::nullopt;
    return Identity{status.st_dev, status.st_ino};
}

std::string AppendingFile::Read(std::int64_t offset, std::size_t count) const {
    return ReadAt(descriptor_, path_, offset, count);
}

void AppendingFile::Append(std::string_view bytes) {
    // A write may take only part of the bytes: if 60 of 100 are written, the next round sends the
    // other 40. An interrupted write is repeated with the same bytes. After any other failure,
    // what was already written stays in the file.
    while (!bytes.empty()) {
        const ssize_t count = write(descriptor_, bytes.data(), bytes.size());
        if (count >= 0) {
            bytes.remove_prefix(static_cast<std::size_t>(count));
        } else if (errno != EINTR) {
            FailWith(errno, "write", path_);
        }
    }
}

}  // namespace Engine::Files
