#include "server/open_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/io/crypto.h"
#include "engine/io/files.h"

namespace Server {
namespace {

/// What is hashed at a time.
constexpr std::size_t kHashPieceBytes = std::size_t{64} * 1024;
/// How many times a read is tried while the file's time of change keeps moving under it.
constexpr int kMostLooks = 3;

Engine::IoError FailureOf(const char* action, const std::string& what) {
    return Engine::IoError(std::string("cannot ") + action + " " + what + ": " + std::strerror(errno));
}

/// Up to `count` bytes from `offset`, fewer only at the end.
std::string ReadAt(int descriptor, std::uint64_t offset, std::size_t count) {
    std::string bytes(count, '\0');
    std::size_t read = 0;
    while (read < count) {
        const ssize_t got = ::pread(descriptor, bytes.data() + read, count - read, static_cast<off_t>(offset + read));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw FailureOf("read", "a served file");
        if (got == 0) break;
        read += static_cast<std::size_t>(got);
    }
    bytes.resize(read);
    return bytes;
}

FileVersion VersionNow(int descriptor) {
    struct stat status{};
    if (::fstat(descriptor, &status) != 0) throw FailureOf("look at", "a served file");
    return FileVersion::Of(status);
}

/// The digest of the first `size` bytes; throws IoError when the file ends before them.
std::string DigestOf(int descriptor, std::uint64_t size) {
    Engine::Crypto::Sha256Digest digest;
    for (std::uint64_t offset = 0; offset < size; offset += kHashPieceBytes) {
        const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(size - offset, kHashPieceBytes));
        const std::string piece = ReadAt(descriptor, offset, count);
        if (piece.size() < count) throw Engine::IoError("a served file ended before its size");
        digest.Add(piece);
    }
    return digest.Finish();
}

}  // namespace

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
    try {
        std::string digest = DigestOf(descriptor, static_cast<std::uint64_t>(status.st_size));
        // Looked at after the bytes: a write moves the time before its bytes can be read.
        if (!VersionNow(descriptor).IsUntouchedSince(FileVersion::Of(status)))
            throw ChangedFileError("a served file was written while it was hashed");
        return std::make_shared<const OpenFile>(descriptor, status, std::move(digest));
    } catch (...) {
        ::close(descriptor);
        throw;
    }
}

OpenFile::OpenFile(int descriptor, const struct stat& status, std::string digest)
    : descriptor_(descriptor),
      version_(FileVersion::Of(status)),
      digest_(std::move(digest)),
      knownChange_(version_.changed) {}

OpenFile::~OpenFile() {
    ::close(descriptor_);
}

std::string OpenFile::Read(std::uint64_t offset, std::size_t count) const {
    for (int look = 0; look < kMostLooks; ++look) {
        std::string bytes = ReadAt(descriptor_, offset, count);
        // Looked at after the read: a write moves the time before its bytes can be read.
        const FileVersion now = VersionNow(descriptor_);
        if (now.IsRewrittenSince(version_)) break;
        if (IsKnownChange(now.changed)) return bytes;
        // Stat alone cannot tell a link added and removed from a write whose times were put back; the bytes can. The
        // piece is read again, as it may have been read between two writes.
        if (!StillHasItsBytes(now.changed)) break;
    }
    throw ChangedFileError("a served file was written meanwhile");
}

bool OpenFile::StillHasItsBytes(const timespec& seen) const {
    if (DigestOf(descriptor_, Size()) != digest_) return false;
    const FileVersion now = VersionNow(descriptor_);
    if (now.IsRewrittenSince(version_)) return false;
    if (Engine::IsSameMoment(now.changed, seen)) {
        const std::lock_guard lock(mutex_);
        knownChange_ = seen;
    }
    return true;
}

bool OpenFile::IsKnownChange(const timespec& changed) const {
    const std::lock_guard lock(mutex_);
    return Engine::IsSameMoment(changed, knownChange_);
}

}  // namespace Server
