#include "engine/assets/asset_groups.h"

#include <fmt/core.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <future>
#include <mutex>
#include <optional>
#include <stdexcept>

#include "engine/assets/assets.h"
#include "engine/base/number_text.h"
#include "engine/base/text.h"
#include "engine/core/background.h"
#include "engine/core/reflection.h"
#include "engine/io/appending_file.h"
#include "engine/io/crypto.h"
#include "engine/io/encoding.h"
#include "engine/io/file_version.h"
#include "engine/io/files.h"
#include "engine/io/http.h"
#include "engine/io/own_file.h"

namespace Engine {

TORVEX_STRUCT(GroupFile, address, size, sha256);

/// What the main thread sees of the piece under way, and how it stops it.
struct GroupPieceWatch {
    HttpProgress http;
    /// Bytes that the partial file has gained from it so far.
    std::atomic<std::int64_t> stored = 0;
};

namespace {

constexpr std::int64_t kPieceSize = std::int64_t{256} * 1024;
/// Tries in a row that bring nothing new, or that stop moving, before the download gives up, keeping what it has.
constexpr int kMaxFruitlessPieces = 3;
/// However short a try, it counts as taking this share of the rate's window at least: a second of the game's minute.
constexpr double kShortestTriesAWindow = 60;
/// Pieces under way at once, of all downloads together: a piece on a slow link holds a worker for minutes, and the
/// others are left for the rest of the game's work.
constexpr int kMostPiecesAtOnce = 8;
/// Read a piece at a time into a file's digest, so that a large file never lies in memory whole.
constexpr std::size_t kDigestChunk = std::size_t{1024} * 1024;
constexpr int kPartialContent = 206;
constexpr int kOk = 200;

GroupCatalogue catalogue;
std::filesystem::path cacheFolder;
std::string source;
TransferBounds transferBounds = TransferBounds::ForDownloads();
int piecesUnderWay = 0;

/// Held while bytes go into a partial file or it is removed, so that two downloads of one file never both add to it,
/// and bytes meant for the middle of a file never begin another.
std::mutex partialFilesMutex;
/// Of each partial file, on the main thread, so that a verdict on bytes that were removed while a worker checked them
/// is never taken for what another download has put in their place since.
std::map<std::filesystem::path, std::uint64_t> partialRemovals;

std::filesystem::path CompleteFolder() {
    return cacheFolder / "assets";
}

std::filesystem::path CompletePath(const GroupFile& file) {
    return CompleteFolder() / file.address;
}

std::filesystem::path PartialFolder() {
    return cacheFolder / "partial";
}

/// Named after the content, so that the piece of another version is never continued.
std::filesystem::path PartialPath(const GroupFile& file) {
    return PartialFolder() / file.sha256;
}

/// Where a whole-file reply that disagrees with the bytes kept goes, until it shows itself to be the file.
std::filesystem::path ReplyPathOf(const std::filesystem::path& partial) {
    return partial.string() + ".reply";
}

/// Of a link, the link's own type rather than that of what it leads to.
std::filesystem::file_type TypeAt(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::symlink_status(path, ignored).type();
}

bool IsNothingAt(const std::filesystem::path& path) {
    const std::filesystem::file_type found = TypeAt(path);
    return found == std::filesystem::file_type::not_found || found == std::filesystem::file_type::none;
}

/// Removes what lies at the path when it is no folder, a link to one included.
void RemoveUnlessFolder(const std::filesystem::path& path) {
    if (!IsNothingAt(path) && TypeAt(path) != std::filesystem::file_type::directory) Files::Remove(path);
}

/// Removes what lies at the path when it is no file of its own: of a file with another name, only this name.
void RemoveUnlessFileOfItsOwn(const std::filesystem::path& path) {
    if (!IsNothingAt(path) && !Files::IsFileOfItsOwn(path)) Files::Remove(path);
}

/// A folder, a pipe or a link that a crash, a tool or a player left where the cache keeps the file or one of its
/// folders would fail each download of it, or send its bytes out of the cache, until the cache is cleared; so would a
/// second name of the file, elsewhere, or of a file elsewhere.
void RemoveStraysOf(const GroupFile& file) {
    RemoveUnlessFolder(PartialFolder());
    RemoveUnlessFileOfItsOwn(PartialPath(file));
    std::filesystem::path folder = CompleteFolder();
    RemoveUnlessFolder(folder);
    for (const std::filesystem::path& name : std::filesystem::path(file.address).parent_path()) {
        folder /= name;
        RemoveUnlessFolder(folder);
    }
    RemoveUnlessFileOfItsOwn(CompletePath(file));
}

void RemoveStrays() {
    for (const auto& [label, files] : catalogue) {
        for (const GroupFile& file : files) {
            RemoveStraysOf(file);
        }
    }
}

/// Of a file of the cache, removes what it keeps, never through a link that has taken the place of one of its folders,
/// which would remove a file elsewhere.
void RemoveCompleted(const GroupFile& file) {
    RemoveStraysOf(file);
    Files::Remove(CompletePath(file));
}

void RemovePartial(const GroupFile& file) {
    const std::lock_guard lock(partialFilesMutex);
    // Not through a link in the place of the partial files' folder.
    RemoveUnlessFolder(PartialFolder());
    Files::Remove(PartialPath(file));
    Files::Remove(ReplyPathOf(PartialPath(file)));
    ++partialRemovals[PartialPath(file)];
}

std::uint64_t RemovalsOf(const GroupFile& file) {
    const auto found = partialRemovals.find(PartialPath(file));
    return found == partialRemovals.end() ? 0 : found->second;
}

/// Of a file opened once, read a piece at a time through what was opened.
template <class OpenedFile>
std::string DigestOf(const OpenedFile& file) {
    Crypto::Sha256Digest digest;
    for (std::int64_t offset = 0;;) {
        const std::string chunk = file.Read(offset, kDigestChunk);
        if (chunk.empty()) return digest.Finish();
        digest.Add(chunk);
        offset += std::ssize(chunk);
    }
}

/// Of a file of the cache, the version that was found to be what the catalogue describes; none when it was not.
using CheckedVersion = std::optional<FileVersion>;

/// Of a file opened once, read through what was opened whatever lies at its path now: its version, when its bytes are
/// what the catalogue describes and stayed as they were while they were read.
template <class OpenedFile>
CheckedVersion VersionIfTheFile(const OpenedFile& opened, const GroupFile& file) {
    try {
        const CheckedVersion version = opened.Version();
        if (!version || version->size != file.size) return std::nullopt;
        if (HexEncode(DigestOf(opened)) != file.sha256 || opened.Version() != version) return std::nullopt;
        return version;
    } catch (const IoError&) {
        return std::nullopt;
    }
}

/// On a worker, since the digest of a large file takes longer than a frame: of the file at the path, as a file of its
/// own.
CheckedVersion MatchingVersion(const GroupFile& file, const std::filesystem::path& path) {
    try {
        return VersionIfTheFile(Files::OwnFile(path), file);
    } catch (const IoError&) {
        return std::nullopt;
    }
}

/// A file that the cache held when it was opened, and what the catalogue says of it.
struct CachedFile {
    std::filesystem::path path;
    GroupFile file;
};

/// The check of the files that the cache held when it was opened, under way on a worker. The cache is mounted once
/// its verdicts are in.
struct CacheCheck {
    std::vector<CachedFile> files;
    /// For each file. Broken when the work was dropped unrun.
    std::future<std::vector<CheckedVersion>> verdicts;
};

/// Of the catalogue that is open; none once settled.
std::shared_ptr<CacheCheck> cacheCheck;

std::int64_t MissingBytes(const GroupFile& file) {
    // What is no file of its own in the place of the file or of its partial file is removed before a download's first
    // try.
    if (Files::IsFileOfItsOwn(CompletePath(file))) return 0;
    const std::int64_t partial = Files::IsFileOfItsOwn(PartialPath(file)) ? Files::Size(PartialPath(file)) : 0;
    // A partial file longer than the file is dropped, and the file fetched again.
    if (partial > file.size) return file.size;
    return std::max<std::int64_t>(1, file.size - partial);
}

std::vector<GroupFile> FilesOf(const std::vector<std::string>& keys) {
    // A key that is the address of an asset elsewhere, such as "Bundles/RoleSkin/UI3DRole_Ranger.prefab", stands for
    // the asset of that name.
    std::vector<std::string> names = keys;
    for (const std::string& key : keys) {
        if (key.find('/') != std::string::npos) names.push_back(Assets::NameAt(key));
    }
    const auto isKey = [&names](const std::string& name) { return std::ranges::count(names, name) > 0; };

    std::map<std::string, GroupFile> byAddress;
    for (const auto& [label, files] : catalogue) {
        for (const GroupFile& file : files) {
            if (isKey(label) || isKey(file.address) || isKey(Assets::NameAt(file.address)))
                byAddress[file.address] = file;
        }
    }

    std::vector<GroupFile> files;
    files.reserve(byAddress.size());
    for (const auto& [address, file] : byAddress) {
        files.push_back(file);
    }
    return files;
}

void MountCache() {
    // The check mounts the cache once it is over.
    if (cacheCheck) return;
    Files::CreateFolder(CompleteFolder());
    Assets::Unmount(CompleteFolder());
    Assets::Mount(CompleteFolder(), Assets::MountedFiles::OfTheirOwn);
}

/// Holds one of the places for a piece under way while it lives, also when the routine that holds it is stopped.
class PiecePlace {
public:
    static bool IsFree() { return piecesUnderWay < kMostPiecesAtOnce; }

