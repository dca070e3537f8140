#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "engine/io/file_version.h"
#include "engine/io/files.h"

namespace Server {

using Engine::FileVersion;

/// A file written in place since it was opened.
class ChangedFileError : public Engine::IoError {
public:
    using IoError::IoError;
};

/// A file opened for reading and hashed, read a piece at a time from any place, by any thread at once.
class OpenFile {
public:
    /// Null when there is no regular file there. Throws IoError when it cannot be opened or read, and
    /// ChangedFileError when it is written while it is hashed.
    static std::shared_ptr<const OpenFile> Open(const std::filesystem::path& file);

    OpenFile(int descriptor, const struct stat& status, std::string digest);
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile();

    /// The version that was opened, whatever has been done to the path since.
    const FileVersion& Version() const { return version_; }
    std::uint64_t Size() const { return static_cast<std::uint64_t>(version_.size); }
    /// The SHA-256 of the bytes of the version that was opened, raw.
    const std::string& Digest() const { return digest_; }
    /// Up to `count` bytes from `offset`, fewer only at the end, of the version that was opened. Throws
    /// ChangedFileError when the file has been written since, and IoError when it cannot be read.
    std::string Read(std::uint64_t offset, std::size_t count) const;

private:
    /// True when the bytes, hashed again, are still those of the version that was opened; the time of change `seen`
    /// counts as theirs from then on, unless it has moved again meanwhile.
    bool StillHasItsBytes(const timespec& seen) const;
    bool IsKnownChange(const timespec& changed) const;

    const int descriptor_;
    const FileVersion version_;
    const std::string digest_;
    mutable std::mutex mutex_;
    /// The latest time of change at which its bytes were found to be those that were opened.
    mutable timespec knownChange_;
};

}  // namespace Server
