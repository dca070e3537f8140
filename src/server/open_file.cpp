#include "server/open_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/io/crypto.h"
#include "engine/io/files.h"
#include "server/worker_queue.h"

namespace Server {
namespace {

/// What is hashed at a time.
constexpr std::size_t kHashPieceBytes = std::size_t{64} * 1024;
/// How many hashes in a row may find the file's time of change moved under them before it counts as written.
constexpr int kMostUnsteadyHashes = 3;
/// The threads that hash served files, for all the servers of the process together: a hash reads a piece at a time.
constexpr std::size_t kHashingThreads = 2;
/// The files that may wait to be hashed: each waits once at most, and holds a descriptor.
constexpr std::size_t kMostWaitingHashes = 16384;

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

/// The hashes of all the servers of the process, one lane of workers.
WorkerQueue& Hashers() {
    static WorkerQueue hashers({.workers = kHashingThreads, .requests = kMostWaitingHashes, .bytes = 0}, {}, {});
    return hashers;
}

/// What a HashGate holds.
struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    bool isCounting = false;
    bool isClosed = false;
    std::size_t reached = 0;

    static Gate& Instance() {
        static Gate gate;
        return gate;
    }

    void Pass() {
        std::unique_lock lock(mutex);
        if (!isCounting) return;
        ++reached;
        changed.notify_all();
        changed.wait(lock, [this] { return !isClosed; });
    }
};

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
    auto opened = std::make_shared<OpenFile>(descriptor, status, std::nullopt);
    const std::lock_guard lock(opened->mutex_);
    opened->BeginHashing();
    return opened;
}

std::shared_ptr<const OpenFile> OpenFile::OpenHashed(const std::filesystem::path& file, const FileVersion& version,
                                                     std::string digest) {
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (descriptor < 0) return nullptr;
    struct stat status{};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || !(FileVersion::Of(status) == version)) {
        ::close(descriptor);
        return nullptr;
    }
    return std::make_shared<OpenFile>(descriptor, status, std::move(digest));
}

OpenFile::OpenFile(int descriptor, const struct stat& status, std::optional<std::string> digest)
    : descriptor_(descriptor),
      version_(FileVersion::Of(status)),
      digest_(std::move(digest)),
      knownChange_(version_.changed) {}

OpenFile::~OpenFile() {
    ::close(descriptor_);
}

const std::string& OpenFile::Digest() const {
    std::unique_lock lock(mutex_);
    hashed_.wait(lock, [this] { return digest_ || failure_; });
    if (!digest_) std::rethrow_exception(failure_);
    return *digest_;
}

bool OpenFile::HasTheBytesOf(const FileVersion& current) const {
    if (current.device != version_.device || current.inode != version_.inode) return false;
    std::unique_lock lock(mutex_);
    for (int hashes = 0;; ++hashes) {
        hashed_.wait(lock, [this] { return !isHashing_; });
        if (failure_ || current.IsRewrittenSince(version_)) return false;
        if (Engine::IsSameMoment(current.changed, knownChange_)) return true;
        // Hashed again once: what it found is the file as it stood then, which may have moved on since.
        if (hashes > 0) return false;
        BeginHashing();
    }
}

bool OpenFile::NeedsAHashAt(const FileVersion& current) const {
    const std::lock_guard lock(mutex_);
    if (failure_) return false;
    // Until its first digest a hash is under way.
    if (!digest_) return true;
    if (current.device != version_.device || current.inode != version_.inode) return false;
    if (isHashing_) return true;
    if (current.IsRewrittenSince(version_) || Engine::IsSameMoment(current.changed, knownChange_)) return false;
    BeginHashing();
    return isHashing_;
}

void OpenFile::WhenHashed(std::function<void()> whenHashed) const {
    {
        const std::lock_guard lock(mutex_);
        if (isHashing_) return whenHashed_.push_back(std::move(whenHashed));
    }
    whenHashed();
}

std::string OpenFile::Read(std::uint64_t offset, std::size_t count) const {
    while (true) {
        std::string bytes = ReadAt(descriptor_, offset, count);
        // Looked at after the read: a write moves the time before its bytes can be read.
        const FileVersion now = VersionNow(descriptor_);
        std::unique_lock lock(mutex_);
        if (LookAt(now) == Look::Known) return bytes;
        // The piece is read again, as it may have been read between two writes.
        hashed_.wait(lock, [this] { return !isHashing_; });
    }
}

std::optional<std::string> OpenFile::ReadUnlessHashing(std::uint64_t offset, std::size_t count,
                                                       std::function<void()> whenHashed) const {
    std::string bytes = ReadAt(descriptor_, offset, count);
    const FileVersion now = VersionNow(descriptor_);
    const std::lock_guard lock(mutex_);
    if (LookAt(now) == Look::Known) return bytes;
    whenHashed_.push_back(std::move(whenHashed));
    return std::nullopt;
}

