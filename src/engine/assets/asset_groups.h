#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/signal.h"
#include "engine/io/http.h"

namespace Engine {

/// One downloadable asset, as the package's catalogue lists it.
struct GroupFile {
    std::string address;
    std::int64_t size = 0;
    /// In hexadecimal. A download that differs is thrown away.
    std::string sha256;
};

/// The files of each label: the content of the package's "groups.json".
using GroupCatalogue = std::map<std::string, std::vector<GroupFile>>;

struct GroupPieceWatch;
class GroupTries;

/// Fetches what is missing of some labels, a piece at a time, each bounded by the link's moving rather than by a
/// deadline. What arrives goes into the file at once and stays, so the next try, or the next download, goes on there.
/// A try that is cut or stalls is followed by another, until several in a row stall, bring nothing new, or bring
/// together less than the least rate asks for the time that they took, or leave the download's tries below that rate
/// over their last window, across cuts and files. A file that another download is fetching is left to that one, whose
/// result this one takes.
class GroupDownload final : public Request {
public:
    explicit GroupDownload(const std::vector<GroupFile>& files);
    ~GroupDownload() override;

    bool Succeeded() const { return IsDone() && error_.empty(); }
    const std::string& Error() const { return error_; }
    /// By this download, with what the piece under way has brought so far.
    std::int64_t DownloadedBytes() const;
    /// Of the labels' whole size, what was there before included.
    float Progress() const;

    /// It is then done, and has failed.
    void Cancel();

private:
    Routine Run(std::vector<GroupFile> files);
    Routine FetchInTurn(GroupFile file);
    Routine Fetch(GroupFile file);
    void StopPiece();
    void Finish(std::string error);

    Ptr<RunningRoutine> run_;
    /// Shared with the worker that fetches the piece under way.
    std::shared_ptr<GroupPieceWatch> piece_;
    std::unique_ptr<GroupTries> tries_;
    std::string error_;
    std::int64_t totalBytes_ = 0;
    std::int64_t missingBytes_ = 0;
    std::int64_t downloadedBytes_ = 0;
};

/// Assets that are not in the package but fetched by label and kept in a cache. A key is a label or the name of one of
/// its assets; any other key has nothing to fetch.
namespace AssetGroups {

/// Mounts what the cache holds, after dropping the files that the catalogue no longer describes. Their digests are
/// checked on a worker, and the cache is mounted in the frame after its verdicts are in, without the files that failed
/// or that were written, replaced or removed since their digest.
void Open(GroupCatalogue catalogue, const std::filesystem::path& cacheFolder);
/// Whether the check of what the cache held at `Open` is over, and so what it holds known. A download waits for it by
/// itself.
bool IsChecked();
/// Raised when the cache may have lost files that it held: once the check of `Open` is over, which also finds those
/// that went since the last run, and after `ClearCache`. Whatever records that a key's files are there then follows
/// `DownloadSize`.
inline Signal<> onContentLost;
/// A folder or an HTTP address, below which each file lies at its address.
void SetSource(std::string source);
/// How each request of a download is bounded: `TransferBounds::ForDownloads()` unless set.
void SetTransferBounds(TransferBounds bounds);

/// The bytes still to fetch; not yet known while the cache is checked.
std::optional<std::int64_t> DownloadSize(const std::vector<std::string>& keys);
/// It runs for as long as somebody holds it.
Ptr<GroupDownload> Download(const std::vector<std::string>& keys);
void ClearCache(const std::string& key);

}  // namespace AssetGroups
}  // namespace Engine
