/*
 * Shows a chapter's conquest screen: the points bar, the difficulty those points open, the level
 * to play with its cost and drops, and the task rows. Points come in through Init or the chapter
 * system's event. SetComBatText passes them to SetTitleText, where StageFor turns them into one
 * Stage, and then picks the level of the resulting difficulty. The task list is filtered by that
 * same difficulty, hellLandMode, so it has to be rebuilt after the stage is known. Rows are
 * reused: InitPrefab hands them tasks again on each refresh. While isSubOpen is false, changed
 * points are stored but not drawn.
 */
#include "ui/levels/battle_level_conquer.h"

#include <algorithm>
#include <optional>

#include "engine/animation/tweens.h"
#include "engine/base/text.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "engine/host/screen.h"
#include "engine/scene/scene_object.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/splite_key.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/data/cache_data_mgr.h"
#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/config/level_data.h"
#include "game/data/config/task_data.h"
#include "game/data/enums/screen_names.h"
#include "game/data/player/player_level_data.h"
#include "game/engagement/task.h"
#include "game/engagement/task_system.h"
#include "game/items/rewards/reward.h"
#include "game/modes/battle_mode_system.h"
#include "game/progression/chapter_system.h"
#include "game/progression/level_system.h"
#include "game/progression/levels/level_info_in_battle.h"
#include "game/progression/player_system.h"
#include "game/progression/vigor_system.h"
#include "game/startup/audio_system.h"
#include "ui/character/reward_list.h"
#include "ui/levels/level_chose_panel.h"
#include "ui/levels/level_info_panel.h"
#include "ui/lobby/lobby_ui.h"

namespace Game::UI {

TORVEX_TYPE(ExtensionPrefab, Component, nameText, require, args, countText, expText, itemPrefabs, doingText, getBtn,
            doneIcon, unReceiveIcon, conquerBtn, refreshBtn, refreshIcon, colorwhite, colorGrey, colorNoReward);
TORVEX_TYPE(BattleLevel_Conquer, Component, mode, colorList, iconColors, testPrefabList, layoutGroup, dropItemTrans,
            playBtn, conquerBtn, chapterText, vigorText, levelDesc, maybeDropText, curHardModeText, curHardMode2,
            nextTitle, conquerSlider, sliderText, curCountText, needCountText, topIcon, downObj, unlockText, costObj,
            expDic, descName, descText);

namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

// Used when the player's highest chapter is lower, and the one chapter that is played without a
// download check.
constexpr int kFirstChapter = 1;
constexpr float kSliderTime = 0.5f;
constexpr float kDescShowTime = 2;
constexpr float kDescRise = 160;
/// The screen's height over its width at which the rows keep their own spacing.
constexpr float kWideRatio = 0.5625f;
constexpr float kRowSpacing = -25;
/// A claimed row offers a swap while fewer of the difficulty's tasks are in progress.
constexpr int kSwapBelowDoing = 3;
constexpr float kRefreshIconTime = 1;

// Also vouches for data(), which IsOfDifficulty reads unchecked; call this one first.
bool IsChapterConquerTask(const Task& task, int chapterId) {
    return task.data() && task.data()->type == TaskType::Extension && task.data()->chapterId == chapterId;
}

// Compares two different enums by number, so their values have to stay aligned.
bool IsOfDifficulty(const Task& task, HardMode mode) {
    return static_cast<int>(task.data()->taskHard) == static_cast<int>(mode);
}

// Returns a reference into the list, or to a static empty string past its end, so the list has to
// outlive the result. This lets config lists be shorter than the stage table.
const std::string& At(const std::vector<std::string>& list, size_t index) {
    static const std::string none;
    return index < list.size() ? list[index] : none;
}

// Callers pass the present colour as the fallback, so a short colour list leaves the widget as it
// is.
Color ColorAt(const std::vector<Color>& colors, int index, Color fallback) {
    return index >= 0 && index < std::ssize(colors) ? colors[static_cast<size_t>(index)] : fallback;
}

}  // namespace

