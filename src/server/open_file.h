#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/io/files.h"

namespace Server {

/// What tells one version of a file from another: a file replaced, or written in place, is another inode or has
/// another size or time of change.
struct FileVersion {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};
    nlink_t links = 0;

    static FileVersion Of(const struct stat& status);
    bool operator==(const FileVersion& other) const;
    /// The same size and time of modification, which every write moves, and the same time of change, which no one can
    /// put back as a copy that keeps the times puts back the other. That time counts only while the file has as many
    /// links as it had: a rename of another file over it, an unlink and a link added move it too, and leave its bytes
    /// as they were. Whatever else moves it, such as a change of its rights, counts as a write.
    bool HasTheBytesOf(const FileVersion& other) const;
};

/// A file written in place since it was opened.
class ChangedFileError : public Engine::IoError {
public:
    using IoError::IoError;
};

/// A file opened for reading, read a piece at a time from any place, by any thread at once.
class OpenFile {
public:
    /// Null when there is no regular file there. Throws IoError when it cannot be opened.
    static std::shared_ptr<const OpenFile> Open(const std::filesystem::path& file);

    explicit OpenFile(int descriptor, const struct stat& status);
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile();

    /// The version that was opened, whatever has been done to the path since.
    const FileVersion& Version() const { return version_; }
    std::uint64_t Size() const { return static_cast<std::uint64_t>(version_.size); }
    /// Up to `count` bytes from `offset`, fewer only at the end, of the version that was opened. Throws
    /// ChangedFileError when the file has been written since, and IoError when it cannot be read.
    std::string Read(std::uint64_t offset, std::size_t count) const;

private:
    const int descriptor_;
    const FileVersion version_;
};

}  // namespace Server
