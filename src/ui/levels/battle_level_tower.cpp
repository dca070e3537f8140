/*
 * Shows one tower level with its rewards, costs and records, and leads the player through the
 * prompts that come before a tower battle. Init picks the level and fills the panel; the values it
 * leaves behind, such as needVigor, haveItemCount, combatScore and isDownLoad, are what the play
 * button later checks. A press runs from OpenPopSelect through OnPlayBtn and PlayerGame to Start,
 * and each step may stop with a toast or hand over to a popup whose answers continue the chain.
 * Start is the one place that launches the battle and charges vigor.
 */
#include "ui/levels/battle_level_tower.h"

#include <algorithm>

#include "engine/animation/tween_animation.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/config/device.h"
#include "framework/core/events/event_center.h"
#include "framework/core/net/net_util.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/resources/downloads/label_downloader.h"
#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/config/common_data.h"
#include "game/data/config/level_data.h"
#include "game/data/data_system.h"
#include "game/data/enums/hint.h"
#include "game/data/enums/item_enums.h"
#include "game/data/enums/screen_names.h"
#include "game/data/enums/shop_enums.h"
#include "game/data/event_id.h"
#include "game/data/player/player_level_data.h"
#include "game/items/backpack/backpack_system.h"
#include "game/items/rewards/reward.h"
#include "game/modes/battle_mode_system.h"
#include "game/modes/battle_mode_tower.h"
#include "game/progression/chapter_system.h"
#include "game/progression/level_system.h"
#include "game/progression/levels/level_info_in_battle.h"
#include "game/progression/player_system.h"
#include "game/progression/role/role_system.h"
#include "game/progression/vigor_system.h"
#include "game/startup/common_system.h"
#include "ui/character/item_prefab.h"
#include "ui/character/reward_list.h"
#include "ui/character/ui_cache.h"
#include "ui/levels/chained_res_downloader.h"
#include "ui/levels/level_chose_panel.h"
#include "ui/lobby/lobby_ui.h"

