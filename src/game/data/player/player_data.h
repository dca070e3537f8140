#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "framework/data/sql_data.h"
#include "game/data/enums/player_enums.h"
#include "game/data/enums/role_enums.h"
#include "game/namespace.h"

namespace Game {

/// The player: identity, growth, looks, currencies and counters. The save holds one row.
struct PlayerData : SQLData {
    std::string playerId;  // the account's id on the game server
    DataTag playerTag = DataTag::A;
    std::string nickName;
    RoleRank curRank = RoleRank::Soldier;
    int reNameCount = 0;
    RankType curRankType{};  // chosen at the last rank-up
    int curLevel = 0;
    int curExp = 0;                    // toward the next level
    float curBasePropertyEnhance = 0;  // fraction that DNA items add to the base properties
    int curPassCount = 0;
    int curPassLevel = 0;
    int curHeadPicture = 0;        // HeadPictureData id; 0 for none
    int curHeadFrame = 0;          // HeadPictureData id; 0 for none
    int curPendant = 0;            // HeadPictureData id; 0 for none
    int curBackFrame = 0;          // HeadPictureData id; 0 for none
    int curBack = 0;               // HeadPictureData id; 0 for none
    std::string rankUpPath;        // the level of each rank-up, joined by "_"
    std::string rankUpTypes;       // the RankType of each rank-up, as numbers joined by "_"
    int curSkinId = 0;             // SkinData id
    int curMeleeWeaponSkinId = 0;  // SkinData id
    int curBoothId = 0;            // SkinData id
    int curAnimation = 0;          // SkinData id
    int maxLevel = 0;              // ten times maxChapter
    int maxPassLevel = 0;
    float baseCombatScore = 0;
    float baseCombatScoreFinally = 0;  // baseCombatScore with the DNA enhancement
    float totalCombat = 0;
    int survivalModeMaxScore = 0;  // best tower score
    int pvpScore = 0;
    std::string md5Key;
    int pvpRoadCount = 0;      // points on the season road
    int pvpRoadWeekCount = 0;  // those gathered this week
    int starCount = 0;         // stars of the main story
    int getStarBoxCount = 0;
    int rankListScore = 0;
    int alloyCount = 0;
    int killScore = 0;        // gathered today
    int totalAlloyCount = 0;  // ever gained
    std::int64_t demonGold = 0;
    std::int64_t soulFragment = 0;
    std::int64_t mithrilOre = 0;
    std::int64_t medal = 0;
    std::int64_t getTotalMedal = 0;  // ever gained
    int currentSkillId = 0;
    int divineSkillCount = 0;       // unspent points
    int divineSkillTotalCount = 0;  // points ever gained
    int backpackUnlock = 0;         // slots unlocked
    int backpackMax = 0;
    int useRedDNACount = 0;
    int useOrangeDNACount = 0;
    int usePurpleDNACount = 0;
    int useBlueDNACount = 0;
    int useGreenDNACount = 0;
    int petBarCount = 0;  // pet slots unlocked
    int petBarMaxCount = 0;
    DateTime iapLimiteStartTime;     // device clock: when the limited offer began
    DateTime lastLogInTime;          // device clock; unset before the first start
    int logInDays = 0;               // in a row
    int lastLogInSeason = 0;         // the PVP road season last seen
    int curTalentPoints = 0;         // unspent
    int todayId = 0;                 // BattleFunData id
    int tomorrowId = 0;              // BattleFunData id
    int maxChapter = 0;              // the highest reached
    int maxMainLevel = 0;            // the highest main-story level passed
    int petIntensifyFaildCount = 0;  // failures in a row

    static std::vector<Ptr<PlayerData>> Default();
    /// Gives a booth and a battle-end animation to a save from before they existed.
    bool DataDetection() override;
};

/// The secret that the game server gave for logging in by the player's id. It stays on the device, out of the cloud
/// save. The save holds one row at most.
struct PlayerLoginSecretData : SQLData {
    std::string userId;
    std::string secret;
};

/// The save's version, which is compared with the cloud copy's. The save holds one row.
struct PlayerAccountData : SQLData {
    int version = 0;

    static std::vector<Ptr<PlayerAccountData>> Default();
};

}  // namespace Game
