#pragma once

#include <string>
#include <vector>

#include "engine/scene/layers.h"
#include "framework/core/time/timer_slot.h"
#include "framework/resources/behaviour_tree/bt_tree.h"
#include "game/data/enums/damage_enums.h"
#include "game/monsters/ragdoll.h"
#include "game/monsters/skills/skill_config.h"
#include "game/role/damage/damage_part.h"

namespace Engine {
class Animator;
class LookAtSolver;
class NavAgent;
}  // namespace Engine

namespace Game {

/// A monster's body in the scene: its hit zones, anchor points and skin effects, and its collapse at death.
class MonsterComponent : public Component, public IBTOwner {
public:
    /// The tree that steers the monster in this life.
    Ref<BTTree> btTree() const override { return btTree_; }
    void SetBTTree(Ref<BTTree> tree) { btTree_ = tree; }

    virtual void Init(Ref<FrameMonster> monster);
    /// Shows it where its record places it.
    void StartUp();
    /// Undoes all that a life has done to it.
    virtual void Reset();
    /// Hides it.
    virtual void OnRecycle();
    virtual void OnPause() {}
    virtual void OnUnPause() {}
    /// It has begun its second idle clip.
    virtual void OnIdle2() {}

    /// Empty when it has no such zone.
    Ref<DamagePart> GetDamagePart(MonsterPart partType) const;
    /// Some camera has it in view.
    bool isInView() const;
    bool IsInCameraView() const;
    bool isInExecuteRange() const;

    // Death. The last two end with the monster's recycling.
    virtual void BeforeDie() {}
    void ShowBrokenEffect(Ref<DamagePart> damagePart);
    virtual void OnDie(Ref<DamagePart> damagePart);
    void JustDie();

    /// Dead bodies are left to physics. The one on the root, which only sets off triggers, is not among them.
    void ResetRigidBody(bool isDead);
    void SetPuppetMode(PuppetMode mode);
    void SetPuppetState(PuppetState state);
    // How the battle themes throw a dead body.
    void AddForceToUp();
    void AddForceToUpForHell();

    void SwitchSkinnedMeshRenderersHigh();
    void SetSkinMeshRenderShow(bool isShown);
    void SetSkinMeshRenderHighShow(bool isShown);
    // These two dissolve it, from 0 (whole) to 1 (gone).
    void SetSkinMeshRender(float alpha);
    void SetSkinMeshRenderHigh(float alpha);
    /// Pulses white for that long.
    void SetSkinMeshRenderEffect(float effectTime);
    /// Ends the pulse.
    void SetSkinMeshRenderEffectValue(float value);
    /// One blink, unless it is pulsing.
    void FlashOnHit();
    /// Glows in the element's colour for `time` and one second more.
    void SetMaterialEffect(ElementalDamage type, float time);
    void SetMaterialEffect(float value);

    /// Bends it so that `point` faces `target`, unless it is aiming already.
    void AimTarget(Ref<SceneObject> target, Ref<SceneObject> point);
    void StopIk();

    Ref<FrameMonster> Monster;

    Ref<SceneObject> eyeRayPoint;
    /// What it sees through.
    LayerMask ignoreLayer;
    Ref<SceneObject> headTrans;
    Ref<SceneObject> chestPont;
    Ref<SceneObject> dropFromPoint;
    /// Where it shatters.
    Ref<SceneObject> brokenPont;
    Ref<SceneObject> buffEffectPoint;
    /// Where its health bar hangs.
    Ref<SceneObject> bloodLineTrans;
    Ref<SceneObject> tipsTrans;
    /// Where the role stands to execute it.
    Ref<SceneObject> executePoint;

    std::vector<Ref<Renderer>> skinnedMeshRenderers;
    /// If any, these replace the others in an execution.
    std::vector<Ref<Renderer>> skinnedMeshRenderersHigh;
    /// Dissolves after death; otherwise it vanishes.
    bool isDieSkinEffect = true;
    /// How fast it goes limp, in weight a second.
    float puppetTime = 1;
    std::vector<SkillConfig> skillConfigs;

    // Found on and below its object.
    Ref<Animator> animator;
    Ref<NavAgent> meshAgent;
    std::vector<Ref<DamagePart>> damageParts;

protected:
    void OnCreated() override;
    void OnDestroyed() override { StopTimers(); }
    void OnFrame() override;

private:
    void SetLimp(bool isLimp);
    void Dissolve();
    void Push(Vector3 acceleration);
    void SetFlash(float value);
    void StopTimers();

    Ref<BTTree> btTree_;
    Ref<Ragdoll> ragdoll_;
    Ref<LookAtSolver> aimSolver_;
    std::vector<Ref<RigidBody>> rigidbodies_;
    bool isStartPuppet_ = false;
    /// It has died, and has not been thrown yet.
    bool isDeadOk_ = false;
    bool isHigh_ = false;
    /// The material value of the current element's glow.
    std::string materialAlpha_;

    TimerSlot skinTimeTask_;
    TimerSlot delaySkinDissolveTT_;
    TimerSlot skinEffectTT_;
    TimerSlot gravityTT_;
    TimerSlot effectTT_;
};

}  // namespace Game
