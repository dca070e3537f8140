/*
 * Drives a two-tab screen: lord levels offered while a server activity is open, and a daily boss
 * with its remaining health. Opening the lord tab sends an activity request, and its answer
 * decides between the filled rows with a running countdown and the closed notice. Pressing a row's
 * button locks the rows' buttons, asks the server again, runs the entry checks and then starts the
 * battle or unlocks the buttons. The panel shares its challenge, its isOpenActivity flag and
 * SetAllBtn with the rows, while the boss page reaches it through the static panelView.
 */
#include "ui/levels/battle_mode_lord_panel.h"

#include <algorithm>

#include "engine/canvas/canvas_element.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/net/net_util.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/time_task.h"
#include "framework/resources/downloads/label_downloader.h"
#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/config/level_data.h"
#include "game/data/data_system.h"
#include "game/data/enums/hint.h"
#include "game/data/enums/screen_names.h"
#include "game/data/player/player_cache_data.h"
#include "game/data/player/player_level_data.h"
#include "game/items/rewards/reward.h"
#include "game/modes/battle_mode_lord.h"
#include "game/modes/battle_mode_system.h"
#include "game/progression/chapter_system.h"
#include "game/progression/level_system.h"
#include "game/progression/role/role_system.h"
#include "game/services/activity_manager.h"
#include "ui/character/item_prefab.h"
#include "ui/character/wz_message.h"
#include "ui/levels/chained_res_downloader.h"

namespace Game::UI {

TORVEX_SCREEN(BattleModeLord, leftText, leftText2, select1, select2, lordObj, cg1, cg2, infoBtn, leftBtn1, leftBtn2,
              haveActivice, noneActivice, modeLordLordItems, everyDayBoos);
TORVEX_TYPE(ModeLordLordItem, Component, playerBtn, descText, timeText, scoreText, items1, items2);
TORVEX_TYPE(BattleModeLord_EveryDayBoss, Component, bloodText, starBtn, infoBtn);

namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

/// The conquer page of the task panel offers its sweeps once this story level is passed.
constexpr int kConquerSweepLevel = 110105;
// Alpha of the tab that is not chosen; the chosen one gets 1.
constexpr float kDimmedTab = 0.2f;
constexpr int kSecondsInHour = 3600;
constexpr int kSecondsInDay = 24 * kSecondsInHour;

void RedToast(std::string_view key) {
    WzMessage::ShowMsgById(key, 1, NotifyType::Top, NotifySubType::Red);
}

void SetAlpha(const Ref<FadeGroup>& group, float alpha) {
    if (group) group->alpha = alpha;
}

// Looked up afresh on every call, because a new activity list may replace the object and a kept
// pointer would then go stale.
Ptr<GameActivity_LordChallenge> LordChallenge() {
    return ActivityManager::Instance().GetActivity<GameActivity_LordChallenge>(ActivityType::LordChallenge);
}

/// The lord mode, when it is the current one: it holds the pop-ups of the last win's rewards.
Ref<BattleMode_Lord> CurrentLordMode() {
    const Ptr<BattleModeBase>& mode = BattleModeSystem::Instance().curBattleMode;
    return mode ? mode.As<BattleMode_Lord>() : nullptr;
}

// A level with no player record counts as not passed.
bool IsPassed(int levelId) {
    const Ptr<PlayerLevelData> level = LevelSystem::Instance().GetPlayerLevelData(levelId);
    return level && level->isPass;
}

}  // namespace

// The lord item

void ModeLordLordItem::OnCreated() {
    playerBtn->onClick.Add(Bind(this, &ModeLordLordItem::OnPlayerBtn));
}

