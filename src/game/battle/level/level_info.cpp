/*
 * Lists the fields of the level records for reflection and answers questions about a level's
 * nodes. Loading fills these records from JSON and refuses unknown members, so the field lists and
 * the level files have to agree. A node sums over its waves, and a level walks its nodes with a
 * cursor that is not among the listed fields. LevelMgr shares one cached record between battles,
 * so the cursor keeps its place until Restart is called.
 */
#include "game/battle/level/level_info.h"

#include <algorithm>

#include "engine/core/reflection.h"

namespace Game {

TORVEX_STRUCT(TaskInfo, condition, args);
TORVEX_STRUCT(TriggerInfo, nodeId, pos, angle, type, args1, args2, center, size);
TORVEX_STRUCT(OrganInfo, type, pos, angle, nodeId, args);
TORVEX_STRUCT(PropInfo, nodeId, type, id, isKey, pos, angle);
TORVEX_STRUCT(BattleSupplyInfo, nodeId, type, id, count, delay, pos, angle);
TORVEX_STRUCT(levelItemInfo, nodeId, pos, angle, itemId, modeName);
TORVEX_TYPE(NodeInfo, Object, nodeID, describe, args, startTimeLine, startTimeLineEventId, startTimeLineEventArgs,
            endTimeLine, bgMusice, roleBronPos, rolePVPBronPos, petBronPos, petPVPBronPos, pvpBuff1Pos, pvpBuff2Pos,
            allies1Pos, allies2Pos, curNodeTipPos, isParticleTip, isForceRolePos, isForceRolePosOnNodeStartTL,
            isLastNode, startEvendId, startEventArgs, endEvendId, endEventArgs, isStopBGMusic, isUnloadMonster,
            zhandouBGM, battleMode, growthCount, isGetGrowthCount, isPopGrowthPanel, isRecord, taskInfos, logicalType,
            curNodeEnterDelay, curNodeExitDelay, nextNodeEnterDelay, battleSupplyDatas, propDatas, triggerDatas,
            organDatas, monsterWaveDatas, monsterFleePoints, klokFleePoints, levelItemInfos);
TORVEX_STRUCT(PlotSelect, selectItem, timelineName, eventIdOnTimeLineStart, eventIdOnTimeLineEnd);
TORVEX_TYPE(PlotSequence, Object, isTurnAround, npcLeftTurnAroundAnimation, npcRightTurnAroundAnimation,
            petLeftTurnAroundAnimation, petRightTurnAroundAnimation, description, npcAnimation, petAnimation, choices,
            isHide);
TORVEX_TYPE(PlotInfo, Object, npcModel, npcRank, npcPosition, npcDefaultAnim, petModel, petPosition, plotSequences);
TORVEX_TYPE(BattleNpcInfo, Object, eventId, isBronEffect, npcId, npcPosition, petPosition);
TORVEX_TYPE(LevelInfo, Object, ID, weaponID, exitUI, exitUISubPage, exitUIOnFail, exitUISubPageOnFail, sceneName,
            isGuideLevel, nodeDatas, readyTimeLine, isUseDefaultFog, fogDColor, fogStart, fogEnd, plotInfo,
            battleNpcInfo);

// Waves of 3 and 2 counted monsters give 5; a gold goblin listed among them adds nothing. Waves
// are used without a null test because LevelMgr refuses a file that has a null one.
int NodeInfo::CountedMonsters() const {
    int count = 0;
    for (const Ptr<MonsterWaveInfo>& wave : monsterWaveDatas) {
        count += wave->CountedMonsters();
    }
    return count;
}

bool NodeInfo::HasBoss() const {
    return std::ranges::any_of(monsterWaveDatas, [](const Ptr<MonsterWaveInfo>& wave) {
        return std::ranges::any_of(wave->monsters, [](const Ptr<MonsterInfo>& monster) { return monster->isBoss; });
    });
}

// With three nodes the calls return nodes 0, 1 and 2, then null. The cursor stops at 3, so further
// calls return null as well.
Ptr<NodeInfo> LevelInfo::NextNode() {
    const Ptr<NodeInfo> node = GetNodeInfo(curNodeIndex_);
    if (node) ++curNodeIndex_;
    return node;
}

Ptr<NodeInfo> LevelInfo::GetNodeInfo(int id) const {
    // The id serves directly as an index, which holds because loading checks that every nodeID
    // equals its position. Asking for the node after the last one ends here with null.
    if (id < 0 || id >= std::ssize(nodeDatas)) return nullptr;
    return nodeDatas[id];
}

}  // namespace Game
