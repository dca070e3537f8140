/*
 * Runs the screen on which the player picks a battle mode, and the way into PVP. Opening the panel
 * settles which chapter's pictures to show, hands that chapter to the mode items, plays unlock
 * effects not yet played and then checks the chapters' content in the background. An item opens
 * the level choice for its mode itself. The PVP button goes through a longer chain: network, level
 * gate, chapter content, PVP content, a download if one is needed, and season data. The checks run
 * one after another through queues, each result starting the next, and flags on the view carry the
 * outcome between callbacks.
 */
#include "ui/levels/mode_chose_panel.h"

#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/log/game_log.h"
#include "framework/core/net/net_util.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/time/time_task.h"
#include "framework/data/cache_data_mgr.h"
#include "framework/resources/downloads/label_downloader.h"
#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/enums/hint.h"
#include "game/data/enums/screen_names.h"
#include "game/data/player/player_cache_data.h"
#include "game/engagement/pvp_road_system.h"
#include "game/modes/battle_mode_system.h"
#include "game/progression/level_system.h"
#include "game/progression/player_system.h"
#include "game/startup/audio_system.h"
#include "ui/character/ui_cache.h"
#include "ui/character/wz_message.h"
#include "ui/levels/chained_res_downloader.h"
#include "ui/showcase/preview_download.h"

namespace Game::UI {

// The lists here and below spell the names as the members do, waitTiem and curious capitals
// included, so renaming a field means changing its entry too.
TORVEX_SCREEN(ModeChose, modePrefabs, taskBtn, antagonIsticBtn, taskIcon, taskText, taskLockIcon, antagonIcon,
              antagonIcon2, antagonText, antagonlockIcon, lockColor, colorWhite, pvpUnlock, downLoadObj);
TORVEX_TYPE(BattleModePrefab, Component, battleMode, nameText, selectBtn, icon, noOpen, conditionText, unlockObj,
            mainSprites, conquerSprites, towerSprites, lordSprites, mainEffects, conquerEffects, towerEffects,
            lordEffects, waitTiem, closeTime);

namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

constexpr int kPvpLevel = 110105;
constexpr float kPvpUnlockSeconds = 3;
constexpr char kUnlockSound[] = "us_posui";
// Text, not a number, because it is compared with the string column value6 of the cache rows.
constexpr char kFirstChapter[] = "1";
constexpr char kPvpKey[] = "BattleMode_PVP";
constexpr char kBaseLabel[] = "Download";
constexpr char kPvpLabel[] = "PVP";

// A level that can't be found counts as closed. The lock picture and the button handler both ask
// here, so they follow the same rule.
bool IsPvpGateOpen() {
    const Ptr<LevelInfoInBattle> level =
        LevelSystem::Instance().GetLevelInfoInBattle(BattleMode::BattleMode_Main, 1, kPvpLevel);
    return level && level->isUnlock;
}

/// The downloader of a chapter's content, under the key with which the chapter map counts it fetched: a check under
/// another key would take the fetched content for stale and drop it.
Ptr<ResDownLoader> ChapterDownloader(int chapter) {
    const Ptr<ResDownLoader> downloader = ResDownLoader::AllocateResDownloader(ChainedResDownloader::Label(chapter));
    downloader->SetCacheKey(ChainedResDownloader::CacheKey(chapter));
    return downloader;
}

// The label serves as its own cache key, unlike a chapter's, which has a separate one.
Ptr<ResDownLoader> LabelDownloader(const std::string& label) {
    const Ptr<ResDownLoader> downloader = ResDownLoader::AllocateResDownloader(label);
    downloader->SetCacheKey(label);
    return downloader;
}

}  // namespace

// The mode item

void BattleModePrefab::OnCreated() {
    // The items are found by their mode.
    Owner().SetName(EnumName(battleMode));
    if (selectBtn) selectBtn->onClick.Add(Bind(this, &BattleModePrefab::OnBtn));
}

// The chapter has to be stored before SetText, which picks the pictures by it. The item is shown
// last, when its contents are already in place. This runs on each opening of the panel, so it must
// cope with an item that was filled before.
void BattleModePrefab::Init(Ref<ModeChosePanelView> battleView, int curChapterId) {
    view = battleView;
    curChpater = curChapterId;
    SetText(battleMode);
    Show(Ref<SceneObject>(&Owner()));
}

