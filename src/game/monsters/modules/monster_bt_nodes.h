#pragma once

// The bases of the actions and conditions of a monster's behaviour tree. The tree hands the monster to every node.

#include "framework/resources/behaviour_tree/bt_tree.h"
#include "game/namespace.h"

namespace Game {

class FrameMonster;
class MonsterComponent;

/// The base of a monster's actions.
class MonsterBTAction : public BTNode_Action {
public:
    /// Without a monster first among `args`, the node has none.
    void Init(const Args& args) override;

    Ref<FrameMonster> Monster;
    Ref<Game::MonsterComponent> MonsterComponent;
};

/// The base of a monster's conditions.
class MonsterBTCondition : public BTNode_Condition {
public:
    /// Without a monster first among `args`, the node has none.
    void Init(const Args& args) override;

    Ref<FrameMonster> Monster;
    Ref<Game::MonsterComponent> MonsterComponent;
};

/// A tree that a monster runs.
class MonsterBTTree final : public BTTree {
public:
    using BTTree::BTTree;
};

}  // namespace Game
