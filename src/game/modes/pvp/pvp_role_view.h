#pragma once

#include <vector>

#include "framework/resources/animation/animator_component.h"
#include "framework/resources/behaviour_tree/bt_tree.h"
#include "game/battle/battle_listeners.h"
#include "game/role/damage/damagable.h"
#include "game/role/player.h"

namespace Engine {
class LookAtSolver;
class NavAgent;
class ReachSolver;
struct NavPath;
}  // namespace Engine

namespace Game {

struct LevelInfo;
class PVPRole;

/// The PVP opponent in the scene: it walks the navigation mesh, aims its weapon at the target's chest, carries the
/// anchors of its weapons and rank circle, runs the opponent's tree, and is what monsters look for and hurt.
class PVPRoleView final : public AnimatorComponent,
                          public IPlayerViewCtrl,
                          public IDamagable,
                          public IBTOwner,
                          public IDamagablePlayer,
                          public IFieldPoints,
                          public IMonsterAddStateListener {
public:
    /// Joins the battle's listeners and the scene's role anchor, and builds the tree with the role as its argument.
    void Init(Ref<PVPRole> owner);
    /// At the level's birth point for the opponent.
    void ReInit(const LevelInfo& level);
    void OnStartUp();
    void SetPos(Vector3 pos, Vector3 angle);
    /// A complete path leads there from where it stands.
    bool CanReach(Vector3 targetPosition, NavPath* pathOut = nullptr) const;
    static bool IsPointOnNavMesh(Vector3 point);
    void MoveTo(Vector3 pos, Vector3 dir, bool rotation);
    void MoveTo(const Ref<SceneObject>& trans, bool rotation);
    void StopMove();
    void StopMoveNow();
    /// Does nothing while the solver already has a target.
    void AimTarget(const Ref<SceneObject>& target);
    void StopIk();
    void DoShoot();
    void OnGameEnd();
    void OnPause();
    void OnUnPause();

    // IPlayerViewCtrl
    Ref<SceneObject> viewTrans() const override { return &Owner(); }
    void Imprison(float duration, Ref<IDamageMaker> damageMaker) override {}

    // IDamagable
    Ref<IAgent> agent() const override;
    Ref<IBuffer> buffer() const override;
    const IDamageReduction* damageReduction() const override { return nullptr; }
    Ref<SceneObject> Trans() const override { return &Owner(); }
    bool canHurt() const override;
    void OnHurt(Ptr<DamageInfo> damageInfo) override;
    void OnExplosionHurt(Ptr<DamageInfo> damageInfo) override { OnHurt(damageInfo); }

    Ref<BTTree> btTree() const override { return btTree_; }
    Ref<IFieldPoints> fieldPointsObj() override { return Ref<PVPRoleView>(this); }
    std::string fieldPointsTag() const override;
    void OnMonsterAddState(FrameMonster& monster, MonsterState state, const Args& args) override;

    // Set on the template.
    Ref<ReachSolver> armIK;
    Ref<LookAtSolver> aimIK;
    Ref<SceneObject> rightHand;
    Ref<SceneObject> melee;
    Ref<SceneObject> rank;
    Ref<SceneObject> namePos;
    Ref<NavAgent> meshAgent;

    Ref<PVPRole> role;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    bool OnMesh() const;

    Ptr<BTTree> btTree_;
    bool isListening_ = false;
};

}  // namespace Game
