#pragma once

#include <deque>
#include <string>
#include <vector>

#include "framework/core/pools/prefab_poolable.h"
#include "framework/core/time/timer_slot.h"
#include "game/battle/battle_states.h"
#include "game/namespace.h"

namespace Engine {
class FadeGroup;
class Image;
class Sprite;
class Text;
class Tween;
}  // namespace Engine

namespace Game {
struct PickableObjetInfo;
}

namespace Game::UI {

/// A short mark for every kill, played again for each kill that came while it was playing.
class KillTip final : public Component {
public:
    void KillTipShow();

    Ref<FadeGroup> killIcon;
    /// Seconds of one play.
    float playTime = 0.5f;
    bool canPlay = true;
    /// Plays still to come.
    int showCount = 0;

private:
    static constexpr float kHideDelay = 0.6f;

    void Play();
    void OnPlayed();

    TimerSlot playTask_;
    TimerSlot stopTask_;
};

/// The banner of a special kill, such as a head shot or an execution, with its running count.
class SpecialKillTip final : public Component {
public:
    void RefreashTip(DeadMode mode, int count);
    void SetFade();

    Ref<Image> killIcon;
    Ref<Text> contentText;
    float stayTime = 1.5f;
    std::vector<Ptr<Sprite>> spList;
    Ref<FadeGroup> cg;

private:
    static constexpr float kFadeTime = 0.2f;

    void OnDestroyed() override;

    TimerSlot stayTT_;
    Ptr<Tween> tw_;
};

/// A card for an item picked up. The cards play one at a time, in the order of their pick-up.
class PickUpItem final : public PrefabPoolable<PickUpItem> {
public:
    static Ref<PickUpItem> Allocate(const PickableObjetInfo& info, const Ref<SceneObject>& parent);
    /// Every card back to its pool, those still waiting too, so that the next pick-up plays at once.
    static void RecycleAll();
    static bool isPickUpItemRun() { return isPickUpItemRun_; }
    /// Cards that wait for their turn.
    static size_t waitingCount() { return pickUpItems_.size(); }

    void OnCreate() override;
    void OnAllocate() override;
    void OnRecycled() override;
    void OnRemoved() override;
    void OnClear() override;

    Ref<Image> image;
    Ref<Text> countText;
    Ref<Image> frame;
    Ref<Image> qualityIcon;
    /// By quality, and the badges from White on.
    std::vector<Ptr<Sprite>> spList;
    std::vector<Ptr<Sprite>> qualitySpList;
    Ref<SceneObject> effect;
    Ref<FadeGroup> cv;
    float distanceX = -120;
    float durationX = 0.25f;
    float stayTime = 0.8f;
    float distanceY = 80;
    float durationY = 0.4f;

private:
    static inline std::deque<Ref<PickUpItem>> pickUpItems_;
    static inline bool isPickUpItemRun_ = false;

    void Play();
    static void PlayNext();
    void Halt();

    Ptr<Tween> tweener_;
    Ptr<Tween> fade_;
    TimerSlot timeTask_;
};

}  // namespace Game::UI
