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
#include "game/data/player/player_level_data.h"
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

TORVEX_TYPE(ExtensionPrefab, Component, nameText, require, args, countText, expText, doingText, getBtn, doneIcon,
            unReceiveIcon, conquerBtn, refreshBtn, refreshIcon);
TORVEX_TYPE(BattleLevel_Conquer, Component, mode, colorList, iconColors, testPrefabList, layoutGroup, dropItemTrans,
            playBtn, conquerBtn, chapterText, vigorText, levelDesc, maybeDropText, curHardModeText, curHardMode2,
            nextTitle, conquerSlider, sliderText, curCountText, needCountText, topIcon, downObj, unlockText, costObj,
            expDic, descName, descText);

namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

constexpr int kFirstChapter = 1;
constexpr float kSliderTime = 0.5f;
constexpr float kDescShowTime = 2;
constexpr float kDescRise = 160;
/// The screen's height over its width at which the rows keep their own spacing.
constexpr float kWideRatio = 0.5625f;
constexpr float kRowSpacing = -25;

const std::string& At(const std::vector<std::string>& list, size_t index) {
    static const std::string none;
    return index < list.size() ? list[index] : none;
}

Color ColorAt(const std::vector<Color>& colors, int index, Color fallback) {
    return index >= 0 && index < std::ssize(colors) ? colors[static_cast<size_t>(index)] : fallback;
}

}  // namespace

/// What the points make of the list: one row of the stage table.
struct BattleLevel_Conquer::Stage {
    HardMode hardMode = HardMode::Easy;
    bool isUnlock = false;
    /// Empty keeps the bar's previous minimum.
    std::optional<int> minCount;
    int maxCount = 0;
    int needCount = 0;
    int curHardNeedCount = 0;
    std::string titleName;
    std::string nextTitleName;
    size_t stage = 0;
    /// The difficulty whose opening the stage announces, with its threshold and name.
    bool announces = false;
    int threshold = 0;
    std::string showString;
};

void BattleLevel_Conquer::OnCreated() {
    easy = "uic28";
    normal = "uic29";
    hard = "uic30";
    playBtn->onClick.Add(Bind(this, &BattleLevel_Conquer::OnPlayBtn));
    conquerBtn->onClick.Add(Bind(this, [] {
        LobbyUI::Pop(PopPanel::Create(PopName::PopTeach, {UIName::ModeChose}).SetBlur(true), PopType::Now);
    }));
    ChapterSystem::Instance().onTotalConquerCountChanged.Add(
        Bind(this, &BattleLevel_Conquer::TotalConquerCountChanged));
}

void BattleLevel_Conquer::Init(Ref<LevelChosePanelView> panelView) {
    view_ = panelView;
    isSubOpen = true;
    Owner().SetActive(true);
    curChapterId = std::max(PlayerSystem::Instance().maxChapter(), kFirstChapter);
    ChapterSystem& chapters = ChapterSystem::Instance();
    chapterData = chapters.GetChapterDataById(curChapterId);
    levelList = chapterData ? LevelSystem::Instance().GetLevelInfoByChapter(mode, chapterData) : decltype(levelList){};
    chapterText->SetText(chapterData ? ToLocalizationText(chapterData->name) : std::string());
    playerChapterData = chapters.GetPlayerChapterDataById(curChapterId);
    // The chapter's points are the medals that the chapter system announces, so that the bar never falls back to
    // another count at the next opening.
    playerConquer = chapters.GetCurMedalCountByChapterId(curChapterId);
    SetComBatText(playerConquer);
    RefreshDoingTaskList();
    Hide(expDic);
    SetSpacing();
}

