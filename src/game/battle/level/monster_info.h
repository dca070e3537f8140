#pragma once

#include <string>
#include <vector>

#include "game/data/enums/monster_enums.h"
#include "game/scene/scene_events.h"

namespace Game {

/// A monster as a level places it.
struct FrameMonsterInfo : Object {
    /// Counts towards clearing its node, as summoned monsters and the gold goblin do not.
    bool IsCounted() const { return !isSummoned && model != MonsterModel::NPC_Klok; }

    int UID = 0;
    MonsterModel model = MonsterModel::HellDog;
    int dataId = 0;  // MonsterData id
    bool isKey = false;
    bool isBoss = false;
    std::string storyBossTL;   // the timeline of a boss's death
    bool isBreakBron = false;  // born without the effect
    bool isTimeLine = false;   // born without effect, animation or sound
    std::string delayBron;     // seconds
    std::string pos;           // "x_y_z"
    std::string angle;
    std::string defaultBT;
    int wave = 0;
    std::string bronEventId;
    std::string deathEventId;
    bool isSummoned = false;
    std::vector<EventReciverItem<ResponseID>> eventRecivers;
    std::vector<EventSenderItem<ConditionID>> eventSenders;
};

struct MonsterInfo : FrameMonsterInfo {
    /// Sets `defaultBT` to the model's behaviour tree, whatever the file said.
    void InitBT();
    void InitOnSummon(int id, MonsterModel tempModel, Vector3 position);
};

/// A member's name is the condition's class.
TORVEX_ENUM(MonsterWaveEndCondition, MWED_ReceiveEvent = 0, MWED_TimeOut = 1, MWED_RemainNMonster = 2);

struct MonsterWaveEndObj {
    MonsterWaveEndCondition endConditon = MonsterWaveEndCondition::MWED_ReceiveEvent;
    std::string args;  // an event id, seconds or a count
};

struct MonsterWaveInfo : Object {
    /// How many of its monsters must be killed.
    int CountedMonsters() const;

    int nodeId = 0;
    int wave = 0;
    std::vector<MonsterWaveEndObj> monsterWaveEndObj;  // any one ends the wave
    std::string nextWaveDelay;                         // seconds
    std::vector<Ptr<MonsterInfo>> monsters;
    std::string eventId;  // sent when it ends
    std::string eventIdArgs;
    std::string startEventId;
    std::string startEventIdArgs;
};

}  // namespace Game
