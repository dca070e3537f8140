#pragma once

#include "game/battle/level/monster_info.h"

namespace Game {

/// One way in which a wave can end.
class MonsterWaveEnd : public Object {
public:
    /// The kind is the class that the record's condition names.
    static Ptr<MonsterWaveEnd> Create(const MonsterWaveEndObj& waveEndObj);

    explicit MonsterWaveEnd(std::string args) : args(std::move(args)) {}

    virtual void OnStart() { isDone = false; }
    virtual void OnMonsterDie(int nowCount) {}
    /// Stops waiting, whether or not it has started.
    virtual void OnEnd() {}

    const std::string args;
    bool isDone = false;
};

}  // namespace Game
