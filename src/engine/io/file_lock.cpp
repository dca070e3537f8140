#include "engine/io/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

#include "engine/io/files.h"

namespace Engine {
namespace {

/// Stands in for a folder that cannot be locked itself.
constexpr char kStandInName[] = ".lock";
/// SQLite locks bytes from 2^30 to 2^30 + 511 of a database, and never this one, which lies far beyond them.
constexpr off_t kDatabaseLockByte = off_t{1} << 40;
constexpr mode_t kNewFileMode = 0644;

int LockWhole(int descriptor) {
    return flock(descriptor, LOCK_EX | LOCK_NB);
}

std::atomic<FileLock::LockCall> lockCall{LockWhole};

/// Throws IoError when the path cannot be opened.
int Open(const std::filesystem::path& path, int flags) {
    const int descriptor = open(path.c_str(), flags | O_CLOEXEC, kNewFileMode);
    if (descriptor < 0) throw IoError(path.string() + " cannot be opened: " + std::strerror(errno));
    return descriptor;
}

bool IsHeldElsewhere(int error) {
    return error == EWOULDBLOCK || error == EAGAIN || error == EACCES;
}

/// Null when another lock holds it, and then the descriptor is closed. Throws IoError for any other failure, and then
/// the descriptor is closed too.
std::unique_ptr<FileLock> TakeOrClose(int descriptor, int result, const std::filesystem::path& path) {
    if (result == 0) return std::make_unique<FileLock>(descriptor);
    const int error = errno;
    close(descriptor);
    if (IsHeldElsewhere(error)) return nullptr;
    throw IoError(path.string() + " cannot be locked: " + std::strerror(error));
}

}  // namespace

std::unique_ptr<FileLock> FileLock::TryTakeFolder(const std::filesystem::path& folder) {
    Files::CreateFolder(folder);
    const int descriptor = Open(folder, O_RDONLY | O_DIRECTORY);
    const LockCall lock = lockCall.load();
    if (lock(descriptor) == 0) return std::make_unique<FileLock>(descriptor);
    const int error = errno;
    close(descriptor);
    if (IsHeldElsewhere(error)) return nullptr;

    const std::filesystem::path standIn = folder / kStandInName;
    const int standInDescriptor = Open(standIn, O_RDWR | O_CREAT);
    return TakeOrClose(standInDescriptor, lock(standInDescriptor), standIn);
}

std::unique_ptr<FileLock> FileLock::TryTakeDatabase(const std::filesystem::path& file) {
    const int descriptor = Open(file, O_RDWR | O_CREAT);
    struct flock range{};
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    range.l_start = kDatabaseLockByte;
    range.l_len = 1;
    return TakeOrClose(descriptor, fcntl(descriptor, F_OFD_SETLK, &range), file);
}

FileLock::LockCall FileLock::ReplaceLockCall(LockCall call) {
    return lockCall.exchange(call);
}

FileLock::~FileLock() {
    close(descriptor_);
}

}  // namespace Engine