namespace Game::UI {
namespace {

using GameObjectEx::ShowIfOrHide;

constexpr int kFirstChapter = 1;

int TicketsHeld() {
    return BackPackSystem::Instance().GetItemCount(ItemType::Consumables, ConsumablesType::FractureFragments);
}

// Null when the current mode is not the tower, which is why OpenPopSelect sets the mode before
// anything can reach Start.
Ptr<BattleMode_Tower> Tower() {
    return BattleModeSystem::Instance().curBattleMode.As<BattleMode_Tower>();
}

}  // namespace

TORVEX_TYPE(BattleLevel_Tower, Component, mode, recommendColor, noRecommendColor, levelIcon, decText, chapterName,
            levelName, maxWinLayer, maxScore, dropText, combatScoreText, recommendBattlePowerText, warningIcon,
            vigorText, vigorImage, needCount, haveCount, materialImage, playBtn, infoBtn, skinTrans, itemTrans,
            layoutGroup, noLevel, tweens);

void BattleLevel_Tower::OnCreated() {
    playBtn->onClick.Add(Bind(this, &BattleLevel_Tower::OpenPopSelect));
    infoBtn->onClick.Add(Bind(this, &BattleLevel_Tower::OnInfoBtn));
    EventCenter::AddListener(EventType::Battle, EventID::OnBackTowerUI, Bind(this, &BattleLevel_Tower::OnBackTowerUI));
    if (Device::IsPad()) layoutGroup->SetGap(Vector2(0));
}

// Runs on each opening of the list. The order matters: needVigor is set before SetCurLevelInfo
// prints it, the rewards before their icons are built, and the icons before SetMaxWinLayer marks
// them.
void BattleLevel_Tower::Init(Ref<LevelChosePanelView> panelView) {
    view_ = panelView;
    // Brings the list back after OpentCOnquer has deactivated it.
    Owner().SetActive(true);
    const auto tuple = LevelSystem::Instance().GetLastLevel();
    curChapterId = PlayerSystem::Instance().maxChapter();
    // Without a last level the lookup falls back to maxChapter().
    const int chapter = tuple.first ? tuple.first->ID : curChapterId;
    const auto towers = DataSystem::GetConfigTable<LevelData>()->WhereList(
        [this, chapter](const LevelData& row) { return row.mode == mode && row.chapter == chapter; });
    // If several rows match the mode and chapter, the first one is used.
    curLevelData = towers.empty() ? nullptr : towers.front();
    needVigor = curLevelData ? curLevelData->costVit : 0;

    // A chapter without a tower shows none, and its play button is not offered.
    ShowIfOrHide(noLevel, !curLevelData);
    ShowIfOrHide(playBtn, static_cast<bool>(curLevelData));
    if (!curLevelData) {
        // Clears icons left from an earlier opening. The remaining steps read curLevelData, so
        // they are skipped.
        skinTrans->Clear();
        itemTrans->Clear();
        return;
    }

    SetCurLevelInfo();
    const Ptr<LevelInfoInBattle> entry =
        LevelSystem::Instance().GetLevelInfoInBattle(BattleMode::BattleMode_Tower, curChapterId, curLevelData->ID);
    // Without an entry both rewards are null, and the two lists below are shown empty.
    reward = entry ? entry->reward : nullptr;
    rewardTips = entry ? entry->rewardTips : nullptr;
    SetRewardPrefab();
    SetRewardTips();
    SetMaxWinLayer(curChapterId);
    SetText();
    RefreshText();
    IsDownLoadOk();
    dropText->SetText(ToLocalizationText(curLevelData->dropItemstr));
    for (const Ref<TweenAnimation>& tween : tweens) {
        if (tween) tween->Restart();
    }
}

void BattleLevel_Tower::SetCurLevelInfo() {
    const LevelData& data = *curLevelData;
    levelIcon->sprite = UICache::GetSprite(data.icon);
    decText->SetText(ToLocalizationText(data.describe));
    const Ptr<ChapterData> chapter = ChapterSystem::Instance().GetChapterDataById(data.chapter);
    chapterName->SetText(chapter ? ToLocalizationText(chapter->name) : std::string());
    levelName->SetText(ToLocalizationText(data.name));
    needCount->SetText(Format("-{0}", data.challengeTicketCount));
    vigorText->SetText(Format("-{0}", needVigor));
    // The vigor icon needs both a cost of at least 1 and the global isCostVigor switch.
    ShowIfOrHide(vigorImage, needVigor >= 1 && CommonSystem::Instance().commonData->isCostVigor);
    ShowIfOrHide(materialImage, data.challengeTicketCount > 0);
}

// skinReward is kept because OnBackTowerUI shows the same items again. One pass of the chapter is
// enough to mark every icon as received.
void BattleLevel_Tower::SetRewardPrefab() {
    skinReward = reward ? reward->GetAllItemShow() : ItemShows{};
    skinTrans->Show(skinReward, Hint::PopShow);
    const bool isCleared = ChapterSystem::Instance().GetPassCountByChapterId(curChapterId) > 0;
    for (const Ref<ItemPrefab>& icon : skinTrans->Icons()) {
        icon->SetGetImage(isCleared);
    }
}

void BattleLevel_Tower::SetRewardTips() {
    ItemShows drops = rewardTips ? rewardTips->GetAllItemShow() : ItemShows{};
    // Moves materials behind everything else and keeps the order within each group: material A,
    // skin B, material C becomes B, A, C.
    std::ranges::stable_partition(drops,
                                  [](const Ptr<ItemShow>& row) { return row->itemShowType != ItemShowType::Material; });
    itemTrans->Show(drops, Hint::PopShow);
}

// A chapter without a record shows 0 as its best layer. The icons are marked from maxLayer
// upwards: with a maxLayer of 30, a best of 29 changes nothing and 30 marks them all.
void BattleLevel_Tower::SetMaxWinLayer(int chapterId) {
    const Ptr<PlayerChapterData> record = ChapterSystem::Instance().GetPlayerChapterDataById(chapterId);
    const int best = record ? record->maxWinLayer : 0;
    maxWinLayer->SetText(ToLocalizationTextFormat("exw94", best));
    maxScore->SetText(ToLocalizationTextFormat("exw96", PlayerSystem::Instance().SurvivalModeMaxScore()));
    if (best < CommonSystem::Instance().commonData->maxLayer) return;
    for (const Ref<ItemPrefab>& icon : skinTrans->Icons()) {
        icon->SetGetItem();
    }
}

// Refreshes combatScore, which OnPlayBtn reads later. The comparisons use the score itself, not
// the converted number on the label.
void BattleLevel_Tower::SetText() {
    combatScore = RoleSystem::Instance().GetRoleCombatScore();
    combatScoreText->SetText(std::to_string(ToIntUp(combatScore)));
    const float recommended = curLevelData->recommendBattlePower;
    recommendBattlePowerText->SetText(Value(recommended).ToString());
    combatScoreText->color = combatScore >= recommended ? recommendColor : noRecommendColor;
    // A score equal to the recommendation still shows the warning, in line with OnPlayBtn, which
    // skips its prompt only for a higher score.
    ShowIfOrHide(warningIcon, combatScore <= recommended);
    needCount->SetText(Format("-{0}", curLevelData->challengeTicketCount));
}

// haveItemCount is a snapshot that OpenPopSelect compares with the ticket cost, so it has to be
// refreshed whenever the tickets may have changed.
void BattleLevel_Tower::RefreshText() {
    haveItemCount = TicketsHeld();
    haveCount->SetText(std::to_string(haveItemCount));
}

// Chapter 1 needs no download. Offline, the stored download state decides; online, the answer
// comes through a callback, and until then isDownLoad keeps its earlier value.
void BattleLevel_Tower::IsDownLoadOk() {
    if (curChapterId == kFirstChapter) {
        isDownLoad = true;
        return;
    }
    if (!NetUtil::IsNet()) {
        isDownLoad = ResDownLoader::IsDownloaded(ChainedResDownloader::CacheKey(curChapterId));
        return;
    }
    const int chapter = curChapterId;
    ChainedResDownloader::Allocate(chapter)->StartCheck(Bind(this, [this, chapter](bool isNeeded) {
        // The chapter may have changed while the check ran: an answer for chapter 3 is dropped
        // once curChapterId is 4.
        if (chapter == curChapterId) isDownLoad = !isNeeded;
    }));
}

// Entry point of the play button. The tests run from download to vigor to tickets, and the ticket
// popup appears only when tickets are the one thing short.
void BattleLevel_Tower::OpenPopSelect() {
    if (!isDownLoad) return LobbyUI::Toast("updatetips01");
    if (!curLevelData) return;
    BattleModeSystem::Instance().SetBattleMode(mode, HardMode::Easy);
    // Tickets are worth offering only to a player who has the vigor to play.
    if (!VigorSystem::Instance().IsCostVigor(needVigor)) return LobbyUI::Toast("exw119");
    // With enough tickets the combat score check comes next. Holding 3 of 5 goes on to the popup
    // instead, which is given the shortfall of 2.
    if (haveItemCount >= curLevelData->challengeTicketCount) return OnPlayBtn();

    // The popup picks an answer by its place in this list. The first starts at once with the
    // ticket marked as paid, resuming a recorded run if there is one to offer; the second goes
    // through PlayerGame, which asks about resuming, and then recounts the tickets.
    const std::vector<Action> answers{
        Bind(this, [this] { Start(BattleMode_Tower::IsPopSkipWindow(*curLevelData), true); }),
        Bind(this,
             [this] {
                 PlayerGame();
                 RefreshText();
             }),
    };
    UIMgr::Pop(
        PopPanel::Create(PopName::PopAD, {ADType::AD_GetMaterial, curLevelData->challengeTicketCount - haveItemCount})
            .AddListener(answers),
        PopType::Now);
}

void BattleLevel_Tower::OnPlayBtn() {
    if (!VigorSystem::Instance().IsCostVigor(needVigor)) return LobbyUI::Toast("exw119");
    if (combatScore > curLevelData->recommendBattlePower) return PlayerGame();

    // The first answer leaves for the task screen, the second plays despite the low score.
    const std::vector<Action> answers{Bind(this, &BattleLevel_Tower::OpentCOnquer),
                                      Bind(this, &BattleLevel_Tower::PlayerGame)};
    UIMgr::Pop(PopPanel::Create(PopName::PopSkipWindow, {ToLocalizationText("extips22"), ToLocalizationText("exw71"),
                                                         ToLocalizationText("exw105")})
                   .AddListener(answers)
                   .SetBlur(true),
               PopType::Now);
}

// Without a run to resume, the battle starts afresh with no question. Otherwise YesBtn continues
// it and RefreshBtn starts over.
void BattleLevel_Tower::PlayerGame() {
    if (!curLevelData) return;
    if (!BattleMode_Tower::IsPopSkipWindow(*curLevelData)) return Start(false);

    const Ptr<PlayerChapterData> record = ChapterSystem::Instance().GetPlayerChapterDataById(curLevelData->chapter);
    const std::vector<Action> answers{Bind(this, &BattleLevel_Tower::YesBtn),
                                      Bind(this, &BattleLevel_Tower::RefreshBtn)};
    UIMgr::Pop(
        PopPanel::Create(PopName::PopSkipWindow, {ToLocalizationTextFormat("ht01", record->curRecordNodeInTower + 1),
                                                  ToLocalizationText("ht03"), ToLocalizationText("ht02")})
            .AddListener(answers)
            .SetBlur(true),
        PopType::Now);
}

void BattleLevel_Tower::YesBtn() {
    Start(true);
}

void BattleLevel_Tower::RefreshBtn() {
    Start(false);
}

void BattleLevel_Tower::Start(bool isResume, bool isTicketPaid) {
    const Ptr<BattleMode_Tower> tower = Tower();
    if (!tower) return;
    // The third argument is passed only when the ticket is already paid for.
    const Args args = isTicketPaid ? Args{curChapterId, isResume, true} : Args{curChapterId, isResume};
    // A refused start has told the player why, and has spent nothing; the list stays.
    if (!tower->StartBattle(args)) return RefreshText();

    // Vigor is charged after StartBattle has accepted, and the menus are hidden last, so a refusal
    // leaves the panel usable.
    VigorSystem::Instance().TryCostVigor(needVigor);
    UIMgr::CloseUI(UIName::TopMenu, UICloseMode::Hide);
    if (view_) view_->UIHide();
}

// Deactivates this list as well as hiding the panel; the next Init activates it again.
void BattleLevel_Tower::OpentCOnquer() {
    Owner().SetActive(false);
    if (view_) view_->UIHide();
    UIMgr::OpenUI(UIName::Task, true);
}

void BattleLevel_Tower::OnInfoBtn() {
    UIMgr::Pop(PopPanel::Create(PopName::PopCountInfoShow, {UIName::ModeChose}).SetBlur(true), PopType::Now);
}

// The reward popup belongs to the first clear alone: a pass count of 1 shows it, while 2 or more
// does nothing. It shows the skinReward stored when the list was last filled.
void BattleLevel_Tower::OnBackTowerUI(bool isLast) {
    if (!isLast || ChapterSystem::Instance().GetPassCountByChapterId(curChapterId) != 1) return;
    UIMgr::Pop(PopPanel::Create(PopName::PopGetItems, {skinReward}).SetBlur(true), PopType::Now);
}

}  // namespace Game::UI