/// What the points make of the list: one row of the stage table.
struct BattleLevel_Conquer::Stage {
    // StageFor fills this struct by position, so moving or inserting a field changes the meaning
    // of its rows.
    HardMode hardMode = HardMode::Easy;
    // Goes with curHardNeedCount: OnPlayBtn wants this flag and that many points.
    bool isUnlock = false;
    /// Empty keeps the bar's previous minimum.
    std::optional<int> minCount;
    int maxCount = 0;
    // The number after the slash in the bar's text; the stage table gives it the same value as
    // maxCount.
    int needCount = 0;
    // The points at which hardMode can be played, which is lower than needCount once the first
    // threshold is passed.
    int curHardNeedCount = 0;
    std::string titleName;
    std::string nextTitleName;
    // Index into the chapter's needOpenLevelId list, for the story level named in the hint under
    // the bar.
    size_t stage = 0;
    /// The difficulty whose opening the stage announces, with its threshold and name.
    bool announces = false;
    int threshold = 0;
    std::string showString;
};

void BattleLevel_Conquer::OnCreated() {
    // Text keys of the difficulties' names, passed on by StageFor to the announcement.
    easy = "uic28";
    normal = "uic29";
    hard = "uic30";
    playBtn->onClick.Add(Bind(this, &BattleLevel_Conquer::OnPlayBtn));
    conquerBtn->onClick.Add(Bind(this, [] {
        UIMgr::Pop(PopPanel::Create(PopName::PopTeach, {UIName::ModeChose}).SetBlur(true), PopType::Now);
    }));
    ChapterSystem::Instance().onTotalConquerCountChanged.Add(
        Bind(this, &BattleLevel_Conquer::TotalConquerCountChanged));
    TaskSystem::Instance().AddOnDoingTaskChangedListener(Bind(this, &BattleLevel_Conquer::RefreshDoingTaskList));
}

void BattleLevel_Conquer::Init(Ref<LevelChosePanelView> panelView) {
    view_ = panelView;
    isSubOpen = true;
    Owner().SetActive(true);
    // A player without any chapter yet sees the first one.
    curChapterId = std::max(PlayerSystem::Instance().maxChapter(), kFirstChapter);
    ChapterSystem& chapters = ChapterSystem::Instance();
    chapterData = chapters.GetChapterDataById(curChapterId);
    levelList = chapterData ? LevelSystem::Instance().GetLevelInfoByChapter(mode, chapterData) : decltype(levelList){};
    chapterText->SetText(chapterData ? ToLocalizationText(chapterData->name) : std::string());
    playerChapterData = chapters.GetPlayerChapterDataById(curChapterId);
    // The chapter's points are the medals that the chapter system announces, so that the bar never falls back to
    // another count at the next opening.
    playerConquer = chapters.GetCurMedalCountByChapterId(curChapterId);
    // Sets hellLandMode, which the task refresh on the next line filters by.
    SetComBatText(playerConquer);
    RefreshDoingTaskList();
    Hide(expDic);
    SetSpacing();
}

void BattleLevel_Conquer::SetComBatText(int curCount) {
    SetTitleText(curCount, changeCount);
    // Relies on SetTitleText having just set hellLandMode. The first level of that difficulty
    // supplies the cost, the description and the drops.
    const auto open = std::ranges::find_if(
        levelList, [this](const Ptr<LevelInfoInBattle>& entry) { return entry->levelData->hardMode == hellLandMode; });
    infoInBattle = open == levelList.end() ? nullptr : *open;
    // Without a level of the difficulty there is nothing to cost, describe or drop.
    ShowIfOrHide(costObj, infoInBattle != nullptr);
    ShowIfOrHide(levelDesc, infoInBattle != nullptr);
    if (infoInBattle) {
        vigorText->SetText(Format("-{0}", infoInBattle->levelData->costVit));
        levelDesc->SetText(ToLocalizationText(infoInBattle->levelData->describe));
    }
    SetDropItem();
}

