#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <optional>

namespace Engine {

/// The same moment, to the nanosecond.
bool IsSameMoment(const timespec& a, const timespec& b);

/// What tells one version of a file from another: a file replaced, or written in place, is another inode or has
/// another size or time of change.
struct FileVersion {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    static FileVersion Of(const struct stat& status);
    /// Of the regular file at the path itself; none for anything else there, a link to a file included.
    static std::optional<FileVersion> At(const std::filesystem::path& path);
    bool operator==(const FileVersion& other) const;
    /// The same size and time of modification, which every write moves, and the same time of change, which no one can
    /// put back: nothing has been done to the file since `other`.
    bool IsUntouchedSince(const FileVersion& other) const;
    /// Another size or time of modification: written since `other`. A time of change moved alone tells nothing
    /// of the bytes, for a link added or removed, a rename over the path and a change of rights move it too, and so
    /// does a write whose time of modification has been put back.
    bool IsRewrittenSince(const FileVersion& other) const;
};

}  // namespace Engine