// The tower is asked for with 2 as the first argument, the other modes with 1.
bool BattleModePrefab::IsUnlocked() const {
    const BattleModeSystem& modes = BattleModeSystem::Instance();
    if (battleMode == BattleMode::BattleMode_Tower) return modes.IsUnlockBattleMode(2, BattleMode::BattleMode_Tower);
    return modes.IsUnlockBattleMode(1, battleMode);
}

// Chapters count from 1 and the lists from 0: chapter 3 takes entry 2, and a chapter of 0 or less
// is raised to 1 and takes entry 0. With four sprites, chapter 5 gives entry 4, which fails the
// test, so the icon stays. Sprites and effects are tested apart, so the two lists may differ in
// length.
void BattleModePrefab::ShowChapter(const std::vector<std::string>& sprites,
                                   const std::vector<Ref<SceneObject>>& effects) {
    // A chapter beyond the pictures keeps the item as it is.
    const size_t entry = static_cast<size_t>(std::max(curChpater, 1) - 1);
    if (entry < sprites.size()) icon->sprite = UICache::GetSprite(sprites[entry]);
    if (entry < effects.size()) Show(effects[entry]);
}

void BattleModePrefab::SetText(BattleMode mode) {
    // ShowChapter turns one effect on and none off. Without this sweep, an item filled again for
    // another chapter would keep the earlier chapter's effect on screen as well.
    for (const auto* effects : {&mainEffects, &conquerEffects, &towerEffects, &lordEffects}) {
        for (const Ref<SceneObject>& effect : *effects)
            Hide(effect);
    }
    const bool unlocked = IsUnlocked();
    switch (mode) {
        case BattleMode::BattleMode_Main:
            nameText->SetKey("uic01");
            ShowChapter(mainSprites, mainEffects);
            break;
        case BattleMode::BattleMode_Conquer:
            nameText->SetKey("uic02");
            ShowChapter(conquerSprites, conquerEffects);
            conditionText->SetKey("exw09");
            break;
        case BattleMode::BattleMode_Tower:
            nameText->SetKey("uic03");
            ShowChapter(towerSprites, towerEffects);
            conditionText->SetKey("recuittips126");
            break;
        case BattleMode::BattleMode_Lord:
            nameText->SetKey("uic04");
            ShowChapter(lordSprites, lordEffects);
            conditionText->SetKey("recuittips126");
            break;
        default:
            break;
    }
    // The lock and its condition follow the same test, so they appear and vanish together.
    ShowIfOrHide(noOpen, !unlocked);
    ShowIfOrHide(conditionText, !unlocked);
}

// The lock is asked for again at the press instead of being remembered from SetText. A locked mode
// ends here, with a message for conquer, tower and lord; an open one hides the panel and then
// opens the level choice.
void BattleModePrefab::OnBtn() {
    if (!IsUnlocked()) {
        switch (battleMode) {
            case BattleMode::BattleMode_Conquer:
                WzMessage::ShowMsgById("exw09", 1, NotifyType::Top, NotifySubType::Red);
                break;
            case BattleMode::BattleMode_Tower:
            case BattleMode::BattleMode_Lord:
                WzMessage::ShowMsgById("recuittips126", 1, NotifyType::Top, NotifySubType::Red);
                break;
            default:
                break;
        }
        return;
    }
    if (view) view->Hide();
    // The mode goes first in the arguments. The lord challenge adds the player's highest chapter
    // as a second one, which the other modes do not pass.
    Args args{battleMode};
    if (battleMode == BattleMode::BattleMode_Lord) args.emplace_back(PlayerSystem::Instance().maxChapter());
    UIMgr::OpenUI(UIName::LevelChose, true, std::move(args));
}

// Two timers in a row: this one waits waitTiem seconds and shows the effect, then Close waits
// closeTime and hides it. With the defaults of 3 and 3, the effect appears 3 seconds after the
// call and is gone after 6. A wait still running is stopped first, so a second call starts the
// delay afresh instead of playing the sound twice.
void BattleModePrefab::Unlock() {
    if (showTimeTask) showTimeTask->Stop();
    showTimeTask = TimeTask::Allocate(waitTiem, 1);
    showTimeTask
        ->AddEndListener(Bind(this,
                              [this] {
                                  AudioSystem::PlayAudio(kUnlockSound);
                                  Show(unlockObj);
                                  Close();
                              }))
        .Start();
}

