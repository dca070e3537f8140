/*
 * Fills the reward pages of the ranking screen from the reward lookups and the season cache of
 * RankListSystem. The personal page gathers daily, weekly and season rewards per tier, chooses
 * three columns for each row, fills the rows while they are hidden and lets a repeating timer
 * reveal them. The team page flattens its season rewards into one strip of slots. Both pages
 * restart their tweens after a fill and hide when the parent panel closes. The line with the
 * player's team id is filled by a callback, which a request number ties to the latest fill.
 */
#include "ui/ranking/rank_rewards.h"

#include "engine/animation/tween_animation.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "game/data/enums/hint.h"
#include "game/items/rewards/reward.h"
#include "ui/character/item_prefab.h"
#include "ui/ranking/player_rank_panel.h"

namespace Game::UI {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

constexpr float kRevealStep = 0.1f;
constexpr float kOtherPlaceFontSize = 40;

void Restart(const std::vector<Ref<TweenAnimation>>& tweens) {
    for (const Ref<TweenAnimation>& tween : tweens)
        if (tween) tween->Restart();
}

// Slots beyond the end of the list, or all of them for a null list, are hidden so that nothing
// from an earlier fill remains. With four slots and two items, slots 0 and 1 are filled and 2 and
// 3 hidden; items beyond the last slot are not shown.
void FillSlots(const std::vector<Ref<ItemPrefab>>& slots, const ItemShows* shows) {
    for (std::size_t k = 0; k < slots.size(); ++k) {
        if (!slots[k]) continue;
        if (!shows || k >= shows->size()) {
            Hide(slots[k]);
            continue;
        }
        const Ptr<ItemShow>& show = (*shows)[k];
        slots[k]->InitItemShow(show, Hint::PopNone);
        slots[k]->SetItemCountText(std::to_string(show->count));
        Show(slots[k]);
    }
}

/// The display rows of a reward, none for an empty place.
ItemShows ShowsOf(const Ptr<Reward>& reward) {
    return reward ? reward->GetAllItemShow() : ItemShows{};
}

// The pointer leads into the cache of RankListSystem and is null when the list has no entry there.
// Use it at once and do not hold it across a change of that cache.
const std::vector<RankRewardInfo>* SeasonList(KeyType keyType) {
    const auto& all = RankListSystem::Instance().seasonAllRewardCacheData;
    const auto found = all.find(keyType);
    return found != all.end() ? &found->second : nullptr;
}

}  // namespace

TORVEX_TYPE(RankRewardPrefab, Component, rankText, num1Icon, num2Icon, num3Icon, num4Icon, itemPrefabs, itemPrefabs2,
            itemPrefabs3, num1, num2, num3, numOther);
TORVEX_TYPE(PersonReward, Component, rewardPrefab, trans, idText1, idText2, hideObj, tweens);
TORVEX_TYPE(TeamReward, Component, titleText, idText, itemPrefabs, tweens);
TORVEX_TYPE(PlayerRank_Reward, Component);

// A tier.

Ref<RankRewardPrefab> RankRewardPrefab::Allocate(std::string_view name) {
    return PoolableUtil::AllocatePrefab<RankRewardPrefab>(name);
}

void RankRewardPrefab::SetTrans(const Ref<SceneObject>& trans) {
    Owner().SetParent(trans, Keep::Local);
}

void RankRewardPrefab::Init(int index, const ItemShows* itemShows, const ItemShows* itemshow2,
                            const ItemShows* itemshow3, KeyType keyType) {
    // The row stays hidden while it is filled; PersonReward shows it afterwards, either directly
    // or from its reveal timer.
    Hide(this);
    curKeyType = keyType;
    // Callers pass a zero-based index, while the colours, icons and band texts below work with
    // places from 1.
    const int place = index + 1;
    const Color colors[] = {num1, num2, num3};
    if (place <= 3) {
        rankText->color = colors[place - 1];
    } else {
        rankText->color = numOther;
        rankText->SetWeight(FontWeight::Regular);
        rankText->SetFontSize(kOtherPlaceFontSize);
    }
    ShowIfOrHide(num1Icon, place == 1);
    ShowIfOrHide(num2Icon, place == 2);
    ShowIfOrHide(num3Icon, place == 3);
    ShowIfOrHide(num4Icon, place > 3);
    FillSlots(itemPrefabs, itemShows);
    FillSlots(itemPrefabs2, itemshow2);
    FillSlots(itemPrefabs3, itemshow3);
    if (place <= 3) {
        rankText->SetText(std::to_string(place));
    } else if (place == 4) {
        // The reward of place 4 is that of places 4 to 50; the class list calls its band "4-10".
        rankText->SetText(keyType == KeyType::Score_Person_Class ? "4-10" : "4-50");
    } else {
        // Places here are row numbers, not ranks: rows 5, 6 and 7 read "51-100", "101-200" and
        // "201-10000", matching the tiers "51", "101" and "201" of the group list. A new tier
        // needs its band added here as well.
        static const char* const kBands[] = {"51-100", "101-200"};
        rankText->SetText(place <= 6 ? kBands[place - 5] : "201-10000");
    }
}

