/*
 * Fills the screen shown before a main-story level and starts that level's battle. Opening takes a
 * snapshot of the role's combat score and the level, then fills the texts, star tasks, rewards and
 * possible drops from them. The play button goes through the checks in order, vigor first and
 * combat score second, before the battle mode is asked to start. A low score leads to a refusal or
 * to a warning whose confirmation goes straight to the start. When the start fails for lack of
 * tickets, a popup offers a way to get them, and its callback tries once more.
 */
#include "ui/levels/level_info_panel.h"

#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/ui/guide/guide_mgr.h"
#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/config/common_data.h"
#include "game/data/config/level_data.h"
#include "game/data/enums/hint.h"
#include "game/data/enums/item_enums.h"
#include "game/data/enums/screen_names.h"
#include "game/data/enums/shop_enums.h"
#include "game/items/backpack/backpack_system.h"
#include "game/items/rewards/reward.h"
#include "game/modes/battle_mode_system.h"
#include "game/progression/chapter_system.h"
#include "game/progression/levels/level_info_in_battle.h"
#include "game/progression/levels/star_task.h"
#include "game/progression/role/role_system.h"
#include "game/progression/vigor_system.h"
#include "game/startup/common_system.h"
#include "ui/character/item_prefab.h"
#include "ui/character/reward_list.h"
#include "ui/character/ui_cache.h"
#include "ui/lobby/lobby_ui.h"

namespace Game::UI {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

constexpr int kFirstChapter = 1;
/// Levels of the first chapter below this index hide the comparison of combat scores.
constexpr int kFirstComparedIndex = 4;
/// Past this index of the first chapter, a low combat score only warns.
constexpr int kLastRefusedIndex = 5;
// While this guide is not done, levels cost no vigor on this screen; see needVigor in
// ShowLevelInfo.
constexpr int kVigorGuide = 601;

// In chapter 1, index 3 gives false and index 4 gives true; in chapter 2 even index 1 gives true.
// This decides only what is displayed: OnPlayBtn compares the scores for every level.
bool ComparesPower(const LevelData& data) {
    return data.index >= kFirstComparedIndex || data.chapter != kFirstChapter;
}

}  // namespace

TORVEX_SCREEN(LevelInfo, chapterText, levelText, describel, levelImage, nowIndex, combatScoreText,
              recommendBattlePowerText, text1, text2, recommendColor, noRecommendColor, warningIcon, vigorText,
              vigorImage, vigorOrItemObj, playerText, countCount, haveCount, haveIamge, needMaterialIcon, playBtn,
              battleLevelInfoPrefabs, rewardTrans, maybeDropItem, maybeDroptrans);
TORVEX_TYPE(BattleLevelInfoPrefab, Component, startTaskName, rewardText, finishedText, rewardImage, finishIcon,
            finishColor, noFinishColor);
TORVEX_TYPE(LevelRewardPrefab, Component, item, nameText);

// Makes one pass over the rows for each group, so rows of the same group keep their incoming
// order. For example, Gold, Weapon, Consumables, ArmorCore comes out as Weapon, ArmorCore,
// Consumables, Gold.
ItemShows OrderDrops(const ItemShows& rows) {
    using enum ItemShowType;
    const auto groupOf = [](ItemShowType type) {
        if (type == ArmorCore || type == Weapon) return 0;
        if (type == Consumables) return 1;
        // Both ranges rely on the declaration order of ItemShowType: an enumerator inserted
        // between their ends joins this group without any change here.
        if ((type >= Gold && type <= Material) || (type >= DealChest && type <= GoldPackage)) return 2;
        // Group 3 is never visited by the loop below, which is how the remaining kinds drop out.
        return 3;
    };
    ItemShows ordered;
    for (int group = 0; group < 3; ++group) {
        for (const Ptr<ItemShow>& row : rows) {
            if (groupOf(row->itemShowType) == group) ordered.push_back(row);
        }
    }
    return ordered;
}

void BattleLevelInfoPrefab::Init(const Ptr<StarTask>& starTask) {
    const bool isDone = starTask->isDone();
    startTaskName->SetText(ToLocalizationText(starTask->data->describe));
    startTaskName->color = isDone ? finishColor : noFinishColor;
    ShowIfOrHide(finishIcon, isDone);
    ShowIfOrHide(finishedText, isDone);
    reward = starTask->reward;
    const ItemShows rows = reward ? reward->GetAllItemShow() : ItemShows{};
    // A finished task shows its done mark in place of the reward, so the two never appear
    // together.
    const bool showsReward = !isDone && !rows.empty();
    ShowIfOrHide(rewardImage, showsReward);
    ShowIfOrHide(rewardText, showsReward);
    // The image and text are already hidden at this point, so whatever they held before can stay.
    // With rows present, only the first one is displayed, even if the reward has several.
    if (rows.empty()) return;
    rewardImage->sprite = rows.front()->GetSprite();
    rewardText->SetText(Format("*{0}", rows.front()->count));
}