    PiecePlace() { ++piecesUnderWay; }
    ~PiecePlace() { --piecesUnderWay; }
    PiecePlace(const PiecePlace&) = delete;
    PiecePlace& operator=(const PiecePlace&) = delete;
};

/// One download's fetch of a file, which another download of the file waits for: two that went on with one partial
/// file at once would refuse each other's pieces.
struct FileFetch {
    /// Why it failed, which a download that waited for it fails with as well.
    std::optional<std::string> failure;
    /// It has taken the file, failed or been stopped.
    bool hasEnded = false;
};

/// By partial file, which the files of one content share. On the main thread.
std::map<std::filesystem::path, std::shared_ptr<FileFetch>> fetchesUnderWay;

std::shared_ptr<FileFetch> FetchUnderWay(const GroupFile& file) {
    const auto found = fetchesUnderWay.find(PartialPath(file));
    return found == fetchesUnderWay.end() ? nullptr : found->second;
}

/// Holds the file for one download's fetch while it lives, also when the routine that holds it is stopped.
class FetchClaim {
public:
    explicit FetchClaim(const GroupFile& file) : partial_(PartialPath(file)), fetch_(std::make_shared<FileFetch>()) {
        fetchesUnderWay[partial_] = fetch_;
    }
    ~FetchClaim() {
        fetch_->hasEnded = true;
        fetchesUnderWay.erase(partial_);
    }
    FetchClaim(const FetchClaim&) = delete;
    FetchClaim& operator=(const FetchClaim&) = delete;

