/*
 * Shows the list of the chosen battle mode and drives the main story's chapter map. Opening the
 * panel picks the container named after the mode and passes the chapter to its list; the map then
 * passes each chapter through the same gates: open, unlocked, app up to date, files present. Level
 * data is gathered first and the nodes, bars and star chest are drawn from it. Two flags share the
 * name isDownLoad: the panel's says that a download is awaited, the map's that the levels may be
 * drawn as present. Arrows, download signals and the download bar all lead back into these steps.
 */
#include "ui/levels/level_chose_panel.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "framework/resources/downloads/label_downloader.h"
#include "game/data/enums/screen_names.h"
#include "ui/levels/chained_res_downloader.h"

#include "engine/animation/tween_animation.h"
#include "engine/animation/tweens.h"
#include "engine/base/text.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/scroll_bar.h"
#include "engine/canvas/controls/scroll_view.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_rect.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/log/game_log.h"
#include "framework/core/net/net_util.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/data/table.h"
#include "framework/ui/guide/guide_mgr.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/config/common_data.h"
#include "game/data/config/level_data.h"
#include "game/data/data_system.h"
#include "game/data/player/player_level_data.h"
#include "game/items/rewards/reward.h"
#include "game/modes/battle_mode_system.h"
#include "game/progression/chapter_system.h"
#include "game/progression/level_system.h"
#include "game/progression/levels/level_info_in_battle.h"
#include "game/progression/player_system.h"
#include "game/shop/ad_system.h"
#include "game/startup/audio_system.h"
#include "game/startup/common_system.h"
#include "game/startup/game_version_system.h"
#include "ui/character/reward_list.h"
#include "ui/levels/battle_level_prefab.h"
#include "ui/levels/battle_level_tower.h"
#include "ui/lobby/lobby_ui.h"

namespace Game::UI {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

// The chapter that OpenPop shows without asking about the app's version or a download.
constexpr int kFirstChapter = 1;
/// The first chapter's layout: a level of index 0 and seven nodes.
constexpr size_t kFirstChapterLevelCount = 8;
// Until this guide is done, SetValue leaves the strip's scroll position alone.
constexpr int kScrollGuide = 401;
/// What a progress bar's length exceeds its travel by, as the strip scrolls from one end to the other.
constexpr float kBarTravelAllowance = 1920 - 384.8271f;
/// The strip is there at once when the map opens, and comes in when the player steps to another chapter.
constexpr float kOpenAppearTime = 0.01f;
constexpr float kChapterAppearTime = 0.5f;
// The level that must be passed before OnGoUpRank opens the upgrade screen.
constexpr int kRankUpLevel = 110107;

ChapterSystem& Chapters() {
    return ChapterSystem::Instance();
}

// Boxes are numbered from 1, and the table has no row past the last one, which is how callers
// learn that no box is left.
bool HasStarBox(int index) {
    return DataSystem::GetConfigTable<MainStarRewardData>()->Where(
               [index](const MainStarRewardData& row) { return row.index == index; }) != nullptr;
}

}  // namespace

TORVEX_SCREEN(LevelChose, mainStory, tower, objList, lockImage, lockText);
TORVEX_TYPE(BattleLevel_MainStory, Component, mode, battleLevelPrefabs, rankList, nearRects, centerRects, farRects,
            nearRectTrans, centreRectTrans, farRectTrans, nearSpead, centreSpead, farSpead, time, resectTime,
            chapterName, nameText, describeText, residueText, leftBtn, rightBtn, goUpRank, unlockImage, unlockText,
            downLoadImage, downLoadBtn, horizontalScor, scrollRect, progress, otherSlider, chapter1Progress,
            chapter1Slider, sliderRectTrans1, sliderRectTrans2, starSlider, rewardShowBtn, getBtn, getImage,
            canRewardChapter, chestObj, infoCloseBtn, transParent, downLoadItem, levelAnimation, scorllAnimation,
            progressAnimation);

// The panel

void LevelChosePanelView::OnOpen(const Args& args) {
    PanelView::OnOpen(args);
    // The first argument is the mode and the second, which may be missing or null, the chapter.
    // Opened without arguments, the panel keeps the mode and chapter of the last time, and isFirst
    // tells the map not to jump to the newest chapter.
    if (!args.empty()) {
        isFirst = true;
        mode = ToEnum<BattleMode>(args[0]);
        chapter = args.size() >= 2 && !args[1].IsNull() ? args[1].As<int>() : 1;
    } else {
        isFirst = false;
    }
    SetShowMode(mode);
    UIMgr::OpenUI(UIName::TopMenu, true);
}

