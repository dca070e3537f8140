#include "engine/io/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/io/files.h"

namespace Engine {

std::unique_ptr<FileLock> FileLock::TryTakeFolder(const std::filesystem::path& folder) {
    Files::CreateFolder(folder);
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) throw IoError(folder.string() + " cannot be opened: " + std::strerror(errno));

    if (flock(descriptor, LOCK_EX | LOCK_NB) == 0) return std::make_unique<FileLock>(descriptor);
    const int error = errno;
    close(descriptor);
    if (error == EWOULDBLOCK) return nullptr;
    throw IoError(folder.string() + " cannot be locked: " + std::strerror(error));
}

FileLock::~FileLock() {
    close(descriptor_);
}

}  // namespace Engine