// Fills the row and gathers what RequestActivity will check later: the chapter, the download state
// and the combat score. levelData must not be null, as it is read straight away, whereas a null
// view merely leaves both rewards unmarked.
void ModeLordLordItem::Init(Ptr<LevelData> levelData, Ref<BattleModeLordPanelView> view) {
    leveldata = std::move(levelData);
    battleModeLordPanelView = view;
    curChapter = leveldata->chapter;
    timeText->SetText(ToLocalizationTextFormat("BOSStips31", leveldata->dominateTime));
    descText->SetText(ToLocalizationText(leveldata->describe2));
    scoreText->SetText(Format("{0}", leveldata->recommendBattlePower));
    // Reads curChapter, so it has to come after the assignment above. When the check goes through
    // the downloader, isDownLoad keeps its earlier value until the listener runs.
    OpenPopSelect();
    // Taken once here and compared when the play button is answered, so a score that changes in
    // between counts only after the next Init.
    combatScore = RoleSystem::Instance().GetRoleCombatScore();

    const Ptr<Reward> normal = Reward::CreateReward(leveldata->rewardLord1, RewardFrom::Other);
    const Ptr<Reward> dominate = Reward::CreateReward(leveldata->rewardLord2, RewardFrom::Other);
    // Both marks stay false when the challenge has no entry for this chapter.
    bool taken1 = false;
    bool taken2 = false;
    if (view && view->challenge) {
        for (const LordChallengeReward& reward : view->challenge->lordChallengeRewards) {
            if (reward.chapter != curChapter) continue;
            taken1 = reward.isGetReward1;
            taken2 = reward.isGetReward2;
            break;
        }
    }
    // A reward that could not be created becomes an empty list, which hides all its slots.
    SetItem(normal ? normal->GetAllItemShow() : ItemShows{}, items1, taken1);
    SetItem(dominate ? dominate->GetAllItemShow() : ItemShows{}, items2, taken2);
}

// Slots and shows are paired by index. With three slots and two shows, slots 0 and 1 are filled
// and slot 2 is hidden; with more shows than slots, the surplus is not drawn. The taken mark is
// the same for the whole row, since a reward is claimed as one.
void ModeLordLordItem::SetItem(const ItemShows& itemShows, const std::vector<Ref<ItemPrefab>>& itemPrefabs,
                               bool isGet) {
    for (size_t i = 0; i < itemPrefabs.size(); ++i) {
        const Ref<ItemPrefab>& slot = itemPrefabs[i];
        if (i >= itemShows.size()) {
            Hide(Ref<SceneObject>(&slot->Owner()));
            continue;
        }
        slot->InitItemShow(itemShows[i], Hint::PopNone);
        slot->SetItemCountText(std::to_string(itemShows[i]->count));
        slot->SetGetImage(isGet);
        Show(Ref<SceneObject>(&slot->Owner()));
    }
}

void ModeLordLordItem::OpenPopSelect() {
    // Chapter 1 needs no check and counts as present.
    if (curChapter <= 1) {
        isDownLoad = true;
        return;
    }
    if (!NetUtil::IsNet()) {
        // Offline, the answer comes from the record kept under the chapter's cache key, the same
        // key that the online check below is given.
        isDownLoad = ResDownLoader::IsDownloaded(ChainedResDownloader::CacheKey(curChapter));
        return;
    }
    const Ptr<ResDownLoader> downloader = ResDownLoader::AllocateResDownloader(ChainedResDownloader::Label(curChapter));
    downloader->SetCacheKey(ChainedResDownloader::CacheKey(curChapter));
    // The listener hears whether a download is needed, hence the negation. It is added before
    // Check so that an immediate answer is not missed.
    downloader->AddCheckResultListener(Bind(this, [this](bool isNeeded) { isDownLoad = !isNeeded; }));
    downloader->Check();
}

// Locks the rows' buttons until the request is answered, so a second press cannot start another
// one. Every way out of RequestActivity therefore has to unlock them: Refuse, PlayerGame,
// OpentCOnquer and the pop-up's third listener do so.
void ModeLordLordItem::OnPlayerBtn() {
    if (!NetUtil::IsNet()) return RedToast("uiaccount10");

    if (battleModeLordPanelView) battleModeLordPanelView->SetAllBtn(false);
    ActivityManager::Instance().TryRequestActivity(Bind(this, &ModeLordLordItem::RequestActivity));
}

void ModeLordLordItem::Refuse(const char* key) {
    RedToast(key);
    if (battleModeLordPanelView) battleModeLordPanelView->SetAllBtn(true);
}