// A container is matched by its object name, which must equal the mode's enum name. If none
// matches, all are hidden and no list is opened.
void LevelChosePanelView::SetShowMode(BattleMode showMode) {
    Ref<ModeLevelList> list;
    for (const Ref<SceneObject>& container : Widgets().objList) {
        const bool isShown = container->Name() == EnumName(showMode);
        container->SetActive(isShown);
        if (isShown) list = container->GetComponentInChildren<ModeLevelList>(Search::IncludeInactive);
    }
    if (list) list->OpenList(this, chapter);
}

void LevelChosePanelView::UIHide() {
    Hide(Widgets().mainStory->getBtn);
    Back(UICloseMode::Hide);
}

void LevelChosePanelView::SetItemShow(BattleMode showMode) {
    if (showMode == BattleMode::BattleMode_Conquer) {
        Widgets().lockText->SetText(ToLocalizationText("exw09"));
        const int highest = PlayerSystem::Instance().maxChapter();
        ShowIfOrHide(Widgets().lockImage,
                     !BattleModeSystem::Instance().IsUnlockBattleMode(highest, BattleMode::BattleMode_Conquer));
    } else {
        Hide(Widgets().lockImage);
    }
}

// The chapter map

void BattleLevel_MainStory::OnCreated() {
    leftBtn->onClick.Add(Bind(this, [this] { OnBtn(-1); }));
    rightBtn->onClick.Add(Bind(this, [this] { OnBtn(1); }));
    horizontalScor->onValueChanged.Add(Bind(this, &BattleLevel_MainStory::OnHorizontalValueChange));
    rewardShowBtn->onClick.Add(Bind(this, &BattleLevel_MainStory::OnRewardShow));
    getBtn->onClick.Add(Bind(this, &BattleLevel_MainStory::OnGetBtn));
    downLoadBtn->onClick.Add(Bind(this, &BattleLevel_MainStory::OnDownLoadBtn));
    infoCloseBtn->onClick.Add(Bind(this, &BattleLevel_MainStory::OnInfoClose));
    goUpRank->onClick.Add(Bind(this, &BattleLevel_MainStory::OnGoUpRank));
    // These signals are static and report whichever chapter ended, not just the one on show, so
    // both handlers compare the number with curChapterId.
    ChainedResDownloader::onComplete.Add(Bind(this, &BattleLevel_MainStory::OnChapterPresent));
    ChainedResDownloader::onFail.Add(Bind(this, &BattleLevel_MainStory::OnChapterFailed));
    for (const Ref<BattleLevelPrefab>& node : battleLevelPrefabs) {
        node->SetLevel(this);
    }
    BattleModeSystem::Instance().SetBattleMode(BattleMode::BattleMode_Main, HardMode::Easy);
}

void BattleLevel_MainStory::Init(Ref<LevelChosePanelView> panelView, int chapterArg) {
    isCheckLoading = false;
    Owner().SetActive(true);
    view_ = panelView;
    tuple = LevelSystem::Instance().GetLastLevel();
    const std::vector<Ptr<ChapterData>> chapters = Chapters().chapterDatas();
    maxId = static_cast<int>(chapters.size());
    chapterData = tuple.first;
    // Chapter 1 is also what the panel passes when no chapter was asked for, so it does not select
    // a chapter here: a first opening goes to the chapter of the last level, and otherwise the map
    // stays where it was.
    if (chapterArg != kFirstChapter) {
        curChapterId = chapterArg;
    } else if (view_->isFirst && tuple.first) {
        // While a download is awaited the map opens one chapter earlier: with the last level in
        // chapter 3 it opens on 2. Should this give 0, SetChapter turns it back into the last
        // level's chapter.
        curChapterId = tuple.first->ID - (view_->isDownLoad ? 1 : 0);
    }
    openChapter = static_cast<int>(std::ranges::count_if(chapters, [](const auto& row) { return row->isOpen; }));
    SetChapter(curChapterId);
    chapterData = Chapters().GetChapterDataById(curChapterId);
    ChaperIsOpen(false);
    SetBtnInter(view_->isDownLoad);
    // Comes after ChaperIsOpen, because the offline paths below it call SetBgShow(true), which
    // sets the longer duration.
    for (const Ref<TweenAnimation>& animation : levelAnimation) {
        animation->SetDuration(kOpenAppearTime);
    }
}