OpenFile::Look OpenFile::LookAt(const FileVersion& now) const {
    if (failure_) std::rethrow_exception(failure_);
    if (now.IsRewrittenSince(version_)) throw ChangedFileError("a served file was written meanwhile");
    if (digest_ && Engine::IsSameMoment(now.changed, knownChange_)) return Look::Known;
    // Stat alone cannot tell a link added and removed from a write whose times were put back; the bytes can.
    BeginHashing();
    return Look::Hashing;
}

void OpenFile::BeginHashing() const {
    if (isHashing_) return;
    isHashing_ = true;
    if (!Hashers().TryAdd(WorkerQueue::Lane::Short, 0, [file = weak_from_this()] { Hash(file); })) {
        isHashing_ = false;
        failure_ = std::make_exception_ptr(Engine::IoError("too many served files wait to be hashed"));
    }
}

void OpenFile::Hash(const std::weak_ptr<const OpenFile>& weakFile) {
    Gate::Instance().Pass();
    try {
        std::shared_ptr<const OpenFile> file = weakFile.lock();
        if (!file) return;
        const FileVersion before = VersionNow(file->descriptor_);
        const std::uint64_t size = file->Size();
        file.reset();
        Engine::Crypto::Sha256Digest digest;
        for (std::uint64_t offset = 0; offset < size; offset += kHashPieceBytes) {
            // Only for as long as someone holds the file, and so waits for its hash.
            file = weakFile.lock();
            if (!file) return;
            const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(size - offset, kHashPieceBytes));
            const std::string piece = ReadAt(file->descriptor_, offset, count);
            if (piece.size() < count) throw ChangedFileError("a served file ended before its size");
            digest.Add(piece);
            file.reset();
        }
        file = weakFile.lock();
        // Looked at after the bytes: a write moves the time before its bytes can be read.
        if (file) file->Learn(before, VersionNow(file->descriptor_), digest.Finish());
    } catch (const Engine::IoError&) {
        if (const std::shared_ptr<const OpenFile> file = weakFile.lock()) file->Fail(std::current_exception());
    }
}

void OpenFile::Learn(const FileVersion& before, const FileVersion& after, const std::string& digest) const {
    std::unique_lock lock(mutex_);
    if (after.IsRewrittenSince(version_) || (digest_ && digest != *digest_)) {
        failure_ = std::make_exception_ptr(ChangedFileError("a served file was written meanwhile"));
    } else if (Engine::IsSameMoment(before.changed, after.changed)) {
        // The bytes that were hashed are those that its readers read from then on, at the same time of change.
        if (!digest_) digest_ = digest;
        knownChange_ = after.changed;
        unsteadyHashes_ = 0;
    } else if (++unsteadyHashes_ >= kMostUnsteadyHashes) {
        failure_ = std::make_exception_ptr(ChangedFileError("a served file kept changing while it was hashed"));
    }
    EndHash(lock);
}

void OpenFile::Fail(std::exception_ptr failure) const {
    std::unique_lock lock(mutex_);
    failure_ = std::move(failure);
    EndHash(lock);
}

void OpenFile::EndHash(std::unique_lock<std::mutex>& lock) const {
    isHashing_ = false;
    // Those who wait for its first digest wait on.
    if (!digest_ && !failure_) BeginHashing();
    std::vector<std::function<void()>> waiting;
    waiting.swap(whenHashed_);
    lock.unlock();
    hashed_.notify_all();
    for (const std::function<void()>& wake : waiting)
        wake();
}

HashGate::HashGate() {
    Gate& gate = Gate::Instance();
    const std::lock_guard lock(gate.mutex);
    gate.isCounting = true;
    gate.isClosed = false;
    gate.reached = 0;
}

HashGate::~HashGate() {
    Gate& gate = Gate::Instance();
    {
        const std::lock_guard lock(gate.mutex);
        gate.isCounting = false;
        gate.isClosed = false;
    }
    gate.changed.notify_all();
}

void HashGate::Close() {
    Gate& gate = Gate::Instance();
    const std::lock_guard lock(gate.mutex);
    gate.isClosed = true;
}

void HashGate::Open() {
    Gate& gate = Gate::Instance();
    {
        const std::lock_guard lock(gate.mutex);
        gate.isClosed = false;
    }
    gate.changed.notify_all();
}

std::size_t HashGate::Reached() const {
    Gate& gate = Gate::Instance();
    const std::lock_guard lock(gate.mutex);
    return gate.reached;
}

bool HashGate::IsReachedWithin(std::size_t count, std::chrono::milliseconds patience) const {
    Gate& gate = Gate::Instance();
    std::unique_lock lock(gate.mutex);
    return gate.changed.wait_for(lock, patience, [&gate, count] { return gate.reached >= count; });
}

}  // namespace Server
