#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>

#include "engine/io/file_version.h"
#include "engine/io/files.h"

namespace Engine::Files {

/// Whether it is a regular file that no other name shares: a file of its own, as a cache keeps them. A second name,
/// which a hard link gives, lets what lies elsewhere change its bytes and lets its writes reach there; a link, a
/// folder, a pipe, a socket or a device holds other bytes, or has a read wait.
bool IsFileOfItsOwn(const struct stat& status);
/// Of what lies at the path itself, not of what a link there leads to; and only one that this process may read and
/// write, as it does every file that it keeps: one whose rights were taken away cannot be read or continued.
bool IsFileOfItsOwn(const Path& file);

/// Up to `count` bytes of what was opened as `path`, from `offset` on: fewer at the end of the file.
std::string ReadAt(int descriptor, const Path& path, std::int64_t offset, std::size_t count);

/// A file of its own below a folder, opened once for reading, and read through what was opened whatever lies at its
/// path now. Neither the file nor any folder between it and the folder is opened through a link, and nothing waits,
/// as an open would for the other end of a pipe.
class OwnFile {
public:
    /// `file` lies below `folder`. Anything but a file of its own there throws IoError, as does a link on the way.
    OwnFile(const Path& folder, const Path& file);
    /// Below the file's own folder.
    explicit OwnFile(const Path& file);
    ~OwnFile();
    OwnFile(const OwnFile&) = delete;
    OwnFile& operator=(const OwnFile&) = delete;

    /// Of what was opened, as it is now.
    FileVersion Version() const;
    /// Up to `count` bytes from `offset` on: fewer at the end of the file.
    std::string Read(std::int64_t offset, std::size_t count) const;
    std::string ReadAll() const;

private:
    Path path_;
    int descriptor_ = -1;
};

}  // namespace Engine::Files