// Looks in the main mode at the player's highest chapter; a level that is not found there counts
// as closed.
bool BattleLevel_Conquer::IsStoryLevelOpen(const std::string& levelId) const {
    const Ptr<LevelInfoInBattle> level = LevelSystem::Instance().GetLevelInfoInBattle(
        BattleMode::BattleMode_Main, PlayerSystem::Instance().maxChapter(), ToInt(levelId));
    return level && level->isUnlock;
}

// A difficulty needs both its points and its story level. Take thresholds 10, 20, 40 and 60 with
// 25 points: if the second opener is open, the stage is Normal, the bar runs from 20 to 40 and the
// text reads 25/40. If it is closed, the stage stays Easy with a bar from 10 to 20, and the text
// reads 25/20.
BattleLevel_Conquer::Stage BattleLevel_Conquer::StageFor(int count) const {
    const std::vector<std::string> thresholds =
        chapterData ? Split(chapterData->conquerUnlockStr, SpliteKey::splite1) : std::vector<std::string>{};
    const std::vector<std::string> openers =
        chapterData ? Split(chapterData->needOpenLevelId, SpliteKey::splite1) : std::vector<std::string>{};
    const auto threshold = [&](size_t index) { return ToInt(At(thresholds, index)); };
    const int t1 = threshold(0), t2 = threshold(1), t3 = threshold(2), t4 = threshold(3);

    Stage stage;
    // The comparisons are strict, so reaching a threshold exactly already counts as the next
    // range.
    if (count < t1) {
        stage = {HardMode::Easy,
                 BattleModeSystem::Instance().IsUnlockBattleMode(curChapterId, mode),
                 0,
                 t1,
                 t1,
                 t1,
                 "",
                 "uic15",
                 0};
    } else if (count < t2) {
        if (IsStoryLevelOpen(At(openers, 0))) {
            // With thresholds 10 and 20, going from 8 to 12 points here leaves the minimum at the
            // first stage's 0, so the bar grows to 0 to 20 instead of jumping.
            stage = {HardMode::Easy, true, std::nullopt, t2, t2, t1, "uic15", "uic16", 0, true, t1, easy};
        } else {
            stage = {HardMode::Easy, false, 0, t1, t1, t1, "", "uic15", 0};
        }
    } else if (count < t3) {
        if (IsStoryLevelOpen(At(openers, 1))) {
            stage = {HardMode::Normal, true, t2, t3, t3, t2, "uic16", "uic17", 1, true, t2, normal};
        } else {
            stage = {HardMode::Easy, true, t1, t2, t2, t1, "uic15", "uic16", 1};
        }
    } else if (IsStoryLevelOpen(At(openers, 2))) {
        stage = {HardMode::Hard, true, t3, t4, t4, t3, "uic17", "", 2, true, t3, hard};
    } else {
        stage = {HardMode::Normal, true, t2, t3, t3, t2, "uic16", "uic17", 2};
    }
    return stage;
}

