/*
 * Checks whether labelled content still has to be fetched, runs the fetch as a coroutine, and
 * keeps progress and completion in the preferences under keys built from the downloader's name.
 * The `AllocateResDownloader` methods hand out one downloader per name from a static map. `Check`
 * clears content recorded under another download key and measures what is missing; `Start`
 * launches a routine that polls the download handle once a frame. That routine finishes in `End`
 * or `GiveUp`, and both go through `Dispose`, which takes the downloader out of its map.
 */
#include "framework/resources/downloads/label_downloader.h"

#include <fmt/core.h>

#include <map>

#include "engine/core/clock.h"
#include "framework/core/log/game_log.h"
#include "framework/core/net/net_util.h"
#include "framework/core/tasks/coroutine_mgr.h"
#include "framework/data/cache_data_mgr.h"

namespace Torvex {
namespace {

constexpr char kDone[] = "done";
// The entries of the preferences that a downloader keeps, each followed by its name.
constexpr std::string_view kTotalSizePrefix = "ResDownloadSize_";
constexpr std::string_view kProgressPrefix = "downloadProgressKey_";
constexpr std::string_view kLastDownloadPrefix = "lastDownloadKey_";
constexpr std::int64_t kBytesPerKilobyte = 1024;
constexpr std::int64_t kBytesPerMegabyte = kBytesPerKilobyte * 1024;
constexpr double kGrowthBetweenReports = 1.1;

// One map for each kind of downloader, so a label and a multiple download may share a name without
// sharing a downloader.
template <class Downloader>
std::map<std::string, Ptr<Downloader>> downloaderDic;

/// The four entries of the preferences that a downloader keeps of its name, the cache key among them.
void ForgetRecord(const std::string& name, const std::string& downloadKey) {
    for (const std::string& key : {std::string(kTotalSizePrefix) + name, std::string(kProgressPrefix) + name,
                                   std::string(kLastDownloadPrefix) + name, downloadKey}) {
        CacheDataMgr::DeleteKey(key);
    }
}

// The flag is never read: initialising it registers the listener, before any downloader has to
// exist.
[[maybe_unused]] const bool kFollowsTheCache = [] {
    AssetGroups::onContentLost.Add(&LabelDownloader::ForgetLostDownloads);
    return true;
}();

}  // namespace

// The keys are built from `name_`, since `name` has been moved from by then; this relies on
// `name_` being declared before them.
LabelDownloader::LabelDownloader(std::string name, std::vector<std::string> labels)
    : name_(std::move(name)),
      labels_(std::move(labels)),
      totalSizeKey_(std::string(kTotalSizePrefix) + name_),
      downloadProgressKey_(std::string(kProgressPrefix) + name_),
      lastDownloadKey_(std::string(kLastDownloadPrefix) + name_) {}

void LabelDownloader::Check() {
    CoroutineMgr::CreatCoroutine(CheckRoutine(this));
}

// The pointer parameter lives in the coroutine's frame, so the downloader outlasts the waits even
// if its map lets go of it.
Routine LabelDownloader::CheckRoutine(Ptr<LabelDownloader> keepAlive) {
    if (IsComplete()) {
        onCheckResult_(false);
        co_return;
    }
    if (!NetUtil::IsNet()) {
        GameLog::LogErrorFormat("{0}网络没有连接，等待网络连接中...", LogTag());
        co_await WaitUntil(NetUtil::IsNet);
    }
    // What the cache holds is known once its check, which a start begins, is over.
    co_await WaitUntil(AssetGroups::IsChecked);
    // The current key is also the default, so a name with no record counts as unchanged. With "v1"
    // recorded and "v2" set, the cache is cleared before the size is measured, and the old total
    // is forgotten with it.
    if (CacheDataMgr::GetString(lastDownloadKey_, downloadKey_) != downloadKey_) ClearCache();

    const std::int64_t size = AssetGroups::DownloadSize(labels_).value();
    const std::int64_t wholeMegabytes = size / kBytesPerMegabyte;
    // Only the first measure is kept, so a check after a partial download does not shrink the
    // total. 5767168 bytes are stored as 5, and anything under a megabyte as 0, though the
    // listener still hears that a download is needed.
    if (!CacheDataMgr::HasKey(totalSizeKey_)) CacheDataMgr::SetFloat(totalSizeKey_, static_cast<float>(wholeMegabytes));
    GameLog::LogFormat("{0}{1}的可下载长度={2}", LogTag(), name_, size);
    onCheckResult_(size > 0);
}

void LabelDownloader::Start() {
    if (!NetUtil::IsNet()) return ReportError(ResDownLoadError::NetError);
    // Sets the flag and tests its old value in one step. It comes after the network test, so a
    // refused start leaves the downloader free to try again.
    if (std::exchange(isDownloading_, true)) return;

    try {
        downloadMode_ = CoroutineMgr::CreatCoroutine(DownloadRoutine());
    } catch (const std::exception& error) {
        isDownloading_ = false;
        GameLog::LogErrorFormat("{0}下载异常：{1}", LogTag(), error.what());
    }
}

Routine LabelDownloader::DownloadRoutine() {
    // The listeners are guarded, since one that threw would leave the label downloading for ever.
    startTime_ = Clock::RealTime();
    RunGuarded(this, [this] { onDownloadStart_(GetTotalLen(), CacheDataMgr::GetFloat(downloadProgressKey_)); });
    if (!isDownloading_) co_return;

    GameLog::LogFormat("{0}{1} 开始下载", LogTag(), name_);
    downloadHandle_ = AssetGroups::Download(labels_);
    // Recorded when the fetch begins, not when it succeeds, so that a later check also recognises
    // a partial download made under another key.
    CacheDataMgr::SetString(lastDownloadKey_, downloadKey_);

    for (float downloadTime = 0; !downloadHandle_->IsDone(); co_await NextFrame()) {
        downloadTime += Clock::DeltaTime();
        // The limit covers the whole download, not a silence: with 30 set, it gives up after 30
        // seconds even while bytes still arrive.
        if (timeOut_ > 0 && downloadTime >= timeOut_) co_return GiveUp();
        RunGuarded(this, [this] { ReportProgress(); });
    }
    End();
}

void LabelDownloader::ReportProgress() {
    const float progress = downloadHandle_->Progress();
    // The stored progress is the last one reported, by earlier attempts too. After 0.5 the next
    // report needs more than 0.55; after 0.95 none follows, since 1.045 is out of reach.
    if (CacheDataMgr::GetFloat(downloadProgressKey_) * kGrowthBetweenReports >= progress) return;

    // The speed is an average since the start: 3145728 bytes in 2 seconds give 1536. The last
    // frame's length is the least divisor, so an early report does not divide by almost nothing.
    const double seconds = std::max<double>(Clock::RealTime() - startTime_, Clock::UnscaledDeltaTime());
    onDownloading_(progress, static_cast<double>(downloadHandle_->DownloadedBytes()) / kBytesPerKilobyte / seconds);
    CacheDataMgr::SetFloat(downloadProgressKey_, progress);
}

// Both endings dispose before they tell, so that a listener which tries again gets a fresh downloader that nothing
// stops.

void LabelDownloader::End() {
    // The result and the error text are read first because `Dispose` drops the handle; the
    // listener is copied below because `Dispose` clears it.
    const bool succeeded = downloadHandle_->Succeeded();
    if (succeeded) RecordSuccess();
    // Why it failed, with the server's status where one answered.
    const std::string outcome = succeeded ? "Succeeded" : fmt::format("Failed：{}", downloadHandle_->Error());

    const Callback<void(bool)> listener = onDownloadEnd_;
    Dispose();
    listener(succeeded);
    LogOutcome(outcome);
}

// The error listener can still be told after `Dispose`, which clears the other listeners but not
// that one.
void LabelDownloader::GiveUp() {
    Dispose();
    ReportError(ResDownLoadError::TimeOut);
    GameLog::LogFormat("{0}{1} 下载超时", LogTag(), name_);
}

// The task ends before the download is cancelled, so the routine does not go on to treat the
// cancelled download as finished. The listeners stay set.
void LabelDownloader::Stop() {
    isDownloading_ = false;
    if (const Ptr<CoroutineModel> task = std::exchange(downloadMode_, nullptr)) task->Dispose();
    if (const Ptr<GroupDownload> download = std::exchange(downloadHandle_, nullptr)) download->Cancel();
}

void LabelDownloader::Dispose() {
    timeOut_ = 0;
    onCheckResult_ = nullptr;
    onDownloadStart_ = nullptr;
    onDownloading_ = nullptr;
    onDownloadEnd_ = nullptr;
    Unregister();
    Stop();
}

void LabelDownloader::ClearCache() {
    AssetGroups::ClearCache(CacheEntry());
    ForgetRecord(name_, downloadKey_);
}

// Recovers the name from the key: "lastDownloadKey_ui" gives "ui", and its value names the entry
// that may hold "done". Unfinished downloads are skipped, so they keep their recorded progress.
void LabelDownloader::ForgetLostDownloads() {
    for (const std::string& key : CacheDataMgr::Keys()) {
        if (!key.starts_with(kLastDownloadPrefix)) continue;
        const std::string name = key.substr(kLastDownloadPrefix.size());
        const std::string downloadKey = CacheDataMgr::GetString(key);
        if (CacheDataMgr::GetString(downloadKey) != kDone || !(AssetGroups::DownloadSize({name}) > 0)) continue;
        ForgetRecord(name, downloadKey);
        GameLog::LogFormat("ResDownLoader--->>{0}的文件已不在缓存中，下载记录已清除：{1}", name, downloadKey);
    }
}

void LabelDownloader::ForgetAll() {
    downloaderDic<ResDownLoader>.clear();
    downloaderDic<MultipleResDownloader>.clear();
}

float LabelDownloader::GetTotalLen() const {
    return CacheDataMgr::GetFloat(totalSizeKey_);
}

Ptr<ResDownLoader> ResDownLoader::AllocateResDownloader(const std::string& label) {
    // The lookup inserts an empty entry for a new label, and the reference lets the new downloader
    // fill it in place.
    Ptr<ResDownLoader>& downloader = downloaderDic<ResDownLoader>[label];
    if (!downloader) downloader = New<ResDownLoader>(label);
    return downloader;
}

bool ResDownLoader::IsDownloaded(const std::string& downloadKey) {
    if (!CacheDataMgr::HasKey(downloadKey)) GameLog::LogFormat("ResDownLoader--->>资源未下载：{0}", downloadKey);
    return CacheDataMgr::GetString(downloadKey) == kDone;
}

void ResDownLoader::RecordSuccess() {
    CacheDataMgr::SetString(downloadKey_, kDone);
    GameLog::LogFormat("ResDownLoader--->>{0},downloadKey={1} 下载成功 设置缓存:{2}=done", name_, downloadKey_,
                       downloadKey_);
}

void ResDownLoader::LogOutcome(const std::string& status) const {
    GameLog::LogFormat("ResDownLoader--->>label={0},downloadKey={1} 下载结果：{2}", name_, downloadKey_, status);
}

void ResDownLoader::Unregister() {
    downloaderDic<ResDownLoader>.erase(name_);
}

MultipleResDownloader::MultipleResDownloader(const std::string& key, std::vector<std::string> labels)
    : LabelDownloaderOf(key, std::move(labels)) {
    // The key is both name and download key, so the key recorded by a download matches at the next
    // check.
    downloadKey_ = key;
}

Ptr<MultipleResDownloader> MultipleResDownloader::AllocateResDownloader(const std::string& key,
                                                                        std::vector<std::string> labels) {
    Ptr<MultipleResDownloader>& downloader = downloaderDic<MultipleResDownloader>[key];
    if (!downloader) downloader = New<MultipleResDownloader>(key, std::move(labels));
    return downloader;
}

bool MultipleResDownloader::IsDownloaded(const std::string& downloadkey) {
    return CacheDataMgr::GetString(downloadkey) == kDone;
}

// The entry's presence is enough here, whereas `IsDownloaded` also compares its value.
bool MultipleResDownloader::IsComplete() const {
    return CacheDataMgr::HasKey(downloadKey_);
}

void MultipleResDownloader::RecordSuccess() {
    if (!IsComplete()) CacheDataMgr::SetString(downloadKey_, kDone);
}

void MultipleResDownloader::LogOutcome(const std::string& status) const {
    GameLog::LogFormat("MultipleResDownloader--->>>{0} 下载结果：{1}", downloadKey_, status);
}

void MultipleResDownloader::Unregister() {
    downloaderDic<MultipleResDownloader>.erase(name_);
}

}  // namespace Torvex
