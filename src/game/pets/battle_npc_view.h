#pragma once

#include <string>
#include <vector>

#include "framework/core/time/timer_slot.h"
#include "framework/resources/animation/animator_component.h"
#include "framework/resources/behaviour_tree/bt_tree.h"
#include "game/battle/battle_states.h"
#include "game/battle/model_name.h"

namespace Engine {
class Animator;
class LookAtSolver;
class NavAgent;
}  // namespace Engine

namespace Game {

class BattleNpc;
class BattleNpcPet;
struct BattleNpcData;
struct BattleNpcInfo;
struct NodeInfo;

/// The scene object of the ally or his pet: it stands at its place, walks the navigation mesh and runs its tree.
class BattleNpcPetBaseView : public AnimatorComponent, public IBTOwner {
public:
    /// Builds the tree without starting it.
    void Init(Ptr<BattleNpcInfo> info, Ptr<BattleNpcData> data);

    virtual void OnRestart();
    virtual void OnNodeEnter(Ptr<NodeInfo> node) {}
    virtual void OnPause();
    virtual void OnUnPause();
    virtual void OnRoleDie() { OnPause(); }
    virtual void OnRoleRevive() { OnUnPause(); }
    virtual void OnGameEnd(BattleResult result);
    /// Shows it and starts its tree, or stops the tree and hides it.
    virtual void StartUp(bool value);

    Ref<BTTree> btTree() const override { return btTree_; }
    void DoIdle();
    bool IsOnNavMesh() const;
    void StartMove();
    void MoveTo(const Ref<SceneObject>& target);
    void StopMove();
    /// These two work off the mesh too.
    void PauseMove();
    void UnPauseMove();
    void PauseBT();
    void UnPauseBT();
    /// Turns to the point at its own height.
    void FaceHorizontally(Vector3 point);

    Ptr<BattleNpcData> npcData;
    Ptr<BattleNpcInfo> npcInfo;
    Ref<NavAgent> navMeshAgent;

    // Set on the template.
    Ref<SceneObject> nameTrans;
    std::string idleAnim;
    std::string moveAnim;

protected:
    virtual void InitPosition() {}
    virtual void InitMeshAgent();
    virtual void InitBT() = 0;
    virtual float MoveSpeed() const = 0;
    /// The text and kind of its name label.
    virtual std::string ShownName() const = 0;
    virtual Battle3DModleName NameKind() const = 0;
    /// Brings the owner in, as the level's event would.
    virtual void StartOwner() = 0;
    void BuildTree(const std::string& treeName, const Args& args);
    void PlaceAt(const std::string& poseText);

private:
    Ptr<BTTree> btTree_;
    TimerSlot startTT_;
};

/// The allied soldier: his gun in the right hand, his rank's badge over his head, and an aim that points the gun.
class BattleNpcView final : public BattleNpcPetBaseView {
public:
    void Init(Ptr<BattleNpcInfo> info, Ptr<BattleNpcData> data);
    void OnRestart() override;
    void OnGameEnd(BattleResult result) override;

    void DoShoot();
    void AimTarget(const Ref<SceneObject>& target);
    void StopIk();
    void SetBattleNpc(Ref<BattleNpc> owner) { npc = owner; }

    Ref<BattleNpc> npc;

    // Set on the template.
    Ref<LookAtSolver> aimIK;
    Ref<SceneObject> rightHand;
    std::vector<Ref<SceneObject>> rankTrans;
    std::string shootAnim;

protected:
    void InitPosition() override;
    void InitBT() override;
    float MoveSpeed() const override;
    std::string ShownName() const override;
    Battle3DModleName NameKind() const override { return Battle3DModleName::Npc; }
    void StartOwner() override;
};

/// The ally's pet, in the one of its skins that the row names.
class BattleNpcPetView final : public BattleNpcPetBaseView {
public:
    void Init(Ptr<BattleNpcInfo> info, Ptr<BattleNpcData> data);
    void SetBattleNpcPet(Ref<BattleNpcPet> owner) { npcPet = owner; }
    void InitSkin();

    Ref<BattleNpcPet> npcPet;

    // Set on the template.
    std::vector<Ref<SceneObject>> skins;
    std::vector<Ref<Animator>> animators;

protected:
    void InitPosition() override;
    void InitBT() override;
    float MoveSpeed() const override;
    std::string ShownName() const override;
    Battle3DModleName NameKind() const override { return Battle3DModleName::NpcPet; }
    void StartOwner() override;
};

}  // namespace Game