void BattleLevel_MainStory::SetChapter(int curId) {
    curChapterId = curId;
    if (curChapterId == 0 && tuple.first) curChapterId = tuple.first->ID;
}

void BattleLevel_MainStory::ChaperIsOpen(bool isDoMove) {
    if (!Chapters().IsChapterOpen(curChapterId)) {
        LobbyUI::Toast("extips17");
        // OnBtn has already moved the number. A step from 5 to a closed 6 goes back to 5, whose
        // content is still on screen because nothing has been redrawn yet.
        curChapterId -= 1;
        return;
    }
    // Locked chapters get their texts, level list and background too; the lock shade is laid over
    // them afterwards.
    OnLoadEnd();
    SetBgShow(isDoMove);
    if (Chapters().IsUnlockChapter(curChapterId)) {
        Hide(unlockImage);
        OpenPop(curChapterId);
        Show(describeText);
        return;
    }
    // The list starts with chapter 2, so chapter 3 reads entry 1. For chapter 1 the cast turns -1
    // into a huge index, which the size check catches, leaving the rank empty.
    const size_t rankIndex = static_cast<size_t>(curChapterId - 2);
    const std::string rank = rankIndex < rankList.size() ? ToLocalizationText(rankList[rankIndex]) : std::string();
    unlockText->SetText(ToLocalizationTextFormat("extips63", rank));
    SetLevelPrefab();
    Show(unlockImage);
    Hide(downLoadImage);
    otherSlider->SetValue(0);
    Hide(describeText);
    Show(goUpRank);
}

void BattleLevel_MainStory::ShowLockShade(const std::string& text) {
    unlockText->SetText(text);
    Show(unlockImage);
}

// Takes the first case that applies: chapter 1, an outdated app, a network, and last the offline
// answer from the cache key. Each case sets the prompt, the shade and the nodes itself, because
// the chapter shown before may have left them in another state.
void BattleLevel_MainStory::OpenPop(int chapterID) {
    Hide(goUpRank);
    if (chapterID == kFirstChapter) {
        SetLevelPrefab();
        // The bar of a download left running or failed belongs to its own chapter.
        Hide(downLoadItem);
        Hide(unlockImage);
        Hide(downLoadImage);
        Show(describeText);
        ViewShowOrHide(true);
        return;
    }
    // Asked before anything about downloads, so an outdated app never reaches the download prompt
    // from here; the lock shade carries the request to update.
    if (!GameVersionSystem::Instance().IsLatestVersion()) {
        ShowLockShade(ToLocalizationText("updatetips05"));
        isDownLoad = true;
        SetLevelPrefab();
        ViewShowOrHide(false);
        Hide(describeText);
        otherSlider->SetValue(0);
        return;
    }
    if (NetUtil::IsNet()) return OpenOnlinePop(chapterID);

    const std::string key = ChainedResDownloader::CacheKey(chapterID);
    Hide(downLoadItem);
    // Without a network no check can be run, so the record under the versioned key decides. The
    // key holds the app's version, so a record made under another version does not count.
    if (ResDownLoader::IsDownloaded(key)) {
        isDownLoad = true;
        OnLoadEnd();
        SetBgShow(true);
        SetLevelPrefab();
        Hide(downLoadImage);
        Hide(unlockImage);
        GameLog::LogFormat("UI--->>>下载---->>>已下载,key：IsDownload{0}", chapterID);
        return;
    }
    Show(downLoadImage);
    Hide(unlockImage);
    GameLog::LogFormat("UI--->>>下载---->>>进阶,key：IsDownload{0}", chapterID);
    LobbyUI::Toast("updatetips01");
    // SetLevelPrefab hands this flag to the nodes, so it has to be set before they are drawn.
    isDownLoad = false;
    OnLoadEnd();
    SetBgShow(true);
    SetLevelPrefab();
}

