#pragma once

#include "game/battle/battle_states.h"
#include "game/battle/level/level_info.h"

namespace Game {

/// The ally who joins the fight in some levels.
class BattleNpc : public Object {
public:
    explicit BattleNpc(Ptr<BattleNpcInfo> info) {}                 // PENDING(BattleNpc)
    void Init(const Action& onInitComplete) { onInitComplete(); }  // PENDING(BattleNpc)
    void StartUp(bool value) {}                                    // PENDING(BattleNpc)
    void OnRestart() {}                                            // PENDING(BattleNpc)
    void OnNodeEnter(Ptr<NodeInfo> node) {}                        // PENDING(BattleNpc)
    void OnPause() {}                                              // PENDING(BattleNpc)
    void OnUnPause() {}                                            // PENDING(BattleNpc)
    void OnRoleDie() {}                                            // PENDING(BattleNpc)
    void OnRoleRevive() {}                                         // PENDING(BattleNpc)
    void OnGameEnd(BattleResult result) {}                         // PENDING(BattleNpc)
};

class BattleNpcPet : public Object {
public:
    explicit BattleNpcPet(Ptr<BattleNpcInfo> info) {}              // PENDING(BattleNpcPet)
    void Init(const Action& onInitComplete) { onInitComplete(); }  // PENDING(BattleNpcPet)
    void StartUp(bool value) {}                                    // PENDING(BattleNpcPet)
    void OnRestart() {}                                            // PENDING(BattleNpcPet)
    void OnNodeEnter(Ptr<NodeInfo> node) {}                        // PENDING(BattleNpcPet)
    void OnPause() {}                                              // PENDING(BattleNpcPet)
    void OnUnPause() {}                                            // PENDING(BattleNpcPet)
    void OnRoleDie() {}                                            // PENDING(BattleNpcPet)
    void OnRoleRevive() {}                                         // PENDING(BattleNpcPet)
    void OnGameEnd(BattleResult result) {}                         // PENDING(BattleNpcPet)

    Ref<BattleNpc> npc;  // PENDING(BattleNpcPet)
};

}  // namespace Game
