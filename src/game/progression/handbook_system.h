#pragma once

#include <set>
#include <string>
#include <vector>

#include "framework/core/collections/sort_util.h"
#include "framework/core/services/singleton.h"
#include "game/data/config/level_data.h"
#include "game/data/enums/monster_enums.h"
#include "game/data/player/player_level_data.h"

namespace Game {

class ItemShow;
class Reward;
struct MonsterBaseData;

/// The reward for one of an entry's three kill thresholds.
class HandbookReward final : public Object {
public:
    using Claimed = Callback<void(const std::vector<Ptr<ItemShow>>&)>;

    void Init(int entryId, int index, int rewardId, bool isClaimed);
    /// Does nothing the second time.
    void GetReward(const Claimed& callBack);

    int handbookId = 0;
    int rewardIndex = 0;
    /// It has been claimed.
    bool isReward = false;
    /// May be null.
    Ptr<Reward> reward;
};

/// A monster kind that the player has met. The counts mirror the player's row.
class Handbook final : public Object, public ISortable {
public:
    void Init(int id);
    /// Counts kills, when they are of this entry's kind.
    void Update(MonsterModel model, int count);
    MonsterModel GetNeedMonsterModel() const;
    /// Pays once. The screen checks that the threshold has been reached.
    void GetReward(int index, const HandbookReward::Claimed& callBack);
    /// The discovery has been shown.
    void SetState();
    std::vector<int> sortBy() const override { return {data->sortIndex}; }

    Ptr<HandbookData> data;
    int completeCount = 0;
    int rewardCount = 0;
    std::string rewardStr;
    int killCount = 0;
    bool isShow = false;
    std::vector<Ptr<HandbookReward>> rewardList;
};

/// The catalogue of monsters, which fills as the player fights. A look-up that finds nothing gives null.
class HandbookSystem final : public Singleton<HandbookSystem> {
public:
    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override;

    bool IsUnlockHandbook(MonsterModel model) const;
    /// The caller asks `IsUnlockHandbook` first. False when the kind has no usable row.
    bool UnlockHandbook(MonsterModel model);
    void UpdateHandbook(MonsterModel model, int count);

    /// Records a claim; `Handbook::GetReward` makes one.
    void GetReward(int handbookId, int index);
    void UpdatePlayerData(const Handbook& handbook);
    void SetHandbookState(const Handbook& handbook);
    void SetHandbookRedDotState(int id);

    std::vector<Ptr<Handbook>> GetHandbookListByMonsterLevel(MonsterLevel level) const;
    std::vector<Ptr<Handbook>> GetNotShowHandbookList() const;
    /// By the id of a MonsterBaseData row.
    Ptr<Handbook> GetHandbookById(int id) const;
    Ptr<HandbookData> GetHandbookDataById(int id) const;
    Ptr<HandbookData> GetHandbookDataByBaseId(int id) const;
    Ptr<PlayerHandbookData> GetPlayerHandbookDataById(int id) const;
    Ptr<MonsterBaseData> GetMonsterBaseDataByHandbookId(int handbookId) const;
    std::vector<Ptr<HandbookData>> handbookDataList() const;
    std::vector<Ptr<PlayerHandbookData>> playerHandbookDataList() const;

    /// In display order: those with something to claim come first. Kills and claims reorder it.
    std::vector<Ptr<Handbook>> handbookList;
    /// Discovered since the battle screen last emptied it.
    std::vector<Ptr<Handbook>> newList;

private:
    void InitPlayerData();
    void InitHandbookListData();
    Ptr<Handbook> AddEntry(int handbookId);
    void SortTheHandbookList();

    std::set<MonsterModel> unlistedModels_;
};

}  // namespace Game
