#pragma once

#include <filesystem>
#include <memory>

namespace Engine {

/// An advisory lock on a folder, which tells two processes that share it apart. The lock is on the folder itself, so
/// deleting, replacing or locking away a file in it leaves the lock where it is. It is held until the object is
/// destroyed, and the system releases it when the process ends in any way.
class FileLock {
public:
    /// Null when another process, or another lock in this one, holds the folder. Creates the folder when it is missing;
    /// throws IoError when it cannot be created, opened or locked.
    static std::unique_ptr<FileLock> TryTakeFolder(const std::filesystem::path& folder);

    explicit FileLock(int descriptor) : descriptor_(descriptor) {}
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

private:
    int descriptor_;
};

}  // namespace Engine
