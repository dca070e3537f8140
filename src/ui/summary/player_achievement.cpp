/*
 * Fills an achievement page: a tab choice rebuilds and sorts the list, puts it into reusable rows
 * and selects the first one. Selecting a row hands its achievement back to the page, which then
 * redraws the condition, the reward state and the reward item. Claiming runs the same tab choice
 * again, so order, rows and buttons follow the new state. The page and its rows point at each
 * other, and a row needs AchievePrefabInit before it can be selected.
 */
#include "ui/summary/player_achievement.h"

#include <algorithm>

#include "engine/base/text.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/scene/transform_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/ui/panels/ui_mgr.h"
#include "framework/ui/red_dot/red_dot_tree.h"
#include "game/data/config/task_data.h"
#include "game/data/enums/hint.h"
#include "game/data/enums/screen_names.h"
#include "game/engagement/achievement.h"
#include "game/engagement/achievement_system.h"
#include "ui/character/item_prefab.h"
#include "ui/character/ui_cache.h"
#include "ui/lobby/lobby_ui.h"
#include "ui/summary/summary_panel.h"

namespace Game::UI {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

/// A condition sentence up to this many characters fits on one line.
constexpr int kOneLineCharacters = 39;

// SetSelectType refreshes these keys on each run, so a claim, which ends in SetSelectType, updates
// them too.
constexpr const char* kTabRedDots[] = {"RedDotSummary2_1", "RedDotSummary2_2", "RedDotSummary2_3", "RedDotSummary2_0"};

bool IsClaimable(const Achievement& achievement) {
    return achievement.isGet && !achievement.isReward;
}

/// The reached and the target part of a progress text; a text without "/" reaches 0 of its whole.
std::pair<std::string, std::string> SplitProgress(const std::string& progress) {
    // Only the first slash splits: "3/10" gives "3" and "10". A trailing slash, as in "7/", gives
    // "7" and an empty target, since substr accepts a start equal to the length.
    const size_t slash = progress.find('/');
    if (slash == std::string::npos) return {"0", progress};
    return {progress.substr(0, slash), progress.substr(slash + 1)};
}

// Returns a list of its own, so the sorting that follows leaves the system's order alone. All is
// handled first; any other tab is matched to an AchievementType by its enum name, so the two enums
// must keep the same spelling for these values.
std::vector<Ptr<Achievement>> ListOf(PlayerAchievementType type) {
    const AchievementSystem& system = AchievementSystem::Instance();
    if (type == PlayerAchievementType::All) return system.achievementList();
    return system.GetAchievementByType(ParseEnum<AchievementType>(EnumName(type)).value());
}

/// Claimable first, then the unreached, then the claimed; the system's order holds within each.
void OrderForDisplay(std::vector<Ptr<Achievement>>& list) {
    // Group numbers sort ascending: claimable is 0, unreached 1, claimed 2. A list of claimed A,
    // unreached B, claimable C and unreached D becomes C, B, D, A.
    const auto group = [](const Ptr<Achievement>& achievement) {
        if (IsClaimable(*achievement)) return 0;
        return achievement->isGet ? 2 : 1;
    };
    std::ranges::stable_sort(list, {}, group);
}

void Tint(const Ref<Text>& text, Color color) {
    if (text) text->color = color;
}

void Tint(const Ref<Image>& image, Color color) {
    if (image) image->color = color;
}

// Sets only the alpha to zero, so the text object stays in place and a later Tint can make it
// visible again.
void Fade(const Ref<Text>& text) {
    if (text) text->color = text->color.WithAlpha(0);
}

}  // namespace

TORVEX_TYPE(PlayerAchievement, Component, allBtn, fightBtn, collectBtn, travelBtn, selectImage, objList, moveX, lastX,
            achieveTrans, achievePrefab, achieveImage, achieveNameText, achieveInfoText, reachedConditionText,
            needReachedConditionText, conditionText, pointIcon, oneLineTrans, twoLineTrans, itemPrefab, itemLockImage,
            getItemImage, canGetImage, getBtn, maskColor, nomorColor, nofinishColor, finishColor);

void PlayerAchievement::OnCreated() {
    allBtn->onClick.Add(Bind(this, [this] { SetSelectType(PlayerAchievementType::All); }));
    fightBtn->onClick.Add(Bind(this, [this] { SetSelectType(PlayerAchievementType::Fighting); }));
    collectBtn->onClick.Add(Bind(this, [this] { SetSelectType(PlayerAchievementType::Collect); }));
    travelBtn->onClick.Add(Bind(this, [this] { SetSelectType(PlayerAchievementType::Travel); }));
    getBtn->onClick.Add(Bind(this, &PlayerAchievement::OnGetBtn));
}

