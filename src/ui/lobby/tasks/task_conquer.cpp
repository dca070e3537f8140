/*
 * Drives the conquer page, where the player picks a difficulty of the highest chapter reached and
 * plays or sweeps its level. Task_Counquer holds the shared state: the chapter, the chosen
 * difficulty and that difficulty's level, which is null when there is none. Init loads these and
 * draws the whole page; a click on a ConquerModeItem goes through GetLevelData, which replaces the
 * level, and TintModeItems, which recolors the items. Whether a difficulty is open depends on a
 * story level named in the chapter's row, matched to the items by position.
 */
#include "ui/lobby/tasks/task_conquer.h"

#include <algorithm>

#include "engine/animation/tween_animation.h"
#include "engine/base/text.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/net/net_util.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/resources/downloads/label_downloader.h"
#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/config/common_data.h"
#include "game/data/config/level_data.h"
#include "game/data/enums/hint.h"
#include "game/data/enums/screen_names.h"
#include "game/items/rewards/reward.h"
#include "game/modes/battle_mode_base.h"
#include "game/modes/battle_mode_system.h"
#include "game/progression/chapter_system.h"
#include "game/progression/level_system.h"
#include "game/progression/levels/level_info_in_battle.h"
#include "game/progression/player_system.h"
#include "game/progression/vigor_system.h"
#include "game/startup/common_system.h"
#include "ui/character/reward_list.h"
#include "ui/character/wz_message.h"
#include "ui/levels/chained_res_downloader.h"
#include "ui/levels/level_info_panel.h"
#include "ui/lobby/tasks/task_panel.h"
#include "ui/lobby/top_menu_panel.h"

namespace Game::UI {

TORVEX_TYPE(ConquerModeItem, Component, bg, taskImage, selectImage, image1, lockImage, taskTypeText, taskNameText, btn,
            task_Counquer, hardMode);
TORVEX_TYPE(Task_Counquer, Component, descText, dropText, playBtn, sweepBtn, unlockImage, rightItemBg, selectColor,
            nomorColor, unLockColor, tween, modeItems, itemPrefabs, vigorText, vigorImage, btnText);

namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

// Chapters count from 1; a player whose maxChapter is lower is treated as being in this one.
constexpr int kFirstChapter = 1;
/// "uic28" to "uic30" name Easy, Normal and Hard.
constexpr int kDifficultyTextBase = 28;

/// Rows may leave a text empty.
std::string TextOf(const std::string& key) {
    return key.empty() ? std::string() : ToLocalizationText(key);
}

void ToastRed(std::string_view key) {
    WzMessage::ShowMsgById(key, 1, NotifyType::Top, NotifySubType::Red);
}

}  // namespace

// A difficulty

void ConquerModeItem::OnCreated() {
    btn->onClick.Add(Bind(this, &ConquerModeItem::OnBtn));
}

// The level id is that of the story level that opens this difficulty. OnBtn hands it to the page,
// which looks up the unlock anew instead of using the flag stored here; the flag serves the tint.
void ConquerModeItem::Init(bool unlocked, int levelId) {
    isUnlock = unlocked;
    unlockLevelId = levelId;
    ShowIfOrHide(lockImage, !unlocked);
}

// With Easy at 0, the keys run from "1" for Easy to "3" for Hard.
std::string ConquerModeItem::redKey() const {
    return std::to_string(static_cast<int>(hardMode) + 1);
}

void ConquerModeItem::SetColor(Color color) {
    taskImage->color = color;
    taskTypeText->color = color;
    taskNameText->color = color;
    bg->color = color;
    // Hard has the value 2, so it takes text 28 + 2, "uic30", with the player's chapter filled in.
    taskTypeText->SetText(ToLocalizationTextFormat(Format("uic{0}", static_cast<int>(hardMode) + kDifficultyTextBase),
                                                   std::max(PlayerSystem::Instance().maxChapter(), kFirstChapter)));
}

// GetLevelData stores the new difficulty that TintModeItems then compares with, so the order
// matters.
void ConquerModeItem::OnBtn() {
    task_Counquer->GetLevelData(hardMode, unlockLevelId);
    task_Counquer->TintModeItems();
}

// The page

void Task_Counquer::OnCreated() {
    playBtn->onClick.Add(Bind(this, &Task_Counquer::OnPlayerBtn));
    sweepBtn->onClick.Add(Bind(this, [this] {
        // Tested at the click and not when binding, because levelData changes with the chosen
        // difficulty.
        if (!levelData) return;
        UIMgr::Pop(PopPanel::Create(PopName::PopCounquerSweep, {levelData->args}).SetBlur(true), PopType::Now);
    }));
    ChapterSystem::Instance().onUnLockNextChapter.Add(Bind(this, &Task_Counquer::OnUnLockNextChapter));
    // OnBtn reaches the page through this pointer, so it is set before any item can be clicked.
    for (const Ref<ConquerModeItem>& item : modeItems)
        item->task_Counquer = this;
}