void BattleLevel_Conquer::SetTitleText(int count, int changed) {
    const Stage stage = StageFor(count);
    // Runs before the fields below are set, so OpenPop gets what it needs as arguments. It sets
    // hellLandMode and needConquer itself; the first is set again to the same value, the second is
    // replaced by needCount further down.
    if (stage.announces) OpenPop(count, changed, stage.threshold, stage.showString, stage.hardMode);

    hellLandMode = stage.hardMode;
    isUnlock = stage.isUnlock;
    if (stage.minCount) minCount = *stage.minCount;
    curMax = stage.maxCount;
    needCount = stage.needCount;
    curHardNeedCount = stage.curHardNeedCount;
    titleName = stage.titleName;
    nextTitleName = stage.nextTitleName;

    const std::vector<std::string> drops =
        chapterData ? Split(chapterData->dropTipText, SpliteKey::splite1) : std::vector<std::string>{};
    // The drop hint follows the difficulty; the opener named below follows the points.
    const size_t dropIndex = static_cast<size_t>(hellLandMode);
    const std::string& dropKey = At(drops, dropIndex);
    maybeDropText->SetText(dropKey.empty() ? std::string() : ToLocalizationText(dropKey));

    const auto textOf = [](const std::string& key) { return key.empty() ? std::string() : ToLocalizationText(key); };
    // Before the first title is earned, this label falls back to the first difficulty's name while
    // curHardMode2 stays blank.
    curHardModeText->SetText(textOf(titleName.empty() ? std::string("uic15") : titleName));
    curHardMode2->SetText(textOf(titleName));
    nextTitle->SetText(hellLandMode == HardMode::Hard ? std::string() : textOf(nextTitleName));

    conquerSlider->SetMinValue(static_cast<float>(minCount));
    conquerSlider->SetMaxValue(static_cast<float>(curMax));
    // A tween still running from an earlier change would go on writing the slider against the new
    // one.
    Tweens::Kill(sliderTween_);
    sliderTween_ = Tweens::Float(conquerSlider->GetValue(), static_cast<float>(count), kSliderTime,
                                 Bind(this, [this](float value) { conquerSlider->SetValue(value); }));
    sliderText->SetText(Format("{0}/{1}", count, needCount));
    curCountText->SetText(std::to_string(count));

    const int open = static_cast<int>(hellLandMode);
    topIcon->color = ColorAt(iconColors, open, topIcon->color);
    curHardMode2->color = ColorAt(colorList, open, curHardMode2->color);
    curHardModeText->color = ColorAt(colorList, open, curHardModeText->color);
    if (hellLandMode != HardMode::Hard) {
        // The next title wears the next difficulty's colour once the present one is unlocked, and
        // the present one's colour until then.
        nextTitle->color = ColorAt(colorList, isUnlock ? open + 1 : open, nextTitle->color);
    }
    ShowIfOrHide(downObj, hellLandMode != HardMode::Hard);
    needConquer = needCount;

    const std::vector<std::string> openers =
        chapterData ? Split(chapterData->needOpenLevelId, SpliteKey::splite1) : std::vector<std::string>{};
    const Ptr<LevelData> opener = LevelSystem::Instance().GetLevelData(ToInt(At(openers, stage.stage)));
    // The hint names the story level that holds the stage back, so it goes away once that level is
    // open or if there is no such level.
    ShowIfOrHide(needCountText, opener && !IsStoryLevelOpen(At(openers, stage.stage)));
    if (opener) needCountText->SetText(ToLocalizationTextFormat("uic45", opener->index));
}

void BattleLevel_Conquer::SetDropItem() {
    // Clearing keeps the drops of the difficulty shown before from staying on screen.
    if (!infoInBattle || !infoInBattle->rewardTips) return dropItemTrans->Clear();
    dropItemTrans->Show(OrderDrops(infoInBattle->rewardTips->GetAllItemShow()), Hint::PopNone);
}

void BattleLevel_Conquer::OpenPop(int curCount, int changed, int needCountArg, const std::string& showString,
                                  HardMode hardMode) {
    // Announces a difficulty when this change crossed its threshold. With a threshold of 100,
    // going from 90 to 120 gives 120 - 30 = 90, which is below 100, so it pops; going from 110 to
    // 120 gives 110, so it does not.
    if (curCount - changed >= needCountArg || !isShowPop) return;

    taskMsg.clear();
    // Set ahead of the refresh below, so the rows behind the popup already belong to the new
    // difficulty.
    hellLandMode = hardMode;
    needConquer = curCount;
    RefreshDoingTaskList();
    taskMsg.push_back(ToLocalizationTextFormat("exw40", ToLocalizationText(showString)));
    UIMgr::Pop(PopPanel::Create(PopName::PopFinishTip, {taskMsg, 1}).SetBlur(true), PopType::Now);
    isShowPop = false;
}

