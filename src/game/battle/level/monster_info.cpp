/*
 * Lists the monster and wave fields for reflection, chooses each monster's behaviour tree from its
 * model, and counts the monsters that a wave needs killed. Summoned monsters are filled in by code
 * instead of a level file, but end up in the same text form.
 */
#include "game/battle/level/monster_info.h"

#include <algorithm>

#include "engine/core/reflection.h"
#include "game/battle/level/level_text.h"

namespace Game {

TORVEX_TYPE(FrameMonsterInfo, Object, UID, model, dataId, isKey, isBoss, storyBossTL, isBreakBron, isTimeLine,
            delayBron, pos, angle, defaultBT, wave, bronEventId, deathEventId, isSummoned, eventRecivers, eventSenders);
TORVEX_TYPE(MonsterInfo, FrameMonsterInfo);
TORVEX_STRUCT(MonsterWaveEndObj, endConditon, args);
TORVEX_TYPE(MonsterWaveInfo, Object, nodeId, wave, monsterWaveEndObj, nextWaveDelay, monsters, eventId, eventIdArgs,
            startEventId, startEventIdArgs);

namespace {

std::string BehaviourTreeOf(MonsterModel model) {
    using enum MonsterModel;
    switch (model) {
        case FoodKing:
            return "BT_BossFoodKing";
        case Asmodeus:
            return "BT_Boss_Asmodeus";
        case Mammon:
            return "BT_Boss_Mammon";
        case GiantSlimeBlack:
            return "BT_Monster_GiantSlime";
        case Slime1:
        case Slime2:
        case Slime1Black:
        case Slime2Black:
            return "BT_Monster_Slime";
        case Zombie3:
        case Zombie4:
        case Zombie5:
        case Zombie6:
        case Zombie7:
            return "BT_Monster_Zombie2";
        case Slime1Red:
        case Slime2Red:
        case GiantSlimeRed:
            return "BT_Monster_SpiderDeal";
        default:
            // Other models take the tree named after their enum member, as HellDog takes
            // "BT_Monster_HellDog". Renaming a member or adding a model therefore needs a tree of
            // that name or a case above.
            return "BT_Monster_" + EnumName(model);
    }
}

}  // namespace

void MonsterInfo::InitBT() {
    defaultBT = BehaviourTreeOf(model);
}

void MonsterInfo::InitOnSummon(int id, MonsterModel tempModel, Vector3 position) {
    model = tempModel;
    dataId = id;
    pos = LevelText::FromVector(position);
    // Positions and angles are kept as texts, as in a level file, so no rotation becomes three
    // zeros.
    angle = LevelText::FromVector(Vector3(0));
    // Keeps the monster out of IsCounted, so summoning does not raise the number of kills needed.
    isSummoned = true;
    // Reads the model, so it has to follow the assignment above.
    InitBT();
}

int MonsterWaveInfo::CountedMonsters() const {
    return static_cast<int>(
        std::ranges::count_if(monsters, [](const Ptr<MonsterInfo>& monster) { return monster->IsCounted(); }));
}

}  // namespace Game
