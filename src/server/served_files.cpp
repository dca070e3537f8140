#include "server/served_files.h"

#include <fmt/core.h>
#include <httplib.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>

#include "engine/base/log.h"
#include "engine/io/encoding.h"
#include "engine/io/files.h"
#include "engine/io/http_date.h"
#include "server/api.h"

namespace Server {
namespace {

using namespace Engine;

constexpr char kFileType[] = "application/octet-stream";
/// What is sent through the library at a time.
constexpr std::size_t kPieceBytes = std::size_t{64} * 1024;
/// How long after the second of a file's date its tag may be kept: the kernel dates writes by a clock that may lag
/// the wall clock by a tick.
constexpr std::chrono::milliseconds kClockLag{100};
/// How many versions of a file are looked at for one request, each written while it was hashed, before it is refused.
constexpr int kMostLooks = 3;
constexpr int kRangeNotSatisfiable = 416;
constexpr int kServerError = 500;
constexpr int kUnavailable = 503;

std::chrono::system_clock::time_point MomentOf(const timespec& time) {
    return std::chrono::system_clock::time_point(std::chrono::seconds(time.tv_sec) +
                                                 std::chrono::nanoseconds(time.tv_nsec));
}

std::int64_t ModifiedSeconds(const FileVersion& version) {
    return version.modified.tv_sec;
}

std::int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

/// A date names one version of the file only once the second it names is over: until then the file may be written
/// again at the same size and date.
bool IsSecondOver(const timespec& time, std::chrono::system_clock::time_point now) {
    const auto secondEnd = std::chrono::system_clock::time_point(std::chrono::seconds(time.tv_sec + 1));
    return now >= secondEnd + kClockLag && now >= MomentOf(time);
}

/// A version's tag may be kept once the second of its time of change is over: until then it may be written again at
/// the same size and times. Its time of modification tells nothing more, as every write, and every date put on the
/// file, moves the time of change to the clock's, and a file dated ahead of the clock would never be kept.
bool IsSettled(const FileVersion& version, std::chrono::system_clock::time_point now) {
    return IsSecondOver(version.changed, now);
}

/// A date names the version only when nothing has been done to the file after it: a write whose times were put back
/// keeps the date, and moves the time of change past it. A file whose links or rights changed since its date is sent
/// whole, as clients that resume by the tag lose nothing by that.
bool NamesThisVersion(const std::string& ifRange, const std::string& tag, const FileVersion& version) {
    if (ifRange.starts_with('"')) return ifRange == tag;
    return ifRange == FormatHttpDate(ModifiedSeconds(version)) && version.changed.tv_sec <= ModifiedSeconds(version) &&
           IsSecondOver(version.modified, std::chrono::system_clock::now());
}

void RefuseFile(httplib::Response& response, int status, const std::filesystem::path& path, const IoError& error) {
    Log::Warning(fmt::format("server: {}: {}", path.string(), error.what()));
    response.status = status;
}

/// Fits the one range that the library answers to a file of `size` bytes, as the library answers a range past the end
/// with a length that its body never has: one that asks for more ends with the file, and an empty file is sent whole.
/// False when no byte of the file is in it.
bool FitToFile(httplib::Ranges& ranges, std::uint64_t size) {
    if (size == 0) ranges.clear();
    if (ranges.size() != 1) return true;
    auto& [first, last] = ranges.front();
    const auto end = static_cast<ssize_t>(size);
    // The last `last` bytes, which the library takes as all of them when the file is shorter.
    if (first < 0) return last > 0;
    if (first >= end) return false;
    if (last < 0 || last >= end) last = end - 1;
    return true;
}

std::string TagOf(const std::string& digest) {
    return fmt::format("\"{}\"", HexEncode(digest));
}

/// The version that the path names now; nothing when there is none.
std::optional<FileVersion> CurrentVersion(const std::filesystem::path& path) {
    struct stat status{};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    return FileVersion::Of(status);
}

}  // namespace

void ServedFiles::Send(const httplib::Request& request, httplib::Response& response,
                       std::initializer_list<std::optional<std::filesystem::path>> candidates,
                       const std::optional<Stream>& stream) {
    const WaitElsewhere waitElsewhere = stream ? stream->waitElsewhere : nullptr;
    for (const std::optional<std::filesystem::path>& path : candidates) {
        Look look;
        try {
            if (path) look = FindOnceWritten(*path, waitElsewhere);
        } catch (const ChangedFileError& error) {
            // Written at every look: it may be whole by the next request.
            return RefuseFile(response, kUnavailable, *path, error);
        } catch (const IoError& error) {
            return RefuseFile(response, kServerError, *path, error);
        }
        if (look.isWaitingElsewhere) return;
        const std::shared_ptr<const Tagged> tagged = std::move(look.tagged);
        if (!tagged) continue;

        const FileVersion& version = tagged->file->Version();
        // The request object is the server's own, not const: clearing its ranges makes the library send it all.
        auto& ranges = const_cast<httplib::Request&>(request).ranges;
        if (ranges.size() > 1 || (request.has_header("If-Range") &&
                                  !NamesThisVersion(request.get_header_value("If-Range"), tagged->tag, version))) {
            ranges.clear();
        }
        response.set_header("ETag", tagged->tag);
        // Until its second is over the tag alone names the version.
        if (tagged->isDated) response.set_header("Last-Modified", FormatHttpDate(ModifiedSeconds(version)));
        response.set_header("Date", FormatHttpDate(NowSeconds()));
        if (!FitToFile(ranges, tagged->file->Size())) {
            response.status = kRangeNotSatisfiable;
            return response.set_header("Content-Range", fmt::format("bytes */{}", tagged->file->Size()));
        }
        // The library sends no length for a body drawn from a provider of none.
        if (!stream || tagged->file->Size() == 0) {
            return response.set_content(tagged->file->Read(0, tagged->file->Size()), kFileType);
        }
        response.set_content_provider(
            tagged->file->Size(), kFileType,
            [tagged, stream = *stream](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                const FilePiece rest{.file = tagged->file, .offset = offset, .end = offset + length};
                if (stream.leaveRest(rest, false)) return false;
                try {
                    const std::size_t count = std::min(length, kPieceBytes);
                    std::optional<std::string> piece = tagged->file->ReadUnlessHashing(offset, count, [] {});
                    if (!piece && stream.leaveRest(rest, true)) return false;
                    if (!piece) piece = tagged->file->Read(offset, count);
                    return !piece->empty() && sink.write(piece->data(), piece->size());
                } catch (const IoError& error) {
                    Log::Warning(fmt::format("server: {}: {}", tagged->path.string(), error.what()));
                    stream.cutOff();
                    return false;
                }
            });
        return;
    }
    response.status = Refusal::kNotFound;
}

ServedFiles::Look ServedFiles::FindOnceWritten(const std::filesystem::path& path, const WaitElsewhere& waitElsewhere) {
    for (int look = 1;; ++look) {
        try {
            return Find(path, waitElsewhere);
        } catch (const ChangedFileError&) {
            // The write made another version, which the path names now.
            if (look == kMostLooks) throw;
        }
    }
}

ServedFiles::Look ServedFiles::Find(const std::filesystem::path& path, const WaitElsewhere& waitElsewhere) {
    const auto lookedAt = std::chrono::system_clock::now();
    const std::optional<FileVersion> current = CurrentVersion(path);
    if (!current) return {};
    // What the file would wait for here, its request waits for elsewhere when it can.
    const auto isLeftToWait = [&](const std::shared_ptr<const OpenFile>& file) {
        return waitElsewhere && file->NeedsAHashAt(*current) && waitElsewhere(file);
    };
    std::shared_ptr<const OpenFile> file = OpenFor(*current);
    if (file && isLeftToWait(file)) return {.isWaitingElsewhere = true};
    // Its readers hash it again for all who ask, once its time of change moves.
    if (!file || !file->HasTheBytesOf(*current)) file = OpenedOnce(path, *current, file);
    if (!file) return {};
    if (isLeftToWait(file)) return {.isWaitingElsewhere = true};
    const std::string& digest = file->Digest();
    if (IsSettled(*current, lookedAt) && file->HasTheBytesOf(*current)) Remember(*current, digest);
    return {.tagged =
                std::make_shared<const Tagged>(Tagged{.path = path,
                                                      .file = file,
                                                      .tag = TagOf(digest),
                                                      .isDated = IsSecondOver(file->Version().modified, lookedAt)})};
}

std::shared_ptr<const OpenFile> ServedFiles::OpenFor(const FileVersion& current) {
    const std::lock_guard lock(mutex_);
    const auto found = known_.find({current.device, current.inode});
    return found != known_.end() ? found->second.open.lock() : nullptr;
}

std::shared_ptr<const OpenFile> ServedFiles::OpenedOnce(const std::filesystem::path& path, const FileVersion& current,
                                                        const std::shared_ptr<const OpenFile>& stale) {
    const std::lock_guard lock(mutex_);
    const FileKey key{current.device, current.inode};
    // What is known of a file no longer open whose version was not kept tells nothing.
    if (!known_.contains(key)) {
        std::erase_if(known_, [](const auto& entry) { return !entry.second.version && entry.second.open.expired(); });
    }
    Known& known = known_[key];
    if (std::shared_ptr<const OpenFile> opened = known.open.lock(); opened && opened != stale) return opened;
    std::shared_ptr<const OpenFile> file =
        known.version == current ? OpenFile::OpenHashed(path, current, known.digest) : nullptr;
    if (!file) file = OpenFile::Open(path);
    if (file && file->Version().device == current.device && file->Version().inode == current.inode) known.open = file;
    return file;
}

void ServedFiles::Remember(const FileVersion& version, const std::string& digest) {
    const std::lock_guard lock(mutex_);
    Known& known = known_[{version.device, version.inode}];
    known.version = version;
    known.digest = digest;
}

}  // namespace Server
