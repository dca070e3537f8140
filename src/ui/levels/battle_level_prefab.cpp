/*
 * Draws one stop of the chapter map and decides what a press on it does. Init stores the level and
 * its position, then picks artwork from lists with one entry per chapter, so the chapter number
 * selects the entry throughout. SetIcon either settles the look through SetImage or plays fades
 * for the level held in LevelSystem's unLockLevel, which it clears when the last fade ends. A
 * press goes through the lock and download checks in OnBtn, then reaches OpenInfo directly or by
 * way of an advert, whose payment is kept as a PlayerCacheData row that later presses look up.
 */
#include "ui/levels/battle_level_prefab.h"

#include "game/data/enums/screen_names.h"
#include "ui/levels/chained_res_downloader.h"

#include "engine/animation/tweens.h"
#include "engine/animation/widget_tweens.h"
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_rect.h"
#include "engine/core/reflection.h"
#include "framework/core/log/game_log.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/config/level_data.h"
#include "game/data/enums/hint.h"
#include "game/data/player/player_cache_data.h"
#include "game/progression/level_system.h"
#include "game/progression/levels/level_info_in_battle.h"
#include "game/progression/levels/star_task.h"
#include "game/shop/ad_system.h"
#include "game/startup/audio_system.h"
#include "ui/levels/level_chose_panel.h"
#include "ui/lobby/lobby_ui.h"
#include "ui/shop/advert_offer.h"

namespace Game::UI {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

constexpr int kFirstChapter = 1;
constexpr int kBossPosition = 12;
constexpr int kFirstChapterBossPosition = 6;

// An index past the end is ignored, so an artwork list may be shorter than the number of chapters.
template <class T>
void SetActiveAt(const std::vector<Ref<T>>& list, size_t index, bool isActive) {
    if (index < list.size()) ShowIfOrHide(list[index], isActive);
}

void FadeAt(const std::vector<Ref<FadeGroup>>& groups, size_t index, float alpha) {
    if (index < groups.size()) groups[index]->alpha = alpha;
}

// value1 holds the level ID as text, the form WriteAdCache stores, so it is converted back before
// comparing. One matching row is enough.
bool HasPaidAdvert(int levelId) {
    return PlayerCacheData::GetItem([levelId](const PlayerCacheData& row) {
               return row.type == PlayerCacheType::AD_LevelUnlock && TypeCastEx::ToInt(row.value1) == levelId;
           }) != nullptr;
}

}  // namespace

TORVEX_TYPE(BattleLevelPrefab, Component, btn, levelNameText, bossLevelText, bossText, levelImage, lockImage, unLockObj,
            starList, bossStarTrans, finishStarList, showColor, hideColor, levelObj, canfightObjs, canGroups,
            finishObjs, finishGroups, canFightIcons, finishIcons, bossImage1s, bossImge2s, bossDoors, bossDoorFinishs,
            bossTexts, bossTexts2);

void BattleLevelPrefab::OnCreated() {
    btn->onClick.Add(Bind(this, &BattleLevelPrefab::OnBtn));
}

// Chapters count from 1 and the artwork lists from 0, so chapter 3 uses entry 2.
int BattleLevelPrefab::ChapterIndex() const {
    return levelInfo->levelData->chapter - 1;
}

// Position 6 counts in chapter 1 and position 12 in the others, so position 6 is an ordinary stop
// in chapter 2. The row's isBoss flag plays no part here.
bool BattleLevelPrefab::IsBossPosition() const {
    return level == (levelInfo->levelData->chapter == kFirstChapter ? kFirstChapterBossPosition : kBossPosition);
}

