#include "framework/resources/downloads/res_downloader.h"

#include <stdexcept>

#include "framework/core/log/game_log.h"
#include "framework/core/services/framework_mgr.h"
#include "framework/core/tasks/coroutine_mgr.h"
#include "framework/resources/downloads/tell_listeners.h"

namespace Torvex::NetKit {

namespace {

std::map<std::string, Ptr<Downloader>>& ResRecord() {
    static std::map<std::string, Ptr<Downloader>> record;
    return record;
}

std::deque<Ptr<ResDownloader>>& ResDownloaderQueue() {
    static std::deque<Ptr<ResDownloader>> queue;
    return queue;
}

}  // namespace

ResDownloader& ResDownloader::AddRes(const std::vector<std::string>&) {
    return *this;
}

ResDownloader& ResDownloader::AddDownloader(Ptr<DownloaderBase> downloader) {
    TotalLength += downloader->TotalLength;
    mDownloaders_.push_back(std::move(downloader));
    return *this;
}

ResDownloader& ResDownloader::Ready() {
    if (!mDownloaders_.empty()) DownloadMgr::Add2DownloadList(Ptr<ResDownloader>(this));
    return *this;
}

ResDownloader& ResDownloader::AddStartListener(Listener listener) {
    onDownloadStart_.push_back(std::move(listener));
    return *this;
}

ResDownloader& ResDownloader::AddDownloadingListener(ProgressListener listener) {
    onDownloading_.push_back(std::move(listener));
    return *this;
}

ResDownloader& ResDownloader::AddCompleteListener(Listener listener) {
    onDownloadComplete_.push_back(std::move(listener));
    return *this;
}

ResDownloader& ResDownloader::AddStopListener(Listener listener) {
    onDownloadStop_.push_back(std::move(listener));
    return *this;
}

ResDownloader& ResDownloader::AddErrorListener(ErrorListener listener) {
    onDownloadError_.push_back(std::move(listener));
    return *this;
}

void ResDownloader::StartDownload() {
    TellListeners(onDownloadStart_);
    state = ResDownloaderState::Downloading;
    const std::vector<Ptr<DownloaderBase>> downloaders = mDownloaders_;
    for (const Ptr<DownloaderBase>& downloader : downloaders) {
        downloader->AddCompleteListener(Bind(this, &ResDownloader::OnItemComplete))
            .AddErrorListener(Bind(this, &ResDownloader::OnItemFailed))
            .Start();
    }
    FrameworkMgr::AddUpdate(Bind(this, &ResDownloader::OnFrameStep));
}

void ResDownloader::OnFrameStep() {
    NowLength = 0;
    for (const Ptr<DownloaderBase>& downloader : mDownloaders_)
        NowLength += downloader->NowLength;
    Progress = TotalLength == 0 ? 0.0f : static_cast<float>(static_cast<double>(NowLength) / TotalLength);
    TellListeners(onDownloading_, *this);
}

void ResDownloader::OnItemComplete(DownloaderBase& downloader) {
    GameLog::LogFormat("{0} 下载完成...", downloader.AssetName);
    DownloadMgr::RemoveResRecord(downloader.AssetName);
    if (++curDownloadedCount_ < std::ssize(mDownloaders_)) return;

    GameLog::Log("全部资源下载完成...");
    OnFrameStep();
    IsComplete = true;
    TellListeners(onDownloadComplete_);
    state = ResDownloaderState::Downloaded;
    End();
}

void ResDownloader::OnItemFailed(DownloaderBase& downloader, const DownloaderError& error) {
    GameLog::LogErrorFormat("{0} 下载失败：错误：{1}", downloader.AssetName, error.error);
    DownloadMgr::RemoveResRecord(downloader.AssetName);
    TellListeners(onDownloadError_, error);
    state = ResDownloaderState::NotStart;
    End();
}

void ResDownloader::End() {
    FrameworkMgr::RemoveUpdate(Bind(this, &ResDownloader::OnFrameStep));
    // No file of an ended group reports into it, nor into whatever group the pool hands out next.
    const std::vector<Ptr<DownloaderBase>> downloaders = std::exchange(mDownloaders_, {});
    for (const Ptr<DownloaderBase>& downloader : downloaders) {
        if (!downloader->IsStop) downloader->Stop();
        DownloadMgr::RemoveResRecord(downloader->AssetName);
    }
    IsStop = true;
    TellListeners(onDownloadStop_);
    Dispose();
}

void ResDownloader::Dispose() {
    PoolableUtil::Recycle(Ref<IPoolable>(this));
}

void ResDownloader::OnRecycled() {
    NormalPoolable::OnRecycled();
    state = ResDownloaderState::NotStart;
    Progress = 0;
    TotalLength = 0;
    NowLength = 0;
    IsStop = false;
    IsComplete = false;
    mDownloaders_.clear();
    curDownloadedCount_ = 0;
    onDownloadStart_.clear();
    onDownloading_.clear();
    onDownloadComplete_.clear();
    onDownloadError_.clear();
    onDownloadStop_.clear();
}

namespace DownloadMgr {

namespace {

Routine ServeQueue() {
    while (!ResDownloaderQueue().empty()) {
        const Ptr<ResDownloader> group = ResDownloaderQueue().front();
        ResDownloaderQueue().pop_front();
        // The group is back in its pool when it ends, so its end is heard by listener rather than read from it.
        const auto ended = std::make_shared<bool>(false);
        group->AddStopListener(Unowned([ended] { *ended = true; }));
        group->StartDownload();
        co_await WaitUntil([ended] { return *ended; });
    }
}

}  // namespace

bool IsRecorded(const std::string& resName) {
    return ResRecord().contains(resName);
}

void AddResRecord(const std::string& resName, Ptr<Downloader> downloader) {
    if (!ResRecord().emplace(resName, std::move(downloader)).second) {
        throw std::invalid_argument("a download of this name is recorded already: " + resName);
    }
}

void RemoveResRecord(const std::string& resName) {
    ResRecord().erase(resName);
}

void Add2DownloadList(Ptr<ResDownloader> resDownloader) {
    ResDownloaderQueue().push_back(std::move(resDownloader));
    CoroutineMgr::CreatCoroutine(ServeQueue(), CoroutinePriority::Queue);
}

}  // namespace DownloadMgr
}  // namespace Torvex::NetKit