// Orders the rows by what the player can do: finished tasks waiting to be claimed, then tasks in
// progress, then claimed ones. Unclaimed tasks are listed whatever their difficulty, so a reward
// is not lost from view when the difficulty moves on; the other two groups must match
// hellLandMode.
void BattleLevel_Conquer::SetCurTcaskDataList() {
    showTaskList.clear();
    notDoneTaskList.clear();
    std::vector<Ptr<Task>> claimed;
    for (const Ptr<Task>& task : TaskSystem::Instance().doingTaskList) {
        if (!task || !IsChapterConquerTask(*task, curChapterId)) continue;
        if (task->isDone() && !task->isReward()) {
            showTaskList.push_back(task);
        } else if (IsOfDifficulty(*task, hellLandMode)) {
            (task->isDone() ? claimed : notDoneTaskList).push_back(task);
        }
    }
    showTaskList.insert(showTaskList.end(), notDoneTaskList.begin(), notDoneTaskList.end());
    showTaskList.insert(showTaskList.end(), claimed.begin(), claimed.end());
    ShowIfOrHide(unlockText, showTaskList.empty());
}

// The number of rows is fixed. With 4 rows and 6 tasks the last 2 are not shown, which is why the
// order of showTaskList matters; with 2 tasks the other rows are hidden.
void BattleLevel_Conquer::InitPrefab() {
    for (size_t i = 0; i < testPrefabList.size(); ++i) {
        const Ref<ExtensionPrefab>& row = testPrefabList[i];
        if (i >= showTaskList.size()) {
            Hide(row);
            continue;
        }
        Show(row);
        // The count of tasks in progress goes to each row, which uses it to decide whether a
        // claimed task offers a swap.
        row->Init(showTaskList[i], hellLandMode, this, static_cast<int>(notDoneTaskList.size()), curChapterId);
    }
}

void BattleLevel_Conquer::RefreshDoingTaskList() {
    SetCurTcaskDataList();
    InitPrefab();
}

void BattleLevel_Conquer::TotalConquerCountChanged(int, int curCount, int changedCount) {
    playerConquer = curCount;
    changeCount = changedCount;
    // While the screen is closed the new values just wait in the fields. The next Init draws them,
    // and since isShowPop is armed below, a threshold crossed in the meantime can still be
    // announced then.
    if (isSubOpen) SetComBatText(curCount);
    isShowPop = true;
}

void BattleLevel_Conquer::OnPlayBtn() {
    // Chapters after the first need their download flag in the cache before anything else is
    // checked.
    if (curChapterId != kFirstChapter && !CacheDataMgr::GetBool(Format("IsDownload{0}", curChapterId))) {
        return LobbyUI::Toast("updatetips01");
    }
    // Tests the threshold of the difficulty on offer, not needCount, which is the goal of the bar.
    if (playerConquer < curHardNeedCount || !isUnlock) return LobbyUI::Toast("extips45");

    const Ptr<BattleModeBase> conquer = BattleModeSystem::Instance().SetBattleMode(mode, hellLandMode);
    if (conquer->StartBattle({curChapterId, hellLandMode})) {
        UIMgr::CloseUI(UIName::TopMenu, UICloseMode::Hide);
        view_->UIHide();
        // The screen is hidden, not destroyed, so points that change during the battle must be
        // stored without drawing.
        isSubOpen = false;
        return;
    }
    // Only a want of vigor can be bought off here; a missing ticket or level has had its say.
    if (!infoInBattle || VigorSystem::Instance().IsCostVigor(infoInBattle->levelData->costVit)) return;
    UIMgr::Pop(PopPanel::Create(PopName::PopBuyVigorShow, {infoInBattle->levelData->costVit})
                   .AddListener(Bind(this, &BattleLevel_Conquer::Play))
                   .SetBlur(true),
               PopType::Now);
}