void PlayerAchievement::PlayerAchievementInit() {
    SetSelectType(PlayerAchievementType::All);
}

// Does not return early when the type is unchanged; OnGetBtn relies on that to rebuild the open
// tab after a claim.
void PlayerAchievement::SetSelectType(PlayerAchievementType type) {
    curType = type;
    for (const char* key : kTabRedDots) {
        RedDotTree::UpdateRedDot(key);
    }
    ShowTabs();
    achievementList = ListOf(curType);
    OrderForDisplay(achievementList);
    FillRows();
    // Calling front() on an empty vector is undefined, so an empty tab stops here.
    if (achievementList.empty()) return;

    SetAchievement(achievementList.front());
    achievePrefabList.front()->OnSelectBtn();
}

void PlayerAchievement::ShowTabs() {
    // A highlight belongs to a tab when its object's name equals the enum name, so renaming either
    // one breaks the match. objList is paired with selectImage by position and may be shorter;
    // only x changes.
    const std::string chosen = EnumName(curType);
    for (size_t i = 0; i < selectImage.size(); ++i) {
        const bool isChosen = selectImage[i]->Owner().Name() == chosen;
        ShowIfOrHide(selectImage[i], isChosen);
        if (i >= objList.size()) continue;
        const Vector3 at = objList[i]->LocalPosition();
        objList[i]->SetLocalPosition(Vector3(isChosen ? moveX : lastX, at.y, at.z));
    }
}

void PlayerAchievement::FillRows() {
    if (achievePrefabList.size() < achievementList.size()) {
        for (const Ptr<Achievement>& shown : achievementList) {
            const Ref<AchievePrefab> row = AchievePrefab::Allocate(achievePrefab);
            row->AchieveTrans(achieveTrans);
            row->AchievePrefabInit(shown, this);
            achievePrefabList.push_back(row);
        }
        return;
    }
    // Enough rows exist, so they are refilled by position. With 30 rows and 8 achievements, rows 0
    // to 7 get new content and rows 8 to 29 are hidden but kept for a longer tab.
    for (size_t i = 0; i < achievePrefabList.size(); ++i) {
        if (i < achievementList.size()) {
            achievePrefabList[i]->AchievePrefabInit(achievementList[i], this);
        } else {
            Hide(achievePrefabList[i]);
        }
    }
}

// Needs a non-null achievement with its data set, because the steps below dereference both
// unchecked.
void PlayerAchievement::SetAchievement(Ptr<Achievement> achieve) {
    achievement = std::move(achieve);
    SetConditionText();
    SetRewardState();
    SetReward();
}

void PlayerAchievement::SetConditionText() {
    const AchievementData& row = *achievement->data;
    achieveNameText->SetKey(row.name);
    achieveInfoText->SetKey(row.describe);

    const auto [reached, target] = SplitProgress(achievement->taskAsk());
    needReachedConditionText->SetText(Format("/{0}", target));
    reachedConditionText->SetText(reached);
    // Compared as numbers, since as text "9" would rank above "10". Progress "3/10" shows "3" in
    // nofinishColor, and "10/10" shows "10" in finishColor.
    reachedConditionText->color = ToInt(reached) >= ToInt(target) ? finishColor : nofinishColor;
    achieveImage->sprite = UICache::GetSprite(row.icon);

    const std::string condition = ToLocalizationTextFormat(row.processDesc, target);
    conditionText->SetText(condition);
    // The length is taken after the target is filled in, and in characters rather than bytes. 39
    // characters still use oneLineTrans, 40 use twoLineTrans.
    const Ref<SceneObject> place = Utf8Length(condition) <= kOneLineCharacters ? oneLineTrans : twoLineTrans;
    pointIcon->SetPosition(place->Position());
}

// Exactly one state holds: unreached shows the lock, reached but unclaimed shows the button and
// canGetImage, claimed shows getItemImage.
void PlayerAchievement::SetRewardState() {
    const bool isClaimable = IsClaimable(*achievement);
    ShowIfOrHide(itemLockImage, !achievement->isGet);
    ShowIfOrHide(getItemImage, achievement->isGet && achievement->isReward);
    ShowIfOrHide(getBtn, isClaimable);
    ShowIfOrHide(canGetImage, isClaimable);
    itemPrefab->SetColor(isClaimable ? nomorColor : maskColor);
}