void BattleLevelPrefab::Init(int position, Ptr<LevelInfoInBattle> levelInfoInBattle, float tweenTime, bool isDownLoaded,
                             int index) {
    // These members come first because SetIcon, ChapterIndex and IsBossPosition all read them
    // further down.
    level = position;
    transTime = tweenTime;
    levelInfo = std::move(levelInfoInBattle);
    const LevelData& data = *levelInfo->levelData;
    // Chapter 1 counts as downloaded whatever the caller passes.
    isDownLoad = data.chapter == kFirstChapter || isDownLoaded;

    const std::string number = std::to_string(data.index);
    bossText->SetText(number);
    levelNameText->SetText(number);
    bossLevelText->SetText(number);
    SetIcon();
    ShowIfOrHide(levelImage, !data.isBoss);

    const bool isBossPosition = IsBossPosition();
    // The boss artwork has its own places for the stars; the shorter of the two lists bounds the
    // loop.
    if (isBossPosition) {
        for (size_t i = 0; i < starList.size() && i < bossStarTrans.size(); ++i) {
            UIRect::Of(*starList[i]).SetAnchoredPosition(UIRect::Of(*bossStarTrans[i]).AnchoredPosition());
        }
    }
    ShowIfOrHide(lockImage, !levelInfo->isUnlock);

    const size_t own = static_cast<size_t>(ChapterIndex());
    // levelObj sets the number of passes. Away from the boss position a boss row shows
    // bossImage1s; at that position it shows bossImge2s, together with the doors.
    for (size_t j = 0; j < levelObj.size(); ++j) {
        const bool isOwn = j == own;
        SetActiveAt(levelObj, j, isOwn);
        SetActiveAt(bossImage1s, j, data.isBoss && isOwn);
        if (j < bossTexts.size()) bossTexts[j]->SetText(number);
        if (j < bossTexts2.size()) bossTexts2[j]->SetText(number);
        if (!isBossPosition) {
            SetActiveAt(bossImge2s, j, false);
        } else if (isOwn) {
            SetActiveAt(canFightIcons, j, false);
            SetActiveAt(finishIcons, j, false);
            SetActiveAt(bossDoors, j, true);
            SetActiveAt(bossDoorFinishs, j, true);
            // Overrides the bossImage1s setting made earlier in this pass. levelImage is hidden
            // here too, even when the row is not marked as a boss.
            SetActiveAt(bossImage1s, j, false);
            Hide(levelImage);
            SetActiveAt(bossImge2s, j, data.isBoss);
        } else {
            SetActiveAt(bossImge2s, j, false);
            SetActiveAt(bossImage1s, j, false);
        }
    }
    unLockObj->SetActive(levelInfo->isUnlock && !levelInfo->isPass);
}

// The stop that animates is the one before the unlocked level: with level 4, the fades run when
// the unlocked index is 5. Without a pending unlock, or at another stop, SetImage gives the final
// look at once.
void BattleLevelPrefab::SetIcon() {
    const Ptr<LevelInfoInBattle>& unlocked = LevelSystem::Instance().unLockLevel;
    // Only the index is compared, as the map shows one chapter.
    if (!unlocked || unlocked->levelData->index != level + 1) return SetImage();

    const size_t own = static_cast<size_t>(ChapterIndex());
    for (const Ref<SceneObject>& slot : starList) {
        Show(slot);
    }
    for (size_t j = 0; j < canfightObjs.size(); ++j) {
        SetActiveAt(canfightObjs, j, j == own);
    }
    if (levelInfo->isPass) {
        SetActiveAt(canfightObjs, own, false);
        SetActiveAt(finishObjs, own, true);
        FadeAt(finishGroups, own, 1);
        SetStartIcon(0);
    }
    // The tweens index both lists directly, so both must reach this chapter; otherwise the look
    // set above stands without a fade.
    if (own >= canGroups.size() || own >= finishGroups.size()) return;
    Tweens::Fade(canGroups[own], 1, transTime);
    // The stars start once the finished look has faded in. unLockLevel is cleared only after one
    // more fade, so a SetIcon call on this stop before then plays the animation again.
    Tweens::Fade(finishGroups[own], 1, transTime)->OnComplete(Bind(this, [this, own] {
        SetStartIcon(0);
        Tweens::Fade(canGroups[own], 1, transTime)->OnComplete(Bind(this, [] {
            LevelSystem::Instance().unLockLevel = nullptr;
        }));
    }));
}

