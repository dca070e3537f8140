/*
 * Gives named access to the fields of the player's row. A getter reads the row at the moment of
 * the call, and a plain setter hands a member pointer to Store, which changes the field in place
 * and then updates the table. The class holds no copy of any value, so there is nothing to refresh
 * after a change. Setters with further effects are defined out of line, and worn decorations have
 * getters only.
 */
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/callback.h"
#include "game/data/player/player_data.h"

namespace Game {

/// The player's row, field by field, as `PlayerSystem` offers it. Every setter writes the whole row. All of this works
/// as soon as the save is open.
class PlayerRecord {
public:
    // The setters rely on this giving the same row object each time: one call changes the field
    // and a second one fetches the row to be written. A field changed directly through the pointer
    // still needs UpdateSql. The row must exist, because the accessors use the pointer without a
    // null test.
    Ptr<PlayerData> playerData() const;
    /// Writes the row as it is now; the callback runs once it is stored.
    void UpdateSql(const Action& callBack = nullptr);

    std::string playerId() const { return playerData()->playerId; }
    // Takes a callback, unlike the setters built on Store, so that a caller can continue once the
    // new id is stored.
    void UpdatePlayerUid(const std::string& uid, const Action& callback = nullptr);

    // Identity
    DataTag playerTag() const { return playerData()->playerTag; }
    // Two setters in a row make two updates. Where changes must reach the save together, hold a
    // TableWriteGroup around them, as TryUnlockHeadPicture does.
    void SetPlayerTag(DataTag value) { Store(&PlayerData::playerTag, value); }
    std::string name() const { return playerData()->nickName; }
    void SetName(const std::string& value) { Store(&PlayerData::nickName, value); }
    int reNameCount() const { return playerData()->reNameCount; }
    // Takes the new total and not an increment; SetPlayerName passes reNameCount() + 1.
    void SetReNameCount(int value) { Store(&PlayerData::reNameCount, value); }
    DateTime lastLogInTime() const { return playerData()->lastLogInTime; }
    void SetLastLogInTime(DateTime value) { Store(&PlayerData::lastLogInTime, value); }
    int lastLogInSeason() const { return playerData()->lastLogInSeason; }
    void SetLastLogInSeason(int value) { Store(&PlayerData::lastLogInSeason, value); }

    // Growth
    int level() const { return playerData()->curLevel; }
    // Stores the number alone: experience and maxLevel stay as they are, and no event is raised. A
    // level gift is not recorded as earned by this call either, but when its PlayerLevelGift is
    // next built.
    void SetLevel(int value) { Store(&PlayerData::curLevel, value); }
    int exp() const { return playerData()->curExp; }
    void SetExp(int value) { Store(&PlayerData::curExp, value); }
    RoleRank rank() const { return playerData()->curRank; }
    void SetRank(RoleRank value) { Store(&PlayerData::curRank, value); }
    RankType rankType() const { return playerData()->curRankType; }
    void SetRankType(RankType value) { Store(&PlayerData::curRankType, value); }
    int maxLevel() const { return playerData()->maxLevel; }
    // Not compared with the current level or the old maximum, so the caller decides whether the
    // maximum has grown.
    void SetMaxLevel(int value) { Store(&PlayerData::maxLevel, value); }
    int maxChapter() const { return playerData()->maxChapter; }
    void SetMaxChapter(int value) { Store(&PlayerData::maxChapter, value); }
    int maxMainLevel() const { return playerData()->maxMainLevel; }
    void SetMaxMainLevel(int value) { Store(&PlayerData::maxMainLevel, value); }
    float baseCombatScore() const { return playerData()->baseCombatScore; }
    void SetBaseCombatScore(float value) { Store(&PlayerData::baseCombatScore, value); }
    float baseCombatScoreFinally() const { return playerData()->baseCombatScoreFinally; }
    // The base, final and total combat scores are separate fields. None is worked out from another
    // here, so setting one leaves the others as they were.
    void SetBaseCombatScoreFinally(float value) { Store(&PlayerData::baseCombatScoreFinally, value); }
    float TotalCombatScore() const { return playerData()->totalCombat; }
    void SetTotalCombatScore(float value) { Store(&PlayerData::totalCombat, value); }

    // Worn skins
    int curSkin() const { return playerData()->curSkinId; }
    // The worn ids are stored as given; whether the player owns the skin is not looked at here.
    void SetCurSkin(int value) { Store(&PlayerData::curSkinId, value); }
    int curMeleeWeaponSkin() const { return playerData()->curMeleeWeaponSkinId; }
    void SetCurMeleeWeaponSkin(int value) { Store(&PlayerData::curMeleeWeaponSkinId, value); }
    int curBooth() const { return playerData()->curBoothId; }
    void SetCurBooth(int value) { Store(&PlayerData::curBoothId, value); }
    int curAnimation() const { return playerData()->curAnimation; }
    void SetCurAnimation(int value) { Store(&PlayerData::curAnimation, value); }

