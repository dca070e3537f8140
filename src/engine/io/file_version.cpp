/*
 * Takes a file's version from its `stat` record and compares versions. The comparisons build on
 * each other: equality is IsUntouchedSince plus the same device and inode, and IsUntouchedSince is
 * no rewriting plus the same time of change.
 */
#include "engine/io/file_version.h"

namespace Engine {

bool IsSameMoment(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

FileVersion FileVersion::Of(const struct stat& status) {
    return {.device = status.st_dev,
            .inode = status.st_ino,
            .size = status.st_size,
            .modified = status.st_mtim,
            .changed = status.st_ctim};
}

std::optional<FileVersion> FileVersion::At(const std::filesystem::path& path) {
    struct stat status{};
    // `lstat` does not follow a link, so a link fails the test for a regular file.
    if (::lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    return Of(status);
}

bool FileVersion::operator==(const FileVersion& other) const {
    return device == other.device && inode == other.inode && IsUntouchedSince(other);
}

// Not the opposite of IsRewrittenSince: if only `changed` differs, both are false.
bool FileVersion::IsUntouchedSince(const FileVersion& other) const {
    return !IsRewrittenSince(other) && IsSameMoment(changed, other.changed);
}

bool FileVersion::IsRewrittenSince(const FileVersion& other) const {
    return size != other.size || !IsSameMoment(modified, other.modified);
}

}  // namespace Engine
