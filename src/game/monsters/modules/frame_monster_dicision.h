#pragma once

// A second way for a monster to think: the tree runs in a component of the monster's body, which can be switched off
// and on, and its tasks find the monster through that body.

#include "engine/base/ordered_map.h"
#include "framework/core/time/timer_slot.h"
#include "framework/resources/behaviour_tree/bt_graph.h"
#include "game/monsters/modules/frame_monster_system.h"
#include "game/monsters/modules/monster_bt_nodes.h"

namespace Game {

/// Runs one tree asset on the scene object that carries it. Its tasks receive that object.
class DecisionTree final : public Component {
public:
    /// Builds the tree on first use, or resumes it after a pause.
    void EnableBehavior();
    /// A pause keeps the tree for `EnableBehavior`; otherwise it is dropped.
    void DisableBehavior(bool pause = false);
    bool enabled() const { return enabled_; }
    Ref<BTTree> tree() const { return tree_; }

    /// Starts the tree as soon as it is given one.
    bool startWhenEnabled = true;
    Ptr<BTGragh> externalBehavior;
    std::string behaviorName;

private:
    Ptr<BTTree> tree_;
    bool enabled_ = false;
};

/// Runs the monster's tree in a `DecisionTree` of its body.
class FrameMonsterDicision : public FrameMonsterSystem {
public:
    using FrameMonsterSystem::FrameMonsterSystem;

    /// Empties the asset cache and attaches the record's tree without starting it.
    void Init() override;
    void ReInit() override;
    void StartUp() override { Enable(true); }
    void Recycle() override { Enable(false); }
    void Pause();
    void UnPause() { Enable(true); }

    void AddBT(const std::string& btName, bool run);
    /// Replaces the tree in use and starts the new one.
    void SwitchBT(const std::string& btName);
    void RemoveBT();
    void Enable(bool value);

    /// Null, after the loader's error line, for a missing asset.
    static Ptr<BTGragh> GetBT(const std::string& btName);

    Ref<DecisionTree> curBT;
    std::string curBTName;

private:
    static OrderedMap<std::string, Ptr<BTGragh>> dic;
};

/// What the tasks of a decision tree share: the monster comes from the body that runs the tree.
template <class Node>
class FrameBTTask : public Node {
public:
    void Init(const Args& args) override;
    void OnEnd() override {
        Node::OnEnd();
        Dispose();
    }

    Ref<FrameMonster> Monster;
    Ref<Game::MonsterComponent> MonsterComponent;
    bool initComplete = false;

protected:
    virtual void Dispose() = 0;
};

/// The base of the actions of a decision tree.
class FrameBTAction : public FrameBTTask<BTNode_Action> {};
/// The base of the conditions of a decision tree.
class FrameBTCondition : public FrameBTTask<BTNode_Condition> {};

/// Waits `time` seconds, then succeeds.
class FrameBTDelayAction : public FrameBTAction {
public:
    void OnStart() override;
    void Start();
    BTNodeResult OnUpdate() override;

    float time = 0;
    bool isEnd = false;

protected:
    void Dispose() override;

private:
    void End() { isEnd = true; }

    TimerSlot timeTask_;
};

}  // namespace Game