// The personal rewards.

void PersonReward::Init(KeyType keyType) {
    // OnGroupInfo reads this key when the team answer arrives, to pick the range whose id it
    // writes.
    curKeyType = keyType;
    rewards1.clear();
    rewards2.clear();
    rewards3.clear();
    if (keyType == KeyType::Score_Person_Class) strs = Score_Person_Class;
    if (keyType == KeyType::Score_Person_Company) strs = Score_Person_Company;
    if (keyType == KeyType::Score_Person_Group) strs = Score_Person_Group;
    const RankListSystem& ranks = RankListSystem::Instance();
    // Both lists get one entry per tier, null included, so their indices stay in step with strs
    // and with the rows.
    for (const std::string& tier : strs) {
        rewards1.push_back(ranks.GetReward(keyType, tier, true));
        rewards2.push_back(ranks.GetReward(keyType, tier, false));
    }
    // Rows are kept between lists, so those of a longer one must go first: after the group list
    // with seven tiers, the class list with four leaves rows 4 to 6 hidden.
    for (const Ref<RankRewardPrefab>& row : rankRewardPrefabs)
        Hide(row);
    if (const std::vector<RankRewardInfo>* season = SeasonList(keyType)) {
        for (const RankRewardInfo& info : *season) {
            // An id that names no reward pays nothing on its place.
            if (Ptr<Reward> reward = Reward::CreateReward(info.rewardId, RewardFrom::Other)) {
                rewards3.push_back(std::move(reward));
            }
        }
    }

    const std::size_t count = strs.size();
    const bool isGroup = keyType == KeyType::Score_Person_Group;
    // A list that grows shows the rows it had at once and reveals only the new ones; one that does not reveals all.
    const std::size_t made = rankRewardPrefabs.size();
    // Going from the class list to the company list, made is 4 and count is 5, so rows 0 to 3 show
    // at once and row 4 waits for the timer. On the first fill made is 0 and every row waits.
    for (std::size_t i = 0; i < count; ++i) {
        if (i == rankRewardPrefabs.size()) {
            const Ref<RankRewardPrefab> row = RankRewardPrefab::Allocate(rewardPrefab);
            row->SetTrans(trans);
            row->Owner().SetLocalScale(Vector3(1));
            rankRewardPrefabs.push_back(row);
        }
        const TierColumns columns = ColumnsOf(i, isGroup && i + 1 == count, isGroup);
        const ItemShows daily = ShowsOf(columns.daily);
        const ItemShows weekly = ShowsOf(columns.weekly);
        const ItemShows season = ShowsOf(columns.season);
        rankRewardPrefabs[i]->Init(static_cast<int>(i), &daily, &weekly, &season, keyType);
        if (made < count && i < made) Show(rankRewardPrefabs[i]);
    }
    SetItemShow();
    Show(this);
    Restart(tweens);
    Show(hideObj);

    // Each fill takes a new number, which makes the answer to an earlier fill recognisable as
    // outdated.
    const int request = ++request_;
    RankListSystem::Instance().GetPlayerGroupInfo(Bind(
        this,
        [this, request](const std::map<RangeType, RankListPlayerTeamInfo>* teams) { OnGroupInfo(request, teams); }));
}