// The chapter and its data must be loaded before the drawing steps, which read them from the
// members. hardMode otherwise keeps its value from the last visit; the first chapter forces Hard,
// the one difficulty it offers.
void Task_Counquer::Init(Ref<TaskPanelView> view) {
    taskView = view;
    if (TopMenuPanelView::topMenuPanelView) TopMenuPanelView::topMenuPanelView->SetVigorItemShow(true);
    curChapter = std::max(PlayerSystem::Instance().maxChapter(), kFirstChapter);
    if (curChapter == kFirstChapter) hardMode = HardMode::Hard;
    chapterData = ChapterSystem::Instance().GetChapterDataById(curChapter);
    levelData = LevelSystem::Instance().GetLevelDataFrom(curChapter, BattleMode::BattleMode_Conquer, hardMode);
    ShowLevelCost();
    OpenPopSelect();
    SetDropItem(levelData);
    SetModeItemShowOrHide();
    SetDefaultItem();
    SetLockIcon();
}

// Reads levelData, so it has to follow each change of it. Without a level the cost is 0 and the
// drop text empty.
void Task_Counquer::ShowLevelCost() {
    vigorCount = levelData ? levelData->costVit : 0;
    dropText->SetText(levelData ? TextOf(levelData->dropItemstr) : std::string());
    const bool costsVigor = CommonSystem::Instance().commonData->isCostVigor;
    ShowIfOrHide(btnText, !costsVigor);
    vigorText->SetText(Format("-{0}", vigorCount));
    // The icon needs both a cost of at least 1 and the global vigor switch; btnText depends on the
    // switch alone.
    ShowIfOrHide(vigorImage, vigorCount >= 1 && costsVigor);
}

// Decides whether the chapter's resources are there, which OnPlayerBtn requires. The first chapter
// counts as ready, and offline the downloader's record for the chapter decides. Online the answer
// arrives through a callback, and until then the chapter counts as not downloaded.
void Task_Counquer::OpenPopSelect() {
    if (curChapter == kFirstChapter) {
        isDownLoad = true;
        return;
    }
    if (!NetUtil::IsNet()) {
        isDownLoad = ResDownLoader::IsDownloaded(ChainedResDownloader::CacheKey(curChapter));
        return;
    }
    isDownLoad = false;
    const int chapter = curChapter;
    ChainedResDownloader::Allocate(chapter)->StartCheck(Bind(this, [this, chapter](bool isNeeded) {
        // An answer for a chapter that is no longer the current one is dropped, so it cannot mark
        // another chapter as ready.
        if (chapter == curChapter) isDownLoad = !isNeeded;
    }));
}

void Task_Counquer::SetDropItem(const Ptr<LevelData>& level) {
    infoInBattle =
        level ? LevelSystem::Instance().GetLevelInfoInBattle(BattleMode::BattleMode_Conquer, curChapter, level->ID)
              : nullptr;
    descText->SetText(level ? TextOf(level->describe) : std::string());
    // The list is cleared so that the drops of the level shown before do not stay on screen.
    if (!infoInBattle || !infoInBattle->rewardTips) return itemPrefabs->Clear();
    itemPrefabs->Show(OrderDrops(infoInBattle->rewardTips->GetAllItemShow()), Hint::PopNone);
}

// The position in the result is that of the difficulty: "5_10_15" gives 5, 10 and 15, so level 10
// opens Normal. An empty result means that no difficulty is offered.
std::vector<int> Task_Counquer::OpeningLevelIds() const {
    if (!chapterData || chapterData->needOpenLevelId.empty()) return {};
    return TypeCastEx::ToIntArray(Split(chapterData->needOpenLevelId, '_'));
}

// A level without a record counts as locked.
bool Task_Counquer::IsStoryLevelUnlocked(int levelId) const {
    const Ptr<LevelInfoInBattle> story =
        LevelSystem::Instance().GetLevelInfoInBattle(BattleMode::BattleMode_Main, curChapter, levelId);
    return story && story->isUnlock;
}

// Names the level by its index, as its id means nothing to the player; an unknown level shows 0.
void Task_Counquer::SayLocked(int levelId) const {
    const Ptr<LevelData> opening = LevelSystem::Instance().GetLevelData(levelId);
    WzMessage::ShowMsg(ToLocalizationTextFormat("uic45", opening ? opening->index : 0), 1, NotifyType::Top,
                       NotifySubType::Red);
}

void Task_Counquer::SetModeItemShowOrHide() {
    const std::vector<int> ids = OpeningLevelIds();
    // Bounded by both lists, as the row may name fewer levels than there are items, or more.
    for (std::size_t i = 0; i < ids.size() && i < modeItems.size(); ++i) {
        const bool unlocked = IsStoryLevelUnlocked(ids[i]);
        modeItems[i]->SetColor(unlocked ? nomorColor : unLockColor);
        modeItems[i]->Init(unlocked, ids[i]);
    }
}

