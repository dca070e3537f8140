/*
 * Checks whether preview assets still have to be fetched, offers the download and shows the models
 * once they are there. PreviewDownload handles a set of keys: ResDownLoad queues those with bytes
 * to fetch, OnDownBtn starts the queue, and RunQueue works through it one downloader at a time.
 * PreviewSingleDownload handles one key at a time and plays a short simulated progress before the
 * real start. Both drive a UI3DDownLoad widget, which may be absent, and both remember a tap made
 * before a check so that the download follows it. Progress of queued runs travels through the
 * static event onDownLoading.
 */
#include "ui/showcase/preview_download.h"

#include "engine/animation/tweens.h"
#include "engine/assets/asset_groups.h"
#include "engine/base/random.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/log/game_log.h"
#include "framework/core/net/net_util.h"
#include "framework/core/tasks/coroutine_mgr.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/number_ex.h"
#include "framework/core/time/time_task.h"
#include "framework/resources/downloads/label_downloader.h"
#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/config/skin_data.h"
#include "game/data/data_system.h"
#include "game/data/enums/hint.h"
#include "ui/character/wz_message.h"
#include "ui/showcase/ui3d_models.h"
#include "ui/showcase/ui3d_show_system.h"

namespace Game {
namespace {

using StageParts::Hide;
using StageParts::Show;

/// The label of every preview asset together: once it is there, all are.
constexpr char kAllLabel[] = "Download";
// SkinKey gives this booth an empty key, which means there is nothing to download.
constexpr int kDefaultBooth = 301;
/// Where the downloadable skin models live; every skin key starts with it.
constexpr char kSkinKeyRoot[] = "Assets/Bundles/DownLoad/";
// Seconds between two looks at the running downloader; the next one may therefore start up to
// about a second after the last has ended.
constexpr float kQueueLookInterval = 1;

/// How one downloader of a run ended.
struct RunStep final : Object {
    // RunQueue polls this and reads isOk only once it is true.
    bool isEnded = false;
    bool isOk = false;
};

// The queue is passed by value, so the coroutine owns it across its waits. The first failure
// reports false and leaves the remaining downloaders unstarted; an empty queue reports true.
Routine RunQueue(StaticResDownLoader::Queue queue, Callback<void(bool)> callBack) {
    while (!queue.empty()) {
        const Ptr<ResDownLoader> downloader = queue.front();
        queue.pop();
        // A new step for each downloader, shared with its listeners: a late report from an earlier
        // one cannot end the wait for the next.
        const Ptr<RunStep> step = New<RunStep>();
        const auto end = [step](bool isOk) {
            step->isEnded = true;
            step->isOk = isOk;
        };
        // A start without a network reports only an error: it ends the run as a failure, once.
        downloader
            ->AddDownLoadingListener(Unowned(
                [](float progress, double speed) { StaticResDownLoader::onDownLoading.Raise(progress, speed); }))
            .AddDownLoadEndListener(Unowned(end))
            .AddDownLoadErrorListener(Unowned([end](ResDownLoadError) { end(false); }))
            .Start();
        while (!step->isEnded)
            co_await WaitForSeconds(kQueueLookInterval);
        if (!step->isOk) {
            callBack(false);
            co_return;
        }
    }
    callBack(true);
}

// The label is taken by value because the routine outlives the call that started it; a reference
// could be gone when the wait is over.
Routine AnswerOnceChecked(std::string label, Callback<void(bool)> answer) {
    // What the cache holds is known once its check, which a start begins, is over.
    co_await WaitUntil(AssetGroups::IsChecked);
    answer(PreviewDownload::IsFetched(label));
}

}  // namespace

TORVEX_TYPE(UI3DDownLoad, Component, downLoadObj, downLoadingObj, progressSlider, downLoadSizeText, progressText,
            speedText, hit, normal);

void StaticResDownLoader::DownLoadRes(Queue& res, Callback<void(bool)> callBack) {
    // exchange leaves the caller's queue empty. PreviewDownload relies on this: after a failed run
    // its next tap finds res empty and checks again.
    CoroutineMgr::CreatCoroutine(RunQueue(std::exchange(res, {}), std::move(callBack)), CoroutinePriority::Queue);
}

void StaticResDownLoader::ForgetListeners() {
    onDownLoading.Clear();
    UI3DDownLoad::downLoad = nullptr;
}

void UI3DDownLoad::ShowButton() {
    Show(Ref<SceneObject>(&Owner()));
    Show(downLoadObj);
    Hide(downLoadingObj);
}

void UI3DDownLoad::ShowDownloading() {
    Show(Ref<SceneObject>(&Owner()));
    Hide(downLoadObj);
    Show(downLoadingObj);
}

void UI3DDownLoad::HideSelf() {
    Owner().SetActive(false);
}

void UI3DDownLoad::Init(Ptr<ResDownLoader> resDownLoader, int slot) {
    downloader = std::move(resDownLoader);
    // The slot takes no part in the download; DownLoadEndListener hands it back through downLoad,
    // so that the receiver knows which widget has ended.
    index = slot;
    isDownLoading = true;
    downloader->AddDownLoadStartListener(Bind(this, &UI3DDownLoad::DownLoadStartListener))
        .AddDownLoadingListener(Bind(this, &UI3DDownLoad::DownLoadingListener))
        .AddDownLoadEndListener(Bind(this, &UI3DDownLoad::DownLoadEndListener));
    Show(Ref<SceneObject>(&Owner()));
}

void UI3DDownLoad::Init(Ptr<MultipleResDownloader> multipleDownloader, int slot) {
    multipleResDownloader = std::move(multipleDownloader);
    index = slot;
    multipleResDownloader->AddDownLoadStartListener(Bind(this, &UI3DDownLoad::DownLoadStartListener))
        .AddDownLoadingListener(Bind(this, &UI3DDownLoad::DownLoadingListener))
        .AddDownLoadEndListener(Bind(this, &UI3DDownLoad::DownLoadEndListener));
}

void UI3DDownLoad::OnDownBtn() {
    // Starts whichever kind of downloader Init was given; before Init a tap does nothing.
    if (downloader) downloader->Start();
    if (multipleResDownloader) multipleResDownloader->Start();
}

void UI3DDownLoad::DownLoadStartListener(float size, float startProgress) {
    downLoadSize = size;
    WriteSize(size, startProgress);
}

void UI3DDownLoad::DownLoadingListener(float count, double speed) {
    progress = count;
    WriteProgress(downLoadSize, count, speed);
}

void UI3DDownLoad::DownLoadEndListener(bool isOk) {
    // The widget disappears after a failure as well, and the static callback hears of both results
    // before the player is told.
    HideSelf();
    isDownLoading = false;
    if (downLoad) downLoad(isOk, index);
    if (isOk) {
        WzMessage::ShowMsgById("updatetips03", 1, NotifyType::Top, NotifySubType::Blue);
        return;
    }
    ShowFailureTip(Bind(this, [this] {
        if (speedText) speedText->SetText("0");
    }));
}

void UI3DDownLoad::ShowFailureTip(Action onClose) {
    PopPanelInfo tip = PopPanel::Create(PopName::PopTip, {ToLocalizationText("updatetips04"), Hint::LetGo});
    if (onClose) tip.AddListener(onClose);
    UIMgr::Pop(tip.SetBlur(true), PopType::Now);
}

std::string UI3DDownLoad::DownloadedText(float size, float progress) {
    const double done = static_cast<double>(progress) * static_cast<double>(size);
    // Cuts the amount to two decimals before it is formatted. A progress of 0.25 of 10.5 is 2.625;
    // times 100 that is 262.5, a tie that goes to the even 262, so 2.62 is passed on.
    const double rounded = std::nearbyint(done * 100) / 100;  // the default rounding is half to even
    return FloatEx::ToFastString(rounded, 1);
}

void UI3DDownLoad::WriteSize(float size, float progress) {
    if (progressSlider) progressSlider->SetValue(progress);
    // Begins with the unit because progressText holds the amount already fetched: for a size of 20
    // this text reads "Mb/20Mb". Each part of the widget is optional and tested by itself.
    if (downLoadSizeText) downLoadSizeText->SetText(Format("Mb/{0}Mb", size));
    if (progressText) progressText->SetText(DownloadedText(size, progress));
}

void UI3DDownLoad::WriteProgress(float size, float progress, double speed) {
    if (progressSlider) progressSlider->SetValue(progress);
    WriteSpeed(speedText, speed, hit, normal);
    if (progressText) progressText->SetText(DownloadedText(size, progress));
}

void UI3DDownLoad::WriteSpeed(const Ref<Text>& text, double speed, Color hit, Color normal) {
    if (!text) return;
    text->SetText(Format("{0:F2}", speed));
    // A speed of 1.5 is written as 1.50. Only a negative value takes the hit colour; zero counts
    // as normal.
    text->color = speed < 0 ? hit : normal;
}

PreviewDownload::PreviewDownload(Ref<UI3DDownLoad> widget, KeysOf keys, Action loadMode,
                                 std::vector<std::string> checkLogs, Action onDownloaded)
    : widget_(widget),
      keys_(std::move(keys)),
      loadMode_(std::move(loadMode)),
      checkLogs_(std::move(checkLogs)),
      onDownloaded_(std::move(onDownloaded)) {}

std::string PreviewDownload::SetKey(SkinType skinType, int id) {
    const std::string key = SkinKey(skinType, id);
    GameLog::LogFormat("UI--->>>皮肤下载：key:{0}", key);
    return key;
}

// An empty result means there is nothing to fetch. That holds for the default booth, for an ID
// without a row marked isDownload and for the skin types not listed below. A Role row whose skin
// is "x" gives "Assets/Bundles/DownLoad/RoleSkin/UI3DRole_x.prefab".
std::string PreviewDownload::SkinKey(SkinType skinType, int id) {
    if (skinType == SkinType::Booth && id == kDefaultBooth) return "";
    const Ptr<SkinData> row = DataSystem::GetConfigTable<SkinData>()->Where(
        [id](const SkinData& skin) { return skin.ID == id && skin.isDownload; });
    if (!row) return "";
    switch (skinType) {
        case SkinType::Role:
            return Format("{0}RoleSkin/UI3DRole_{1}.prefab", kSkinKeyRoot, row->skin);
        case SkinType::MeleeWeapon:
            return Format("{0}RoleSkin/UI3DMeleeWeapon_RoleWeapon_{1}.prefab", kSkinKeyRoot, row->skin);
        case SkinType::Booth:
            return Format("{0}Booth/UI3DBooth_{1}.prefab", kSkinKeyRoot, row->skin);
        default:
            return "";
    }
}

bool PreviewDownload::IsSkinKey(const std::string& key) {
    return key.starts_with(kSkinKeyRoot);
}

bool PreviewDownload::IsFetched(const std::string& label) {
    // Reliable only after the asset groups have been checked; WhenKnownIfFetched waits for that
    // before it answers.
    return AssetGroups::DownloadSize({label}) == 0;
}

void PreviewDownload::WhenKnownIfFetched(const std::string& label, Callback<void(bool)> answer) {
    StartRoutine(AnswerOnceChecked(label, std::move(answer)));
}

bool PreviewDownload::IsMissing(const std::string& key) {
    return !key.empty() && !ResDownLoader::IsDownloaded(kAllLabel) && !ResDownLoader::IsDownloaded(key);
}

void PreviewDownload::CheckNeedDownLoad() {
    // With the common label recorded as downloaded, no key has to be checked and the models are
    // shown directly.
    if (ResDownLoader::IsDownloaded(kAllLabel)) return ShowModels();
    ResDownLoad(Bind(this, &PreviewDownload::OnChecked));
}

/// Fills the queue with the downloaders that still have bytes to fetch. Keys that are empty ship with the app and take
/// no part, also offline.
void PreviewDownload::ResDownLoad(Callback<void(bool)> onChecked) {
    res = {};
    // Taken before either early return, so every new run, also an offline or empty one, makes the
    // answers of an earlier run stale.
    const int run = ++checkRun_;
    // The list with its empty keys is kept beside the cleaned one, because checkLogs_ is matched
    // to it by position. The cleaned list serves for the count and the offline test.
    const std::vector<std::string> allKeys = keys_();
    std::vector<std::string> keys = allKeys;
    std::erase(keys, "");
    // Offline, only the local record of downloads is asked. The answer may be that something is
    // missing while res stays empty, a case OnDownBtn has to handle.
    if (!NetUtil::IsNet()) {
        pendingChecks_ = 0;
        const bool isMissing = std::ranges::any_of(keys, IsMissing);
        if (ResDownLoader::IsDownloaded(kAllLabel)) {
            GameLog::Log(OfflineLog(kLabelPresentLog, "主界面下载过download"));
        } else if (!isMissing) {
            GameLog::Log(OfflineLog(kKeysPresentLog, "主界面下载过皮肤，近战武器，展台"));
        }
        return onChecked(isMissing);
    }
    if (keys.empty()) return onChecked(false);

    // Set to the full count before the first check starts. Counted up inside the loop, a check
    // that answered at once would bring it to zero and end the run early; with three keys such an
    // answer only takes it from 3 to 2.
    pendingChecks_ = static_cast<int>(keys.size());
    for (std::size_t index = 0; index < allKeys.size(); ++index) {
        const std::string& key = allKeys[index];
        if (key.empty()) continue;
        const std::string log = index < checkLogs_.size() ? checkLogs_[index] : "key={0},result={1},长度={2}";
        const Ptr<ResDownLoader> downloader = ResDownLoader::AllocateResDownloader(key);
        downloader->SetCacheKey(key);
        downloader->AddCheckResultListener(Bind(this, [this, run, downloader, key, log, onChecked](bool isNeeded) {
            // An answer from an older run would push its downloader into the new queue and lower
            // the new count, so that the run ended before its own keys had answered.
            if (run != checkRun_) return;
            if (isNeeded) res.push(downloader);
            GameLog::LogFormat(log, key, isNeeded, downloader->GetTotalLen());
            // The last answer decides, so that a later "nothing to fetch" never hides a needed download.
            if (--pendingChecks_ == 0) onChecked(!res.empty());
        }));
        downloader->Check();
    }
}

std::string PreviewDownload::OfflineLog(std::size_t index, std::string_view fallback) const {
    return index < checkLogs_.size() ? checkLogs_[index] : std::string(fallback);
}

void PreviewDownload::OnChecked(bool isNeeded) {
    isNeeded ? ShowPrompt() : ShowModels();
    // A tap that found nothing queued asked for this download. The mark is cleared whatever the
    // answer, so a later check cannot start a download nobody asked for. ShowPrompt has run by
    // now, and StartQueue turns its button into the progress bar.
    if (isNeeded && startsAfterCheck_) {
        startsAfterCheck_ = false;
        StartQueue();
    }
    startsAfterCheck_ = false;
}

void PreviewDownload::ShowModels() {
    HideWidget();
    loadMode_();
}

void PreviewDownload::HideWidget() {
    isNeedDownLoad = false;
    if (widget_) widget_->HideSelf();
}

void PreviewDownload::ShowPrompt() {
    isNeedDownLoad = true;
    // While a download runs the widget shows its progress, and a check that ends meanwhile must
    // not put the button back over it.
    if (widget_ && !isDownloading_) widget_->ShowButton();
}

void PreviewDownload::OnDownBtn() {
    if (!NetUtil::IsNet()) {
        WzMessage::ShowMsgById("uiaccount10", 1, NotifyType::Top, NotifySubType::Red);
        return;
    }
    if (isDownloading_) return;
    // A check made offline found nothing to queue: check again, and download what it finds.
    if (res.empty()) {
        startsAfterCheck_ = true;
        return ResDownLoad(Bind(this, &PreviewDownload::OnChecked));
    }
    StartQueue();
}

void PreviewDownload::StartQueue() {
    float total = 0;
    // Counts on a copy, since a queue can be read only by emptying it. The sum has to be taken
    // before DownLoadRes, which empties res.
    for (StaticResDownLoader::Queue copy = res; !copy.empty(); copy.pop())
        total += copy.front()->GetTotalLen();
    isDownloading_ = true;
    const StaticResDownLoader::Listener listener = Bind(this, &PreviewDownload::MultipeDownLoadingListener);
    // The event is static and outlives this object's runs, so the listener is added once and
    // removed in OnDownloadEnd by an equal Bind. Added twice, it would write every report twice.
    if (!StaticResDownLoader::onDownLoading.Contains(listener)) StaticResDownLoader::onDownLoading.Add(listener);
    StaticResDownLoader::DownLoadRes(res, Bind(this, &PreviewDownload::OnDownloadEnd));
    MultipeDownLoadStartListener(total, 0);
    if (widget_) widget_->ShowDownloading();
}

void PreviewDownload::MultipeDownLoadStartListener(float size, float startProgress) {
    downLoadSize = size;
    if (widget_) widget_->WriteSize(size, startProgress);
}

void PreviewDownload::MultipeDownLoadingListener(float count, double speed) {
    progress = count;
    if (widget_) widget_->WriteProgress(downLoadSize, count, speed);
}

void PreviewDownload::OnDownloadEnd(bool ok) {
    isDownloading_ = false;
    StaticResDownLoader::onDownLoading.Remove(Bind(this, &PreviewDownload::MultipeDownLoadingListener));
    if (!ok) {
        // The label stays unmarked: the button offers the download again.
        if (widget_) widget_->ShowButton();
        return;
    }
    WzMessage::ShowMsgById("updatetips03", 1, NotifyType::Top, NotifySubType::Blue);
    // A given onDownloaded_ takes the place of loadMode_; the widget is hidden in both cases.
    if (!onDownloaded_) return ShowModels();
    onDownloaded_();
    HideWidget();
}

void PreviewDownload::OnNetChanged(bool connected, bool isScreenOpen) {
    // A connection that returns while the screen is open repeats the check, which may now queue
    // what could not be checked offline.
    if (isScreenOpen && connected) CheckNeedDownLoad();
}

PreviewSingleDownload::PreviewSingleDownload(Ref<UI3DDownLoad> widget, Action loadMode, Action onDownloaded)
    : widget_(widget), loadMode_(std::move(loadMode)), onDownloaded_(std::move(onDownloaded)) {}

void PreviewSingleDownload::HidePlayerObj() {
    UI3DShowSystem& stage = UI3DShowSystem::Instance();
    // Without a current player model there is nothing to dispose of, and the stage is left alone.
    if (!stage.cur3DPlayer) return;
    stage.DisposePlayerModel();
    stage.HideAllPlayerModes();
}

void PreviewSingleDownload::SetLoadItem(const std::string& key) {
    // A tap waiting for the previous item's check must not start a download of the new one.
    // OnDownLoadBtn sets this mark and therefore calls CheckItem directly, not this method.
    downloadsAfterCheck_ = false;
    CheckItem(key);
}

void PreviewSingleDownload::CheckItem(const std::string& key) {
    key_ = key;
    // An asset with nothing to fetch leaves no download pending from the one shown before.
    if (key.empty() || ResDownLoader::IsDownloaded(kAllLabel)) {
        isNeedDownLoad = false;
        if (widget_) widget_->HideSelf();
        return loadMode_();
    }
    // No check can be made offline: an asset recorded as downloaded is loaded, and any other gets
    // the button, with the old model taken off the stage. No downloader is created here, so a
    // later tap has to check first.
    if (!NetUtil::IsNet()) {
        if (ResDownLoader::IsDownloaded(key)) {
            isNeedDownLoad = false;
            if (widget_) widget_->HideSelf();
            return loadMode_();
        }
        HidePlayerObj();
        if (widget_) widget_->ShowButton();
        isNeedDownLoad = true;
        return;
    }
    const auto found = resDic.find(key);
    // Checking a running download again would be pointless; its listeners are attached to this
    // screen instead, and the progress bar is shown.
    if (found != resDic.end() && found->second->isDownloading()) {
        // A download that this screen started before it closed goes on here.
        if (widget_) widget_->ShowDownloading();
        HidePlayerObj();
        ListenTo(*found->second);
        return;
    }
    const bool isAgain = found != resDic.end();
    // A downloader that an earlier check stored for this key is used again, so there is one per
    // key in resDic.
    skinDownLoader = isAgain ? found->second : ResDownLoader::AllocateResDownloader(key);
    skinDownLoader->SetCacheKey(key);
    skinDownLoader
        ->AddCheckResultListener(Bind(this, [this, key, isAgain](bool isNeeded) { OnChecked(key, isAgain, isNeeded); }))
        .Check();
}

void PreviewSingleDownload::OnChecked(const std::string& key, bool isAgain, bool isNeeded) {
    LogCheck(key, isAgain, isNeeded);
    // Read and cleared in one step, before either way out, so that one tap starts at most one
    // download.
    const bool downloads = std::exchange(downloadsAfterCheck_, false);
    if (!isNeeded) {
        isNeedDownLoad = false;
        if (widget_) widget_->HideSelf();
        loadMode_();
        return onCheckAnswer(false);
    }
    // Stored only when there are bytes to fetch. OnDownLoadBtn takes an entry here as proof that
    // the check is done and starts without another.
    resDic[key] = skinDownLoader;
    isNeedDownLoad = true;
    if (widget_) widget_->ShowButton();
    HidePlayerObj();
    onCheckAnswer(true);
    // Last, because it switches the widget from the button shown above to the progress bar.
    if (downloads) SimulateDownLoad(skinDownLoader);
}

void PreviewSingleDownload::LogCheck(const std::string& key, bool isAgain, bool isNeeded) {
    if (!PreviewDownload::IsSkinKey(key)) return GameLog::LogFormat("UI--->>>下载---->>>result{0}", isNeeded);
    GameLog::LogFormat(isAgain ? "UI--->>>皮肤下载：key={0},isOk={1}" : "UI--->>>皮肤下载：key={0},result={1}", key,
                       isNeeded);
}

void PreviewSingleDownload::OnDownLoadBtn() {
    if (!NetUtil::IsNet()) {
        WzMessage::ShowMsgById("uiaccount10", 1, NotifyType::Top, NotifySubType::Red);
        return;
    }
    // Three cases: a key already checked starts at once, an empty key or a running downloader is
    // ignored, and otherwise the key is checked first, with the tap remembered. The last case
    // arises when the item was set while offline.
    const auto found = resDic.find(key_);
    if (found != resDic.end()) return SimulateDownLoad(found->second);
    if (key_.empty() || (skinDownLoader && skinDownLoader->isDownloading())) return;
    downloadsAfterCheck_ = true;
    CheckItem(key_);
}

float PreviewSingleDownload::BarValue() const {
    // Without a slider the last progress stands in, so the callers need no test of their own.
    return widget_ && widget_->progressSlider ? widget_->progressSlider->GetValue() : progress;
}

/// A second of progress before the real download starts, so that the player sees the tap answered at once.
void PreviewSingleDownload::SimulateDownLoad(Ptr<ResDownLoader> resDown) {
    constexpr float kSimulatedSeconds = 1;
    constexpr float kSimulatedShare = 0.5f;
    downLoadSize = resDown->GetTotalLen();
    const float drawn = Random::Shared().Range(0.0f, downLoadSize);
    // The target is a random share of at most half the bar. For a size of 20, a draw of 4 gives
    // 0.2 and a draw of 15 gives 0.75, which is cut to 0.5. A size of 0 gives 0 and avoids the
    // division.
    const float target = downLoadSize > 0 ? std::min(drawn / downLoadSize, kSimulatedShare) : 0;
    GameLog::LogFormat("ui--->>>下载模拟随机时间{0}，长度{1}", kSimulatedSeconds, target);
    if (widget_) {
        widget_->WriteSize(downLoadSize, 0);
        if (widget_->progressText) widget_->progressText->SetText("0");
        if (widget_->speedText) widget_->speedText->SetText("0");
        widget_->ShowDownloading();
    }
    // Lasts as long as the timer below, so the bar reaches its target about when the real download
    // starts. It ignores the time scale and therefore also moves while the game's time is slowed
    // or stopped.
    Tweens::Float(0, target, kSimulatedSeconds,
                  Bind(this,
                       [this](float value) {
                           progress = value;
                           if (widget_ && widget_->progressSlider) widget_->progressSlider->SetValue(value);
                       }))
        ->SetIgnoreTimeScale();
    // A second tap within that second replaces the waiting start, so that StartReal does not run
    // twice.
    if (simulateTask_) simulateTask_->Stop();
    simulateTask_ = TimeTask::Allocate(kSimulatedSeconds, 1, false)
                        ->AddEndListener(Bind(this, [this, resDown] { StartReal(resDown); }))
                        .Start();
}

void PreviewSingleDownload::StartReal(Ptr<ResDownLoader> resDown) {
    // All listeners are attached before Start, so a report made during the start is not missed. An
    // error is handled like a failed end.
    ListenTo(*resDown);
    resDown->AddDownLoadStartListener(Bind(this, &PreviewSingleDownload::DownLoadStartListener))
        .AddDownLoadErrorListener(Bind(this, [this](ResDownLoadError) { DownLoadEndListener(false); }))
        .Start();
}

void PreviewSingleDownload::ListenTo(ResDownLoader& downloader) {
    downloader.AddDownLoadingListener(Bind(this, &PreviewSingleDownload::DownLoadingListener))
        .AddDownLoadEndListener(Bind(this, &PreviewSingleDownload::DownLoadEndListener));
}

void PreviewSingleDownload::DownLoadStartListener(float size, float startProgress) {
    downLoadSize = size;
    if (!widget_) return;
    // A resumed download may begin ahead of the simulated bar. With the bar at 0.3 and a start at
    // 0.6 it goes back to 0, and the next report sets the true value. With a start at 0.1 it stays
    // at 0.3 until the real progress passes it.
    if (startProgress > BarValue() && widget_->progressSlider) widget_->progressSlider->SetValue(0);
    GameLog::LogFormat("UI--->>>开始下载value{0}", BarValue());
    if (widget_->downLoadSizeText) widget_->downLoadSizeText->SetText(Format("Mb/{0}Mb", size));
    if (widget_->progressText) widget_->progressText->SetText(UI3DDownLoad::DownloadedText(size, startProgress));
}

void PreviewSingleDownload::DownLoadingListener(float count, double speed) {
    progress = count;
    if (!widget_) return;
    // The bar never falls back below the simulated start.
    widget_->WriteProgress(downLoadSize, std::max(count, BarValue()), speed);
    // Written again because WriteProgress used the raised bar value. With the bar at 0.4, a size
    // of 20 and a real progress of 0.1, the bar stays at 0.4 while the text is made from 2, not 8.
    if (widget_->progressText) widget_->progressText->SetText(UI3DDownLoad::DownloadedText(downLoadSize, count));
    widget_->ShowDownloading();
}

void PreviewSingleDownload::DownLoadEndListener(bool isOk) {
    if (!isOk) {
        // isNeedDownLoad stays true and resDic keeps the downloader, so the next tap goes straight
        // to SimulateDownLoad without a new check.
        UI3DDownLoad::ShowFailureTip();
        // The download is offered again, so that the player may retry.
        if (widget_) widget_->ShowButton();
        return;
    }
    isNeedDownLoad = false;
    // A given onDownloaded_ takes over entirely: hiding the widget and loading the model are then
    // left to it.
    if (onDownloaded_) return onDownloaded_();
    if (widget_) widget_->HideSelf();
    loadMode_();
}

}  // namespace Game