// Runs after the vigor popup. OnPlayBtn has already checked the download, points and unlock, so
// this just tries the start again, and a second refusal leaves the screen open without another
// offer.
void BattleLevel_Conquer::Play() {
    const Ptr<BattleModeBase> conquer = BattleModeSystem::Instance().SetBattleMode(mode, hellLandMode);
    if (!conquer->StartBattle({curChapterId, hellLandMode})) return;
    UIMgr::CloseUI(UIName::TopMenu, UICloseMode::Hide);
    view_->UIHide();
    isSubOpen = false;
}

// Shared by the experience and the points icons. The box is placed 160 above the pressed icon, so
// an icon at y 300 puts it at 460. Pressing while the box is up closes it, whichever icon was
// pressed.
void BattleLevel_Conquer::SetDicTrans(Vector2 vec, bool isExp) {
    descName->SetText(ToLocalizationText(isExp ? "cn06" : "cn07"));
    descText->SetText(ToLocalizationText(isExp ? "idecn3" : "idecn4"));
    expDic->SetPosition(Vector3(vec.x, vec.y + kDescRise, 0));
    if (expDic->IsActive()) return Hide(expDic);

    AudioSystem::PlayAudio("us_tanwu");
    Show(expDic);
    descShowTT_.Start(kDescShowTime, Bind(this, [this] { Hide(expDic); }));
}

void BattleLevel_Conquer::SetSpacing() {
    if (!layoutGroup) return;
    const float ratio = static_cast<float>(Screen::Height()) / static_cast<float>(std::max(Screen::Width(), 1));
    // A narrower height-to-width ratio pulls the rows closer. 1080 by 1920 is 0.5625 and keeps
    // -25; 1080 by 2400 is 0.45, a factor of 0.8, and gives -31.25. The width is held to at least
    // 1 to avoid dividing by zero.
    const float spacing = ratio >= kWideRatio ? kRowSpacing : kRowSpacing / (ratio / kWideRatio);
    layoutGroup->SetGap(Vector2(spacing, spacing));
}

void BattleLevel_Conquer::OnParentPanelClose() {
    // The timer would otherwise still act on the description box after the panel has closed.
    descShowTT_.Stop();
    Hide(expDic);
    taskMsg.clear();
    isSubOpen = false;
}

}  // namespace Game::UI

