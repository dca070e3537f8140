#pragma once

#include <filesystem>
#include <memory>

namespace Engine {

/// An advisory lock that tells two processes apart that share a folder or a database. It is held until the object is
/// destroyed, and the system releases it when the process ends in any way.
class FileLock {
public:
    /// How a descriptor is locked whole for the folder locks: 0, or -1 with `errno` set. `flock` unless a test stands
    /// in for a file system.
    using LockCall = int (*)(int descriptor);

    /// Null when another process, or another lock in this one, holds the folder. The lock is on the folder itself, so
    /// deleting, replacing or locking away a file in it leaves the lock where it is. Where the folder cannot be locked,
    /// as on a file system that locks only what is open for writing, a lock file inside stands in for it. Creates the
    /// folder when it is missing; throws IoError when it cannot be created, opened or locked.
    static std::unique_ptr<FileLock> TryTakeFolder(const std::filesystem::path& folder);

    /// Null when another process, or another lock in this one, holds the database in `file`, by this path or any
    /// other, such as a hard link. The lock lies on a byte range of the file that the database engine never locks, and
    /// belongs to this lock's own opening of the file, so that neither the database's locks nor its opening and
    /// closing of the file disturb it. Creates the file when it is missing; throws IoError when it cannot be opened or
    /// locked.
    static std::unique_ptr<FileLock> TryTakeDatabase(const std::filesystem::path& file);

    /// Makes the folder locks use `call` from now on, and returns the call that they used until then.
    static LockCall ReplaceLockCall(LockCall call);

    explicit FileLock(int descriptor) : descriptor_(descriptor) {}
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

private:
    int descriptor_;
};

}  // namespace Engine