// The checks run in order and the first failure decides the message: activity open, chapter
// unlocked, content downloaded, last activity request successful. The challenge is fetched again
// because the request may have replaced the activities.
void ModeLordLordItem::RequestActivity(bool ok) {
    const Ptr<GameActivity_LordChallenge> challenge = LordChallenge();
    if (!ok || !challenge || challenge->status != ActivityStatus::Open) return Refuse("BOSStips02");
    if (!ChapterSystem::Instance().IsUnlockChapter(curChapter)) return Refuse("BOSStips28");
    if (!isDownLoad) return Refuse("extips64");
    if (battleModeLordPanelView && !battleModeLordPanelView->isOpenActivity) return Refuse("BOSStips02");
    // The comparison is strict: with 5000 recommended, a score of 5000 still gets the pop-up and
    // 5001 goes straight into battle.
    if (combatScore > leveldata->recommendBattlePower) return PlayerGame();

    // The listeners stand for three answers: grow stronger first, fight anyway, or neither. The
    // last one still has to unlock the buttons, as the battle is not started and the panel stays
    // open.
    UIMgr::Pop(PopPanel::Create(PopName::PopSkipWindow, {ToLocalizationText("extips22"), ToLocalizationText("exw71"),
                                                         ToLocalizationText("exw105")})
                   .AddListener(std::vector<Action>{Bind(this, &ModeLordLordItem::OpentCOnquer),
                                                    Bind(this, &ModeLordLordItem::PlayerGame),
                                                    Bind(this,
                                                         [this] {
                                                             if (battleModeLordPanelView) {
                                                                 battleModeLordPanelView->SetAllBtn(true);
                                                             }
                                                         })})
                   .SetBlur(true),
               PopType::Now);
}

void ModeLordLordItem::PlayerGame() {
    BattleModeSystem& modes = BattleModeSystem::Instance();
    const bool started =
        modes.SetBattleMode(BattleMode::BattleMode_Lord, HardMode::Easy)->StartBattle({Value(leveldata)});
    // Unlocked before the result is tested, so a refused start leaves the panel open and usable.
    if (battleModeLordPanelView) battleModeLordPanelView->SetAllBtn(true);
    if (!started) return;

    UIMgr::CloseUI(UIName::TopMenu, UICloseMode::Hide);
    UIMgr::CloseUI(UIName::BattleModeLord, UICloseMode::Hide);
}

// Goes to the tasks once the required level is passed; otherwise a toast explains and the panel
// stays open. Both branches reach the unlock at the end, which undoes the lock set by OnPlayerBtn.
void ModeLordLordItem::OpentCOnquer() {
    if (IsPassed(kConquerSweepLevel)) {
        if (battleModeLordPanelView) battleModeLordPanelView->Close();
        UIMgr::OpenUI(UIName::Task);
    } else {
        RedToast("recruit07");
    }
    if (battleModeLordPanelView) battleModeLordPanelView->SetAllBtn(true);
}

// The daily boss page

void BattleModeLord_EveryDayBoss::OnCreated() {
    starBtn->onClick.Add(Bind(this, &BattleModeLord_EveryDayBoss::OnStarBtn));
    infoBtn->onClick.Add(Bind(this, &BattleModeLord_EveryDayBoss::OnInfoBtn));
}

void BattleModeLord_EveryDayBoss::Init() {
    // No row for the day means the boss is shown at full health. The row's value3 is a share, not
    // a percentage: 0.5 is shown as 50%.
    const Ptr<PlayerCacheData> row = BattleMode_DailyBoss::DayRow();
    if (!row) {
        bloodText->SetText("100%");
        return;
    }
    bloodText->SetText(Format("{0}%", ToFloat(row->value3) * 100.0f));
}

void BattleModeLord_EveryDayBoss::OnStarBtn() {
    // A share that is no number counts as a boss already felled.
    const Ptr<PlayerCacheData> row = BattleMode_DailyBoss::DayRow();
    // A missing row passes this test, so the first fight of a day can start.
    if (row && ToFloat(row->value3) <= 0) return RedToast("rank11");

    BattleModeSystem& modes = BattleModeSystem::Instance();
    if (!modes.SetBattleMode(BattleMode::BattleMode_DailyBoss, HardMode::Easy)->StartBattle({})) return;

    if (BattleModeLordPanelView::panelView) BattleModeLordPanelView::panelView->Close();
    UIMgr::CloseUI(UIName::TopMenu, UICloseMode::Hide);
}

void BattleModeLord_EveryDayBoss::OnInfoBtn() {
    UIMgr::Pop(PopPanel::Create(PopName::PopCountInfoShow, {UIName::BattleModeLord, Hint::EveryBoss}).SetBlur(true),
               PopType::Now);
}

// The panel

void BattleModeLordPanelView::OnInit(const PanelInfo& info) {
    PanelView::OnInit(info);
    // Read once per init; later openings reuse the same list for the rows.
    levelDatas = BattleMode_Lord::LordLevels();
    Widgets().infoBtn->onClick.Add(Bind(this, &BattleModeLordPanelView::OnInfoBtn));
    Widgets().leftBtn2->onClick.Add(Bind(this, &BattleModeLordPanelView::OnLeftBtn2));
    Widgets().leftBtn1->onClick.Add(Bind(this, &BattleModeLordPanelView::OnLeftBtn1));
    panelView = this;
}

