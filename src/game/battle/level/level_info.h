#pragma once

// A level file, field for field. Seconds are texts, and so are places: see level_text.h.

#include <string>
#include <vector>

#include "game/battle/level/monster_info.h"
#include "game/battle/level/scene_name.h"
#include "game/data/enums/item_enums.h"
#include "game/data/enums/level_enums.h"
#include "game/data/enums/role_enums.h"
#include "game/data/enums/screen_names.h"

namespace Game {

/// A member's name is the condition's class.
TORVEX_ENUM(LevelTaskSuccessCondition, GetKeyProp = 0, ReceiveSpecialEventID = 1, KillNKeyMonster = 2, LiveNSecond = 3,
            KillAllMonster = 4, GetSceneTriggerItem = 5, ThisGuideDone = 6, KillAllMonsterInNSeconds = 7,
            KillBossInNSeconds = 8, PickMonsterDrop = 9, TLPlayComplete = 10);

TORVEX_ENUM(LogicalType, And = 0, Or = 1);

TORVEX_ENUM(TriggerType, SendEvnet = 0, PlayTimeLine = 1, TipText = 2, TaskComplete = 3);

TORVEX_ENUM(OrganPrefab, Organ_Battery01 = 0, Organ_Blade01 = 1, Organ_FireStick01 = 2, Organ_Bangalore = 3);

/// The battle music. A member's name is the track's.
TORVEX_ENUM(ZhanDou, bg_zhandou = 0, bg_zhandou_1 = 1, bg_zhandou_2 = 2, bg_zhandou_3 = 3);

struct TaskInfo {
    LevelTaskSuccessCondition condition = LevelTaskSuccessCondition::GetKeyProp;
    std::string args;
};

struct TriggerInfo {
    int nodeId = 0;
    std::string pos;
    std::string angle;
    TriggerType type = TriggerType::SendEvnet;
    std::string args1;
    std::string args2;
    std::string center;
    std::string size;
};

/// A trap.
struct OrganInfo {
    OrganPrefab type = OrganPrefab::Organ_Battery01;
    std::string pos;
    std::string angle;
    int nodeId = 0;
    std::string args;
};

struct PropInfo {
    int nodeId = 0;
    PropType type = PropType::UnlockBag;
    int id = 0;
    bool isKey = false;
    std::string pos;
    std::string angle;
};

struct BattleSupplyInfo {
    int nodeId = 0;
    BattleSupplyType type = BattleSupplyType::Bullet_Normal_L;
    int id = 0;
    int count = 1;
    std::string delay;
    std::string pos;
    std::string angle;
};

struct levelItemInfo {
    int nodeId = 0;
    std::string pos;
    std::string angle;
    int itemId = 0;
    std::string modeName;
};

/// One stage of a level: what it places, which waves it releases, and what clears it.
struct NodeInfo : Object {
    /// How many monsters of all its waves must be killed.
    int CountedMonsters() const;
    bool HasBoss() const;

    int nodeID = 0;        // its index in the level
    std::string describe;  // text key of its tip
    std::string args;      // follows the tip after a "/"
    std::string startTimeLine;
    std::string startTimeLineEventId;
    std::string startTimeLineEventArgs;
    std::string endTimeLine;
    std::string bgMusice;

    // Poses
    std::string roleBronPos;
    std::string rolePVPBronPos;
    std::string petBronPos;
    std::string petPVPBronPos;
    std::string pvpBuff1Pos;
    std::string pvpBuff2Pos;
    std::string allies1Pos;
    std::string allies2Pos;

    std::string curNodeTipPos;  // where its marker stands
    bool isParticleTip = false;
    bool isForceRolePos = false;  // the end timeline of the node before moves the role to this node's start
    bool isForceRolePosOnNodeStartTL = false;
    bool isLastNode = false;
    std::string startEvendId;
    std::string startEventArgs;
    std::string endEvendId;
    std::string endEventArgs;
    bool isStopBGMusic = false;
    bool isUnloadMonster = false;
    ZhanDou zhandouBGM = ZhanDou::bg_zhandou;
    BattleMode battleMode = BattleMode::BattleMode_Main;

    // The tower
    int growthCount = 100;
    bool isGetGrowthCount = true;
    bool isPopGrowthPanel = true;
    bool isRecord = false;

    std::vector<TaskInfo> taskInfos;
    LogicalType logicalType = LogicalType::And;
    std::string curNodeEnterDelay;
    std::string curNodeExitDelay;
    std::string nextNodeEnterDelay;
    std::vector<BattleSupplyInfo> battleSupplyDatas;
    std::vector<PropInfo> propDatas;
    std::vector<TriggerInfo> triggerDatas;
    std::vector<OrganInfo> organDatas;
    std::vector<Ptr<MonsterWaveInfo>> monsterWaveDatas;
    std::vector<std::string> monsterFleePoints;  // vectors
    std::vector<std::string> klokFleePoints;     // poses
    std::vector<levelItemInfo> levelItemInfos;
};

/// An answer that the player can give a story character.
struct PlotSelect {
    std::string selectItem;
    std::string timelineName;
    std::string eventIdOnTimeLineStart;
    std::string eventIdOnTimeLineEnd;
};

struct PlotSequence : Object {
    bool isTurnAround = false;
    std::string npcLeftTurnAroundAnimation;
    std::string npcRightTurnAroundAnimation;
    std::string petLeftTurnAroundAnimation;
    std::string petRightTurnAroundAnimation;
    std::string description;
    std::string npcAnimation;
    std::string petAnimation;
    std::vector<PlotSelect> choices;
    bool isHide = false;  // the character and its pet vanish when a choice's timeline starts
};

/// The level's story character.
struct PlotInfo : Object {
    std::string npcModel;
    RoleRank npcRank = RoleRank::Soldier;
    std::string npcPosition;
    std::string npcDefaultAnim;
    std::string petModel;
    std::string petPosition;
    std::vector<Ptr<PlotSequence>> plotSequences;
};

/// The ally who joins the fight on an event.
struct BattleNpcInfo : Object {
    std::string eventId;
    bool isBronEffect = false;
    int npcId = 0;
    std::string npcPosition;
    std::string petPosition;
};

struct LevelInfo : Object {
    /// Advances the cursor; empty at the end.
    Ptr<NodeInfo> NextNode();
    /// Rewinds the cursor.
    void Restart() { curNodeIndex_ = 0; }
    /// These two are empty outside the level.
    Ptr<NodeInfo> GetNodeInfo(int id) const;
    Ptr<NodeInfo> GetNextNodeInfo(int id) const { return GetNodeInfo(id + 1); }

    int ID = 0;
    int weaponID = 0;
    // Where the result screen leads
    UIName exitUI = UIName::Main;
    UISubPage exitUISubPage = UISubPage::None;
    UIName exitUIOnFail = UIName::Main;
    UISubPage exitUISubPageOnFail = UISubPage::None;
    SceneName sceneName = SceneName::Scene_Main;
    bool isGuideLevel = false;
    std::vector<Ptr<NodeInfo>> nodeDatas;
    std::string readyTimeLine;
    bool isUseDefaultFog = false;
    std::string fogDColor;  // "r_g_b_a"
    std::string fogStart;
    std::string fogEnd;
    Ptr<PlotInfo> plotInfo;
    Ptr<BattleNpcInfo> battleNpcInfo;

private:
    int curNodeIndex_ = 0;
};

}  // namespace Game