void BattleLevel_MainStory::OpenOnlinePop(int chapterID) {
    chainedResDownloader = ChainedResDownloader::Allocate(chapterID);
    const Ptr<ChainedResDownloader> downloader = chainedResDownloader;
    // Tested first, so that a chapter whose own files are there but whose predecessor is not shows
    // the waiting bar instead of opening.
    if (downloader->isDownloading || downloader->isWaitPreDownloading()) {
        downLoadItem->RefreshProgress(downloader);
        Show(downLoadItem);
        downLoadItem->SetObj(downloader->isDownloading);
        Hide(downLoadImage);
        isDownLoad = false;
        return SetLevelPrefab();
    }
    if (downloader->isComptele()) {
        Hide(downLoadImage);
        Hide(downLoadItem);
        isCheckLoading = false;
        isDownLoad = true;
        return SetLevelPrefab();
    }
    // Neither running nor known to be complete, so the labels must be checked, and the answer
    // comes later. Until then the nodes are drawn as not downloaded, with no prompt.
    isCheckLoading = true;
    isDownLoad = false;
    SetLevelPrefab();
    downloader->StartCheck(Bind(this, [this, chapterID](bool isNeeded) {
        isCheckLoading = false;
        // The player may have stepped to another chapter meanwhile. The captured number shows
        // this, and the late answer is dropped so that it does not change the prompt of the
        // chapter now on show.
        if (chapterID != curChapterId) return;
        ShowIfOrHide(downLoadImage, isNeeded);
        Hide(downLoadItem);
        if (isNeeded) return;
        // Nothing to fetch: the chapter is present, as after a download.
        ChainedResDownloader::Allocate(chapterID)->StartDownload();
        RefreshItem();
    }));
}

void BattleLevel_MainStory::OnChapterPresent(int chapter) {
    // Cleared for whichever chapter completed, even if another is on show, so the next opening no
    // longer steps one chapter back.
    if (view_) view_->isDownLoad = false;
    if (chapter == curChapterId && Owner().IsActiveInScene()) RefreshItem();
}

/// A failed chapter, or one that the shown chapter waits for, is offered again, and its prompt keeps the levels shut.
void BattleLevel_MainStory::OnChapterFailed(int chapter) {
    // With chapter 4 on show, a failure of 3 counts, since 4 waits for it, while a failure of 5
    // does not.
    if (chapter > curChapterId || !Owner().IsActiveInScene()) return;
    Show(downLoadImage);
}

// Refills everything that depends on the chapter. SetList must come before ViewShowOrHide and
// SetValue, which both work from the lists it builds. A chapter without data returns early and
// leaves the old texts and lists in place.
void BattleLevel_MainStory::OnLoadEnd() {
    leftBtn->interactable = true;
    chapterData = Chapters().GetChapterDataById(curChapterId);
    if (!chapterData) return;
    chapterName->SetText(ToLocalizationTextFormat("exw82", curChapterId));
    nameText->SetText(ToLocalizationText(chapterData->name));
    describeText->SetText(ToLocalizationText(chapterData->describe));
    SetList();
    ViewShowOrHide(true);
    SetOnOpenBtn();
    SetValue();
    SetStarSlider();
}

void BattleLevel_MainStory::SetList() {
    levelList = LevelSystem::Instance().GetLevelInfoByChapter(mode, chapterData);
    leveDatalList.clear();
    for (const Ptr<LevelInfoInBattle>& entry : levelList) {
        // Entries of index 0 get no node, but they stay in levelList, whose size ViewShowOrHide
        // uses to recognise the first chapter's layout.
        if (entry->levelData->index != 0) leveDatalList.push_back(entry);
    }
}

const BattleLevel_MainStory::LevelEntries& BattleLevel_MainStory::SetLevelList() {
    SetList();
    return leveDatalList;
}

void BattleLevel_MainStory::ViewShowOrHide(bool isShow) {
    // The layout follows from the number of levels, not from the chapter number. The bar picked
    // here is also the one that OnHorizontalValueChange moves, so it is set and sized even when
    // the view is being hidden.
    const bool isFirstLayout = levelList.size() == kFirstChapterLevelCount;
    sliderRectTrans = isFirstLayout ? sliderRectTrans1 : sliderRectTrans2;
    UIRect::Of(*sliderRectTrans).SetWidth(LevelSpan());
    ShowIfOrHide(chapter1Progress, isFirstLayout && isShow);
    ShowIfOrHide(progress, !isFirstLayout && isShow);
    ShowIfOrHide(scrollRect, isShow);
}