void BattleLevelPrefab::SetImage() {
    const size_t own = static_cast<size_t>(ChapterIndex());
    for (size_t j = 0; j < canfightObjs.size(); ++j) {
        SetActiveAt(canfightObjs, j, j == own);
    }
    FadeAt(canGroups, own, 1);
    if (levelInfo->isPass) {
        SetActiveAt(canfightObjs, own, false);
        FadeAt(canGroups, own, 0);
        SetActiveAt(finishObjs, own, true);
        FadeAt(finishGroups, own, 1);
    } else {
        SetActiveAt(finishObjs, own, false);
    }
    // A star without a matching task counts as not done: with three stars and two tasks, the third
    // star is hidden.
    for (size_t i = 0; i < finishStarList.size(); ++i) {
        const bool isDone = i < levelInfo->starTask.size() && levelInfo->starTask[i]->isDone();
        ShowIfOrHide(finishStarList[i], isDone);
    }
}

// Stars light up one after another because the tint lasts longer for each index: with transTime
// 0.5 the durations are 0, 0.5 and 1 second. The colour is set to hideColor first so that a
// repeated call starts from the same look.
void BattleLevelPrefab::SetStartIcon(int count) {
    for (size_t i = 0; i < finishStarList.size(); ++i) {
        const bool isDone = i < levelInfo->starTask.size() && levelInfo->starTask[i]->isDone();
        const Ref<Image>& star = finishStarList[i];
        if (isDone) {
            star->color = hideColor;
            Tweens::Tint(star, showColor, transTime * static_cast<float>(i));
        }
        ShowIfOrHide(star, isDone);
    }
}

bool BattleLevelPrefab::IsDowning() const {
    return mainStory && mainStory->chainedResDownloader && mainStory->chainedResDownloader->isDownloading;
}

void BattleLevelPrefab::OnBtn() {
    // A missing map is only logged and the press goes on without the loading checks, while a
    // missing levelInfo ends it, as everything below reads it.
    if (!mainStory) GameLog::LogError("关卡预制体mainstory为空！！！");
    if (!levelInfo) return GameLog::LogError("关卡预制体levelInfo为空！！！");

    const LevelData& data = *levelInfo->levelData;
    // A running download blocks only the chapters after the first, but isCheckLoading blocks every
    // chapter.
    const bool isBusy = (data.chapter != kFirstChapter && IsDowning()) || (mainStory && mainStory->isCheckLoading);
    if (!levelInfo->isUnlock || isBusy) return LobbyUI::Toast("extips72");
    // Chapter 2's level 1 opens at once; its level 5 goes to the advert unless a row for its ID
    // exists.
    if (data.chapter == kFirstChapter || data.index == 1 || HasPaidAdvert(data.ID)) return OpenInfo();
    PlayAD();
}

// When no advert can be played the level opens anyway, and no row is written, so the next press
// asks again.
void BattleLevelPrefab::PlayAD() {
    const Ptr<ADItem> advert = ADSystem::Instance().GetItemBuyType(ADType::AD_LevelUnlock);
    if (!advert || !advert->IsCanPlay()) return OpenInfo();

    const auto confirm = Bind(this, [this, advert] {
        const Action unlock = Bind(this, [this] {
            OpenInfo();
            WriteAdCache();
        });
        // Using a card and finishing the advert lead to the same unlock, so either one opens the
        // level and records the payment.
        AdvertOffer{.type = ADType::AD_LevelUnlock, .onCardUsed = unlock, .onRewarded = unlock}.Press(advert);
    });
    UIMgr::Pop(PopPanel::Create(PopName::PopSelect, {ToLocalizationText("uim26"), Hint::Ad}).AddListener(confirm),
               PopType::Now);
}

void BattleLevelPrefab::WriteAdCache() const {
    const Ptr<PlayerCacheData> row = New<PlayerCacheData>();
    row->type = PlayerCacheType::AD_LevelUnlock;
    row->value1 = std::to_string(levelInfo->levelData->ID);
    PlayerCacheData::Insert(row);
}

// view and mainStory may be null here; the level's screen needs only levelInfo.
void BattleLevelPrefab::OpenInfo() {
    AudioSystem::PlayAudio("us_yeqie");
    if (view) view->UIHide();
    UIMgr::OpenUI(UIName::LevelInfo, true, {levelInfo});
    if (mainStory) mainStory->SetChapter(levelInfo->levelData->chapter);
}

}  // namespace Game::UI