void BattleModeLordPanelView::OnOpen(const Args& args) {
    PanelView::OnOpen(args);
    UIMgr::OpenUI(UIName::TopMenu, true);
    isOpenActivity = true;
    // Without an argument the tab chosen last is shown again, since uISubPage outlives a hide.
    if (!args.empty()) uISubPage = ToEnum<UISubPage>(args[0]);

    if (uISubPage == UISubPage::BattleModeLord_EveryDayBoss) {
        ShowBossPage();
    } else {
        ShowLordPage();
        // Relies on ShowLordPage having just refreshed battleMode_Lord. The pop-ups are queued
        // rather than shown at once, as there may be several.
        if (battleMode_Lord && battleMode_Lord->popReward) {
            for (const PopPanelInfo& pop : *battleMode_Lord->popReward)
                UIMgr::Pop(pop, PopType::Queue);
        }
    }
    // Comes after the page is filled, so the closed notice replaces what the page has written by
    // then.
    if (!NetUtil::IsNet()) {
        RedToast("uiaccount10");
        ShowClosed();
    }
}

void BattleModeLordPanelView::ShowBossPage() {
    const BattleModeLordPanelViewComponent& view = Widgets();
    view.everyDayBoos->Init();
    Show(Ref<SceneObject>(&view.everyDayBoos->Owner()));
    Hide(view.lordObj);
    Hide(view.select1);
    Show(view.select2);
    SetAlpha(view.cg1, kDimmedTab);
    SetAlpha(view.cg2, 1);
}

void BattleModeLordPanelView::ShowLordPage() {
    const BattleModeLordPanelViewComponent& view = Widgets();
    // The tab is switched below without waiting for the answer; the rows and the countdown are
    // handled in TryRequestActivity.
    ActivityManager::Instance().TryRequestActivity(Bind(this, &BattleModeLordPanelView::TryRequestActivity));
    battleMode_Lord = CurrentLordMode();
    Hide(Ref<SceneObject>(&view.everyDayBoos->Owner()));
    Show(view.lordObj);
    Show(view.select1);
    Hide(view.select2);
    SetAlpha(view.cg1, 1);
    SetAlpha(view.cg2, kDimmedTab);
}

void BattleModeLordPanelView::ShowClosed() {
    StopTimeTask();
    Widgets().leftText2->SetText(ToLocalizationText("BOSStips33"));
    Show(Widgets().noneActivice);
}

void BattleModeLordPanelView::OnLeftBtn1() {
    uISubPage = UISubPage::BattleMode_Lord;
    ShowLordPage();
}

void BattleModeLordPanelView::OnLeftBtn2() {
    // Refused before uISubPage changes, so the remembered tab still matches the one on screen.
    if (!NetUtil::IsNet()) return RedToast("extips17");
    uISubPage = UISubPage::BattleModeLord_EveryDayBoss;
    ShowBossPage();
}

void BattleModeLordPanelView::OnInfoBtn() {
    UIMgr::Pop(PopPanel::Create(PopName::PopCountInfoShow, {UIName::BattleModeLord, Hint::PopNone}).SetBlur(true),
               PopType::Now);
}

// Answers the request made by ShowLordPage, and is also called with false when an activity request
// fails. An answer that succeeds but brings no open challenge is treated as closed too.
void BattleModeLordPanelView::TryRequestActivity(bool ok) {
    challenge = LordChallenge();
    const BattleModeLordPanelViewComponent& view = Widgets();
    if (ok && challenge && challenge->status == ActivityStatus::Open) {
        SetInfo(true);
        SetItemInfo();
        Show(view.haveActivice);
        Hide(view.noneActivice);
        return;
    }
    // SetInfo returns before its own stop when there is no challenge, so the old countdown has to
    // be stopped here.
    StopTimeTask();
    SetInfo(false);
    Show(view.noneActivice);
    Hide(view.haveActivice);
}