// The distance from the first drawn node to the last. With nodes 200 wide, a gap of 40 and seven
// drawn, it is 240 * 6 = 1440. Levels beyond the number of node objects are not counted, and fewer
// than two nodes give 0.
float BattleLevel_MainStory::LevelSpan() const {
    const size_t drawn = std::min(leveDatalList.size(), battleLevelPrefabs.size());
    if (drawn < 2) return 0;
    const float gap = scrollRect->Content().Owner().GetComponent<Layout>()->Gap().x;
    const float pitch = UIRect::Of(battleLevelPrefabs.front()->Owner()).Width() + gap;
    return pitch * static_cast<float>(drawn - 1);
}

// Reuses a fixed set of nodes: surplus ones are hidden, and levels beyond the last node are not
// drawn. The list must have been filled by SetList for the current chapter.
void BattleLevel_MainStory::SetLevelPrefab() {
    for (size_t i = 0; i < battleLevelPrefabs.size(); ++i) {
        const Ref<BattleLevelPrefab>& node = battleLevelPrefabs[i];
        if (i >= leveDatalList.size()) {
            Hide(node);
            continue;
        }
        const int position = static_cast<int>(i);
        // Object names count from 1, while the positions handed to Init count from 0.
        node->Owner().SetName(std::to_string(i + 1));
        node->SetLevel(this);
        node->Init(position, leveDatalList[i], time, isDownLoad, position);
        Show(node);
        node->SetView(view_);
    }
}

void BattleLevel_MainStory::RefreshItem() {
    isDownLoad = true;
    SetLevelPrefab();
}

int BattleLevel_MainStory::GetLastUnlockLevelIndex() const {
    // The test comes before the decrement, so the unsigned index ends at 0 without wrapping. An
    // empty list and a chapter with nothing unlocked both give 0, the same as when just the first
    // level is unlocked.
    for (size_t i = leveDatalList.size(); i-- > 0;) {
        if (leveDatalList[i]->isUnlock) return static_cast<int>(i);
    }
    return 0;
}

void BattleLevel_MainStory::SetValue() {
    const int count = static_cast<int>(leveDatalList.size());
    const int last = std::max(0, GetLastUnlockLevelIndex());
    // A chapter too short to scroll, or of a single node, stays at the start.
    const float step = count > 6 ? 1.f / static_cast<float>(count - 6) : 0.f;
    // Keeps the newest level away from the edges. With 12 levels a step is 1/6: index 5 scrolls to
    // 2/6, index 3 or less to the start, and index 9 reaches the end exactly, where the limit
    // below takes over.
    float scrollTarget = step * static_cast<float>(last - 3);
    if (last <= 3) scrollTarget = 0;
    if (last > count - 3) scrollTarget = 1;
    const float span = count > 1 ? static_cast<float>(count - 1) : 0.f;
    // The bar starts one node back and grows to the newest level. With seven levels and index 3 it
    // runs from 2/6 to 3/6; index 0 stays at 0.
    const float sliderStart = last >= 1 && span > 0 ? static_cast<float>(last - 1) / span : 0.f;
    const float sliderTarget = span > 0 ? static_cast<float>(last) / span : 0.f;

    // A tween left from the chapter shown before would go on writing to the same scroll bar and
    // sliders.
    Tweens::Kill(horizonTween_);
    Tweens::Kill(sliderTween_);
    // The first chapter's bar shows the same progress as that of the others.
    const auto showProgress = [this](float value) {
        otherSlider->SetValue(value);
        chapter1Slider->SetValue(value);
    };
    showProgress(sliderStart);
    if (GuideMgr::IsGuideDone(kScrollGuide)) {
        horizonTween_ = Tweens::Float(horizontalScor->GetValue(), scrollTarget, resectTime,
                                      Bind(this, [this](float value) { horizontalScor->SetValue(value); }));
        horizonTween_->SetIgnoreTimeScale();
    }
    sliderTween_ = Tweens::Float(sliderStart, sliderTarget, time, Bind(this, showProgress));
    sliderTween_->SetIgnoreTimeScale();
}

