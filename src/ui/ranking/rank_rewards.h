#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/color.h"
#include "framework/core/pools/prefab_poolable.h"
#include "framework/core/time/timer_slot.h"
#include "framework/ui/panels/panel_view.h"
#include "game/items/item_show.h"
#include "game/services/rank_list_system.h"

namespace Engine {
class Text;
class TweenAnimation;
}  // namespace Engine

namespace Game::UI {

class ItemPrefab;
class PlayerRankPanelView;

/// What a tier of a personal score list earns: the daily, weekly and season rewards side by side.
class RankRewardPrefab final : public PrefabPoolable<RankRewardPrefab> {
public:
    static Ref<RankRewardPrefab> Allocate(std::string_view name = "RankRewardPrefab");

    /// Any of the three lists may be null: its column stays empty.
    void Init(int index, const ItemShows* itemShows, const ItemShows* itemshow2, const ItemShows* itemshow3,
              KeyType keyType);
    void SetTrans(const Ref<SceneObject>& trans);

    Ref<Text> rankText;
    Ref<SceneObject> num1Icon;
    Ref<SceneObject> num2Icon;
    Ref<SceneObject> num3Icon;
    Ref<SceneObject> num4Icon;
    std::vector<Ref<ItemPrefab>> itemPrefabs;
    std::vector<Ref<ItemPrefab>> itemPrefabs2;
    std::vector<Ref<ItemPrefab>> itemPrefabs3;
    Color num1;
    Color num2;
    Color num3;
    Color numOther;

    KeyType curKeyType = KeyType::Score_Person_Class;
};

/// The rewards of the tiers of a personal score list.
class PersonReward final : public SubPanelView<PlayerRankPanelView> {
public:
    void Init(KeyType keyType);
    void OnParentPanelClose() override;

    std::string rewardPrefab = "RankRewardPrefab";
    Ref<SceneObject> trans;
    Ref<Text> idText1;
    Ref<Text> idText2;
    Ref<SceneObject> hideObj;
    std::vector<Ref<TweenAnimation>> tweens;

    KeyType curKeyType = KeyType::Score_Person_Class;
    std::vector<std::string> Score_Person_Class{"1", "2", "3", "4"};
    std::vector<std::string> Score_Person_Company{"1", "2", "3", "4", "51"};
    std::vector<std::string> Score_Person_Group{"1", "2", "3", "4", "51", "101", "201"};
    std::vector<std::string> strs;
    /// The daily and weekly rewards by tier; a tier that pays none keeps its place, empty.
    std::vector<Ptr<Reward>> rewards1;
    std::vector<Ptr<Reward>> rewards2;
    /// The season rewards in the activity's order.
    std::vector<Ptr<Reward>> rewards3;
    std::vector<Ref<RankRewardPrefab>> rankRewardPrefabs;

private:
    /// The rewards that a tier's three columns show.
    struct TierColumns {
        Ptr<Reward> daily;
        Ptr<Reward> weekly;
        Ptr<Reward> season;
    };

    TierColumns ColumnsOf(std::size_t i, bool isLastGroupRow, bool isGroup) const;
    void SetItemShow();
    void OnGroupInfo(int request, const std::map<RangeType, RankListPlayerTeamInfo>* teams);

    TimerSlot timeTask_;
    int request_ = 0;
};

/// The season rewards of a team list as one strip.
class TeamReward final : public SubPanelView<PlayerRankPanelView> {
public:
    void Init(KeyType keyType);
    void OnParentPanelClose() override;

    Ref<Text> titleText;
    Ref<Text> idText;
    std::vector<Ref<ItemPrefab>> itemPrefabs;
    std::vector<Ref<TweenAnimation>> tweens;

    std::vector<RankRewardInfo> rankRewardInfos;
    ItemShows itemShows;
};

/// The daily rewards of six tiers of a list, collected for a host; it shows nothing itself.
class PlayerRank_Reward final : public SubPanelView<PlayerRankPanelView> {
public:
    void Init(RankListType rankListType, int chapter);
    /// A tier that pays nothing keeps its place, empty.
    void SetList(KeyType rankListType, int chapter);
    void SetRewardList(std::vector<Ptr<Reward>> list);

    std::vector<std::string> ranks{"1", "2", "3", "4", "51", "101"};
    std::vector<Ptr<Reward>> rewards;
};

}  // namespace Game::UI