// Writes the time once at once, then keeps it running. isOk chooses the wording for the life of
// the timer: a clock while the activity is open, days and hours otherwise.
void BattleModeLordPanelView::SetInfo(bool isOk) {
    challenge = LordChallenge();
    if (!challenge) {
        Widgets().leftText2->SetText(ToLocalizationText("BOSStips33"));
        return;
    }
    WriteLeftTime(isOk);
    // The previous task must stop before its handle is overwritten; after that nothing here could
    // reach it.
    StopTimeTask();
    // The text follows the activity's own countdown on every frame, not on this timer's seconds.
    timeTask = TimeTask::Allocate(1, TimeTask::kForever);
    timeTask->AddRunningListener(Bind(this, [this, isOk](TimeTask&) { TickLeftTime(isOk); }))
        .AddEndListener(Bind(this, [this, isOk] { TickLeftTime(isOk); }))
        .Start();
}

void BattleModeLordPanelView::TickLeftTime(bool isOk) {
    // OnActivityRequest may have set the challenge to null while the timer was running.
    if (!challenge) return StopTimeTask();
    // The text is still written once after the stop, so it does not freeze on the last second.
    if (challenge->SecondsLeft() < 1) StopTimeTask();
    WriteLeftTime(isOk);
}

// Needs a non-null challenge, which both callers check first. With 100000 seconds left, the open
// form reads 27:46:40, while the other form is given 1 day and 3 hours.
void BattleModeLordPanelView::WriteLeftTime(bool isOk) {
    const BattleModeLordPanelViewComponent& view = Widgets();
    const int left = challenge->SecondsLeft();
    ShowIfOrHide(view.leftText, left > 0);
    if (!isOk) {
        view.leftText2->SetText(
            ToLocalizationTextFormat("BOSStips29", left / kSecondsInDay, left % kSecondsInDay / kSecondsInHour));
        return;
    }
    // Whole hours, days not folded out of them.
    std::string text = Format("{0:00}:{1:00}:{2:00}", left / kSecondsInHour, left % kSecondsInHour / 60, left % 60);
    if (left <= 0) text += ToLocalizationText("BOSStips32");
    view.leftText->SetText(text);
}

// Levels go to rows by index; rows beyond the last level are hidden, and levels beyond the last
// row are not shown.
void BattleModeLordPanelView::SetItemInfo() {
    const auto& items = Widgets().modeLordLordItems;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i < levelDatas.size()) {
            items[i]->Init(levelDatas[i], this);
            Show(Ref<SceneObject>(&items[i]->Owner()));
        } else {
            Hide(Ref<SceneObject>(&items[i]->Owner()));
        }
    }
}

void BattleModeLordPanelView::SetAllBtn(bool isShow) {
    for (const Ref<ModeLordLordItem>& item : Widgets().modeLordLordItems)
        item->playerBtn->interactable = isShow;
}

void BattleModeLordPanelView::Close() {
    Back(UICloseMode::Hide);
}

void BattleModeLordPanelView::OnRegistEvent() {
    PanelView::OnRegistEvent();
    ActivityManager::Instance().onActivityRequest.Add(Bind(this, &BattleModeLordPanelView::OnActivityRequest));
}

void BattleModeLordPanelView::OnUnRegistEvent() {
    PanelView::OnUnRegistEvent();
    ActivityManager::Instance().onActivityRequest.Remove(Bind(this, &BattleModeLordPanelView::OnActivityRequest));
}

void BattleModeLordPanelView::OnActivityRequest(bool ok) {
    // RequestActivity reads this flag and refuses the battle after a failed request, until a later
    // success or a new opening sets it back.
    isOpenActivity = ok;
    if (!ok) return TryRequestActivity(false);
    // A new list replaces the activities, and the countdown must not go on reading the one it let go.
    challenge = LordChallenge();
}

void BattleModeLordPanelView::OnHideComplete(UICloseMode closeMode) {
    PanelView::OnHideComplete(closeMode);
    // Clears the pop-ups already queued by OnOpen, so the next opening does not queue them again.
    if (battleMode_Lord && battleMode_Lord->popReward) battleMode_Lord->ResetPopReward();
    const BattleModeLordPanelViewComponent& view = Widgets();
    Hide(view.noneActivice);
    Hide(view.haveActivice);
    Hide(Ref<SceneObject>(&view.everyDayBoos->Owner()));
    // Left running, the timer would go on writing to the texts of a hidden panel.
    StopTimeTask();
}

// The handle is null until SetInfo first finds a challenge, and it is kept after the stop, so
// callers may come here repeatedly.
void BattleModeLordPanelView::StopTimeTask() {
    if (timeTask) timeTask->Stop();
}

}  // namespace Game::UI