// Runs after SetModeItemShowOrHide, whose open or locked tint it overrides for the chosen item.
// The others keep theirs.
void Task_Counquer::SetDefaultItem() {
    for (const Ref<ConquerModeItem>& item : modeItems) {
        const bool isChosen = item->hardMode == hardMode;
        if (isChosen) item->SetColor(selectColor);
        ShowIfOrHide(item->selectImage, isChosen);
    }
}

// Hides the difficulties that are not offered, tells the player when nothing is open, and shows
// play and sweep for the chosen difficulty.
void Task_Counquer::SetLockIcon() {
    const std::vector<int> ids = OpeningLevelIds();
    // A difficulty that the chapter's row opens with no level is not offered.
    for (std::size_t i = 0; i < modeItems.size(); ++i)
        ShowIfOrHide(modeItems[i], i < ids.size());

    bool isFound = false;
    int chosen = 0;
    for (std::size_t i = 0; i < ids.size() && i < modeItems.size(); ++i) {
        // The first chapter offers its Hard difficulty only.
        if (curChapter == kFirstChapter && modeItems[i]->hardMode != HardMode::Hard) {
            chosen = ids[i];
            Show(unlockImage);
            Hide(rightItemBg);
            Hide(modeItems[i]);
            continue;
        }
        if (IsStoryLevelUnlocked(ids[i])) {
            chosen = ids[i];
            Hide(unlockImage);
            Show(rightItemBg);
            isFound = true;
            break;
        }
    }
    // Picks the level to name in the message. With 5, 10 and 15 all locked, a later chapter names
    // 5, the easiest way in, while the first chapter names 15, the one for Hard.
    if (chosen == 0 && !ids.empty()) chosen = ids.front();
    if (curChapter == kFirstChapter && !ids.empty()) chosen = ids.back();
    if (!isFound && chosen != 0) SayLocked(chosen);

    const auto position = static_cast<std::size_t>(hardMode);
    // The loop stops at the first open difficulty, which need not be the chosen one. With Normal
    // chosen, position 1, levels 5, 10 and 15 and just 5 cleared for use, the loop finds Easy, but
    // this test looks at 10 and the buttons stay hidden.
    if (curChapter != kFirstChapter) isFound = position < ids.size() && IsStoryLevelUnlocked(ids[position]);
    // A difficulty without a conquer level offers nothing to play.
    const bool canPlay = isFound && levelData;
    ShowIfOrHide(playBtn, canPlay);
    ShowIfOrHide(sweepBtn, canPlay);
}

// Switches the page to another difficulty. A locked one can still be looked at with its
// description and drops, but loses play and sweep and brings up the message.
void Task_Counquer::GetLevelData(HardMode mode, int unlcokLevelId) {
    if (tween) tween->Restart();
    hardMode = mode;
    levelData = LevelSystem::Instance().GetLevelDataFrom(curChapter, BattleMode::BattleMode_Conquer, hardMode);
    const bool unlocked = IsStoryLevelUnlocked(unlcokLevelId);
    // The cost is the chosen level's, not the one shown before.
    ShowLevelCost();
    SetDropItem(levelData);
    const bool canPlay = unlocked && levelData;
    ShowIfOrHide(playBtn, canPlay);
    ShowIfOrHide(sweepBtn, canPlay);
    if (!unlocked) SayLocked(unlcokLevelId);
}

void Task_Counquer::TintModeItems() {
    for (const Ref<ConquerModeItem>& item : modeItems) {
        const bool isChosen = item->hardMode == hardMode;
        item->SetColor(isChosen ? selectColor : item->isUnlock ? nomorColor : unLockColor);
        ShowIfOrHide(item->selectImage, isChosen);
    }
}

void Task_Counquer::OnPlayerBtn() {
    // The resources are checked before the vigor, so a missing download is reported first and the
    // vigor system is not asked.
    if (!isDownLoad) return ToastRed("updatetips01");
    if (!VigorSystem::Instance().IsCostVigor(vigorCount)) return ToastRed("exw119");
    const Ptr<BattleModeBase> conquer =
        BattleModeSystem::Instance().SetBattleMode(BattleMode::BattleMode_Conquer, hardMode);
    // A battle that does not start leaves the panel and the top bar open.
    if (!conquer || !conquer->StartBattle({curChapter, hardMode})) return;
    if (taskView) taskView->UIHide();
    UIMgr::CloseUI(UIName::TopMenu, UICloseMode::Hide);
}

// Only the stored choice changes here; the page shows it at the next Init, which still forces Hard
// in the first chapter.
void Task_Counquer::OnUnLockNextChapter(int) {
    hardMode = HardMode::Easy;
}

}  // namespace Game::UI
