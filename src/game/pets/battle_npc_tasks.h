#pragma once

// The bases of the actions and conditions of the allied soldier's and his pet's trees. Their views hand every node
// the owner, the ally's row and the view, in that order; an argument of another kind leaves its field empty.

#include "framework/resources/behaviour_tree/bt_node.h"
#include "game/namespace.h"

namespace Game {

class BattleNpc;
class BattleNpcPet;
class BattleNpcPetView;
class BattleNpcView;
class FrameMonster;
struct BattleNpcData;

/// What the leaves share.
class NpcLeaves {
public:
    /// Of the current node's monsters, the one nearest the role, the first of equals; alive or not.
    static Ptr<FrameMonster> NearestMonster();
    /// Alive and no longer being born.
    static bool IsLiveTarget(const Ptr<FrameMonster>& monster);

protected:
    /// Takes the nearest monster as the target when it is live, and none otherwise.
    static BTNodeResult ChooseTarget(Ptr<FrameMonster>& target);
};

class BattleNpcAction : public BTNode_Action, protected NpcLeaves {
public:
    void Init(const Args& args) override;

protected:
    Ref<BattleNpc> npc;
    Ptr<BattleNpcData> data;
    Ref<BattleNpcView> npcView;
};

class BattleNpcCondition : public BTNode_Condition, protected NpcLeaves {
public:
    void Init(const Args& args) override;

protected:
    Ref<BattleNpc> npc;
    Ptr<BattleNpcData> data;
    Ref<BattleNpcView> npcView;
};

class BattleNpcPetAction : public BTNode_Action, protected NpcLeaves {
public:
    void Init(const Args& args) override;

protected:
    Ref<BattleNpcPet> pet;
    Ptr<BattleNpcData> data;
    Ref<BattleNpcPetView> petView;
};

class BattleNpcPetCondition : public BTNode_Condition, protected NpcLeaves {
public:
    void Init(const Args& args) override;

protected:
    Ref<BattleNpcPet> pet;
    Ptr<BattleNpcData> data;
    Ref<BattleNpcPetView> petView;
};

}  // namespace Game