void BattleLevel_Conquer::SetComBatText(int curCount) {
    SetTitleText(curCount, changeCount);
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

bool BattleLevel_Conquer::IsStoryLevelOpen(const std::string& levelId) const {
    const Ptr<LevelInfoInBattle> level = LevelSystem::Instance().GetLevelInfoInBattle(
        BattleMode::BattleMode_Main, PlayerSystem::Instance().maxChapter(), ToInt(levelId));
    return level && level->isUnlock;
}

BattleLevel_Conquer::Stage BattleLevel_Conquer::StageFor(int count) const {
    const std::vector<std::string> thresholds =
        chapterData ? Split(chapterData->conquerUnlockStr, SpliteKey::splite1) : std::vector<std::string>{};
    const std::vector<std::string> openers =
        chapterData ? Split(chapterData->needOpenLevelId, SpliteKey::splite1) : std::vector<std::string>{};
    const auto threshold = [&](size_t index) { return ToInt(At(thresholds, index)); };
    const int t1 = threshold(0), t2 = threshold(1), t3 = threshold(2), t4 = threshold(3);

    Stage stage;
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
    curHardModeText->SetText(textOf(titleName.empty() ? std::string("uic15") : titleName));
    curHardMode2->SetText(textOf(titleName));
    nextTitle->SetText(hellLandMode == HardMode::Hard ? std::string() : textOf(nextTitleName));

    conquerSlider->SetMinValue(static_cast<float>(minCount));
    conquerSlider->SetMaxValue(static_cast<float>(curMax));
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
        nextTitle->color = ColorAt(colorList, isUnlock ? open + 1 : open, nextTitle->color);
    }
    ShowIfOrHide(downObj, hellLandMode != HardMode::Hard);
    needConquer = needCount;

    const std::vector<std::string> openers =
        chapterData ? Split(chapterData->needOpenLevelId, SpliteKey::splite1) : std::vector<std::string>{};
    const Ptr<LevelData> opener = LevelSystem::Instance().GetLevelData(ToInt(At(openers, stage.stage)));
    ShowIfOrHide(needCountText, opener && !IsStoryLevelOpen(At(openers, stage.stage)));
    if (opener) needCountText->SetText(ToLocalizationTextFormat("uic45", opener->index));
}

void BattleLevel_Conquer::SetDropItem() {
    if (!infoInBattle || !infoInBattle->rewardTips) return dropItemTrans->Clear();
    dropItemTrans->Show(OrderDrops(infoInBattle->rewardTips->GetAllItemShow()), Hint::PopNone);
}

void BattleLevel_Conquer::OpenPop(int curCount, int changed, int needCountArg, const std::string& showString,
                                  HardMode hardMode) {
    if (curCount - changed >= needCountArg || !isShowPop) return;

    taskMsg.clear();
    hellLandMode = hardMode;
    needConquer = curCount;
    RefreshDoingTaskList();
    taskMsg.push_back(ToLocalizationTextFormat("exw40", ToLocalizationText(showString)));
    LobbyUI::Pop(PopPanel::Create(PopName::PopFinishTip, {taskMsg, 1}).SetBlur(true), PopType::Now);
    isShowPop = false;
}

void BattleLevel_Conquer::RefreshDoingTaskList() {
    // PENDING(ExtensionPrefab): the conquer tasks in progress fill the rows once the row can show a task.
    for (const Ref<ExtensionPrefab>& row : testPrefabList) {
        Hide(row);
    }
    Show(unlockText);
}

void BattleLevel_Conquer::TotalConquerCountChanged(int, int curCount, int changedCount) {
    playerConquer = curCount;
    changeCount = changedCount;
    if (isSubOpen) SetComBatText(curCount);
    isShowPop = true;
}

void BattleLevel_Conquer::OnPlayBtn() {
    if (curChapterId != kFirstChapter && !CacheDataMgr::GetBool(Format("IsDownload{0}", curChapterId))) {
        return LobbyUI::Toast("updatetips01");
    }
    if (playerConquer < curHardNeedCount || !isUnlock) return LobbyUI::Toast("extips45");

    const Ptr<BattleModeBase> conquer = BattleModeSystem::Instance().SetBattleMode(mode, hellLandMode);
    if (conquer->StartBattle({curChapterId, hellLandMode})) {
        UIMgr::CloseUI(UIName::TopMenu, UICloseMode::Hide);
        view_->UIHide();
        isSubOpen = false;
        return;
    }
    // Only a want of vigor can be bought off here; a missing ticket or level has had its say.
    if (!infoInBattle || VigorSystem::Instance().IsCostVigor(infoInBattle->levelData->costVit)) return;
    LobbyUI::Pop(PopPanel::Create(PopName::PopBuyVigorShow, {infoInBattle->levelData->costVit})
                     .AddListener(Bind(this, &BattleLevel_Conquer::Play))
                     .SetBlur(true),
                 PopType::Now);
}

void BattleLevel_Conquer::Play() {
    const Ptr<BattleModeBase> conquer = BattleModeSystem::Instance().SetBattleMode(mode, hellLandMode);
    if (!conquer->StartBattle({curChapterId, hellLandMode})) return;
    UIMgr::CloseUI(UIName::TopMenu, UICloseMode::Hide);
    view_->UIHide();
    isSubOpen = false;
}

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
    const float spacing = ratio >= kWideRatio ? kRowSpacing : kRowSpacing / (ratio / kWideRatio);
    layoutGroup->SetGap(Vector2(spacing, spacing));
}

void BattleLevel_Conquer::OnParentPanelClose() {
    descShowTT_.Stop();
    Hide(expDic);
    taskMsg.clear();
    isSubOpen = false;
}

}  // namespace Game::UI
