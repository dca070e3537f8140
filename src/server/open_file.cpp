#include "server/open_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/io/files.h"

namespace Server {
namespace {

bool operator==(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

Engine::IoError FailureOf(const char* action, const std::string& what) {
    return Engine::IoError(std::string("cannot ") + action + " " + what + ": " + std::strerror(errno));
}

}  // namespace

FileVersion FileVersion::Of(const struct stat& status) {
    return {.device = status.st_dev,
            .inode = status.st_ino,
            .size = status.st_size,
            .modified = status.st_mtim,
            .changed = status.st_ctim,
            .links = status.st_nlink};
}

bool FileVersion::operator==(const FileVersion& other) const {
    return device == other.device && inode == other.inode && HasTheBytesOf(other) && changed == other.changed;
}

bool FileVersion::HasTheBytesOf(const FileVersion& other) const {
    return size == other.size && modified == other.modified && (changed == other.changed || links != other.links);
}

std::shared_ptr<const OpenFile> OpenFile::Open(const std::filesystem::path& file) {
    // Not waiting for a writer, should the path name a pipe.
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (descriptor < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return nullptr;
        throw FailureOf("open", file.string());
    }
    struct stat status{};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return nullptr;
    }
    return std::make_shared<const OpenFile>(descriptor, status);
}

OpenFile::OpenFile(int descriptor, const struct stat& status)
    : descriptor_(descriptor), version_(FileVersion::Of(status)) {}

OpenFile::~OpenFile() {
    ::close(descriptor_);
}

std::string OpenFile::Read(std::uint64_t offset, std::size_t count) const {
    std::string bytes(count, '\0');
    std::size_t read = 0;
    while (read < count) {
        const ssize_t got = ::pread(descriptor_, bytes.data() + read, count - read, static_cast<off_t>(offset + read));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw FailureOf("read", "a served file");
        if (got == 0) break;
        read += static_cast<std::size_t>(got);
    }
    bytes.resize(read);
    // Looked at after the read: a write moves the time before its bytes can be read.
    struct stat status{};
    if (::fstat(descriptor_, &status) != 0) throw FailureOf("look at", "a served file");
    if (!FileVersion::Of(status).HasTheBytesOf(version_)) throw ChangedFileError("a served file was written meanwhile");
    return bytes;
}

}  // namespace Server