// Hides the unlock effect after a delay; the item itself stays on screen.
void BattleModePrefab::Close() {
    if (hideTimeTask) hideTimeTask->Stop();
    hideTimeTask = TimeTask::Allocate(closeTime, 1);
    hideTimeTask->AddEndListener(Bind(this, [this] { Hide(unlockObj); })).Start();
}

void BattleModePrefab::SetTrans(Ref<SceneObject> parent) {
    Owner().SetParent(parent);
}

// The panel

void ModeChosePanelView::OnInit(const PanelInfo& info) {
    // The handlers are added here and not in OnOpen, so that reopening the panel doesn't add them
    // again.
    PanelView::OnInit(info);
    Widgets().taskBtn->onClick.Add(Bind(this, &ModeChosePanelView::OnTaskBtn));
    Widgets().antagonIsticBtn->onClick.Add(Bind(this, &ModeChosePanelView::OnAntagonIsticBtn));
}

// The order matters: curIndex must be final before InitPrefab hands it to the items, and the items
// must be filled before ShowUnlock starts effects on them.
void ModeChosePanelView::OnOpen(const Args& args) {
    PanelView::OnOpen(args);
    // Drops chapter checks left over from an earlier opening. The flag below starts as true
    // because the checks can only turn it to false.
    res3 = {};
    isDownLoad = true;
    curChapter = PlayerSystem::Instance().maxChapter();
    const auto [chapter, level] = LevelSystem::Instance().GetLastLevel();
    // With no last level on record the pictures fall back to chapter 1.
    curIndex = chapter ? chapter->ID : 1;
    IsDownLoadOk();
    InitPrefab();
    UIMgr::OpenUI(UIName::TopMenu, true);
    ShowUnlock();
    SetTaskLock();
    isOpen = true;
    OpenPopSelect();
}

// Clearing isOpen tells a download that ends later to leave the hidden panel alone. The PVP effect
// is hidden here by hand because stopping its timer also cancels the hiding that the timer would
// have done.
void ModeChosePanelView::OnHideComplete(UICloseMode closeMode) {
    PanelView::OnHideComplete(closeMode);
    Widgets().downLoadObj->HideSelf();
    if (showTask) showTask->Stop();
    GameObjectEx::Hide(Widgets().pvpUnlock);
    isOpen = false;
}

void ModeChosePanelView::Hide() {
    Back(UICloseMode::Hide);
}

// Steps back by one chapter when the current one isn't marked as downloaded: with curIndex 4 and
// no "IsDownload4" flag, the items get the pictures of chapter 3. Chapter 1 is taken without a
// look at the cache, so the index stays at 1 or above.
void ModeChosePanelView::IsDownLoadOk() {
    if (curIndex == 1) return;
    if (!CacheDataMgr::GetBool(Format("IsDownload{0}", curIndex))) --curIndex;
}

void ModeChosePanelView::InitPrefab() {
    for (const Ref<BattleModePrefab>& item : Widgets().modePrefabs)
        item->Init(this, curIndex);
}

// Plays the unlock effects still owed to the player. A cache row qualifies when its value1 is "1",
// and its value5 tells whether the effect was played: empty or "0" means not yet. After playing,
// "1" is written back with Update, so the next opening passes over the row.
void ModeChosePanelView::ShowUnlock() {
    const auto rows = PlayerCacheData::GetItems(
        [](const PlayerCacheData& row) { return row.type == PlayerCacheType::BattleModeCache && row.value1 == "1"; });
    for (const Ptr<PlayerCacheData>& row : rows) {
        if (!row->value5.empty() && row->value5 != "0") continue;
        const auto& items = Widgets().modePrefabs;
        const auto item =
            std::ranges::find_if(items, [&](const auto& it) { return EnumName(it->battleMode) == row->key; });
        // A row may name a mode that has no item on this panel, so the search can come back empty.
        if (item != items.end() && row->value6 == kFirstChapter) {
            (*item)->Unlock();
            row->value5 = "1";
            PlayerCacheData::Update(row);
        }
        if (row->key == kPvpKey && row->value6 == kFirstChapter) {
            Show(Widgets().pvpUnlock);
            row->value5 = "1";
            PlayerCacheData::Update(row);
            WzMessage::ShowMsgById("uif14", 1, NotifyType::Top, NotifySubType::Blue);
            AudioSystem::PlayAudio(kUnlockSound);
            // A timer from an earlier showing would otherwise hide the new effect too soon.
            if (showTask) showTask->Stop();
            showTask = TimeTask::Allocate(kPvpUnlockSeconds, 1);
            showTask->AddEndListener(Bind(this, [this] { GameObjectEx::Hide(Widgets().pvpUnlock); })).Start();
        }
    }
}

