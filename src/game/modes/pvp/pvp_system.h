#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/signal.h"
#include "engine/io/json.h"
#include "framework/core/services/singleton.h"
#include "game/battle/battle_states.h"
#include "game/data/config/pvp_data.h"
#include "game/data/enums/equipment_enums.h"
#include "game/data/player/player_pvp_data.h"
#include "game/data/properties/role_property.h"
#include "game/modes/pvp/pvp_chest.h"
#include "game/modes/pvp/pvp_season_reward.h"
#include "game/namespace.h"

namespace Torvex {
class Daily;
template <class T>
class Table;
}  // namespace Torvex

namespace Game {

class Pet;
struct PlayerData;
struct PlayerEquippedData;
struct PlayerPetData;
struct PlayerRoleGarnisherData;

/// The opponent's strength band by its win rate.
enum class MatchLevel { A = 0, B = 1, C = 2, D = 3 };

/// The match request and the `data` of its reply: the player's figures going out, the opponent's coming back.
struct PVPMsg {
    std::string uid;
    float winRate = 0;
    int cup = 0;
    int level = 0;
    float combat = 0;
    int rank = 0;
    /// Empty in the request; in the reply, the opponent's four tables, compressed.
    std::string saved;
};

/// The opponent that a match has found: its figures, its tables and the layers of its property.
struct PVPMatchData : Object {
    PVPMatchData() = default;
    /// Decodes the snapshot. Unknown skins, pets, items and decorations are skipped with a log, and of two weapons
    /// of a kind the first is kept. Throws IoError or JsonError when the snapshot cannot be read or has no player.
    explicit PVPMatchData(const PVPMsg& msg);

    std::string uid;
    float winRate = 0;
    int cup = 0;
    int level = 0;
    float combat = 0;
    PVPRank rank = PVPRank::R1;
    std::string saved;

    Ptr<PlayerData> playerData;
    std::vector<Ptr<PlayerEquippedData>> equippedData;
    /// Null when the snapshot has no such table.
    std::optional<std::vector<Ptr<PlayerPetData>>> playerPetDatas;
    std::optional<std::vector<Ptr<PlayerRoleGarnisherData>>> playerRoleGarnisherDatas;
    /// The worn decoration, or null.
    Ptr<PlayerRoleGarnisherData> garnisherData;

    /// The battle pet, or null.
    Ptr<Pet> pet;
    int petId = 0;
    int petSkin = 0;
    std::string petName;

    RoleChangableProperty basicProperty;
    RoleChangableProperty levelUpProperty;
    RoleChangableProperty rankUpProperty;
    RoleChangableProperty dnaProperty;
    RoleChangableProperty roleSkinProperty;
    RoleChangableProperty roleMeleeWeaponSkinProperty;
    RoleChangableProperty armorCoresProperty;
    RoleChangableProperty finallyProperty;
    /// One firearm of each kind, the first equipped.
    std::map<WeaponType, RoleChangableProperty> weaponsProperty;

    MatchLevel matchLevel = MatchLevel::D;

    /// A from 0.81 to 1, B from 0.56 to 0.8, C from 0.45 to 0.55, all inclusive; anything else, also a rate between
    /// two bands, is D.
    static MatchLevel GetMatchLevel(float winRate);

    /// The opponent's whole property while holding a weapon of that kind, with 50 HP. The weapon's damage takes the
    /// match level's factor once, however often the kind is switched to. A kind not carried adds nothing.
    RoleChangableProperty SwitchRoleProperty(WeaponType weaponType);

private:
    void ReadPet(const Json& snapshot);
    void ReadDecoration(const Json& snapshot);
    void AddArmorCore(const PlayerEquippedData& row);
    void AddWeapon(const PlayerEquippedData& row);
};

/// The player's PVP record: cups and ranks, the cup change of a finished game, win rate and streaks, the daily limits,
/// the season end, the difficulty of the PVP levels for the player's level and the scores of the monsters.
class PVPSystem final : public Singleton<PVPSystem> {
public:
    PVPSystem();

    /// Rebuilds everything from the configuration and the saved record. Runs again each time a battle is left.
    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override;

    /// Asks the game server for an opponent and returns at once. A refusal or an opponent that cannot fight is asked
    /// again a second later. `callback` gets the opponent, or null when no reply or no readable reply came; it is
    /// not called once matching is stopped, nor for a run that a later `StartMatch` has replaced.
    void StartMatch(Callback<void(Ptr<PVPMatchData>)> callback);
    void StopMatch();

