// The badges of the battle modes and the economy: mode unlocks, conquer difficulties, the lord challenge, PVP, the
// shop and mall, the ranking, the hell way, the VIP reward and the saving pot.

#include <algorithm>
#include <string>

#include "engine/core/reflection.h"
#include "framework/core/log/game_log.h"
#include "game/data/config/common_data.h"
#include "game/data/config/shop_data.h"
#include "game/data/config/task_data.h"
#include "game/data/player/player_shop_data.h"
#include "game/engagement/pvp_road_system.h"
#include "game/engagement/red_dot_conditions.h"
#include "game/engagement/red_dots/red_dot_rules.h"
#include "game/modes/pvp/pvp_chest.h"
#include "game/modes/pvp/pvp_season_reward.h"
#include "game/modes/pvp/pvp_system.h"
#include "game/progression/hell_way_system.h"
#include "game/progression/player_system.h"
#include "game/services/activity_manager.h"
#include "game/services/rank_list_system.h"
#include "game/shop/ad_system.h"
#include "game/shop/saving_pot_system.h"
#include "game/shop/vip_system.h"
#include "game/startup/common_system.h"

namespace Game {
namespace {

// Battle modes

bool IsModeCacheRow(const PlayerCacheData& row) {
    // The cache table mixes rows of several types, so the lookups below test the type before they
    // trust key or the value fields.
    return row.type == PlayerCacheType::BattleModeCache;
}

/// The first row of the mode that says it is unlocked.
Ptr<PlayerCacheData> UnlockedModeRow(const std::string& mode) {
    // The flags are stored as text: value1 "1" means unlocked, and value2 goes from "0" to "1"
    // when the mode is seen. No matching row gives null.
    return PlayerCacheData::GetItem(
        [&mode](const PlayerCacheData& row) { return IsModeCacheRow(row) && row.key == mode && row.value1 == "1"; });
}

/// Only the first mode, in declaration order, with an unlocked row decides.
bool FirstUnlockedModeIsUnseen() {
    for (const BattleMode mode : EnumValues<BattleMode>()) {
        // Returns at the first unlocked mode, whatever its flag says. If that mode has value2 "1"
        // and a later one has "0", the answer is false and the later mode is not looked at.
        if (const Ptr<PlayerCacheData> row = UnlockedModeRow(EnumName(mode))) return row->value2 == "0";
    }
    // Reached only when no mode has an unlocked row.
    return false;
}

bool IsConquerAnnounced() {
    const Ptr<PlayerCacheData> row = ConquerRowOfMaxChapter();
    return row && AnnouncesConquer(*row);
}

/// Marks the conquer row of the highest chapter as seen; false when it had nothing to announce.
bool SeeConquerRow(const std::string& difficulty) {
    const Ptr<PlayerCacheData> row = ConquerRowOfMaxChapter();
    // An empty difficulty accepts whatever the row holds. With value1 "2", the argument "3" is
    // refused while "2" or an empty text passes. A row already marked "1" is refused too, so a
    // second click writes nothing.
    if (!row || row->value2 != "0" || (!difficulty.empty() && row->value1 != difficulty)) return false;
    row->value2 = "1";
    PlayerCacheData::Update(row);
    // Tells RedDotCounquer1 that the row really changed and the neighbouring badge needs a
    // refresh.
    return true;
}

// PVP

bool CanGetCupStep(const PVPSeasonRewardInfo& step) {
    // A step counts between the moment it can be collected and the moment it is collected.
    return step.CanGet() && !step.IsGet();
}

// Walks the steps of every rank, not just the player's current one. The filter runs before the
// claim test, so RedDotCup1 can narrow the search to one step and RedDotCup can accept all.
template <class Filter>
bool AnyCupStep(const Filter& fits) {
    for (const auto& [rank, steps] : PVPSystem::Instance().rankRewards) {
        if (std::ranges::any_of(
                steps, [&fits](const Ptr<PVPSeasonRewardInfo>& step) { return fits(*step) && CanGetCupStep(*step); }))
            return true;
    }
    return false;
}

// A missing reward counts as nothing to claim, so a road stop may leave either track empty.
bool HasUnclaimed(const Ptr<PVPRoadReward>& reward) {
    return reward && !reward->isReward;
}

bool AnyRoadReward() {
    return std::ranges::any_of(PVPRoadSystem::Instance().roadList, [](const Ptr<PVPRoad>& road) {
        // An unreached stop offers neither track. On a reached stop the free reward1 always
        // counts, while reward2 counts only once the paid track is unlocked.
        if (!road->isReach()) return false;
        return HasUnclaimed(road->reward1) || (road->isUnlockHigh() && HasUnclaimed(road->reward2));
    });
}

/// A chest slot holds a chest whose opening time has run out; a non-empty id restricts it to that kind of chest.
bool AnyOpenableChest(const std::string& dealChestId) {
    return std::ranges::any_of(PVPSystem::Instance().playerChestBox, [&dealChestId](const Ptr<PVPChestBox>& box) {
        // An empty slot or a slot without a chest is skipped. The time test precedes the id test,
        // so a chest still being opened is refused with or without an id.
        if (!box || !box->chest || !box->chest->timeEnd) return false;
        if (dealChestId.empty()) return true;
        const Ptr<PVPChestInfo>& info = box->chest->Info;
        // Without its configuration, a chest can match only the empty id accepted above, not a
        // specific one.
        return info && info->dealChestData && IdText(info->dealChestData->ID) == dealChestId;
    });
}

// Shop

/// A missing advert item or record counts as an advert not yet watched today.
bool IsAdvertUnwatched(ADType type) {
    ADSystem& adverts = ADSystem::Instance();
    const Ptr<ADItem> item = adverts.GetItemBuyType(type);
    if (!item || !item->adData) return true;
    // Views are recorded per advert point, so two advert types that share an adPoint also share
    // their count.
    const Ptr<PlayerAdData> record = adverts.GetPlayerAdData(item->adData->adPoint);
    return !record || record->count == 0;
}

// Hell way

bool AnyUnreceived(const std::vector<Ptr<HellWayReward>>& rewards, int chapter, int reachedLevel) {
    return std::ranges::any_of(rewards, [chapter, reachedLevel](const Ptr<HellWayReward>& reward) {
        // The list may hold rewards of other chapters, hence the chapter test. The level bound is
        // inclusive: with level 5 reached, a reward of level 5 counts and one of level 6 does not.
        return reward->chapter == chapter && reward->level <= reachedLevel && !reward->isReceived;
    });
}

}  // namespace

class RedDotBattleMode final : public WzRedDotObj {
public:
    bool IsRed() override { return FirstUnlockedModeIsUnseen(); }
};

// Same rule as RedDotBattleMode, so both light and go dark together.
class RedDotBattleMode1 final : public WzRedDotObj {
public:
    bool IsRed() override { return FirstUnlockedModeIsUnseen(); }
};

/// A mode card, keyed by its mode's name. The conquer card also stands for the highest chapter's claimable extension
/// tasks.
class RedDotBattleMode100 final : public WzRedDotObj {
public:
    bool IsRed() override {
        const std::string mode = RedKey();
        if (mode.empty()) return false;
        // Tested before the row, so a claimable extension task lights the conquer card even when
        // the mode has no unlocked row.
        if (mode == EnumName(BattleMode::BattleMode_Conquer) && HasClaimableExtensionTask()) return true;
        const Ptr<PlayerCacheData> row = UnlockedModeRow(mode);
        return row && row->value2 == "0";
    }
    void OnClick(RedDotItem&) override {
        const std::string mode = RedKey();
        if (mode.empty()) return;
        const Ptr<PlayerCacheData> row = UnlockedModeRow(mode);
        // A mode that is not unlocked has nothing to mark, so its later unlock can still be
        // announced.
        if (!row) return;
        // Ends the unlock announcement only. The conquer card stays lit after the click while an
        // extension task of the highest chapter can be claimed.
        row->value2 = "1";
        PlayerCacheData::Update(row);
    }

private:
    static bool HasClaimableExtensionTask() {
        // Read once and captured by value, so all tasks are compared with the same chapter.
        const int chapter = PlayerSystem::Instance().maxChapter();
        return HasClaimableTask(
            [chapter](const TaskData& data) { return data.type == TaskType::Extension && data.chapterId == chapter; });
    }
};

/// Each badge object announces the open challenge until it is clicked itself.
class RedDotBattleModeLordChallenge final : public WzRedDotObj {
public:
    bool IsRed() override {
        // The click flag is tested first, so a clicked badge no longer asks the activity manager.
        return !isClick_ && ActivityManager::Instance().IsActivityOpen(ActivityType::LordChallenge);
    }
    void OnClick(RedDotItem&) override { isClick_ = true; }

private:
    // Kept in this object and not written to the player's data, so a newly created badge starts
    // unclicked.
    bool isClick_ = false;
};

class RedDotCounquer final : public WzRedDotObj {
public:
    bool IsRed() override { return IsConquerAnnounced(); }
};

/// A conquer difficulty cell, keyed by its difficulty number: lit on the newest difficulty of the highest chapter.
class RedDotCounquer1 final : public WzRedDotObj {
public:
    bool IsRed() override {
        const std::string difficulty = RedKey();
        if (difficulty.empty()) return false;
        const Ptr<PlayerCacheData> row = ConquerRowOfMaxChapter();
        // Only the difficulty stored in the row can light. With value1 "3", the cells keyed "1"
        // and "2" stay dark.
        return row && row->value1 == difficulty && row->value2 == "0";
    }
    void OnClick(RedDotItem&) override {
        const std::string difficulty = RedKey();
        // The empty test has to come before the call, because SeeConquerRow takes an empty
        // difficulty to mean any and would mark the row for a cell without a key.
        if (difficulty.empty() || !SeeConquerRow(difficulty)) return;
        // RedDotCounquer2 reads the row just marked and has to be evaluated again. It is found by
        // its class name as text, so renaming the class means changing this string.
        RedDotTree::UpdateRedDot("RedDotCounquer2");
    }
};

class RedDotCounquer2 final : public WzRedDotObj {
public:
    bool IsRed() override { return IsConquerAnnounced(); }
    // The empty difficulty marks the row whichever difficulty it announces.
    void OnClick(RedDotItem&) override { SeeConquerRow({}); }
};

class RedDotCup final : public WzRedDotObj {
public:
    bool IsRed() override {
        return AnyCupStep([](const PVPSeasonRewardInfo&) { return true; });
    }
};

/// A season step of the cup road, keyed by its reward id.
class RedDotCup1 final : public WzRedDotObj {
public:
    bool IsRed() override {
        const std::string id = RedKey();
        if (id.empty()) return false;
        // The key picks the step, and AnyCupStep still requires it to be collectable and not yet
        // collected.
        return AnyCupStep([&id](const PVPSeasonRewardInfo& step) { return IdText(step.rewardId) == id; });
    }
};

class RedDotPVPRoad final : public WzRedDotObj {
public:
    bool IsRed() override { return AnyRoadReward(); }
};

/// A reward cell of the PVP road, keyed by the reward's id on the free or the paid track.
class RedDotPVPRoad1 final : public WzRedDotObj {
public:
    bool IsRed() override {
        const std::string id = RedKey();
        if (id.empty()) return false;
        return std::ranges::any_of(PVPRoadSystem::Instance().roadList, [&id](const Ptr<PVPRoad>& road) {
            // The ids to compare come from the configuration row, so a stop without one cannot
            // match a key.
            if (!road->isReach() || !road->data) return false;
            // A match on the free track settles the stop here. The paid track below needs its
            // unlock as well, so its cell stays dark until then.
            if (IdText(road->data->reward1) == id) return HasUnclaimed(road->reward1);
            return IdText(road->data->reward2) == id && road->isUnlockHigh() && HasUnclaimed(road->reward2);
        });
    }
};

class RedDotPVPTask final : public WzRedDotObj {
public:
    bool IsRed() override { return HasClaimableTask(TaskType::PVPRoad); }
};

/// A chest slot, keyed by the deal-chest id of its chest.
class RedDotBox final : public WzRedDotObj {
public:
    bool IsRed() override {
        const std::string id = RedKey();
        // The empty test is required, because AnyOpenableChest reads an empty id as any chest.
        return !id.empty() && AnyOpenableChest(id);
    }
};

// Repeats the tests of RedDotCup, RedDotPVPRoad and RedDotPVPTask and adds any openable chest. A
// rule changed in one of those classes must be changed here as well.
class RedDotPVP final : public WzRedDotObj {
public:
    bool IsRed() override {
        return AnyCupStep([](const PVPSeasonRewardInfo&) { return true; }) || AnyRoadReward() ||
               HasClaimableTask(TaskType::PVPRoad) || AnyOpenableChest({});
    }
};

class RedDotShop final : public WzRedDotObj {
public:
    // The union of RedDotShopGold and RedDotShopSoul, so it goes dark only after both adverts were
    // watched.
    bool IsRed() override { return IsAdvertUnwatched(ADType::AD_DealGold) || IsAdvertUnwatched(ADType::AD_Main); }
};

class RedDotShopGold final : public WzRedDotObj {
public:
    bool IsRed() override { return IsAdvertUnwatched(ADType::AD_DealGold); }
};

class RedDotShopSoul final : public WzRedDotObj {
public:
    bool IsRed() override { return IsAdvertUnwatched(ADType::AD_Main); }
};

class RedDotAlloy final : public WzRedDotObj {
public:
    bool IsRed() override {
        const Ptr<CommonData>& common = CommonSystem::Instance().commonData;
        // Exactly the cost is enough: at a cost of 10, an alloy count of 10 lights the badge and 9
        // does not. Missing configuration keeps it dark.
        return common && PlayerSystem::Instance().alloyCount() >= common->costAlloyCount;
    }
};

bool RedDotRankList::IsRed() {
    // The flag overrides everything else until a click clears it.
    if (isPassShow) return true;
    RankListSystem& rankList = RankListSystem::Instance();
    // While the season waits to be cleared, only the player's presence in the list decides and the
    // cached row is not consulted.
    if (rankList.isNeedClearCurSeason()) return rankList.IsPlayerInRankList();
    return static_cast<bool>(UnseenRankRow());
}

void RedDotRankList::OnClick(RedDotItem&) {
    isPassShow = false;
    // Clears the flag and the cached row, but not the season case: a season waiting to be cleared
    // keeps the badge lit for a listed player after the click.
    if (const Ptr<PlayerCacheData> row = UnseenRankRow()) {
        row->value1 = "0";
        PlayerCacheData::Update(row);
    }
}

Ptr<PlayerCacheData> RedDotRankList::UnseenRankRow() {
    return PlayerCacheData::GetItem([](const PlayerCacheData& row) {
        // Here value1 is the announcement flag that OnClick sets to "0", unlike in the mode rows,
        // where it means unlocked. The fixed key separates this row from those of the modes, which
        // share its type.
        return IsModeCacheRow(row) && row.key == kRankListCacheKey && row.value1 == "1" && row.value6 == "1";
    });
}

class RedDotHellWay final : public WzRedDotObj {
public:
    bool IsRed() override {
        for (const Ptr<Chapter4HellWay>& track : HellWaySystem::Instance().chapterList) {
            const int reached = track->level();
            // The first list needs only the level reached; the second also needs the track to be
            // unlocked. The first track with an open reward ends the search.
            if (AnyUnreceived(track->rewardList1, track->chapter, reached) ||
                (track->isUnlock && AnyUnreceived(track->rewardList3, track->chapter, reached))) {
                GameLog::Log(fmt::format("主界面上的荣誉之路红点：显示，因为 第{0}章 的奖励没有领取", track->chapter));
                return true;
            }
        }
        GameLog::Log("主界面上的荣誉之路红点：不显示,所有章节奖励都已经领取");
        return false;
    }
};

class RedDotVIP final : public WzRedDotObj {
public:
    bool IsRed() override { return VipSystem::Instance().canGetEveryDayReward(); }
};

bool RedDotSavingPot::IsRed() {
    // The unlock notice lights the badge without looking at the pot, so it works even when there
    // is no current pot.
    if (isUnlockWatch) return true;
    const Ptr<Iap_SavingPot>& pot = SavingPotSystem::Instance().curSavingPot;
    // Both are needed: the flag must be set and the pot must be full at this moment.
    return isFullWatch && pot && pot->IsSoulMax();
}

// Both flags are dropped, so a pot that is still full stays dark until isFullWatch is set again.
void RedDotSavingPot::OnClick(RedDotItem&) {
    isUnlockWatch = false;
    isFullWatch = false;
}

// RedDotRankList and RedDotSavingPot are registered with the rest although only their methods are
// defined here.
TORVEX_TYPE(RedDotBattleMode, WzRedDotObj);
TORVEX_TYPE(RedDotBattleMode1, WzRedDotObj);
TORVEX_TYPE(RedDotBattleMode100, WzRedDotObj);
TORVEX_TYPE(RedDotBattleModeLordChallenge, WzRedDotObj);
TORVEX_TYPE(RedDotCounquer, WzRedDotObj);
TORVEX_TYPE(RedDotCounquer1, WzRedDotObj);
TORVEX_TYPE(RedDotCounquer2, WzRedDotObj);
TORVEX_TYPE(RedDotPVP, WzRedDotObj);
TORVEX_TYPE(RedDotCup, WzRedDotObj);
TORVEX_TYPE(RedDotCup1, WzRedDotObj);
TORVEX_TYPE(RedDotPVPRoad, WzRedDotObj);
TORVEX_TYPE(RedDotPVPRoad1, WzRedDotObj);
TORVEX_TYPE(RedDotPVPTask, WzRedDotObj);
TORVEX_TYPE(RedDotBox, WzRedDotObj);
TORVEX_TYPE(RedDotShop, WzRedDotObj);
TORVEX_TYPE(RedDotShopGold, WzRedDotObj);
TORVEX_TYPE(RedDotShopSoul, WzRedDotObj);
TORVEX_TYPE(RedDotAlloy, WzRedDotObj);
TORVEX_TYPE(RedDotRankList, WzRedDotObj);
TORVEX_TYPE(RedDotHellWay, WzRedDotObj);
TORVEX_TYPE(RedDotVIP, WzRedDotObj);
TORVEX_TYPE(RedDotSavingPot, WzRedDotObj);

}  // namespace Game