void BattleLevel_MainStory::OnHorizontalValueChange(float value) {
    // Keeps the index below from wrapping when the chapter number is 0 or less.
    if (curChapterId < 2) curChapterId = 1;
    if (curChapterId > openChapter) curChapterId = Chapters().GetMaxChapterCount();
    const size_t index = static_cast<size_t>(curChapterId - 1);
    const auto move = [value, index](const std::vector<Ref<SceneObject>>& layers, const Ref<SceneObject>& depth,
                                     float speed) {
        if (index >= layers.size()) return;
        UIRect& rect = UIRect::Of(*layers[index]);
        const float width = UIRect::Of(*depth).Width();
        // Each layer shifts left by half its depth's width times its speed: width 2000, speed 0.2
        // and a scroll value of 1 give -200. Different speeds make near and far layers move apart.
        // The height is kept.
        rect.SetAnchoredPosition(Vector2(width * -value * 0.5f * speed, rect.AnchoredPosition().y));
    };
    move(nearRects, nearRectTrans, nearSpead);
    move(centerRects, centreRectTrans, centreSpead);
    move(farRects, farRectTrans, farSpead);
    // The scroll bar may report a value before ViewShowOrHide has picked a bar.
    if (!sliderRectTrans) return;
    UIRect& bar = UIRect::Of(*sliderRectTrans);
    // A bar 2000 wide moves left by about 465 over the whole scroll, so that its end is reached
    // together with the end of the strip.
    bar.SetAnchoredPosition(Vector2((bar.Width() - kBarTravelAllowance) * -value, bar.AnchoredPosition().y));
}

void BattleLevel_MainStory::SetBgShow(bool isDoMove) {
    // Chapter 3 owns entry 2 of each layer list. The loop runs over nearRects, so entries of the
    // other two lists beyond its length are left as they are.
    for (size_t i = 0; i < nearRects.size(); ++i) {
        const bool isShown = static_cast<int>(i) + 1 == curChapterId;
        for (const auto* layers : {&nearRects, &centerRects, &farRects}) {
            if (i < layers->size()) (*layers)[i]->SetActive(isShown);
        }
    }
    if (!isDoMove) return;

    for (const Ref<TweenAnimation>& animation : levelAnimation) {
        // Init leaves the short opening time on these animations, so the longer one is set before
        // the restart.
        animation->SetDuration(kChapterAppearTime);
        animation->Restart();
    }
    progressAnimation->Restart();
    scorllAnimation->Restart();
}

void BattleLevel_MainStory::OnBtn(int step) {
    // No range is checked here: the arrows are switched off at either end by SetOnOpenBtn, and
    // ChaperIsOpen takes back a step to a closed chapter.
    curChapterId += step;
    ChaperIsOpen(true);
}

void BattleLevel_MainStory::SetOnOpenBtn() {
    leftBtn->interactable = true;
    rightBtn->interactable = true;
    if (curChapterId == minId) {
        leftBtn->interactable = false;
    } else if (curChapterId == maxId) {
        rightBtn->interactable = false;
    }
}

void BattleLevel_MainStory::SetBtnInter(bool isDownLoading) {
    // Both arrows stay usable while a download runs, but never past either end.
    SetOnOpenBtn();
}

void BattleLevel_MainStory::SetStarSlider() {
    if (!Chapters().IsUnlockChapter(curChapterId)) return Hide(chestObj);

    Show(chestObj);
    const PlayerSystem& player = PlayerSystem::Instance();
    needStatCount = CommonSystem::Instance().commonData->mainStarLimit;
    // Stars already spent on boxes are taken off. With a limit of 20, 65 stars and two boxes
    // taken, 25 remain: a box is ready and the text reads 20/20. After the claim 5 remain.
    curStarCount = player.starCount() - player.getStarBoxCount() * needStatCount;
    // With every configured box taken, surplus stars no longer offer a claim.
    const bool isClaimable = curStarCount >= needStatCount && HasStarBox(player.getStarBoxCount() + 1);
    ShowIfOrHide(canRewardChapter, isClaimable);
    residueText->SetText(Format("{0}/{1}", std::min(needStatCount, curStarCount), needStatCount));
    starSlider->SetMaxValue(static_cast<float>(needStatCount));
    starSlider->SetValue(static_cast<float>(curStarCount));
    ShowIfOrHide(rewardShowBtn, !isClaimable);
    ShowIfOrHide(getBtn, isClaimable);
    ShowIfOrHide(getImage, isClaimable);

    const Ptr<PlayerChapterData> record = Chapters().GetPlayerChapterDataById(curChapterId);
    // The chapter's boxes are the parts of starReward between underscores, so "a_b_c" means three,
    // and an index of 3 hides the chest. This has to stay last, as the Show above would undo it.
    const size_t boxCount = chapterData ? Split(chapterData->starReward, '_').size() : 0;
    if (record && static_cast<size_t>(record->curStarRewardIndex) >= boxCount) Hide(chestObj);
}

