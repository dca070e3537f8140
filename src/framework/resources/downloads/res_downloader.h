#pragma once

// Groups of file downloads with summed progress, and the queue that starts them one after another.

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/core/enumeration.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/resources/downloads/downloader.h"

namespace Torvex::NetKit {

TORVEX_ENUM(ResDownloaderState, NotStart = 0, Downloading = 1, Downloaded = 2);

/// A pooled group of file downloads. It ends once, when all its files are done or the first one fails: then it stops
/// the rest, tells its listeners and goes back to its pool. Listeners accumulate.
class ResDownloader final : public NormalPoolable<ResDownloader> {
public:
    using Listener = Callback<void()>;
    using ProgressListener = Callback<void(ResDownloader& group)>;
    using ErrorListener = Callback<void(const DownloaderError& error)>;

    static Ptr<ResDownloader> Allocate() { return PoolableUtil::AllocateObject<ResDownloader>(); }

    /// Takes names only: it makes no file download.
    ResDownloader& AddRes(const std::vector<std::string>& resName);
    template <class Enum>
        requires std::is_enum_v<Enum>
    ResDownloader& AddRes(const std::vector<Enum>& resName) {
        std::vector<std::string> names;
        for (const Enum name : resName)
            names.push_back(EnumName(name));
        return AddRes(names);
    }
    /// Adds one file download of any kind; its expected length counts towards the group's total.
    ResDownloader& AddDownloader(Ptr<DownloaderBase> downloader);
    /// Queues the group with `DownloadMgr` when it holds at least one file.
    ResDownloader& Ready();
    void StartDownload();

    ResDownloader& AddStartListener(Listener listener);
    ResDownloader& AddDownloadingListener(ProgressListener listener);
    ResDownloader& AddCompleteListener(Listener listener);
    ResDownloader& AddStopListener(Listener listener);
    ResDownloader& AddErrorListener(ErrorListener listener);

    void OnRecycled() override;
    bool DoRecycle() override { throw std::logic_error("not implemented"); }
    void Dispose();

    ResDownloaderState state = ResDownloaderState::NotStart;
    float Progress = 0;
    std::int64_t TotalLength = 0;
    std::int64_t NowLength = 0;
    bool IsStop = false;
    bool IsComplete = false;

private:
    void OnFrameStep();
    void OnItemComplete(DownloaderBase& downloader);
    void OnItemFailed(DownloaderBase& downloader, const DownloaderError& error);
    void End();

    std::vector<Listener> onDownloadStart_;
    std::vector<ProgressListener> onDownloading_;
    std::vector<Listener> onDownloadComplete_;
    std::vector<ErrorListener> onDownloadError_;
    std::vector<Listener> onDownloadStop_;
    std::vector<Ptr<DownloaderBase>> mDownloaders_;
    int curDownloadedCount_ = 0;
};

/// The record of running file downloads, and the queue of groups.
namespace DownloadMgr {

bool IsRecorded(const std::string& resName);
/// A name that is already recorded throws std::invalid_argument.
void AddResRecord(const std::string& resName, Ptr<Downloader> downloader);
void RemoveResRecord(const std::string& resName);
/// Queues the group and starts one more routine that serves the queue, one group at a time.
void Add2DownloadList(Ptr<ResDownloader> resDownloader);

}  // namespace DownloadMgr
}  // namespace Torvex::NetKit