namespace Game::UI {

void ExtensionPrefab::OnCreated() {
    // Bound once per row. The handlers read the task field when pressed, so they act on whichever
    // task the row shows at that time.
    getBtn->onClick.Add(Bind(this, &ExtensionPrefab::OnGetBtn));
    refreshBtn->onClick.Add(Bind(this, &ExtensionPrefab::Rerfresh));
    conquerBtn->onClick.Add(Bind(this, [this] {
        if (battleLevel_Conquer) battleLevel_Conquer->SetDicTrans(Vector2(conquerBtn->Owner().Position()), false);
    }));
}

// Stores everything first, because the three drawing steps read the fields. The task must be set
// and have data; SetCurTcaskDataList lets no others through.
void ExtensionPrefab::Init(const Ptr<Task>& shown, HardMode mode, Ref<BattleLevel_Conquer> list, int doing,
                           int chapter) {
    task = shown;
    hardMode = mode;
    battleLevel_Conquer = list;
    doingCount = doing;
    curChapter = chapter;
    SetInfo();
    RewardItemRefresh();
    SetTaskItemState();
}

void ExtensionPrefab::SetInfo() {
    const TaskData& data = *task->data();
    nameText->SetText(ToLocalizationText(data.name));
    countText->SetText(std::to_string(data.conquerCount));
    const Ptr<Reward> reward = task->reward() ? task->reward()->reward() : nullptr;
    const int exp = reward && reward->expReward ? reward->expReward->exp : 0;
    expText->SetText(std::to_string(exp));
    const PlayerSystem& player = PlayerSystem::Instance();
    // Experience is of no use at the highest open level, so its amount is hidden there.
    ShowIfOrHide(expText, player.playerData()->curLevel != player.GetOpenMaxLevel());
    // taskAsk carries progress as text: "3/10" splits into two parts and is shown, while text
    // without a slash hides both the progress and the points.
    const std::vector<std::string> progress = Split(task->taskAsk(), '/');
    const bool hasProgress = progress.size() >= 2;
    if (hasProgress) args->SetText(Format("{0}/{1}", progress[0], progress[1]));
    ShowIfOrHide(args, hasProgress);
    ShowIfOrHide(countText, hasProgress);
    require->SetText(ToLocalizationText(data.require));
}

void ExtensionPrefab::RewardItemRefresh() {
    const Ptr<Reward> reward = task->reward() ? task->reward()->reward() : nullptr;
    if (!reward) return itemPrefabs->Clear();
    itemPrefabs->Show(reward->GetAllItemShow(), Hint::PopNone);
}

void ExtensionPrefab::SetTaskItemState() {
    // A row is in progress, finished but unclaimed, or claimed. Rows are reused, so each branch
    // has to set the icons and buttons that another state may have left on.
    if (!task->isDone()) return SetItemWhite();
    Hide(doingText);
    if (task->isReward()) return SetItemGrey();
    ItemNoReward();
}

void ExtensionPrefab::TintTexts(Color color) {
    for (const Ref<Text>& text : {require, args, countText, expText})
        text->color = color;
}

void ExtensionPrefab::SetItemWhite() {
    TintTexts(colorwhite);
    for (const Ref<SceneObject>& shown :
         {doneIcon, Ref<SceneObject>(&getBtn->Owner()), unReceiveIcon, Ref<SceneObject>(&refreshBtn->Owner())})
        Hide(shown);
    Show(doingText);
}

void ExtensionPrefab::ItemNoReward() {
    Show(&getBtn->Owner());
    Show(unReceiveIcon);
    Hide(&refreshBtn->Owner());
    Hide(doneIcon);
    TintTexts(colorwhite);
    // Has to follow TintTexts, which colours this label too and would overwrite the highlight.
    require->color = colorNoReward;
}

void ExtensionPrefab::SetItemGrey() {
    TintTexts(colorGrey);
    Show(doneIcon);
    // With 2 tasks of the difficulty in progress a claimed row offers the swap; with 3 it does
    // not.
    ShowIfOrHide(&refreshBtn->Owner(), doingCount < kSwapBelowDoing);
    Hide(unReceiveIcon);
    Hide(&getBtn->Owner());
}

void ExtensionPrefab::OnGetBtn() {
    // Guards against a second press claiming the same task again once it counts as rewarded.
    if (!task || !task->isDone() || task->isReward()) return;
    const Ptr<Reward> reward = task->reward() ? task->reward()->reward() : nullptr;
    // A task without a reward object skips the popup but is still claimed.
    if (reward) UIMgr::Pop(PopPanel::Create(PopName::PopGetItems, {reward->GetAllItemShow()}), PopType::Now);
    task->GetReward();
}

void ExtensionPrefab::Rerfresh() {
    if (!task) return;
    // The visible button is no promise that a swap is allowed; the task system decides at the
    // press, by difficulty and chapter.
    if (!TaskSystem::Instance().CanResetTask(hardMode, curChapter)) {
        return LobbyUI::Toast("extips40");
    }
    task->Reset();
    Show(refreshIcon);
    LobbyUI::Toast("uits18", NotifySubType::Blue);
    // The icon is just a one-second sign that the swap was made; the row's contents change when
    // the list calls Init on it again.
    refreshIconTT_.Start(kRefreshIconTime, Bind(this, [this] { Hide(refreshIcon); }));
}

}  // namespace Game::UI