void ModeChosePanelView::SetTaskLock() {
    const ModeChosePanelViewComponent& view = Widgets();
    // The picture is looked up on the button's own object and may be absent, hence the null tests
    // below.
    const Ref<Image> antagonImage = view.antagonIsticBtn->Owner().GetComponent<Image>();
    if (IsPvpGateOpen()) {
        GameObjectEx::Hide(view.taskLockIcon);
        Show(view.taskIcon);
        Show(view.taskText);
        view.taskIcon->color = view.colorWhite;
        if (antagonImage) antagonImage->color = view.colorWhite;
        view.taskText->color = view.colorWhite;
    } else {
        GameObjectEx::Hide(view.taskIcon);
        GameObjectEx::Hide(view.taskText);
        if (antagonImage) antagonImage->color = view.lockColor;
        view.taskText->color = view.lockColor;
        Show(view.taskLockIcon);
    }
    // This part stands outside the gate test, so these widgets get the same look in both cases.
    GameObjectEx::Hide(view.antagonIcon2);
    GameObjectEx::Hide(view.antagonText);
    view.antagonIcon->color = view.lockColor;
    view.antagonText->color = view.lockColor;
    Show(view.antagonlockIcon);
}

// Queues the chapters from the highest down to 2: for chapter 4 the order is 4, 3, 2. Chapter 1
// isn't queued. Offline nothing is checked and isDownLoad keeps its starting value of true.
void ModeChosePanelView::OpenPopSelect() {
    if (curChapter <= 1 || !NetUtil::IsNet()) return;
    for (int chapter = curChapter; chapter >= 2; --chapter)
        res3.push(ChapterDownloader(chapter));
    CheckChapterRes();
}

// Checks one chapter at a time: the front one is taken out, and its result calls this method again
// until the queue is empty. One chapter that needs content is enough to set isDownLoad to false,
// and later results don't raise it again.
void ModeChosePanelView::CheckChapterRes() {
    if (res3.empty()) return;
    const Ptr<ResDownLoader> downloader = res3.front();
    res3.pop();
    downloader->AddCheckResultListener(Bind(this, [this](bool isNeeded) {
        if (isNeeded) isDownLoad = false;
        CheckChapterRes();
    }));
    // Comes after the listener is added, so that a result that arrives at once is still heard.
    downloader->Check();
}

void ModeChosePanelView::OnTaskBtn() {
    WzMessage::ShowMsgById("exw89", 1, NotifyType::Top, NotifySubType::Red);
}

// The tests run from general to particular: network, level gate, chapter content. After them the
// same downloaders go into two queues, because the check empties res2 while res must stay whole
// for the download that may follow.
void ModeChosePanelView::OnAntagonIsticBtn() {
    if (!NetUtil::IsNet()) {
        WzMessage::ShowMsgById("uiaccount10", 1, NotifyType::Top, NotifySubType::Red);
        return;
    }
    if (!IsPvpGateOpen()) return;
    res = {};
    res2 = {};
    if (!isDownLoad) {
        WzMessage::ShowMsgById("uiaccount44", 1, NotifyType::Top, NotifySubType::Red);
        return;
    }
    // The base content joins only if it counts as downloaded, and then stands ahead of PVP in both
    // queues. Otherwise PVP is checked alone.
    if (ResDownLoader::IsDownloaded(kBaseLabel)) {
        const Ptr<ResDownLoader> base = LabelDownloader(kBaseLabel);
        res.push(base);
        res2.push(base);
    }
    const Ptr<ResDownLoader> pvp = LabelDownloader(kPvpLabel);
    res.push(pvp);
    res2.push(pvp);
    WeatDown();
}