// Takes the group list with seven rows and five season rewards: rows 0 to 4 show their own season
// reward, row 5 repeats the last one if it has a daily or weekly reward, and row 6 shows the last
// one in any case. In the other lists a row past the season rewards that has a weekly reward
// leaves the season column empty.
PersonReward::TierColumns PersonReward::ColumnsOf(std::size_t i, bool isLastGroupRow, bool isGroup) const {
    const auto at = [i](const std::vector<Ptr<Reward>>& list) { return i < list.size() ? list[i] : nullptr; };
    const Ptr<Reward> daily = at(rewards1);
    const Ptr<Reward> weekly = at(rewards2);
    const Ptr<Reward> lastSeason = rewards3.empty() ? nullptr : rewards3.back();
    // The first rule that applies decides; a tier without a reward keeps its place, so an entry is one that pays.
    if (isLastGroupRow)
        return daily ? TierColumns{daily, weekly, lastSeason} : TierColumns{nullptr, nullptr, lastSeason};
    if (i < rewards3.size()) return {daily, weekly, rewards3[i]};
    if (weekly) return {daily, weekly, isGroup ? lastSeason : nullptr};
    if (daily) return {daily, nullptr, lastSeason};
    return {};
}

void PersonReward::SetItemShow() {
    const int count = static_cast<int>(strs.size());
    if (count == 0 || rankRewardPrefabs.empty()) return;
    // Starts at -1 so that the first tick shows row 0. The counter lives in the callback, and the
    // bound on it keeps the index valid even if a tick comes after the last row.
    int shown = -1;
    timeTask_.Repeat(kRevealStep, Bind(this, [this, shown, count]() mutable {
                         shown = std::min(shown + 1, count - 1);
                         Show(rankRewardPrefabs[static_cast<std::size_t>(shown)]);
                         if (shown == count - 1) timeTask_.Stop();
                     }));
}

void PersonReward::OnGroupInfo(int request, const std::map<RangeType, RankListPlayerTeamInfo>* teams) {
    if (request != request_) return;
    // Clearing comes before the checks, so an answer without the player's team leaves no id from
    // the list shown before.
    idText1->SetText("");
    idText2->SetText("");
    if (!teams) return;
    static const std::map<RangeType, const char*> kLabels = {
        {RangeType::Class, "rank98"}, {RangeType::Company, "rank99"}, {RangeType::Group, "rank100"}};
    const RangeType range = GetRangeType(curKeyType);
    const auto team = teams->find(range);
    const auto label = kLabels.find(range);
    if (team == teams->end() || label == kLabels.end()) return;
    // The arguments are not in display order: the season text comes first, then the team id, then
    // the label of the range.
    const std::string line = Format("{2}{0}{1}", team->second.Id, ToLocalizationText(label->second),
                                    ToLocalizationTextFormat("rank125", RankListSystem::Instance().serverSeasonId));
    idText1->SetText(line);
    idText2->SetText(line);
}

void PersonReward::OnParentPanelClose() {
    SubPanelView::OnParentPanelClose();
    Hide(this);
}

// The team rewards.

void TeamReward::Init(KeyType keyType) {
    // The comparison relies on the team score keys standing next to each other in KeyType, from
    // class to group.
    const bool isScore = keyType >= KeyType::Score_Team_Class && keyType <= KeyType::Score_Team_Group;
    titleText->SetKey(isScore ? "rank126" : "rank95");
    idText->SetText(ToLocalizationTextFormat("rank125", RankListSystem::Instance().serverSeasonId) +
                    ToLocalizationText("rank114"));
    itemShows.clear();
    rankRewardInfos.clear();
    // The season list is copied, so this page does not depend on the cache entry once it is
    // filled.
    if (const std::vector<RankRewardInfo>* season = SeasonList(keyType)) rankRewardInfos = *season;
    // The items of all rewards run together in order: rewards of three and two items take slots 0
    // to 4. An id that makes no reward adds nothing.
    for (const RankRewardInfo& info : rankRewardInfos) {
        for (const Ptr<ItemShow>& show : ShowsOf(Reward::CreateReward(info.rewardId, RewardFrom::Other)))
            itemShows.push_back(show);
    }
    FillSlots(itemPrefabs, &itemShows);
    Show(this);
    Restart(tweens);
}

void TeamReward::OnParentPanelClose() {
    SubPanelView::OnParentPanelClose();
    Hide(this);
}

// The collected daily rewards.

void PlayerRank_Reward::Init(RankListType, int) {
    // Neither argument plays a part; the rewards come from SetList or SetRewardList.
    Show(this);
}

void PlayerRank_Reward::SetList(KeyType rankListType, int) {
    rewards.clear();
    // The flag asks for the daily reward, as it does for rewards1 in PersonReward.
    for (const std::string& tier : ranks)
        rewards.push_back(RankListSystem::Instance().GetReward(rankListType, tier, true));
}

void PlayerRank_Reward::SetRewardList(std::vector<Ptr<Reward>> list) {
    rewards = std::move(list);
}

}  // namespace Game::UI