    void Fail(std::string failure) const { fetch_->failure = std::move(failure); }

private:
    const std::filesystem::path partial_;
    const std::shared_ptr<FileFetch> fetch_;
};

/// How the fetch of a piece ended.
enum class PieceEnd {
    /// A whole reply came, which may have brought less than the piece.
    Arrived,
    /// The connection was cut: the next try goes on from what arrived.
    Cut,
    /// The link fell silent or below the least rate: the next try goes on from what arrived, but such tries in a row
    /// end the download, however much each brought.
    Stalled,
    /// The reply cannot be placed in the file, as that of another file or of another part of it.
    Misplaced,
    /// The server refused or could not be reached, or the folder has no such file: the download ends.
    Refused,
};

struct Piece {
    PieceEnd end = PieceEnd::Arrived;
    /// Bytes that the partial file gained.
    std::int64_t stored = 0;
    std::string error;
    /// Once the partial file had all the file's bytes: the version of it that was what the catalogue describes, or
    /// none when it was not.
    std::optional<CheckedVersion> checked;
};

}  // namespace

/// The tries of a download, on a clock that runs only while a try holds its place: the wait for a place is no part of
/// them. Two bounds hold over them, so that a server that cuts each reply after a byte, or answers after a long silence
/// with a short burst, runs out of tries as one that sends nothing does, while a link that drops now and then goes on
/// from what arrived. Either ends the download after three tries in a row:
/// - Of a file, tries that are fruitless. A try is fruitful when it stored bytes, did not stall, and what the file's
///   tries since the last fruitful one stored together keeps the least rate over the time they took, each counted as
///   a sixtieth of the window at least.
/// - Of any file, tries after which the last window of the clock, across cuts and files, kept less than the least rate,
///   as one exchange must: so a server that sends each of many small files whole, but after a silence, runs out too.
class GroupTries {
public:
    explicit GroupTries(const TransferBounds& bounds) : bounds_(bounds), window_(bounds, {}) {}

    void BeginFile() {
        fruitless_ = 0;
        ForgetUnfruitful();
    }

    /// The try holds its place, and its time begins.
    void Begin() { begunAt_ = std::chrono::steady_clock::now(); }

    /// How the try that began last ended.
    void End(const Piece& piece) {
        const std::chrono::steady_clock::duration took = std::chrono::steady_clock::now() - begunAt_;
        clock_ += took;
        stored_ += piece.stored;
        window_.Note(Now(), stored_);
        slowInARow_ = HasLeastRate() && window_.IsTooSlow(Now(), stored_) ? slowInARow_ + 1 : 0;

        unfruitfulTime_ += std::max(took, ShortestTry());
        unfruitfulBytes_ += piece.stored;
        const bool broughtBytes = piece.stored > 0 && piece.end != PieceEnd::Stalled;
        if (broughtBytes && KeepsTheLeastRate()) {
            fruitless_ = 0;
            ForgetUnfruitful();
        } else {
            ++fruitless_;
            lastError_ = broughtBytes ? fmt::format("fewer than {} bytes a second arrived over {} tries",
                                                    bounds_.leastBytesPerSecond, kMaxFruitlessPieces)
                                      : piece.error;
        }
    }

    /// Why no further try may begin; empty while one may.
    std::string Failure() const {
        if (fruitless_ >= kMaxFruitlessPieces) {
            return lastError_.empty() ? "the server sends nothing that continues it" : lastError_;
        }
        if (slowInARow_ >= kMaxFruitlessPieces) {
            return fmt::format("fewer than {} bytes a second arrived for {} s", bounds_.leastBytesPerSecond,
                               bounds_.windowSeconds);
        }
        return "";
    }

private:
    RateWindow::Time Now() const { return RateWindow::Time{} + clock_; }

    bool HasLeastRate() const { return bounds_.leastBytesPerSecond > 0 && bounds_.windowSeconds > 0; }

    /// On a fast link a try that brings a byte and is cut ends within a millisecond, for which a byte keeps the least
    /// rate: counted as this long at least, such tries are fruitless however fast the link and the frames. The try
    /// that brings the end of its file is followed by no other of that file, whatever it is judged.
    std::chrono::steady_clock::duration ShortestTry() const {
        return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(bounds_.windowSeconds / kShortestTriesAWindow));
    }

