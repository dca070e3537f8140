#pragma once

#include <string>

#include "engine/base/color.h"
#include "framework/core/pools/prefab_poolable.h"
#include "framework/core/time/timer_slot.h"
#include "game/battle/battle_listeners.h"
#include "game/namespace.h"

namespace Engine {
class FadeGroup;
class Image;
class Text;
class Tween;
}  // namespace Engine

namespace Game {
class BattlePetView;
class FrameMonster;
}  // namespace Game

namespace Game::UI {

/// Over a staggered monster: a ring that runs down the time left to finish it off.
class ExecuteTip final : public PrefabPoolable<ExecuteTip>,
                         public IMonsterAddStateListener,
                         public IMonsterRemoveStateListener {
public:
    static Ref<ExecuteTip> Allocate(const Ref<FrameMonster>& monster, float duration, const Ref<SceneObject>& parent);
    void Run();

    void OnAllocate() override;
    void OnRecycled() override;
    void OnRemoved() override;
    void OnMonsterAddState(FrameMonster& monster, MonsterState state, const Args& args) override;
    void OnMonsterRemoveState(FrameMonster& monster, MonsterState state, const Args& args) override;

    Ref<Image> icon;
    Ref<Image> cdIcon;
    Ref<FrameMonster> monster;
    float duration = 0;

private:
    void OnLateFrame() override;
    void End();

    TimerSlot timeTask_;
};

/// The marker of the current node's target, with its distance, kept inside the screen's edges.
class SceneTip final : public Component {
public:
    static constexpr float kEdge = 100;

    void Init(const std::string& posString, const Ref<SceneObject>& tran);
    void DoFade(bool isShow);

    /// Where the marker goes for the camera's projection `s` of the target on a screen of `screen` pixels with
    /// `scale` pixels to a canvas unit. It keeps `kEdge` from the edges and clear of the HUD's corners, where the
    /// controls and the role's bars are; a target behind the camera shows at the side it lies on, halfway up.
    /// `wasRight` is the side chosen last for a target behind, and is updated.
    static Vector2 Place(Vector3 s, Vector2 screen, float scale, bool& wasRight);

    Ref<Text> disText;
    Ref<FadeGroup> cv;
    bool isUpdate = false;
    Vector3 pos{0};

private:
    static constexpr float kFadeTime = 0.5f;

    void OnLateFrame() override;
    void OnDestroyed() override;
    void WriteDistance(float distance);

    std::string m_;
    float ddd_ = 0;
    Ptr<Tween> fade_;
    bool isRight_ = true;
};

/// A speech bubble over a talking monster, for the seconds that its line carries.
class TalkUITip final : public PrefabPoolable<TalkUITip>, public IMonsterAddStateListener {
public:
    static Ref<TalkUITip> Allocate(std::string_view name);
    /// `talkContent` is a text key and seconds, joined by '_'.
    void ShowTalk(const Ref<SceneObject>& parentTrans, const Ref<Object>& speaker, const std::string& talkContent);

    void OnAllocate() override;
    void OnRecycled() override;
    void OnRemoved() override;
    void OnMonsterAddState(FrameMonster& monster, MonsterState state, const Args& args) override;

    Ref<Text> contentText;
    std::string content;
    float showTime = 0;
    Ref<SceneObject> trans;
    Ref<FrameMonster> frameMonster;
    Ref<BattlePetView> battlePetView;

private:
    void OnLateFrame() override;
    void Follow();

    TimerSlot showTT_;
};

/// For a monster that is born: an arrow on a shrinking circle round the screen's centre, toward the monster while it
/// is off screen.
class MonsterUITip final : public PrefabPoolable<MonsterUITip> {
public:
    static Ref<MonsterUITip> Allocate(std::string_view name);
    void Init(const Ref<FrameMonster>& shown, const Ref<SceneObject>& centre);

    void OnCreate() override;
    void OnAllocate() override;
    void OnRecycled() override;
    void OnRemoved() override;
    void OnClear() override;

    Ref<Image> icon;
    float startRadius = 400;
    float reduceSpeed = 40;
    float showTipTime = 3;
    float startScale = 1.5f;
    float fadeInTime = 0.3f;
    Color defaultColor{1, 1, 1, 0};
    Ref<FrameMonster> monster;
    float radius = 0;

private:
    static constexpr float kStartDelay = 1.5f;
    static constexpr float kAlphaStep = 0.02f;

    void OnFrame() override;
    void ShowTip();
    void OnTick();
    void Halt();

    TimerSlot delayTT_;
    TimerSlot showTipTT_;
    Ptr<Tween> fadeTW_;
    Ptr<Tween> scaleTW_;
};

}  // namespace Game::UI
