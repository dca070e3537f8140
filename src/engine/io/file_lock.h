#pragma once

#include <filesystem>
#include <memory>

namespace Engine {

/// An advisory lock on a file, which tells two processes that share a folder apart. It is held until the object is
/// destroyed, and the system releases it when the process ends in any way.
class FileLock {
public:
    /// Null when another process holds the lock. Creates the file and its folder when they are missing; throws
    /// IoError when it cannot.
    static std::unique_ptr<FileLock> TryTake(const std::filesystem::path& file);

    explicit FileLock(int descriptor) : descriptor_(descriptor) {}
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

private:
    int descriptor_;
};

}  // namespace Engine