    bool KeepsTheLeastRate() const {
        if (!HasLeastRate()) return true;
        const double seconds = std::chrono::duration<double>(unfruitfulTime_).count();
        return static_cast<double>(unfruitfulBytes_) >= static_cast<double>(bounds_.leastBytesPerSecond) * seconds;
    }

    void ForgetUnfruitful() {
        unfruitfulBytes_ = 0;
        unfruitfulTime_ = {};
    }

    const TransferBounds bounds_;
    std::chrono::steady_clock::time_point begunAt_;
    /// Of all the tries: their time, what they stored, and how many in a row left the last window too slow.
    std::chrono::steady_clock::duration clock_{};
    std::int64_t stored_ = 0;
    RateWindow window_;
    int slowInARow_ = 0;
    /// Of the file's tries since its last fruitful one.
    int fruitless_ = 0;
    std::int64_t unfruitfulBytes_ = 0;
    std::chrono::steady_clock::duration unfruitfulTime_{};
    std::string lastError_;
};

namespace {

/// Why a piece stops taking a reply.
struct PieceRefusal : std::runtime_error {
    PieceRefusal(PieceEnd end, const std::string& error) : std::runtime_error(error), end(end) {}

    PieceEnd end;
};

/// What a body must be in to be the file's bytes, as a range request asks.
bool IsIdentity(std::string_view contentEncoding) {
    return contentEncoding.empty() || ToLower(Trim(contentEncoding)) == "identity";
}

/// Puts the bytes of a piece into the partial file as they arrive, on the worker that fetches it, so that a cut, a
/// stall or a kill keeps them for the next try. It adds only what continues the file where it ends, no further than
/// the file's size, and only through the partial file that it opened, while that still lies in its place. A whole-file
/// reply goes into a file of its own, which takes the partial file's place only if it is the file, so that what was
/// kept outlasts a reply that is not, even one whose first bytes agree with it.
class PieceWriter {
public:
    PieceWriter(std::filesystem::path partial, std::int64_t offset, std::int64_t fileSize, GroupPieceWatch& watch)
        : partial_(std::move(partial)),
          offset_(offset),
          position_(offset),
          end_(std::min(offset + kPieceSize, fileSize)),
          fileSize_(fileSize),
          watch_(watch) {}
    ~PieceWriter() {
        // A reply of its own that has not taken the partial file's place is of no use.
        if (!reply_) return;
        // Through a link that has taken the place of its folder meanwhile, its name is that of a file elsewhere.
        const bool isInPlace = reply_->IsInPlace();
        reply_.reset();
        if (!isInPlace) return;
        // What cannot be removed now is removed with the partial file, or by the next reply of its own.
        std::error_code ignored;
        std::filesystem::remove(ReplyPathOf(partial_), ignored);
    }
    PieceWriter(const PieceWriter&) = delete;
    PieceWriter& operator=(const PieceWriter&) = delete;

    std::int64_t Offset() const { return offset_; }
    std::int64_t End() const { return end_; }
    std::int64_t Stored() const { return watch_.stored; }
    bool HasBegun() const { return hasBegun_; }
    /// Once this piece has brought the partial file's last byte.
    std::optional<CheckedVersion> PartialIsTheFile(const GroupFile& file) const {
        if (position_ != fileSize_ || !partialFile_) return std::nullopt;
        return VersionIfTheFile(*partialFile_, file);
    }
    const std::optional<PieceEnd>& Refusal() const { return refusal_; }

    /// Before anything is stored. The body must be the file's bytes as they are, and a 206 must continue the file
    /// where it ends; a server that knows no ranges sends the whole file under 200.
    void Begin(int status, const HttpHeaders& headers) {
        hasBegun_ = true;
        if (const std::string encoding = HeaderOf(headers, "content-encoding"); !IsIdentity(encoding)) {
            Refuse(PieceEnd::Misplaced, fmt::format("the server sent the file in the encoding \"{}\"", encoding));
        }
        const std::string length = HeaderOf(headers, "content-length");
        if (status == kPartialContent) return BeginRange(HeaderOf(headers, "content-range"), length);
        if (status != kOk) Refuse(PieceEnd::Misplaced, fmt::format("the server answered with status {}", status));

        if (!length.empty() && ParseLong(length) != fileSize_) {
            Refuse(PieceEnd::Misplaced,
                   fmt::format("the server sent {} bytes as the whole file of {}", length, fileSize_));
        }
        end_ = fileSize_;
        BeginTheReplyOfItsOwn();
    }

    void Take(std::string_view bytes) {
        if (reply_) return TakeIntoReply(bytes);
        const std::int64_t room = end_ - position_;
        Store(bytes.substr(0, static_cast<std::size_t>(std::min<std::int64_t>(room, std::ssize(bytes)))));
        if (std::ssize(bytes) > room) {
            Refuse(PieceEnd::Misplaced, fmt::format("the server sent more than the bytes up to {} asked for", end_));
        }
    }