void BattleLevel_MainStory::OnRewardShow() {
    // With enough stars the claim button normally stands in for this one. Once no box is left this
    // button is back, and a tap then does nothing.
    if (curStarCount >= needStatCount) return;
    AudioSystem::PlayAudio("us_tanwu");
    const Ptr<Reward> next = Chapters().GetReaedBuyChapterId(curChapterId);
    transParent->Show(next ? next->GetAllItemShow() : ItemShows{}, Hint::PopShow);
    Show(infoCloseBtn);
}

void BattleLevel_MainStory::OnInfoClose() {
    Hide(infoCloseBtn);
    transParent->Clear();
}

void BattleLevel_MainStory::OnParentPanelClose() {
    OnInfoClose();
}

void BattleLevel_MainStory::OnGetBtn() {
    if (curStarCount < needStatCount) return;
    const Ptr<ADItem> advert = ADSystem::Instance().GetItemBuyType(ADType::AD_StarChestInter);
    if (advert && advert->IsCanPlay()) {
        // Each report of the interstitial comes here; the box is claimed by the first.
        const auto isClaimed = std::make_shared<bool>(false);
        ADSystem::Instance().PlayInterstitialAd(ADType::AD_StarChestInter, advert->adData->adPoint,
                                                Bind(this, [this, isClaimed](SDK::E_AdCallBackState) {
                                                    // exchange returns the old value and sets the flag
                                                    // in one step. The reported state is not looked at,
                                                    // so the first report gives the box whatever it
                                                    // says.
                                                    if (std::exchange(*isClaimed, true)) return;
                                                    ClaimStarBox();
                                                }));
        return;
    }
    // With no advert ready the box is given at once, so a missing advert never blocks the claim.
    ClaimStarBox();
}

void BattleLevel_MainStory::ClaimStarBox() {
    PlayerSystem& player = PlayerSystem::Instance();
    const int index = player.getStarBoxCount() + 1;
    // A box past the last configured one is never offered, so it cannot be claimed either.
    if (!HasStarBox(index)) return SetStarSlider();
    player.GetStarReward(index, Bind(this, &BattleLevel_MainStory::OpenChest));
    // Reads the star and box counts from the player again, so the bar and buttons follow the
    // claim.
    SetStarSlider();
    AudioSystem::PlayAudio("us_diaoluo");
}

void BattleLevel_MainStory::OpenChest(const ItemShows& openList, Ptr<Reward> reward) {
    UIMgr::Pop(PopPanel::Create(PopName::PopGetItems, {openList, reward}), PopType::Now);
}

void BattleLevel_MainStory::OnGoUpRank() {
    const Ptr<PlayerLevelData> record = LevelSystem::Instance().GetPlayerLevelData(kRankUpLevel);
    // A missing record counts as not passed.
    if (!record || !record->isPass) return LobbyUI::Toast("uir38");
    view_->UIHide();
    UIMgr::OpenUI(UIName::PlayerUpGrade, true);
}

void BattleLevel_MainStory::OnDownLoadBtn() {
    // Returns before the prompt is hidden, so the player can try again once there is a network.
    if (!NetUtil::IsNet()) return LobbyUI::Toast("uiaccount10");
    Hide(downLoadImage);
    chainedResDownloader = ChainedResDownloader::Allocate(curChapterId);
    // Starts the whole chain up to this chapter, not just its own label.
    downLoadItem->Init(chainedResDownloader, this, curChapterId);
    downLoadItem->SetObj(true);
    // Makes Init open one chapter earlier while the download is awaited. OnChapterPresent clears
    // it, and so does the bar when its chain is complete.
    view_->isDownLoad = true;
    SetBtnInter(false);
}

}  // namespace Game::UI
