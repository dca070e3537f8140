#pragma once

#include "framework/core/services/singleton.h"
#include "game/battle/battle_states.h"
#include "game/namespace.h"

namespace Game {

class Pet;

/// The opponent that a match has found.
struct PVPMatchData : Object {
    Ptr<Pet> pet;  // PENDING(PVPMatchData)
};

/// The player's PVP season and matches.
class PVPSystem final : public Singleton<PVPSystem> {
public:
    // PENDING(PVPSystem)
    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override {
        process->SetCompelete(true);
        return process;
    }

    void AddCup(int count) {}               // PENDING(PVPSystem)
    void AddPoint(int count) {}             // PENDING(PVPSystem)
    void OnGameEnd(BattleResult result) {}  // PENDING(PVPSystem)
    Ptr<PVPMatchData> curMatchPlayer;       // PENDING(PVPSystem)

    // What hurting and killing a monster of each grade scores.
    float AMonsterScore = 0;     // PENDING(PVPSystem)
    float BMonsterScore = 0;     // PENDING(PVPSystem)
    float CMonsterScore = 0;     // PENDING(PVPSystem)
    float AMonsterDieScore = 0;  // PENDING(PVPSystem)
    float BMonsterDieScore = 0;  // PENDING(PVPSystem)
    float CMonsterDieScore = 0;  // PENDING(PVPSystem)
};

}  // namespace Game