    /// Records why the reply is refused, and ends its exchange.
    [[noreturn]] void Refuse(PieceEnd end, const std::string& error) {
        refusal_ = end;
        throw PieceRefusal(end, error);
    }

    bool HasAReplyOfItsOwn() const { return reply_.has_value(); }

    /// Once the exchange is over: the reply of its own takes the partial file's place when it came whole and is the
    /// file, and is dropped otherwise, leaving the partial file as it was.
    Piece TakeTheReplyOfItsOwn(const Piece& piece, const GroupFile& file) {
        if (piece.end != PieceEnd::Arrived) return {piece.end, 0, piece.error};
        const CheckedVersion replaced = VersionIfTheFile(*reply_, file) ? ReplaceThePartial() : std::nullopt;
        if (!replaced) {
            return {PieceEnd::Misplaced, 0, "the server sent a whole file that is neither what was kept nor the file"};
        }
        return {PieceEnd::Arrived, Stored(), "", replaced};
    }

private:
    void BeginRange(const std::string& contentRange, const std::string& contentLength) {
        // Every request asks for a range, and a part that does not say which it is may be any part of the file.
        if (contentRange.empty())
            Refuse(PieceEnd::Misplaced, "the server sent a part of the file without saying which");
        const ContentRange range = ContentRange::Parse(contentRange);
        if (range.first != position_ || range.last < range.first || (range.total >= 0 && range.total != fileSize_)) {
            Refuse(PieceEnd::Misplaced, fmt::format("the server sent the range \"{}\" where the file of {} has {}",
                                                    contentRange, fileSize_, position_));
        }
        if (!contentLength.empty() && ParseLong(contentLength) != range.last - range.first + 1) {
            Refuse(PieceEnd::Misplaced,
                   fmt::format("the server sent {} bytes as the range \"{}\"", contentLength, contentRange));
        }
        end_ = std::min(end_, range.last + 1);
    }

    /// Opened once, and not under the lock: whatever lies in its place, the open neither follows it nor waits for it.
    Files::AppendingFile& Partial() {
        if (!partialFile_) {
            try {
                partialFile_.emplace(partial_);
            } catch (const IoError& error) {
                Refuse(PieceEnd::Misplaced, error.what());
            }
        }
        return *partialFile_;
    }

    /// Also opens the partial file, which the reply may replace, before any byte of the reply comes.
    void BeginTheReplyOfItsOwn() {
        Partial();
        const std::filesystem::path path = ReplyPathOf(partial_);
        try {
            // What a kill left of an earlier one.
            Files::Remove(path);
            reply_.emplace(path);
        } catch (const IoError& error) {
            Refuse(PieceEnd::Misplaced, error.what());
        }
    }

    void TakeIntoReply(std::string_view bytes) {
        const std::int64_t room = fileSize_ - reply_->Size();
        try {
            reply_->Append(bytes.substr(0, static_cast<std::size_t>(std::min<std::int64_t>(room, std::ssize(bytes)))));
        } catch (const IoError& error) {
            Refuse(PieceEnd::Refused, error.what());
        }
        if (std::ssize(bytes) > room) {
            Refuse(PieceEnd::Misplaced, fmt::format("the server sent more than the file's {} bytes", fileSize_));
        }
    }

    /// Unless the reply or the partial file has left its place, or the partial file has changed since the reply began:
    /// the version of the partial file that the reply has become.
    CheckedVersion ReplaceThePartial() {
        const std::lock_guard lock(partialFilesMutex);
        if (!reply_->IsInPlace() || !Partial().IsInPlace() || Partial().Size() != offset_) return std::nullopt;
        FileVersion replaced;
        try {
            Files::Rename(ReplyPathOf(partial_), partial_);
            // The move is a change of its own.
            replaced = reply_->Version();
        } catch (const IoError&) {
            return std::nullopt;
        }
        reply_.reset();
        watch_.stored = fileSize_ - offset_;
        position_ = fileSize_;
        return replaced;
    }

    void Store(std::string_view bytes) {
        if (bytes.empty()) return;
        Files::AppendingFile& file = Partial();
        const std::lock_guard lock(partialFilesMutex);
        if (!file.IsInPlace()) Refuse(PieceEnd::Misplaced, "something else has taken the place of the partial file");
        if (file.Size() != position_) Refuse(PieceEnd::Misplaced, "another download has gone on with the file");
        try {
            file.Append(bytes);
        } catch (const IoError& error) {
            Refuse(PieceEnd::Refused, error.what());
        }
        position_ += std::ssize(bytes);
        watch_.stored += std::ssize(bytes);
    }

