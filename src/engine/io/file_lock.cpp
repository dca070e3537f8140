#include "engine/io/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/io/files.h"

namespace Engine {

std::unique_ptr<FileLock> FileLock::TryTake(const std::filesystem::path& file) {
    Files::CreateFolder(file.parent_path());
    const int descriptor = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0) throw IoError(file.string() + " cannot be opened: " + std::strerror(errno));

    if (flock(descriptor, LOCK_EX | LOCK_NB) == 0) return std::make_unique<FileLock>(descriptor);
    const int error = errno;
    close(descriptor);
    if (error == EWOULDBLOCK) return nullptr;
    throw IoError(file.string() + " cannot be locked: " + std::strerror(error));
}

FileLock::~FileLock() {
    close(descriptor_);
}

}  // namespace Engine
