#pragma once

#include <vector>

#include "engine/core/callback.h"
#include "engine/core/enumeration.h"
#include "framework/core/services/singleton.h"
#include "framework/data/table.h"
#include "game/namespace.h"

namespace Game {

class IItemInfo;
class NeedConsumedItems;
struct DivineSkillData;
struct PlayerDivineSkillData;

TORVEX_ENUM(LevelUpResult, Success = 0, Failed = 1);
/// `Data`: the node is locked.
TORVEX_ENUM(LevelUpFailedReason, None = 0, Data = 1, Level = 2, Point = 3, Gold = 4, Soul = 5, Item = 6);

using LevelUpCallback = Callback<void(LevelUpResult, LevelUpFailedReason)>;
using RevertCallback = Callback<void(int, int, int, std::vector<Ptr<IItemInfo>>)>;

/// One node of a divine-skill tree, as the player has it.
class DivineSkill final : public Object {
public:
    void Init(int id);
    /// Asks the system to level this node, and counts the level here when it did.
    bool TryLevelUp(const LevelUpCallback& callBack = nullptr);
    /// Open at level 0.
    void Unlock();

    Ptr<DivineSkillData> data;
    bool isUnlock = false;
    int curLevel = 0;
};

/// The divine-skill trees, one for each chapter: a start node opens when a level is passed, levelling a node opens
/// those that follow it, and each node level grants entries. A node is open exactly when the player has a row of it.
class DivineSkillSystem final : public Singleton<DivineSkillSystem> {
public:
    /// The node that tutors the tree: its first level is free.
    static constexpr int kTutorialNode = 10101;

    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override;

    /// Null when there is none.
    Ptr<DivineSkillData> GetDivineSkillData(int id) const;
    Ptr<PlayerDivineSkillData> GetPlayerDivineSkillData(int id) const;

    /// Checks, pays and levels; on failure the callback hears why and nothing is spent.
    bool TryLevelUp(int id, const LevelUpCallback& callBack = nullptr);
    /// Raises the node's level, without checks and without payment.
    void LevelUp(int id);
    bool IsMaxLevel(int id) const;
    bool IsEnoughPoint(int id) const;
    /// What one level-up of the node costs; null for an unknown node.
    Ptr<NeedConsumedItems> GetLevelUpNeedItemInfos(int id) const;
    void UnlockNewDivineSkill(int id);
    /// Opens the trees whose start node waits for this level.
    void TryUnlockNewDivineSkillTree(int levelId);
    /// Takes a revert card and resets every node, refunding the points, half the soul and gold, and the items. Without
    /// a card or with nothing levelled it does nothing and does not call back.
    void RevertDivineSkillTree(const RevertCallback& callBack = nullptr);
    /// The nodes that this one follows, in the order that its row names them.
    std::vector<Ptr<DivineSkill>> GetPreviousDivineSkills(int id) const;

    /// The entry ids of a node's level: empty for level 0 and for a level beyond the node's groups.
    static std::vector<int> LevelEntries(const DivineSkillData& data, int level);

    Ptr<Table<DivineSkillData>> divineSkillDataTable;
    Ptr<Table<PlayerDivineSkillData>> playerDivineSkillDataTable;
    std::vector<Ptr<DivineSkillData>> divineSkillDataList;
    std::vector<Ptr<PlayerDivineSkillData>> playerDivineSkillDataList;
    /// One for each configuration row, in table order.
    std::vector<Ptr<DivineSkill>> divineSkillList;
    /// The entry ids that the nodes' current levels grant; an id may occur more than once.
    std::vector<int> entryList;
    /// The gold paid at start for retired skills, for the lobby to tell of.
    int playerCompensation = 0;

private:
    void CheckPlayerData();
    void CompensateRetiredSkills();
    void InitPlayerEntryData();
    Ptr<DivineSkill> FindNode(int id) const;
    void UnlockFollowers(const DivineSkillData& data);
    void ReadPlayerRows();
};

}  // namespace Game