    const std::filesystem::path partial_;
    const std::int64_t offset_;
    std::int64_t position_;
    std::int64_t end_;
    const std::int64_t fileSize_;
    GroupPieceWatch& watch_;
    std::optional<Files::AppendingFile> partialFile_;
    /// Of a whole-file reply.
    std::optional<Files::AppendingFile> reply_;
    bool hasBegun_ = false;
    std::optional<PieceEnd> refusal_;
};

/// From a folder, which has the file or not.
Piece CopyPiece(const std::string& location, PieceWriter& writer) {
    std::ifstream stream(location, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(writer.End() - writer.Offset()), '\0');
    stream.seekg(writer.Offset()).read(bytes.data(), std::ssize(bytes));
    bytes.resize(static_cast<std::size_t>(stream.gcount()));
    if (bytes.empty()) return {PieceEnd::Refused, 0, "it is missing or cut short"};
    writer.Take(bytes);
    return {PieceEnd::Arrived, writer.Stored(), ""};
}

PieceEnd EndOf(const HttpResponse& response) {
    switch (response.failure) {
        case HttpFailure::None:
            return response.Succeeded() ? PieceEnd::Arrived : PieceEnd::Refused;
        case HttpFailure::TimedOut:
            return PieceEnd::Stalled;
        case HttpFailure::Broken:
        case HttpFailure::Cancelled:
            return PieceEnd::Cut;
        case HttpFailure::NotSent:
            return PieceEnd::Refused;
    }
    return PieceEnd::Refused;
}

Piece DownloadPiece(const std::string& location, const TransferBounds& bounds, PieceWriter& writer,
                    GroupPieceWatch& watch) {
    // A range of another encoding is a range of other bytes than the file's.
    HttpRequest request{.url = location,
                        .headers = {{"Accept-Encoding", "identity"}},
                        .timeoutSeconds = 0,
                        .bounds = bounds,
                        .rangeStart = writer.Offset(),
                        .rangeEnd = writer.End() - 1};
    request.onReply = [&writer](int status, const HttpHeaders& headers) { writer.Begin(status, headers); };
    request.onData = [&writer](int, std::string_view bytes) { writer.Take(bytes); };
    HttpResponse response = SendHttp(request, &watch.http);

    const std::string error = fmt::format("{} {}", response.status, response.error);
    if (writer.Refusal()) return {*writer.Refusal(), writer.Stored(), response.error};
    const PieceEnd end = EndOf(response);
    if (end != PieceEnd::Arrived) return {end, writer.Stored(), error};
    // A reply without a body never began.
    try {
        if (!writer.HasBegun()) writer.Begin(response.status, response.headers);
    } catch (const PieceRefusal& refusal) {
        return {refusal.end, 0, refusal.what()};
    }
    return {PieceEnd::Arrived, writer.Stored(), ""};
}

/// Where a piece comes from and goes to, as the worker that fetches it gets it.
struct PieceOrder {
    std::string location;
    std::filesystem::path partial;
    std::int64_t offset = 0;
    std::int64_t fileSize = 0;
    TransferBounds bounds;
};

/// On a worker: fetches what follows the offset of the file, up to a piece of it, into its partial file.
Piece FetchPiece(const PieceOrder& order, PieceWriter& writer, GroupPieceWatch& watch) {
    try {
        if (!Contains(order.location, "://")) return CopyPiece(order.location, writer);
        return DownloadPiece(order.location, order.bounds, writer, watch);
    } catch (const PieceRefusal& refusal) {
        return {refusal.end, writer.Stored(), refusal.what()};
    } catch (const IoError& error) {
        return {PieceEnd::Refused, writer.Stored(), error.what()};
    }
}

/// On a worker: when the piece leaves the file with all its bytes, checks them there, so that taking the file costs
/// no frame of its own.
Piece FetchAndCheckPiece(const PieceOrder& order, const GroupFile& file, GroupPieceWatch& watch) {
    PieceWriter writer(order.partial, order.offset, order.fileSize, watch);
    Piece piece = FetchPiece(order, writer, watch);
    if (writer.HasAReplyOfItsOwn()) return writer.TakeTheReplyOfItsOwn(piece, file);
    piece.checked = writer.PartialIsTheFile(file);
    return piece;
}

/// What a worker found of a partial file that had all the file's bytes. The removal of the partial file since the work
/// was asked for leaves it stale, since the bytes it speaks of may be gone and others in their place; so does a write
/// to the file or a file put in its place, once it was found to be the file.
struct Verdict {
    CheckedVersion version;
    std::uint64_t removals = 0;