// Needs at least one entry in res2, since front() on an empty queue is undefined; the button
// handler pushes PVP and the recursion tests for empty first. With base and PVP queued, the first
// result only starts the second check, and the second result decides between asking for a download
// and going on to the lobby.
void ModeChosePanelView::WeatDown() {
    const Ptr<ResDownLoader> downloader = res2.front();
    res2.pop();
    downloader->AddCheckResultListener(Bind(this, [this](bool isNeeded) {
        GameLog::LogFormat("模式选择下载：{0}", isNeeded);
        // One positive result is enough for the whole queue. The flag outlives this round and is
        // cleared when a download succeeds.
        if (isNeeded) isNeedDownload = true;
        if (!res2.empty()) return WeatDown();
        if (isNeedDownload) {
            // While a download is running, another press doesn't bring up the question again.
            if (isDownloading) return;
            UIMgr::Pop(PopPanel::Create(PopName::PopSelect, {ToLocalizationText("uiaccount42"), Hint::LetGo})
                           .AddListener(Bind(this, &ModeChosePanelView::OnDownBtn))
                           .SetBlur(true),
                       PopType::Now);
            return;
        }
        PVPRoadSystem& road = PVPRoadSystem::Instance();
        // Season data already at hand opens the lobby directly; otherwise it is fetched first, and
        // a failure leaves the player here with a message.
        if (road.isRefreshSeasonInfo) return OpenPvpLobby();
        road.CheckSeasonInfo(Bind(this, [this](bool isOk) {
            if (isOk) return OpenPvpLobby();
            WzMessage::ShowMsgById("uirank52", 1, NotifyType::Top, NotifySubType::Red);
        }));
    }));
    downloader->Check();
}

void ModeChosePanelView::OpenPvpLobby() {
    Back(UICloseMode::Hide);
    Widgets().downLoadObj->HideSelf();
    UIMgr::OpenUI(UIName::BattleMode_Adversarial);
}

void ModeChosePanelView::OnDownBtn() {
    isDownloading = true;
    float total = 0;
    // Works on a copy, because a std::queue can be read through only by popping and res is still
    // needed by the download below.
    for (Queue pending = res; !pending.empty(); pending.pop())
        total += pending.front()->GetTotalLen();
    // One progress handler, however often the player asks.
    const auto listener = Bind(this, &ModeChosePanelView::MultipeDownLoadingListener);
    if (!StaticResDownLoader::onDownLoading.Contains(listener)) StaticResDownLoader::onDownLoading.Add(listener);
    StaticResDownLoader::DownLoadRes(res, Bind(this, &ModeChosePanelView::MultipeDownLoadEndListener));
    // Stores the total in downLoadSize, against which the progress handler writes each later
    // report.
    MultipeDownLoadStartListener(total, 0);
    Widgets().downLoadObj->ShowDownloading();
}

void ModeChosePanelView::MultipeDownLoadStartListener(float size, float value) {
    downLoadSize = size;
    Widgets().downLoadObj->WriteSize(size, value);
}

void ModeChosePanelView::MultipeDownLoadingListener(float count, double speed) {
    progress = count;
    Widgets().downLoadObj->WriteProgress(downLoadSize, progress, speed);
}

// On failure isNeedDownload stays set, so the next press that passes the checks asks again. On
// success it is cleared, and the lobby opens if the panel is still open and the season data is
// there.
void ModeChosePanelView::MultipeDownLoadEndListener(bool isOk) {
    isDownloading = false;
    // Removal works by building an equal binding, so object and method must be the same as those
    // added in OnDownBtn.
    StaticResDownLoader::onDownLoading.Remove(Bind(this, &ModeChosePanelView::MultipeDownLoadingListener));
    if (!isOk) {
        UI3DDownLoad::ShowFailureTip(Bind(this, [this] {
            if (const Ref<Text> speed = Widgets().downLoadObj->speedText) speed->SetText("0");
        }));
        return;
    }
    isNeedDownload = false;
    // The player may have left during the download; then just the closing message is shown and no
    // screen is opened over what they are doing.
    if (isOpen) {
        Widgets().downLoadObj->HideSelf();
        if (PVPRoadSystem::Instance().isRefreshSeasonInfo) {
            OpenPvpLobby();
        } else {
            WzMessage::ShowMsgById("uirank52", 1, NotifyType::Top, NotifySubType::Red);
        }
    }
    WzMessage::ShowMsgById("updatetips03", 1, NotifyType::Top, NotifySubType::Blue);
}

}  // namespace Game::UI