void LevelRewardPrefab::Init(const Ptr<ItemShow>& itemShow, const std::string& count) {
    nameText->SetText(Format("{0}*{1}", ToLocalizationText(itemShow->name), count));
    item->InitItemShow(itemShow, Hint::CombatScore);
}

void LevelRewardPrefab::SetTrans(const Ref<SceneObject>& trans) {
    Owner().SetParent(trans);
}

void LevelInfoPanelView::OnInit(const PanelInfo& info) {
    PanelView::OnInit(info);
    starTaskList.clear();
    // Bound at initialization and not in OnOpen, so that opening the panel again does not add a
    // second handler and start the level twice on one click.
    Widgets().playBtn->onClick.Add(Bind(this, &LevelInfoPanelView::OnPlayBtn));
}

void LevelInfoPanelView::OnOpen(const Args& args) {
    PanelView::OnOpen(args);
    // Read once per opening and before ShowLevelInfo, which compares it. OnPlayBtn uses the same
    // snapshot, so the button agrees with the colors on screen.
    combatScore = RoleSystem::Instance().GetRoleCombatScore();
    // Opening without arguments keeps the level already held; with none held, the fill is skipped,
    // since the methods below dereference levelInfo.
    if (!args.empty()) levelInfo = args[0].As<Ptr<LevelInfoInBattle>>();
    if (!levelInfo) return;
    starTaskList = levelInfo->starTask;
    ShowLevelInfo();
    InitStarTaskPrefab();
    SetRewardItem();
    SetDropList();
}

int LevelInfoPanelView::TicketCount() const {
    return BackPackSystem::Instance().GetItemCount(ItemType::Consumables, ConsumablesType::FractureFragments);
}

void LevelInfoPanelView::ShowLevelInfo() {
    const LevelInfoPanelViewComponent& view = Widgets();
    const LevelData& data = *levelInfo->levelData;
    const Ptr<ChapterData> chapter = ChapterSystem::Instance().GetChapterDataById(data.chapter);
    view.chapterText->SetText(chapter ? ToLocalizationText(chapter->name) : std::string());
    view.levelText->SetText(ToLocalizationText(data.name));
    view.describel->SetText(ToLocalizationText(data.describe));
    view.levelImage->sprite = UICache::GetSprite(data.icon);
    view.nowIndex->SetText(std::to_string(data.index));

    // An equal score counts as strong enough, here and in OnPlayBtn. The comparison uses the
    // unrounded float, while the text shows an integer made from it.
    const bool isStrongEnough = combatScore >= data.recommendBattlePower;
    view.combatScoreText->SetText(std::to_string(ToIntUp(combatScore)));
    view.recommendBattlePowerText->SetText(Value(data.recommendBattlePower).ToString());
    view.combatScoreText->color = isStrongEnough ? view.recommendColor : view.noRecommendColor;
    const bool isCompared = ComparesPower(data);
    for (const Ref<Text>& text : {view.combatScoreText, view.recommendBattlePowerText, view.text1, view.text2}) {
        ShowIfOrHide(text, isCompared);
    }
    ShowIfOrHide(view.warningIcon, isCompared && !isStrongEnough);

    const bool isCostVigor = CommonSystem::Instance().commonData->isCostVigor;
    // Stored in the member because OnPlayBtn checks this same amount, so the price shown and the
    // price tested stay equal.
    needVigor = GuideMgr::IsGuideDone(kVigorGuide) ? data.costVit : 0;
    view.vigorText->SetText(Format("-{0}", needVigor));
    ShowIfOrHide(view.vigorImage, needVigor >= 1 && isCostVigor);

    const bool asksTickets = data.challengeTicketCount > 0;
    view.haveCount->SetText(std::to_string(TicketCount()));
    view.countCount->SetText(Format("-{0}", data.challengeTicketCount));
    ShowIfOrHide(view.haveIamge, asksTickets);
    ShowIfOrHide(view.needMaterialIcon, asksTickets);
    ShowIfOrHide(view.vigorOrItemObj, needVigor >= 1 || asksTickets);
    ShowIfOrHide(view.playerText, !asksTickets && (!isCostVigor || needVigor == 0));
}