    bool IsFreshFor(const GroupFile& file) const {
        return removals == RemovalsOf(file) && (!version || FileVersion::At(PartialPath(file)) == version);
    }
};

/// Takes a partial file that has all the file's bytes for the file, once a worker has found its digest to be the
/// catalogue's: the one that brought its last piece, or else one that checks it now, as it does a file written or
/// replaced since. Another download of the file, or a clearing of the cache, may have taken or removed it meanwhile:
/// then the download goes on from what there is. So it does when the partial file has been given another name, which
/// is removed, as the cache keeps no file that can be reached from elsewhere, nor puts one anywhere else.
Routine Accept(GroupFile file, std::optional<Verdict> verdict) {
    if (file.size == 0) Files::Write(PartialPath(file), "");
    if (!verdict || !verdict->IsFreshFor(file)) {
        const std::uint64_t removals = RemovalsOf(file);
        const CheckedVersion version =
            co_await ComputeOnWorker([file, partial = PartialPath(file)] { return MatchingVersion(file, partial); });
        verdict = Verdict{version, removals};
    }
    if (!verdict->IsFreshFor(file)) co_return;
    // While the digest was worked out, something may have taken the place of one of the file's folders, which the
    // file would go into.
    RemoveStraysOf(file);
    if (Files::Exists(CompletePath(file))) co_return;
    if (!Files::IsFileOfItsOwn(PartialPath(file))) {
        RemovePartial(file);
        co_return;
    }
    if (!verdict->version) {
        RemovePartial(file);
        throw IoError("it is not what the catalogue describes");
    }
    Files::CreateFolder(CompletePath(file).parent_path());
    Files::Rename(PartialPath(file), CompletePath(file));
}

std::vector<CheckedVersion> VerdictsOn(const std::vector<CachedFile>& files) {
    std::vector<CheckedVersion> verdicts;
    verdicts.reserve(files.size());
    for (const CachedFile& entry : files) {
        verdicts.push_back(MatchingVersion(entry.file, entry.path));
    }
    return verdicts;
}

/// A file that was written, replaced or removed since its digest was found good may hold anything now.
bool IsAsChecked(const CachedFile& entry, const CheckedVersion& verdict) {
    return verdict && FileVersion::At(entry.path) == verdict;
}

/// Takes the check of what the cache held when it was opened once its verdicts are in, drops what failed it or moved
/// since, and mounts the rest.
void SettleCacheCheck() {
    const std::shared_ptr<CacheCheck> check = std::exchange(cacheCheck, nullptr);
    if (!check) return;

    std::vector<CheckedVersion> verdicts;
    try {
        verdicts = check->verdicts.get();
    } catch (const std::future_error&) {
        // The work was dropped unrun, as on the way out.
        verdicts = VerdictsOn(check->files);
    }
    for (std::size_t i = 0; i < check->files.size(); ++i) {
        if (!IsAsChecked(check->files[i], verdicts.at(i))) RemoveCompleted(check->files[i].file);
    }
    MountCache();
    AssetGroups::onContentLost.Raise();
}

/// Hands the digests of what the cache holds to a worker. Its verdicts are taken in the frame after they are in.
void StartCacheCheck(std::vector<CachedFile> files) {
    const auto check = std::make_shared<CacheCheck>(CacheCheck{.files = std::move(files)});
    auto work = std::make_shared<std::packaged_task<std::vector<CheckedVersion>()>>(
        [cached = check->files] { return VerdictsOn(cached); });
    check->verdicts = work->get_future();
    cacheCheck = check;
    RunOnWorker([work] { (*work)(); }, Unowned([check] {
                    if (cacheCheck == check) SettleCacheCheck();
                }));
}

std::int64_t MissingBytesOf(const std::vector<GroupFile>& files) {
    std::int64_t missing = 0;
    for (const GroupFile& file : files) {
        missing += MissingBytes(file);
    }
    return missing;
}

/// What the catalogue says of the file that the cache keeps at the path; none for a path of no such file.
std::optional<GroupFile> DescribedAt(const std::filesystem::path& path) {
    for (const auto& [label, files] : catalogue) {
        for (const GroupFile& file : files) {
            if (CompletePath(file) == path) return file;
        }
    }
    return std::nullopt;
}

/// A file of the cache that a load found to be no file of its own while the game runs is dropped as the check of a
/// start drops it, and so counts as missing, unless it is a file of its own again. Each load of it finds it so, and
/// the first drops it.
void DropLostFile(const AssetFile& lost) {
    if (lost.ownFolder != CompleteFolder() || !AssetGroups::IsChecked()) return;
    const std::optional<AssetFile> mounted = Assets::Locate(lost.address);
    if (!mounted || mounted->path != lost.path) return;
    const std::optional<GroupFile> file = DescribedAt(lost.path);
    if (!file) return;
    RemoveStraysOf(*file);
    if (Files::IsFileOfItsOwn(CompletePath(*file))) return;
    MountCache();
    AssetGroups::onContentLost.Raise();
}

const bool kDropsLostFiles = (Assets::OnFileLost().Add(&DropLostFile), true);

}  // namespace

GroupDownload::GroupDownload(const std::vector<GroupFile>& files)
    : tries_(std::make_unique<GroupTries>(transferBounds)) {
    for (const GroupFile& file : files) {
        totalBytes_ += file.size;
    }
    // Until what the cache holds is known.
    missingBytes_ = totalBytes_;
    run_ = StartRoutine(Run(files));
}

GroupDownload::~GroupDownload() {
    StopPiece();
}

std::int64_t GroupDownload::DownloadedBytes() const {
    return downloadedBytes_ + (piece_ ? piece_->stored.load() : 0);
}

float GroupDownload::Progress() const {
    if (totalBytes_ == 0) return 1;
    const std::int64_t present =
        std::clamp<std::int64_t>(totalBytes_ - missingBytes_ + DownloadedBytes(), 0, totalBytes_);
    return static_cast<float>(static_cast<double>(present) / static_cast<double>(totalBytes_));
}

void GroupDownload::Cancel() {
    if (IsDone()) return;
    run_->Stop();
    StopPiece();
    Finish("cancelled");
}

void GroupDownload::StopPiece() {
    if (piece_) piece_->http.cancelled = true;
}

