#pragma once

// The bases of the actions and conditions of a battle pet's behaviour tree. The pet's view hands every node the pet,
// the view and the owner, in that order.

#include "framework/resources/behaviour_tree/bt_tree.h"
#include "game/namespace.h"

namespace Game {

class BattlePet;
class BattlePetView;
class IBattlePetOwner;

/// What a pet's leaf works on; arguments of the wrong kind leave their field empty.
struct PetLeafArgs {
    void Take(const Args& args);

    Ref<BattlePet> pet;
    Ref<BattlePetView> petView;
    Ref<IBattlePetOwner> owner;
};

class PetBTAction : public BTNode_Action, protected PetLeafArgs {
public:
    void Init(const Args& args) override { Take(args); }
};

class PetBTCondition : public BTNode_Condition, protected PetLeafArgs {
public:
    void Init(const Args& args) override { Take(args); }
};

/// The tree that a battle pet runs.
class PetBTTree final : public BTTree {
public:
    using BTTree::BTTree;
};

}  // namespace Game
