#pragma once

#include <string>
#include <vector>

#include "framework/core/states/state.h"
#include "framework/core/time/timer_slot.h"
#include "framework/resources/animation/animator_component.h"
#include "framework/resources/behaviour_tree/bt_tree.h"
#include "game/battle/battle_listeners.h"
#include "game/battle/battle_states.h"
#include "game/scene/pickables/item_collector.h"

namespace Engine {
class Animator;
class NavAgent;
}  // namespace Engine

namespace Game {

class BattlePet;
class IBattlePetOwner;
struct LevelInfo;

/// The attach points of one skin of a battle pet.
class BattlePetPoint final : public Component {
public:
    Ref<SceneObject> skillPoint;
    Ref<SceneObject> leftHand;
    Ref<SceneObject> rightHand;
    std::vector<Ref<SceneObject>> otherTrans;
};

/// The battle pet in the scene: it walks the navigation mesh, plays its animations, holds one state at a time, runs the
/// pet's behaviour tree and picks things up.
class BattlePetView final : public AnimatorComponent,
                            public IItemCollector,
                            public IBTOwner,
                            public IState<BattlePetState>,
                            public IPetAddState,
                            public IPetRemoveState {
public:
    /// Once the pet's first node is known. Ends with the skin shown and the talk read.
    void Init(const Ptr<LevelInfo>& levelData, Ref<IBattlePetOwner> petOwner);
    /// Stands at the pet's place of the level's first node, free to flash.
    void ReInit(const Ptr<LevelInfo>& levelData);
    void Pause();
    void UnPause();
    void Dispose();

    void EnableBT();
    void PauseBT();
    void UnPauseBT();
    void StopBT();

    void PauseMove(bool isStop);
    void UnPauseMove();
    void Move2Target(const Ref<SceneObject>& target);
    void Move2Target(Vector3 target);
    BattlePetView& SetMoveSpeed(float speed);
    BattlePetView& SetStopDistance(float stopDis);
    bool IsReachTarget(const Ref<SceneObject>& target) const;
    /// Flashes to one unit behind `target`, and may not flash again for 3 seconds.
    void Blink2Target(const Ref<SceneObject>& target);
    void Blink2Target(Vector3 target);
    /// Turns by at most `speed` degrees a frame until within `offset` degrees of facing the target.
    void Rotate2Target(const Ref<SceneObject>& target, float speed, float offset, Action callBack = nullptr);
    void ForwardTarget(const Ref<SceneObject>& target);
    bool CanSeeTarget() const;

    bool canTalk(int index) const;
    std::string GetTalkContent(int index) const;
    void SetPetSkin();
    void InitTalkData();

    // IItemCollector
    Ref<SceneObject> collectPoint() const override { return itemCollectPoint; }
    float collectDistance() const override;
    CollectorType collectorType() const override { return CollectorType::BattleSupply; }
    bool isAutoCollector() const override { return false; }

    Ref<BTTree> btTree() const override { return btTree_; }

    void OnPetAddState(BattlePetState state, const Args& args) override;
    void OnPetRemoveState(BattlePetState state, const Args& args) override {}

    Ref<BattlePet> pet;
    Ref<IBattlePetOwner> owner;
    Ref<NavAgent> navMeshAgent;
    bool canFlash = false;
    bool isPickUp = false;

    std::vector<std::string> arrstr;
    float idle2TalkProbability = 0;
    float idle3TalkProbability = 0;
    float idle4TalkProbability = 0;
    std::vector<std::string> idle2Arr;
    std::vector<std::string> idle3Arr;
    std::vector<std::string> idle4Arr;

    // Set on the template.
    std::string idle1Name;
    std::vector<std::string> idleArr;
    std::string walkName;
    std::string runName;
    std::string pickUpName;
    std::string glintName;
    std::string skillAudioName;
    std::string skillReleaseOutAudioName;
    Ref<SceneObject> itemCollectPoint;
    Ref<SceneObject> skillPoint;
    Ref<SceneObject> leftHand;
    Ref<SceneObject> rightHand;
    std::vector<Ref<SceneObject>> otherTrans;
    std::string BTName;
    /// Where the pet's speech bubble stands.
    Ref<SceneObject> talkerTrans;
    Ref<SceneObject> eyePoint;
    Ref<SceneObject> nameTrans;
    std::vector<Ref<SceneObject>> petSkinPrefabs;
    std::vector<Ref<BattlePetPoint>> battlePetPoints;
    std::vector<Ref<Animator>> animators;

protected:
    void OnCreated() override;
    void OnAddStateSuccess(BattlePetState state, const Args& args) override;
    void OnRemoveStateSuccess(BattlePetState state, const Args& args) override;

private:
    Routine RotateToTarget(Ref<SceneObject> target, float speed, float offset, Action callBack);
    bool OnMesh() const;
    const std::vector<std::string>* TalkLines(int index) const;
    float TalkProbability(int index) const;

    Ptr<BTTree> btTree_;
    TimerSlot pickUpTT;
    TimerSlot flashTT;
    TimerSlot glintTT;
};

}  // namespace Game
