#pragma once

#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/file_version.h"
#include "engine/io/files.h"

namespace Server {

using Engine::FileVersion;

/// A file written in place since it was opened.
class ChangedFileError : public Engine::IoError {
public:
    using IoError::IoError;
};

/// A file opened for reading and hashed, read a piece at a time from any place, by any thread at once. Its bytes are
/// hashed on the server's hashing threads, never on a reader's: once as it is opened, and again each time its time of
/// change moves, for all its readers together. A hash that no one waits for any more stops.
class OpenFile : public std::enable_shared_from_this<OpenFile> {
public:
    /// Null when there is no regular file there; its hash begins. Throws IoError when it cannot be opened.
    static std::shared_ptr<const OpenFile> Open(const std::filesystem::path& file);
    /// A version whose digest is known, opened without hashing it; null when the path no longer names that version.
    static std::shared_ptr<const OpenFile> OpenHashed(const std::filesystem::path& file, const FileVersion& version,
                                                      std::string digest);

    OpenFile(int descriptor, const struct stat& status, std::optional<std::string> digest);
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile();

    /// The version that was opened, whatever has been done to the path since.
    const FileVersion& Version() const { return version_; }
    std::uint64_t Size() const { return static_cast<std::uint64_t>(version_.size); }
    /// The SHA-256 of the bytes of the version that was opened, raw; waits until they are hashed. Throws
    /// ChangedFileError when the file was written while it was hashed, and IoError when it cannot be read.
    const std::string& Digest() const;
    /// True when `current`, the file as it stands now, still has the bytes of the version that was opened; waits for
    /// them to be hashed again when its time of change has moved.
    bool HasTheBytesOf(const FileVersion& current) const;

    /// True when `Digest` or `HasTheBytesOf(current)` would wait for its bytes to be hashed; then a hash is under way.
    bool NeedsAHashAt(const FileVersion& current) const;
    /// Calls `whenHashed` once, from another thread, when the hash under way ends; at once, on this one, when none is.
    void WhenHashed(std::function<void()> whenHashed) const;

    /// Up to `count` bytes from `offset`, fewer only at the end, of the version that was opened; waits while its bytes
    /// are hashed again. Throws ChangedFileError when the file has been written since, and IoError when it cannot be
    /// read.
    std::string Read(std::uint64_t offset, std::size_t count) const;
    /// As `Read`, but nothing while its bytes are hashed again: then `whenHashed` is called, from another thread, once
    /// the piece may be asked for again.
    std::optional<std::string> ReadUnlessHashing(std::uint64_t offset, std::size_t count,
                                                 std::function<void()> whenHashed) const;

private:
    enum class Look { Known, Hashing };

    /// Hashes the file on the thread that calls it, for as long as it is open.
    static void Hash(const std::weak_ptr<const OpenFile>& weakFile);
    /// What a hash found: the file as it stood before it and after it, and the digest of its bytes.
    void Learn(const FileVersion& before, const FileVersion& after, const std::string& digest) const;
    void Fail(std::exception_ptr failure) const;
    void EndHash(std::unique_lock<std::mutex>& lock) const;

    /// Whether what was read with the file as it stands `now` is of the version opened; begins a hash when it cannot
    /// yet tell. The lock is held.
    Look LookAt(const FileVersion& now) const;
    void BeginHashing() const;

    const int descriptor_;
    const FileVersion version_;
    mutable std::mutex mutex_;
    mutable std::condition_variable hashed_;
    mutable std::optional<std::string> digest_;
    /// Why its bytes can no longer be read as the version opened, once they cannot.
    mutable std::exception_ptr failure_;
    /// The latest time of change at which its bytes were found to be those that were opened.
    mutable timespec knownChange_;
    mutable bool isHashing_ = false;
    /// Hashes in a row during which its time of change moved again.
    mutable int unsteadyHashes_ = 0;
    mutable std::vector<std::function<void()>> whenHashed_;
};

/// Each hash of a served file passes it as it begins, while it lives: it counts them, and can hold them there, so that
/// a test can see how many are made and what waits for one.
class HashGate {
public:
    /// Open.
    HashGate();
    HashGate(const HashGate&) = delete;
    HashGate& operator=(const HashGate&) = delete;
    /// Lets those held go on.
    ~HashGate();

    /// Holds each hash that comes from now on.
    void Close();
    /// Lets those held go on, and those to come pass.
    void Open();
    /// How many hashes have come to it.
    std::size_t Reached() const;
    /// True once `count` hashes have come to it, within `patience`.
    bool IsReachedWithin(std::size_t count, std::chrono::milliseconds patience) const;
};

}  // namespace Server
