/*
 * Fetches the main story's chapters from the second on as a chain, in which a chapter counts as
 * present once it and those before it are. A shared map holds one downloader per chapter; starting
 * one first starts its predecessors, and a label is checked before it is fetched. When a label
 * proves present, the map is searched for chains that are now complete, whose keys are stored and
 * announced by signal. A loss in the cache takes flags and keys back. The bar polls its downloader
 * on each frame and, at completion, hides itself and has the chapter map redraw its levels.
 */
#include "ui/levels/chained_res_downloader.h"

#include "engine/assets/asset_groups.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/log/game_log.h"
#include "framework/core/tasks/coroutine_mgr.h"
#include "framework/data/cache_data_mgr.h"
#include "framework/resources/downloads/label_downloader.h"
#include "game/services/analytics.h"
#include "game/startup/game_version_system.h"
#include "ui/character/wz_message.h"
#include "ui/levels/level_chose_panel.h"
#include "ui/showcase/preview_download.h"

namespace Game::UI {
namespace {

constexpr int kFirstDownloadedChapter = 2;

// Keyed by chapter number and walked in ascending order, so completions are raised from the lowest
// chapter up.
std::map<int, Ptr<ChainedResDownloader>> dic;

Ptr<ResDownLoader> LabelDownloaderOf(int chapter) {
    const Ptr<ResDownLoader> downloader = ResDownLoader::AllocateResDownloader(ChainedResDownloader::Label(chapter));
    // The chapter map asks ResDownLoader::IsDownloaded about this same key when there is no
    // network, so both sides must build it with CacheKey.
    downloader->SetCacheKey(ChainedResDownloader::CacheKey(chapter));
    return downloader;
}

/// The cache holds less of the chapter than all its files.
bool IsLost(int chapter) {
    return AssetGroups::DownloadSize({ChainedResDownloader::Label(chapter)}) > 0;
}

// Its initialisation registers the listener, so nobody has to call for it. ForgetAll leaves this
// listener in place.
[[maybe_unused]] const bool kFollowsTheCache = [] {
    AssetGroups::onContentLost.Add(&ChainedResDownloader::ForgetLostChapters);
    return true;
}();

/// One check of a chapter's label, for a routine to wait on.
struct CheckAnswer final : Object {
    bool isAnswered = false;
    bool isNeeded = false;
};

}  // namespace

TORVEX_TYPE(DownLoadItem, Component, progressText, downLoadSizeText, speedText, progressSlider, hit, normal,
            downLoadIngObj, weatDownLoad);

ChainedResDownloader::ChainedResDownloader(int chapter)
    : selfChapter(chapter), selfDownloader(LabelDownloaderOf(chapter)) {}

Ptr<ChainedResDownloader> ChainedResDownloader::Allocate(int chapterID) {
    Ptr<ChainedResDownloader>& downloader = dic[chapterID];
    if (!downloader) downloader = New<ChainedResDownloader>(chapterID);
    return downloader;
}

std::string ChainedResDownloader::Label(int chapter) {
    return Format("Chapter{0}", chapter);
}

// For chapter 3, version 1.2 and bundle version 7 the key is "Chapter3_1.2_7".
std::string ChainedResDownloader::CacheKey(int chapter) {
    const GameVersion& version = GameVersionSystem::Instance().localVersion;
    return Format("{0}_{1}_{2}", Label(chapter), version.version, version.bundleVersion);
}

std::string ChainedResDownloader::CompleteKey(int chapter) {
    return Format("IsDownload{0}", chapter);
}

void ChainedResDownloader::ForgetLostChapters() {
    for (const auto& [chapter, downloader] : dic) {
        if (downloader && IsLost(chapter)) downloader->isDownloaded = false;
    }
    bool isChainBroken = false;
    // Walks the stored keys upwards until one is missing. With keys for 2, 3 and 4 and the files
    // of 3 lost, 2 keeps its key while 3 and 4 lose theirs, since the chain of 4 runs through 3.
    for (int chapter = kFirstDownloadedChapter; CacheDataMgr::HasKey(CompleteKey(chapter)); ++chapter) {
        isChainBroken = isChainBroken || IsLost(chapter);
        if (isChainBroken) CacheDataMgr::DeleteKey(CompleteKey(chapter));
    }
}

// The signals are static, so this also drops the handlers that the chapter map added. The stored
// completion keys stay.
void ChainedResDownloader::ForgetAll() {
    dic.clear();
    onComplete.Clear();
    onFail.Clear();
}

// Follows the links that StartDownload sets, down to the second chapter; a single link that is not
// downloaded makes the whole chain incomplete.
bool ChainedResDownloader::isComptele() const {
    for (const ChainedResDownloader* link = this; link; link = link->preDownloader_.Get()) {
        if (!link->isDownloaded) return false;
    }
    return true;
}

void ChainedResDownloader::StartDownload() {
    // Recursion reaches the lowest chapter first: starting 4 starts 3, which starts 2, and the
    // checks are issued in the order 2, 3, 4. Chapter 2 has no predecessor and ends it.
    if (selfChapter - 1 >= kFirstDownloadedChapter) {
        preDownloader_ = Allocate(selfChapter - 1);
        preDownloader_->StartDownload();
    }
    // The label's downloader is a fresh one once an earlier download of it has ended.
    selfDownloader = LabelDownloaderOf(selfChapter);
    selfDownloader->AddCheckResultListener(Bind(this, &ChainedResDownloader::OnChecked)).Check();
}

void ChainedResDownloader::OnChecked(bool isNeeded) {
    if (!isNeeded) {
        // Set before MarkPresent, because the search for complete chains reads this flag.
        isDownloaded = true;
        GameLog::LogFormat("章节资源：{0} 已经下载过", selfChapter);
        return MarkPresent();
    }
    // The listeners are attached before Start, so that nothing reported during the start is
    // missed.
    selfDownloader
        ->AddDownLoadStartListener(Bind(this,
                                        [this](float total, float start) {
                                            size = total;
                                            progress = start;
                                        }))
        .AddDownLoadingListener(Bind(this,
                                     [this](float fraction, double speed) {
                                         progress = fraction;
                                         downloadSpeed = speed;
                                         // Turns true with the first progress report, not with the
                                         // start; OnEnd turns it off again.
                                         isDownloading = true;
                                     }))
        .AddDownLoadEndListener(Bind(this, &ChainedResDownloader::OnEnd))
        // Without a network the start reports only this: the chapter counts as failed, not as downloading.
        .AddDownLoadErrorListener(Bind(this, [this](ResDownLoadError) { OnEnd(false); }))
        .Start();
    GameLog::LogFormat("开始下载章节资源：{0}", selfChapter);
}

void ChainedResDownloader::OnEnd(bool ok) {
    isDownloadFail = !ok;
    isDownloading = false;
    // A failure leaves isDownloaded alone and stores no key, so this chapter and those above it
    // stay incomplete.
    if (!ok) return onFail.Raise(selfChapter);
    isDownloaded = true;
    GameLog::LogFormat("下载章节资源：{0} 完成,", selfChapter);
    MarkPresent();
}

/// A chapter found present completes its own chain and perhaps those above it, whether or not the map shows a bar.
void ChainedResDownloader::MarkPresent() {
    MarkCompleteChains();
}

void ChainedResDownloader::MarkCompleteChains() {
    // Chapters may finish in any order. If 3 and 4 are done before 2, nothing is raised for them
    // until 2 ends, and then 2, 3 and 4 are all raised in one pass.
    for (const auto& [chapter, downloader] : dic) {
        if (!downloader || !downloader->isComptele()) continue;
        if (CacheDataMgr::GetBool(CompleteKey(chapter))) continue;
        // Stored before the signal, so a handler that leads back here finds the chapter already
        // marked and does not raise it twice.
        CacheDataMgr::SetBool(CompleteKey(chapter), true);
        onComplete.Raise(chapter);
    }
}

void ChainedResDownloader::StartCheck(Callback<void(bool)> callback) {
    CoroutineMgr::CreatCoroutine(CheckRoutine(selfChapter, std::move(callback)), CoroutinePriority::Queue);
}

// Checks one label at a time and goes on after a hit, so each missing chapter is logged; the
// callback is called once, at the end. For a chapter below the second the loop does not run and
// the answer is false.
Routine ChainedResDownloader::CheckRoutine(int chapter, Callback<void(bool)> callback) {
    bool answer = false;
    for (int i = kFirstDownloadedChapter; i <= chapter; ++i) {
        const Ptr<CheckAnswer> check = New<CheckAnswer>();
        LabelDownloaderOf(i)
            ->AddCheckResultListener(Unowned([check](bool isNeeded) {
                check->isAnswered = true;
                check->isNeeded = isNeeded;
            }))
            .Check();
        co_await WaitUntil([check] { return check->isAnswered; });
        if (check->isNeeded) {
            answer = true;
            GameLog::LogFormat("第{0}章节资源需要下载", i);
        }
    }
    callback(answer);
}

// The bar.

void DownLoadItem::Init(Ptr<ChainedResDownloader> downloader, Ref<BattleLevel_MainStory> battleLevel_Main,
                        int downloadChapter) {
    // Remembered so that OnFrame can tell the map when the chain is complete; RefreshProgress
    // leaves it as it was.
    downloader_ = downloader;
    battleLevel_MainStory_ = battleLevel_Main;
    downloadChapter_ = downloadChapter;
    downloader->StartDownload();
    Owner().SetActive(true);
    GameLog::Log("DownLoadItem show");
    Analytics::Report("start_download", {{"chapter_id", std::to_string(downloadChapter)}});
}

void DownLoadItem::RefreshProgress(Ptr<ChainedResDownloader> chainedResDownloader) {
    downloader_ = chainedResDownloader;
    downloadChapter_ = chainedResDownloader->selfChapter;
    WriteSizeAndProgress();
}

void DownLoadItem::SetObj(bool isDownloading) {
    if (downLoadIngObj) downLoadIngObj->SetActive(isDownloading);
    if (weatDownLoad) weatDownLoad->SetActive(!isDownloading);
}

void DownLoadItem::WriteSizeAndProgress() {
    // Read anew each time, because the total becomes known only when the download starts; until
    // then it is 0.
    downLoadSize_ = downloader_->size;
    if (progressSlider) progressSlider->SetValue(downloader_->progress);
    if (downLoadSizeText) downLoadSizeText->SetText(Format("Mb/{0}Mb", downLoadSize_));
    if (progressText) progressText->SetText(UI3DDownLoad::DownloadedText(downLoadSize_, downloader_->progress));
}

void DownLoadItem::OnFrame() {
    if (!downloader_) return;
    WriteSizeAndProgress();
    UI3DDownLoad::WriteSpeed(speedText, downloader_->downloadSpeed, hit, normal);
    SetObj(!downloader_->isWaitPreDownloading());
    // Waits for the whole chain, so the bar stays up after its own chapter is done while an
    // earlier one is still being fetched.
    if (!downloader_->isComptele()) return;

    Owner().SetActive(false);
    WzMessage::ShowMsgById("updatetips03", 1, NotifyType::Top, NotifySubType::Blue);
    if (battleLevel_MainStory_) {
        // The panel no longer waits on this download, even when the chapter was marked complete before.
        if (const Ref<LevelChosePanelView>& panel = battleLevel_MainStory_->parentPanelView) panel->isDownLoad = false;
        battleLevel_MainStory_->SetBtnInter(true);
        // Rebuilds the level list, which RefreshItem then draws, so the two must keep this order.
        battleLevel_MainStory_->OnLoadEnd();
        battleLevel_MainStory_->RefreshItem();
    }
    Analytics::Report("finish_download", {{"chapter_id", std::to_string(downloadChapter_)}});
}

}  // namespace Game::UI