    // Counters
    int passCount() const { return playerData()->curPassCount; }
    // The counters take absolute values and have no range check. To add 3 to a count of 7, read it
    // and pass 10.
    void SetPassCount(int value) { Store(&PlayerData::curPassCount, value); }
    int passLevel() const { return playerData()->curPassLevel; }
    void SetPassLevel(int value) { Store(&PlayerData::curPassLevel, value); }
    int SurvivalModeMaxScore() const { return playerData()->survivalModeMaxScore; }
    // Stores a lower score just as readily, so compare with SurvivalModeMaxScore() before calling.
    void SetSurvivalModeMaxScore(int value) { Store(&PlayerData::survivalModeMaxScore, value); }
    int petBarCount() const { return playerData()->petBarCount; }
    void SetPetBarCount(int value) { Store(&PlayerData::petBarCount, value); }
    int pvpRoadCount() const { return playerData()->pvpRoadCount; }
    void SetPvpRoadCount(int value) { Store(&PlayerData::pvpRoadCount, value); }
    int pvpRoadWeekCount() const { return playerData()->pvpRoadWeekCount; }
    void SetPvpRoadWeekCount(int value) { Store(&PlayerData::pvpRoadWeekCount, value); }
    int starCount() const { return playerData()->starCount; }
    void SetStarCount(int value) { Store(&PlayerData::starCount, value); }
    int getStarBoxCount() const { return playerData()->getStarBoxCount; }
    void SetGetStarBoxCount(int value) { Store(&PlayerData::getStarBoxCount, value); }
    int alloyCount() const { return playerData()->alloyCount; }
    void SetAlloyCount(int value) { Store(&PlayerData::alloyCount, value); }
    int totalAlloyCount() const { return playerData()->totalAlloyCount; }
    // Moves independently of alloyCount: SetAlloyCount does not add to this total.
    void SetTotalAlloyCount(int value) { Store(&PlayerData::totalAlloyCount, value); }
    int killScore() const { return playerData()->killScore; }
    void SetKillScore(int value) { Store(&PlayerData::killScore, value); }
    int divineSkillTotalCount() const { return playerData()->divineSkillTotalCount; }
    // Neither held to the maximum that caps divineSkillCount nor changed by SetDivineSkillCount.
    void SetDivineSkillTotalCount(int value) { Store(&PlayerData::divineSkillTotalCount, value); }
    int useRedDNACount() const { return playerData()->useRedDNACount; }
    void SetUseRedDNACount(int value) { Store(&PlayerData::useRedDNACount, value); }
    int useOrangeDNACount() const { return playerData()->useOrangeDNACount; }
    void SetUseOrangeDNACount(int value) { Store(&PlayerData::useOrangeDNACount, value); }
    int usePurpleDNACount() const { return playerData()->usePurpleDNACount; }
    void SetUsePurpleDNACount(int value) { Store(&PlayerData::usePurpleDNACount, value); }
    int useBlueDNACount() const { return playerData()->useBlueDNACount; }
    void SetUseBlueDNACount(int value) { Store(&PlayerData::useBlueDNACount, value); }
    int useGreenDNACount() const { return playerData()->useGreenDNACount; }
    void SetUseGreenDNACount(int value) { Store(&PlayerData::useGreenDNACount, value); }
    std::int64_t getTotalMedal() const { return playerData()->getTotalMedal; }
    void SetGetTotalMedal(std::int64_t value) { Store(&PlayerData::getTotalMedal, value); }

    int rankListScore() const { return playerData()->rankListScore; }
    /// Also tells the leaderboards.
    void SetRankListScore(int value);
    int divineSkillCount() const { return playerData()->divineSkillCount; }
    /// Stops at the configured maximum, and announces each time it is reached.
    void SetDivineSkillCount(int value);

    // Worn decorations, which `PlayerSystem` changes
    int headPicture() const { return playerData()->curHeadPicture; }
    // Besides being worn, the picture and the frame are what RequestModifyPlayerHead sends to the
    // server.
    int headFrame() const { return playerData()->curHeadFrame; }
    int pendant() const { return playerData()->curPendant; }
    int backFrame() const { return playerData()->curBackFrame; }
    int curBack() const { return playerData()->curBack; }

protected:
    // Protected and not virtual: outside code cannot delete a derived object through a
    // PlayerRecord pointer, so no virtual destructor is needed.
    ~PlayerRecord() = default;

    // T is deduced from the field and from the value, and the two must agree exactly. Passing an
    // int for getTotalMedal, a std::int64_t field, would not compile, so a setter's parameter has
    // to change along with its field's type.
    template <class T>
    void Store(T PlayerData::* field, const T& value) {
        (*playerData()).*field = value;
        // Must follow the assignment, since the row is written as it stands. There is no test for
        // an unchanged value, so storing the same number again still updates the table.
        UpdateSql();
    }
};

}  // namespace Game