void LevelInfoPanelView::InitStarTaskPrefab() {
    const auto& rows = Widgets().battleLevelInfoPrefabs;
    for (size_t i = 0; i < rows.size(); ++i) {
        // The tests run left to right, so a row past the end of the list never indexes it. With
        // three rows and two tasks, the third row is hidden.
        const bool hasTask = i < starTaskList.size() && starTaskList[i] && starTaskList[i]->data;
        ShowIfOrHide(rows[i], hasTask);
        if (hasTask) rows[i]->Init(starTaskList[i]);
    }
}

void LevelInfoPanelView::SetRewardItem() {
    const ItemShows rows = levelInfo->reward ? levelInfo->reward->GetAllItemShow() : ItemShows{};
    Widgets().rewardTrans->Show(rows, Hint::PopNone);
}

void LevelInfoPanelView::SetDropList() {
    const LevelInfoPanelViewComponent& view = Widgets();
    // Drops need both a nonzero setting in the level data and a reward object. Clearing the list
    // removes the icons that an earlier level may have left in it.
    if (levelInfo->levelData->rewardTips == 0 || !levelInfo->rewardTips) {
        view.maybeDroptrans->Clear();
        return Hide(view.maybeDropItem);
    }
    view.maybeDroptrans->Show(OrderDrops(levelInfo->rewardTips->GetAllItemShow()), Hint::PopNone);
    Show(view.maybeDropItem);
}

void LevelInfoPanelView::OnPlayBtn() {
    if (!levelInfo) return;
    // Vigor comes before the score, so a player short of both sees only this message. PlayGame
    // does not repeat the test.
    if (!VigorSystem::Instance().IsCostVigor(needVigor)) return LobbyUI::Toast("exw119");

    const LevelData& data = *levelInfo->levelData;
    if (combatScore >= data.recommendBattlePower) return PlayGame();
    // With too low a score, chapter 1 index 5 ends at the toast below, while chapter 1 index 6 or
    // any level of another chapter gets the popup and may go on.
    if (data.chapter != kFirstChapter || data.index > kLastRefusedIndex) {
        UIMgr::Pop(
            PopPanel::Create(PopName::PopUpCombatScore, {false}).AddListener(Bind(this, &LevelInfoPanelView::YesBtn)),
            PopType::Now);
        return;
    }
    LobbyUI::Toast("extips24");
}

void LevelInfoPanelView::PlayGame() {
    const LevelData& data = *levelInfo->levelData;
    // The mode is set before each first attempt, which lets OnTicketPaid pick it up again as the
    // current one.
    const Ptr<BattleModeBase> story =
        BattleModeSystem::Instance().SetBattleMode(BattleMode::BattleMode_Main, HardMode::Easy);
    if (story->StartBattle({data.ID})) return LeaveForBattle();

    // The mode has said why. Only missing tickets can be made up for here.
    if (TicketCount() >= data.challengeTicketCount) return;
    // Reached only when fewer tickets are held than the level asks, such as 1 held for a cost of
    // 3. A level that asks for 0 returns above.
    UIMgr::Pop(PopPanel::Create(PopName::PopAD, {ADType::AD_GetMaterial})
                   .AddListener(Bind(this, &LevelInfoPanelView::OnTicketPaid)),
               PopType::Now);
}

// Refreshes the count on screen first, so it is right even if the second attempt fails. That
// attempt passes an extra true to StartBattle, and a failure leaves the panel open without another
// offer.
void LevelInfoPanelView::OnTicketPaid() {
    Widgets().haveCount->SetText(std::to_string(TicketCount()));
    const Ptr<BattleModeBase> story = BattleModeSystem::Instance().curBattleMode;
    if (story && story->StartBattle({levelInfo->levelData->ID, true})) LeaveForBattle();
}

// Shared by both successful starts. The top menu is a separate screen, so it has to be closed in
// addition to this panel.
void LevelInfoPanelView::LeaveForBattle() {
    UIMgr::CloseUI(UIName::TopMenu, UICloseMode::Hide);
    Back(UICloseMode::Hide);
}

// The combat-score warning's "play anyway" plays the level, as its buttons say.
void LevelInfoPanelView::YesBtn() {
    // Skips OnPlayBtn on purpose: going through it would compare the same low score and raise the
    // warning again.
    PlayGame();
}

}  // namespace Game::UI
