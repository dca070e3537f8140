/*
 * Drives a pooled card for one lord level: its locked or unlocked look, its difficulty badge, its
 * size and its rewards. SetRewardList looks the level up and stores the result in members, from
 * which the icon list and the experience item are then filled. Size changes are either immediate
 * or tweened, and recycling stops the tweens and empties the icons before the card returns to its
 * pool.
 */
#include "ui/levels/lord_challenge_prefab.h"

#include "engine/animation/tweens.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/reflection.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "game/data/config/level_data.h"
#include "game/data/enums/hint.h"
#include "game/items/rewards/amount_rewards.h"
#include "game/items/rewards/reward.h"
#include "game/progression/level_system.h"
#include "game/progression/levels/level_info_in_battle.h"
#include "ui/character/item_prefab.h"
#include "ui/character/reward_list.h"
#include "ui/character/ui_cache.h"

namespace Game::UI {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

constexpr float kResizeSeconds = 0.5f;

}  // namespace

TORVEX_TYPE(LordChallengePrefab, Component, easyName, normalName, hardName, easy, normal, hard, easyColor, normalColor,
            hardColor, unlockTextColor, unlockTitleColor, lockTextColor, unlockColor, lockColor, sprites, smallScale,
            modeText, modeIcon, modeObj, icon, lockIcon, unLockIcon, lockImage, nameText, titleText, btn, itemTrans,
            expItem);

Ref<LordChallengePrefab> LordChallengePrefab::Allocate(std::string_view name) {
    return PoolableUtil::AllocatePrefab<LordChallengePrefab>(name);
}

// The tweens must end first, or they would go on scaling a card that is already back in the pool.
// The base call comes last, once the card has let go of its icons.
bool LordChallengePrefab::DoRecycle() {
    Tweens::Kill(smallTween_);
    Tweens::Kill(bigTween_);
    itemTrans->Clear();
    return PrefabPoolable::DoRecycle();
}

void LordChallengePrefab::OnCreated() {
    btn->onClick.Add(Bind(this, &LordChallengePrefab::OnBtn));
}

// Sets the same widgets and colors as Lock, each to its counterpart, so either call fully replaces
// the other's look on a reused card. A widget added to one belongs in the other too.
void LordChallengePrefab::Unlock() {
    Hide(lockIcon);
    Hide(lockImage);
    Show(unLockIcon);
    Show(modeObj);
    icon->color = unlockColor;
    titleText->color = unlockTitleColor;
    nameText->color = unlockTextColor;
}

void LordChallengePrefab::Lock() {
    Show(lockIcon);
    Show(lockImage);
    Hide(unLockIcon);
    Hide(modeObj);
    icon->color = lockColor;
    titleText->color = lockTextColor;
    nameText->color = lockTextColor;
}

void LordChallengePrefab::SetModeIcon(HardMode mode) {
    const auto show = [this](const std::string& sprite, const std::string& name, Color color) {
        modeIcon->sprite = UICache::GetSprite(sprite);
        modeText->SetText(ToLocalizationText(name));
        modeText->color = color;
    };
    switch (mode) {
        case HardMode::Hard:
            show(hard, hardName, hardColor);
            break;
        case HardMode::Normal:
            show(normal, normalName, normalColor);
            break;
        case HardMode::Easy:
            show(easy, easyName, easyColor);
            break;
    }
    // The enum's numeric value is the index into sprites, so that list must follow the order of
    // HardMode. A mode beyond its end leaves the unlock icon's sprite as it was.
    const size_t index = static_cast<size_t>(mode);
    if (index < sprites.size()) unLockIcon->sprite = UICache::GetSprite(sprites[index]);
}

void LordChallengePrefab::SetBig() {
    Owner().SetLocalScale(Vector3(1));
}

void LordChallengePrefab::SetSmall() {
    Owner().SetLocalScale(Vector3(smallScale));
}

void LordChallengePrefab::ToBig() {
    ScaleTo(1);
}

void LordChallengePrefab::ToSmall() {
    ScaleTo(smallScale);
}

// Stops both directions first, so that growing and shrinking never pull on the scale at once. A
// target of 0.8 is kept in smallTween_, a target of 1 in bigTween_, and DoRecycle can reach
// either.
void LordChallengePrefab::ScaleTo(float scale) {
    Tweens::Kill(smallTween_);
    Tweens::Kill(bigTween_);
    Ptr<Tween>& running = scale < 1 ? smallTween_ : bigTween_;
    running = Tweens::Scale(&Owner(), scale, kResizeSeconds);
}

void LordChallengePrefab::SetRewardList(const LevelData& levelData) {
    levelInfoInBattle =
        LevelSystem::Instance().GetLevelInfoInBattle(BattleMode::BattleMode_Lord, levelData.chapter, levelData.ID);
    // Emptied before the lookup result is tested, so a level that is not found shows no rows from
    // the previous one.
    dropItemShow.clear();
    itemShows.clear();
    if (levelInfoInBattle) {
        if (levelInfoInBattle->rewardTips) dropItemShow = levelInfoInBattle->rewardTips->GetAllItemShow();
        if (levelInfoInBattle->reward) itemShows = levelInfoInBattle->reward->GetAllItemShow();
    }
    // Rewards come first and possible drops after them, in one list. Both calls below read the
    // members set here, so they have to run last.
    itemShows.insert(itemShows.end(), dropItemShow.begin(), dropItemShow.end());
    SetRewardPrefab();
    SetExpItem();
}

void LordChallengePrefab::SetRewardPrefab() {
    itemTrans->Show(itemShows, Hint::PopShow);
    // Icons() is read after Show has filled the list, so Run reaches the icons of this level.
    for (const Ref<ItemPrefab>& shown : itemTrans->Icons()) {
        shown->Run();
    }
}

void LordChallengePrefab::SetExpItem() {
    const Ptr<Reward> reward = levelInfoInBattle ? levelInfoInBattle->reward : nullptr;
    // A missing level, reward or experience part counts as 0, which hides the item; 120 would show
    // it with the text "120".
    const int exp = reward && reward->expReward ? reward->expReward->exp : 0;
    expItem->Init(std::to_string(exp));
    ShowIfOrHide(expItem, exp > 0);
}

}  // namespace Game::UI