void PlayerAchievement::SetReward() {
    // A reward id without a row has nothing to show.
    ShowIfOrHide(itemPrefab, static_cast<bool>(achievement->reward));
    if (!achievement->reward) return;

    for (const Ptr<ItemShow>& show : achievement->reward->GetAllItemShow()) {
        itemPrefab->InitItemShow(show, Hint::PopShow);
        itemPrefab->SetItemCountText(std::to_string(show->count));
    }
}

void PlayerAchievement::OnGetBtn() {
    if (!achievement) return;

    // The claim is booked even when the reward id has no row; then there is nothing to list.
    if (const Ptr<Reward> granted = achievement->GetReward()) {
        UIMgr::Pop(PopPanel::Create(PopName::PopGetItems, {granted->GetAllItemShow()}), PopType::Now);
    }
    // The claimed achievement drops to the last group here, so the selection moves to whichever
    // row is now first.
    SetSelectType(curType);
}

TORVEX_TYPE(AchievePrefab, IPrefabPoolable, btn, curImage, achieveImage, icon, achievementNameText, finishedText,
            firstFinishText, lockColor, unLockColor, white, lockIconColor, lucenecy, achieveBgColor, finishColor);

Ref<AchievePrefab> AchievePrefab::Allocate(const std::string& name) {
    return PoolableUtil::AllocatePrefab<AchievePrefab>(name);
}

// The click is bound to the row rather than to an achievement, so a refilled row selects whatever
// it holds at that moment.
void AchievePrefab::OnCreate() {
    IPrefabPoolable::OnCreate();
    btn->onClick.Add(Bind(this, &AchievePrefab::OnSelectBtn));
}

void AchievePrefab::AchieveTrans(const Ref<SceneObject>& trans) {
    TransformEx::SetParentZero(&Owner(), trans);
}

// Used for new and reused rows alike. The object is off while its content changes, and the last
// step also turns on a row that an earlier, shorter tab had hidden.
void AchievePrefab::AchievePrefabInit(Ptr<Achievement> achieve, Ref<PlayerAchievement> playerMent) {
    Owner().SetActive(false);
    achievement = std::move(achieve);
    playerAchievement = playerMent;
    achievementNameText->SetKey(achievement->data->name);
    icon->sprite = UICache::GetSprite(achievement->data->icon);
    SetTextShow();
    Owner().SetActive(true);
}

void AchievePrefab::SetTextShow() {
    // A reused row may still show the time of a claimed achievement, so that text is faded first
    // and tinted again only in the claimed case.
    Fade(firstFinishText);
    if (!achievement->isGet) {
        Tint(achieveImage, lucenecy);
        Tint(achievementNameText, lockColor);
        Fade(finishedText);
        Tint(icon, lockIconColor);
        return;
    }
    Tint(finishedText, finishColor);
    Tint(icon, unLockColor);
    Tint(achievementNameText, unLockColor);
    Tint(achieveImage, achieveBgColor);
    // A claimed row shows its getTime in place of finishedText, which was tinted just above and is
    // faded again here.
    if (achievement->isReward) {
        Tint(firstFinishText, finishColor);
        firstFinishText->SetText(achievement->getTime);
        Fade(finishedText);
    }
}

void AchievePrefab::OnSelectBtn() {
    // Refilling a row leaves isSelect as it was, so the mark from the previous tab is cleared
    // here, before the new row is marked.
    for (const Ref<AchievePrefab>& row : playerAchievement->GetAchievePrefabList()) {
        if (row->isSelect) row->SelectedImageHide();
    }
    SelectImageShow();
}

void AchievePrefab::SelectedImageHide() {
    // Runs after a refill too, so the colour follows the achievement the row holds now, not the
    // one it held when selected.
    const Color color = achievement && achievement->isGet ? unLockColor : lockColor;
    Tint(achievementNameText, color);
    Tint(icon, color);
    Hide(curImage);
    isSelect = false;
}

// Gives an empty key until the row has been given an achievement with data, instead of
// dereferencing null.
std::string AchievePrefab::redKey() const {
    return achievement && achievement->data ? std::to_string(achievement->data->ID) : std::string();
}

void AchievePrefab::SelectImageShow() {
    isSelect = true;
    Tint(achievementNameText, unLockColor);
    // A reached row's icon already has unLockColor, so only an unreached one changes while
    // selected.
    if (!achievement->isGet) Tint(icon, white);
    Show(curImage);
    playerAchievement->SetAchievement(achievement);
}

}  // namespace Game::UI
