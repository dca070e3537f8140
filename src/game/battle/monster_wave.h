#pragma once

#include <vector>

#include "game/battle/battle_listeners.h"
#include "game/battle/level/monster_info.h"

namespace Game {

class MonsterWaveEnd;
struct PlayerLevelData;

/// A wave of a node at run time: it makes its monsters, gives them birth, and tells when it is over. It is used again
/// in every play of the battle.
class MonsterWave final : public Object, public IMonsterAddStateListener, public IEventer {
public:
    /// A boss with a story timeline is in play, and its node does not succeed until that has been shown.
    static inline bool isBossStoryTL = false;

    explicit MonsterWave(Ptr<MonsterWaveInfo> waveInfo);

    /// The monsters may arrive in later frames.
    void AllocateMonster();
    bool allMonsterAllocated() const { return awaitedCount_ == 0; }

    void OnStart();
    void Bron();
    /// One of its end conditions holds. Without any it is never done.
    bool isDone() const;
    void OnEnd();
    /// Ends it without a word.
    void ForceEnd(bool isRecycleAllMonster);

    void RecycleAllMonster();
    void JustDie();

    std::string eventKey() const override;
    void OnMonsterAddState(FrameMonster& monster, MonsterState state, const Args& args) override;

    const Ptr<MonsterWaveInfo> waveInfo;
    /// How many must be killed, and how many of those are left. Every death while it runs counts, whatever the wave.
    const int allCount;
    int nowCount;
    std::vector<Ptr<FrameMonster>> monsters;

private:
    bool RollForKlok() const;
    float KlokProbability() const;
    void Allocate(const Ptr<MonsterInfo>& info);
    void AllocateKlok(const Ptr<MonsterInfo>& info);
    void OnMonsterArrived(Ptr<FrameMonster> monster, int allocation);

    std::vector<Ptr<MonsterWaveEnd>> monsterWaveEnds_;
    /// The player's record of the level that introduces the goblin, read once.
    Ptr<PlayerLevelData> data110105_;
    int awaitedCount_ = 0;
    /// Tells the monsters of this play from those that a play before was still waiting for.
    int allocation_ = 0;
};

}  // namespace Game