    /// Settles a finished game against `curMatchPlayer`, saves the record and raises `onPlayerPVPDataChanged`.
    void OnGameEnd(BattleResult result);
    /// The cup change of a game against an opponent with `enemyCup` cups; negative for a loss.
    int GetCupOnGameEnd(BattleResult result, int enemyCup) const;
    /// Moves the record to the rank whose cup range holds its cups. Does not save.
    void TryUpdateRank();
    int LeftEnterCount() const;
    int LeftChestCount() const;
    void AddCup(int count);
    /// Battle points towards a chest, for the developer panel; a chest that falls due ignores the daily limit.
    void AddPoint(int count);
    /// The first box in order that can take a chest.
    bool IsEmptyBox(Ptr<PVPChestBox>& box) const;
    /// Puts a new chest into the box and returns the stored form of all boxes; the caller stores it and saves.
    std::vector<PVPChestBoxInfo> DoRandomChest(const Ptr<PVPChestBox>& box);
    std::vector<PVPChestBoxInfo> CreateChestBoxInfoByNowBox() const;
    /// Stores the boxes in the record, saves it and raises `onPlayerPVPDataChanged`.
    void UpdateChestBox();
    /// A reward of that id has been taken in the row's rank.
    bool IsGetReward(const PVPRankData& data, int rewardId) const;
    /// Takes a cup tier's reward: records it, grants it and reports it. The callers check that it may be taken.
    void GetReward(const PVPRankData& data, int rewardId);
    /// A player in tier R2 drops to the first R2 rank's minimum and may take the R2 season rewards again.
    void DoSeasonEnd();
    /// The 1-based difficulty of the player's level, or -1.
    int GetHardByLevel() const;
    /// How much the opponent prefers a monster in that state.
    static float GetDangerFac(int monsterState);
    /// The row of a rank; null when the table has none.
    Ptr<PVPRankData> RankRow(PVPRank rank) const;

    Ptr<PVPData> pvpData;
    Ptr<PlayerP2PData> pvpPlayerData;
    Ptr<PVPMatchData> curMatchPlayer;
    std::string matchUrl;
    /// Set by every start, cleared only by a stop.
    bool isMatching = false;
    /// The cup change of the last finished game.
    int cupAdd = 0;
    /// Battle points of a win and of a defeat, set at every game end for the result view.
    int winGetBattleCount = 0;
    int loseGetBattleCount = 0;
    int getChestBattleCount = 0;
    float getChestPercent = 0;
    int addEnterCount1 = 0;
    int addChestCount1 = 0;
    int addEnterCount2 = 0;
    int addChestCount2 = 0;
    /// Thresholds and their bonus cups, in the configuration's order.
    std::vector<std::pair<int, int>> winStreakDic;
    std::vector<std::pair<int, int>> winDiffDic;
    /// The rank rows in table order.
    std::vector<Ptr<PVPRankData>> rankDatas;
    /// The PVP chest kinds, in table order.
    std::vector<Ptr<PVPChestInfo>> configChests;
    std::vector<Ptr<PVPChestBox>> playerChestBox;
    /// The box list last stored.
    std::vector<PVPChestBoxInfo> boxInfos;
    /// The cup tiers of each rank, in the configuration's order.
    std::map<PVPRank, std::vector<Ptr<PVPSeasonRewardInfo>>> rankRewards;
    Signal<PlayerP2PData> onPlayerPVPDataChanged;

    // What hurting and killing a monster of each grade scores.
    float AMonsterScore = 0;
    float BMonsterScore = 0;
    float CMonsterScore = 0;
    float AMonsterDieScore = 0;
    float BMonsterDieScore = 0;
    float CMonsterDieScore = 0;

    static constexpr char dailyKey[] = "PVPSystem";

private:
    Routine MatchRun(uint64_t run, Callback<void(Ptr<PVPMatchData>)> callback);
    /// Only the run of this number may deliver or retry.
    uint64_t matchRun_ = 0;

    void Save();
    void InitChests();
    /// Awards a chest into the box and counts it.
    void AwardChest(const Ptr<PVPChestBox>& box);

    Ptr<Table<PlayerP2PData>> playerTable_;
    Ptr<Table<PlayerP2PRewardData>> rewardTable_;
    Ptr<Daily> daily_;
    int winPoints_ = 0;
    int losePoints_ = 0;
};

}  // namespace Game