Routine GroupDownload::Run(std::vector<GroupFile> files) {
    co_await WaitUntil(AssetGroups::IsChecked);
    missingBytes_ = MissingBytesOf(files);
    for (const GroupFile& file : files) {
        try {
            co_await FetchInTurn(file);
        } catch (const IoError& error) {
            Finish(fmt::format("{}: {}", file.address, error.what()));
            co_return;
        }
    }
    Finish("");
}

Routine GroupDownload::FetchInTurn(GroupFile file) {
    for (std::shared_ptr<FileFetch> other; (other = FetchUnderWay(file));) {
        co_await WaitUntil([&other] { return other->hasEnded; });
        if (other->failure) throw IoError(*other->failure);
    }
    // Taken by the other download, the file is there, and its fetch here ends at once.
    const FetchClaim claim(file);
    try {
        co_await Fetch(file);
    } catch (const IoError& error) {
        claim.Fail(error.what());
        throw;
    }
}

Routine GroupDownload::Fetch(GroupFile file) {
    tries_->BeginFile();
    std::optional<Verdict> lastPieceVerdict;
    while (true) {
        // Also what has taken the place of the file or of its folders since the cache was opened.
        RemoveStraysOf(file);
        if (Files::Exists(CompletePath(file))) co_return;
        Files::CreateFolder(PartialFolder());
        const std::int64_t offset = Files::Size(PartialPath(file));
        // Longer than the file, it holds something else, whatever left it there.
        if (offset > file.size) {
            RemovePartial(file);
            continue;
        }
        if (offset == file.size) {
            co_await Accept(file, std::exchange(lastPieceVerdict, std::nullopt));
            continue;
        }

        // Looked at before a try rather than after one, so that the try that brought the rest of a file has it taken.
        if (const std::string failure = tries_->Failure(); !failure.empty()) throw IoError(failure);

        // The downloads that wait take the places that free up in turn, as each frame looks.
        co_await WaitUntil(PiecePlace::IsFree);
        const PiecePlace place;
        tries_->Begin();
        piece_ = std::make_shared<GroupPieceWatch>();
        const std::uint64_t removals = RemovalsOf(file);
        const Piece piece =
            co_await ComputeOnWorker([order = PieceOrder{.location = source + "/" + file.address,
                                                         .partial = PartialPath(file),
                                                         .offset = offset,
                                                         .fileSize = file.size,
                                                         .bounds = transferBounds},
                                      file, watch = piece_] { return FetchAndCheckPiece(order, file, *watch); });
        if (piece.checked) lastPieceVerdict = Verdict{*piece.checked, removals};
        // What the piece brought now counts as downloaded, and no longer as under way.
        downloadedBytes_ += piece.stored;
        piece_ = nullptr;
        if (piece.end == PieceEnd::Refused) throw IoError(piece.error);
        tries_->End(piece);
    }
}

void GroupDownload::Finish(std::string error) {
    error_ = std::move(error);
    if (totalBytes_ > 0) MountCache();
    Complete();
}

namespace AssetGroups {

void Open(GroupCatalogue newCatalogue, const std::filesystem::path& folder) {
    // The check of an earlier catalogue is of no use now.
    cacheCheck = nullptr;
    catalogue = std::move(newCatalogue);
    cacheFolder = folder;
    RemoveStrays();
    // Until its files are checked.
    Assets::Unmount(CompleteFolder());

    std::map<std::filesystem::path, GroupFile> described;
    for (const auto& [label, files] : catalogue) {
        for (const GroupFile& file : files) {
            described[CompletePath(file)] = file;
        }
    }
    Files::CreateFolder(CompleteFolder());
    std::vector<CachedFile> cached;
    for (const std::filesystem::path& path : Files::List(CompleteFolder(), Files::Depth::Recursive)) {
        const auto entry = described.find(path);
        if (entry == described.end()) {
            Files::Remove(path);
        } else {
            cached.push_back({path, entry->second});
        }
    }
    if (!cached.empty()) return StartCacheCheck(std::move(cached));
    MountCache();
    onContentLost.Raise();
}

bool IsChecked() {
    return !cacheCheck;
}

void SetTransferBounds(TransferBounds bounds) {
    transferBounds = bounds;
}

void SetSource(std::string newSource) {
    source = std::move(newSource);
    if (source.ends_with('/')) source.pop_back();
}

std::optional<std::int64_t> DownloadSize(const std::vector<std::string>& keys) {
    if (!IsChecked()) return std::nullopt;
    return MissingBytesOf(FilesOf(keys));
}

Ptr<GroupDownload> Download(const std::vector<std::string>& keys) {
    return New<GroupDownload>(FilesOf(keys));
}

void ClearCache(const std::string& key) {
    // Under the check, a file removed now fails it at the mount.
    const std::vector<GroupFile> files = FilesOf({key});
    for (const GroupFile& file : files) {
        RemoveCompleted(file);
        RemovePartial(file);
    }
    if (files.empty() || !IsChecked()) return;
    MountCache();
    onContentLost.Raise();
}

}  // namespace AssetGroups
}  // namespace Engine
