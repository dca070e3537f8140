#include "engine/io/own_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <utility>

#include <fmt/core.h>

namespace Engine::Files {
namespace {

constexpr std::size_t kReadBlock = std::size_t{64} * 1024;

[[noreturn]] void FailWith(int error, std::string_view action, const Path& path) {
    throw IoError(fmt::format("cannot {} {}: {}", action, path.string(), std::generic_category().message(error)));
}

/// A descriptor that is closed with it.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    ~Descriptor() {
        if (descriptor_ >= 0) close(descriptor_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return descriptor_; }
    int Release() { return std::exchange(descriptor_, -1); }

private:
    int descriptor_;
};

/// A name of one step down, which neither stays where it is nor climbs.
bool IsStepDown(const Path& name) {
    return !name.empty() && name != "." && name != ".." && name != "/";
}

/// Below `folder`, by steps down alone.
Path RelativePath(const Path& folder, const Path& file) {
    const Path relative = file.lexically_relative(folder);
    const bool isBelow = !relative.empty() && std::ranges::all_of(relative, IsStepDown);
    if (!isBelow) throw IoError(fmt::format("cannot open {}: it lies outside {}", file.string(), folder.string()));
    return relative;
}

/// The folder of the file, opened through no link from `folder` down.
int OpenFolderOf(const Path& folder, const Path& relative, const Path& file) {
    int current = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (current < 0) FailWith(errno, "open the folder of", file);
    for (const Path& name : relative.parent_path()) {
        const int next = openat(current, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        const int error = errno;
        close(current);
        if (next < 0) FailWith(error, "open the folder of", file);
        current = next;
    }
    return current;
}

}  // namespace

bool IsFileOfItsOwn(const struct stat& status) {
    return S_ISREG(status.st_mode) && status.st_nlink == 1;
}

bool IsFileOfItsOwn(const Path& file) {
    struct stat status{};
    return lstat(file.c_str(), &status) == 0 && IsFileOfItsOwn(status) &&
           faccessat(AT_FDCWD, file.c_str(), R_OK | W_OK, AT_EACCESS) == 0;
}

std::string ReadAt(int descriptor, const Path& path, std::int64_t offset, std::size_t count) {
    std::string bytes(count, '\0');
    std::size_t read = 0;
    while (read < count) {
        const ssize_t got =
            pread(descriptor, bytes.data() + read, count - read, static_cast<off_t>(offset) + static_cast<off_t>(read));
        if (got == 0) break;
        if (got > 0) {
            read += static_cast<std::size_t>(got);
        } else if (errno != EINTR) {
            FailWith(errno, "read", path);
        }
    }
    bytes.resize(read);
    return bytes;
}

OwnFile::OwnFile(const Path& folder, const Path& file) : path_(file) {
    const Path relative = RelativePath(folder, file);
    const Descriptor parent(OpenFolderOf(folder, relative, file));
    Descriptor opened(
        openat(parent.Get(), relative.filename().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (opened.Get() < 0) FailWith(errno, "open", file);
    struct stat status{};
    if (fstat(opened.Get(), &status) != 0) FailWith(errno, "look at", file);
    if (!IsFileOfItsOwn(status)) throw IoError(fmt::format("cannot open {}: it is no file of its own", file.string()));
    descriptor_ = opened.Release();
}

OwnFile::OwnFile(const Path& file) : OwnFile(file.has_parent_path() ? file.parent_path() : Path("."), file) {}

OwnFile::~OwnFile() {
    close(descriptor_);
}

FileVersion OwnFile::Version() const {
    struct stat status{};
    if (fstat(descriptor_, &status) != 0) FailWith(errno, "look at", path_);
    return FileVersion::Of(status);
}

std::string OwnFile::Read(std::int64_t offset, std::size_t count) const {
    return ReadAt(descriptor_, path_, offset, count);
}

std::string OwnFile::ReadAll() const {
    std::string bytes;
    while (true) {
        const std::string block = Read(std::ssize(bytes), kReadBlock);
        if (block.empty()) return bytes;
        bytes += block;
    }
}

}  // namespace Engine::Files
