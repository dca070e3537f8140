#pragma once

#include <string>
#include <vector>

#include "engine/core/enumeration.h"
#include "framework/core/time/timer_slot.h"
#include "framework/resources/animation/animator_component.h"
#include "framework/resources/behaviour_tree/bt_tree.h"
#include "game/role/damage/damagable.h"
#include "game/role/weapons/weapon_view.h"

namespace Engine {
class LookAtSolver;
class NavAgent;
class ReachSolver;
}  // namespace Engine

namespace Game {

class BattleAllies;
class BattleAlliesWeapon;

TORVEX_ENUM(AlliesBT, Normal = 0, Fight = 1);

/// The model of a companion soldier's gun.
class BattleAlliesWeaponView final : public Component {
public:
    Ref<SceneObject> leftHandPoint;
    BallisticType ballisticType = BallisticType::Ray;
    Ref<SceneObject> shootPoint;
    std::string fireSound;
};

/// A companion soldier in the scene: it walks the navigation mesh, runs one of its two trees, aims with one solver and
/// holds its gun with the other, and is what monsters hurt.
class BattleAlliesView final : public AnimatorComponent, public IDamagable, public IBTOwner {
public:
    /// Places it and remembers the place as where it comes back.
    void SetPos(Vector3 position, Vector3 eulerAngles);
    void SwitchBT(AlliesBT bt);
    void PauseBT();
    void UnPauseBT();
    void EnableBT();
    void PauseMove();
    void UnPauseMove();
    void Move2Target(const Ref<SceneObject>& target);
    void Move2Target(Vector3 point);
    BattleAlliesView& SetMoveSpeed(float speed);
    BattleAlliesView& SetStopDistance(float stopDistance);
    void Blink2Target(const Ref<SceneObject>& target);
    void AimTarget(const Ref<SceneObject>& target);
    void EnableAimIK(bool value);
    /// A complete path leads there.
    bool IsReachTarget(const Ref<SceneObject>& target) const;
    /// The first Rifle, else ShotGun, else RPG with a shot left; else the first Pistol.
    Ref<BattleAlliesWeapon> GetWeapon() const;
    /// Puts the weapon in hand away and takes out the one `GetWeapon` chooses, with the tree paused meanwhile.
    void SwitchWeapon(Action callBack);
    /// A flinch to either side, with the tree paused for the clip.
    void OnHurt();
    void OnDie();
    void Revive();
    void OnRestart();
    void Dispose();

    // IDamagable
    Ref<IAgent> agent() const override;
    Ref<IBuffer> buffer() const override;
    const IDamageReduction* damageReduction() const override { return nullptr; }
    Ref<SceneObject> Trans() const override { return &Owner(); }
    bool canHurt() const override;
    void OnHurt(Ptr<DamageInfo> damageInfo) override;
    void OnExplosionHurt(Ptr<DamageInfo> damageInfo) override {}

    Ref<BTTree> btTree() const override { return btTree_; }

    Ref<NavAgent> navMeshAgent;
    Ref<BattleAllies> battleAllies;
    Ref<BattleAlliesWeapon> curWeapon;
    std::vector<Ptr<BattleAlliesWeapon>> weapons;
    Vector3 createPoint{0};
    Vector3 createAngles{0};

    // Set on the template.
    Ref<SceneObject> skinnedMeshRenderer;
    Ref<SceneObject> rightHandPoint;
    Ref<SceneObject> chest;
    Ref<LookAtSolver> aimIK;
    Ref<ReachSolver> armIK;
    std::string normalBT;
    std::string fightBT;

    std::string putDownAnim = "Allies@Putdown@Common@Putdown";
    std::string takeOutAnim = "Allies@Takeout@Common@Takeout";
    std::string hurtLeftAnim = "Allies@Hurt@Common@LeftHurt";
    std::string hurtRightAnim = "Allies@Hurt@Common@RightHurt";
    std::string dieAnim = "Allies@Die@Common@Die";
    std::string runAnim = "Allies@Run@Common@Run";
    std::string sprinAnim = "Allies@Sprint@Common@Sprin";
    std::string idle1Anim = "Allies@Idle@Common@Idle1";
    std::string idle2Anim = "Allies@Idle@Common@Idle2";
    std::string idle3Anim = "Allies@Idle@Common@Idle3";
    std::string shootAnim = "Allies@Shoot@Rifle@Shoot";

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    bool OnMesh() const;
    Routine SwitchWeaponRoutine(Action callBack);

    Ptr<BTTree> normalTree_;
    Ptr<BTTree> fightTree_;
    Ref<BTTree> btTree_;
    TimerSlot hurtTT_;
};

}  // namespace Game
