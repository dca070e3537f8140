/*
 * Pays out chapter rewards against conquer medals and keeps the claims and bought tracks in the
 * `PlayerHellWayData` table, one row per chapter and step. That table is the authority: the
 * `Chapter4HellWay` and `HellWayReward` objects are built from it and hold flags for the screens.
 * Medals come from `ChapterSystem`, so the step reached is worked out on each call and not stored.
 * `Init` settles the rows before it builds the chapter objects, because each reward reads its
 * claim once, in its constructor. After that, claims and purchases must change both the row and
 * the object.
 */
#include "game/progression/hell_way_system.h"

#include <algorithm>

#include "framework/core/collections/list_ex.h"
#include "framework/core/events/event_center.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/data/table.h"
#include "framework/ui/red_dot/red_dot_tree.h"
#include "game/data/data_system.h"
#include "game/data/event_id.h"
#include "game/items/currency_info.h"
#include "game/items/rewards/reward.h"
#include "game/progression/chapter_system.h"
#include "game/progression/player_system.h"
#include "game/services/analytics.h"

namespace Game {
namespace {

// Rank r goes with chapter r + 1, so this is the chapter of the `OldGod` rank. It keeps the list
// from running one chapter past the end at that rank.
constexpr int kLastChapter = ToInt(RoleRank::OldGod) + 1;

Ptr<Table<HellWayData>> Steps() {
    return DataSystem::GetConfigTable<HellWayData>();
}

Ptr<Table<PlayerHellWayData>> Records() {
    return DataSystem::GetPlayerTable<PlayerHellWayData>();
}

// Chapters 2 and 3 report under their own number and any other chapter as area1, so chapter 4
// gives "area1".
std::string RoadArea(int chapter) {
    return "area" + std::to_string(chapter == 2 || chapter == 3 ? chapter : 1);
}

// Leaves `isUnlock` alone, so an advanced track that was bought outlasts the reset. Rows with no
// claim are skipped to spare a needless write.
void ClearAllClaims() {
    for (const Ptr<PlayerHellWayData>& record : Records()->Rows()) {
        if (!record->isGetReward1 && !record->isGetReward2) continue;
        record->isGetReward1 = false;
        record->isGetReward2 = false;
        Records()->Update(record);
    }
}

}  // namespace

HellWayReward::HellWayReward(int rewardChapter, int rewardLevel, int reward, bool isHigher)
    : chapter(rewardChapter), level(rewardLevel), isHigherReward(isHigher), rewardID(reward) {
    // Must come after the members are set, since the look-up uses the chapter, the level and the
    // track.
    isReceived = IsClaimStored();
}

// Asks the table and not `isReceived`, which `SetRewardReceivedState` can set without paying. A
// step with no row counts as unclaimed.
bool HellWayReward::IsClaimStored() const {
    const Ptr<PlayerHellWayData> record = HellWaySystem::Instance().GetOnePlayerHellWayData(chapter, level);
    return record && (isHigherReward ? record->isGetReward2 : record->isGetReward1);
}

// The bundle is kept once made, so the one that `GetAllRewardData` previews is the same object
// that `GetReward` later pays. A null result is not kept, and the next call tries again.
Ptr<Reward> HellWayReward::reward() {
    if (!reward_) reward_ = Reward::CreateReward(rewardID, RewardFrom::HellWay);
    return reward_;
}

// The stored claim decides whether to pay; `isReceived` is set first in either case and plays no
// part in that decision.
void HellWayReward::GetReward(const Action& callBack) {
    isReceived = true;
    if (!IsClaimStored()) {
        // The reward and the claim that marks it taken reach the save together.
        const TableWriteGroup takenOnce;
        HellWaySystem& system = HellWaySystem::Instance();
        // The chapter may have no rows yet, and the claim needs one to be written to.
        system.AddPlayerData(chapter);
        const Ptr<PlayerHellWayData> record = system.GetOnePlayerHellWayData(chapter, level);
        // A missing bundle pays nothing, but the step is still marked as claimed below.
        if (reward()) reward()->GetReward();
        (isHigherReward ? record->isGetReward2 : record->isGetReward1) = true;
        Records()->Update(record);
        Analytics::Report("hell_road_reward", {{"road_type", isHigherReward ? "advanced3" : "normal3"},
                                               {"reward_id", std::to_string(level)},
                                               {"road_area", RoadArea(chapter)}});
    }
    // Runs after the write group has closed, so the callback already finds the claim in the table.
    if (callBack) callBack();
}

// Appends to both lists, so call it once per object. The lists run in parallel: the same index in
// each is the same step.
void Chapter4HellWay::Init(int chapterId) {
    const HellWaySystem& system = HellWaySystem::Instance();
    chapter = chapterId;
    chapterInfo = system.GetChapterDataById(chapter);
    isUnlock = system.GetChapterIsUnlock(chapter);
    for (const Ptr<HellWayData>& step : system.GetHellWayDataByChapter(chapter)) {
        rewardList1.push_back(New<HellWayReward>(chapter, step->level, step->reward1, false));
        rewardList3.push_back(New<HellWayReward>(chapter, step->level, step->reward2, true));
    }
}

int Chapter4HellWay::curCount() const {
    return ChapterSystem::Instance().GetCurMedalCountByChapterId(chapter);
}

// Keeps the last step whose need is met, which relies on the table listing a chapter's steps by
// rising need. With needs of 5, 10 and 20, 12 medals give the second step.
Ptr<HellWayData> Chapter4HellWay::ReachedStep() const {
    const int medals = curCount();
    Ptr<HellWayData> reached;
    for (const Ptr<HellWayData>& step : HellWaySystem::Instance().GetHellWayDataByChapter(chapter)) {
        if (medals >= step->needPassCount) reached = step;
    }
    return reached;
}

int Chapter4HellWay::level() const {
    const Ptr<HellWayData> step = ReachedStep();
    return step ? step->level : 0;
}

// With 12 medals and a reached step that needs 10, this gives 2. Before the first step it gives
// all the medals.
int Chapter4HellWay::curLevelCount() const {
    const Ptr<HellWayData> step = ReachedStep();
    return curCount() - (step ? step->needPassCount : 0);
}

bool Chapter4HellWay::chapterUnlock() const {
    return HellWaySystem::Instance().curChapter() >= chapter;
}

// The list is a copy but its rewards are shared, so claiming through it also marks those in
// `rewardList1` and `rewardList3`.
std::vector<Ptr<HellWayReward>> Chapter4HellWay::Claimable(bool withAdvanced) const {
    std::vector<Ptr<HellWayReward>> rewards = rewardList1;
    if (withAdvanced) rewards.insert(rewards.end(), rewardList3.begin(), rewardList3.end());
    const int reached = level();
    std::erase_if(rewards, [&](const Ptr<HellWayReward>& open) { return open->isReceived || open->level > reached; });
    return rewards;
}

void Chapter4HellWay::GetRewards(const Callback<void(const std::vector<Ptr<ItemShow>>&)>& callBack) {
    ItemShows rows;
    for (const Ptr<HellWayReward>& claim : Claimable(HellWaySystem::Instance().GetChapterIsUnlock(chapter))) {
        // No callback is passed for the single rewards, because the caller gets one call with the
        // rows of all of them together.
        claim->GetReward(nullptr);
        if (claim->reward()) std::ranges::copy(claim->reward()->GetAllItemShow(), std::back_inserter(rows));
    }
    if (callBack) callBack(rows);
    for (const char* redDot : {"RedDotHellWay2", "RedDotHellWay1", "RedDotHellWay"}) {
        RedDotTree::UpdateRedDot(redDot);
    }
}

std::pair<std::vector<Ptr<IItemInfo>>, Ptr<CurrencyInfo>> Chapter4HellWay::GetAllRewardData() const {
    std::vector<Ptr<IItemInfo>> items;
    const auto currencies = New<CurrencyInfo>();
    // Uses the object's own `isUnlock`, where `GetRewards` asks the table. The two agree as long
    // as a purchase sets both, as `UnlockHigherPrice` does.
    for (const Ptr<HellWayReward>& claim : Claimable(isUnlock)) {
        const Ptr<Reward> bundle = claim->reward();
        if (!bundle) continue;
        std::ranges::copy(bundle->itemReward->items, std::back_inserter(items));
        currencies->soulFragment += bundle->soulReward->soul;
        currencies->demonGold += bundle->demonGoldReward->goldFinaly();
        currencies->mithrilOre += bundle->mithrilOreReward->mithrilOre;
    }
    return {items, currencies};
}

// Adds the missing rows first, then sets the flag on each row of the chapter while passing its
// claims through unchanged. Rows added before the first purchase carry a false flag, so the loop
// has to cover them too.
void Chapter4HellWay::UpdatePlayerData() {
    HellWaySystem& system = HellWaySystem::Instance();
    system.AddPlayerData(chapter);
    for (const Ptr<PlayerHellWayData>& record : system.GetPlayerHellWayDataByChapter(chapter)) {
        system.UpdatePlayerHellWayData(chapter, record->level, record->isGetReward1, true, record->isGetReward2);
    }
}

Ptr<AsyncProcess> HellWaySystem::Init(Ptr<AsyncProcess> process) {
    process->SetCompelete(false);
    InitPlayerHellWayData();
    // Has to run before the chapters are built: it may clear claims, and rewards built earlier
    // would still show them as received.
    CheckHellWayCount();
    chapterList.clear();
    InitAllChapterData();
    EventCenter::AddListener(EventType::Battle, EventID::RoleRankChanged,
                             Bind(this, &HellWaySystem::UpdateChapterListData));
    process->SetCompelete(true);
    return process;
}

/// A new player starts with the steps of the chapter they are in.
void HellWaySystem::InitPlayerHellWayData() {
    // Tests the whole table and not one chapter, so a save with any row is left as it is.
    if (Records()->Count() == 0) AddPlayerData(PlayerSystem::Instance().maxChapter());
}

/// Extends the list to the chapter after that of the player's rank.
void HellWaySystem::InitAllChapterData() {
    // Rank 0 gives 2, so chapters 1 and 2 are listed.
    const int last = std::min(ToInt(PlayerSystem::Instance().rank()) + 2, kLastChapter);
    // Starts after those already listed, which works because the list holds chapters 1 to n
    // without gaps. With three listed and a last of 4, just chapter 4 is added and the existing
    // objects stay valid.
    for (int chapter = ListEx::GetLen(chapterList) + 1; chapter <= last; ++chapter) {
        chapterList.push_back(New<Chapter4HellWay>());
        chapterList.back()->Init(chapter);
    }
}

// The rank in the event is not used; `InitAllChapterData` asks `PlayerSystem` for it.
void HellWaySystem::UpdateChapterListData(int) {
    InitAllChapterData();
}

/// Brings the medals of full chapters in line with what the last steps need now.
void HellWaySystem::CheckHellWayCount() {
    for (const Ptr<PlayerChapterData>& chapter : ChapterSystem::Instance().GetAllUnlockPlayerChapterData()) {
        const Ptr<HellWayData> last = GetHellWayDataByChapterAndLevel(chapter->chapterId, kLastStep);
        // A chapter is adjusted if it has enough medals or was already marked full. If the last
        // step needs 30, then 35 medals become 30, 20 medals with the full mark become 30, and 20
        // without it stay.
        if (!last || (chapter->curChapterMedal < last->needPassCount && !chapter->isFullConquerCount)) continue;
        chapter->curChapterMedal = last->needPassCount;
        chapter->isFullConquerCount = true;
        DataSystem::GetPlayerTable<PlayerChapterData>()->Update(chapter);
    }
    if (PlayerSystem::Instance().getTotalMedal() <= 0) ClearAllClaims();
}

void HellWaySystem::AddPlayerData(int chapterId) {
    // Read once before any insert, so new rows take the flag of the chapter's existing ones. A
    // chapter without rows starts as not bought.
    const bool isUnlock = GetChapterIsUnlock(chapterId);
    for (const Ptr<HellWayData>& step : GetHellWayDataByChapter(chapterId)) {
        if (GetOnePlayerHellWayData(chapterId, step->level)) continue;
        UpdatePlayerHellWayData(chapterId, step->level, false, isUnlock, false);
    }
}

// Overwrites the whole row, so a caller that changes one flag must pass the others as they are
// stored.
void HellWaySystem::UpdatePlayerHellWayData(int chapter, int level, bool getReward1, bool isUnlock, bool getReward2) {
    const Ptr<PlayerHellWayData> stored = GetOnePlayerHellWayData(chapter, level);
    const Ptr<PlayerHellWayData> record = stored ? stored : New<PlayerHellWayData>();
    record->chapter = chapter;
    record->level = level;
    record->isGetReward1 = getReward1;
    record->isUnlock = isUnlock;
    record->isGetReward2 = getReward2;
    stored ? Records()->Update(record) : Records()->Insert(record);
}

void HellWaySystem::UnlockHigherPrice(int chapter, const Callback<void(bool)>& callBack) {
    const Ptr<ChapterData> data = GetChapterDataById(chapter);
    const auto road = ListEx::Find(chapterList, [&](const Ptr<Chapter4HellWay>& it) { return it->chapter == chapter; });
    // The price and the advanced track reach the save together.
    const TableWriteGroup paidWithTheTrack;
    // The configuration and the listed road are checked before the cost, so a chapter that lacks
    // either is never charged and the callback gets false.
    const bool isPaid =
        data && road &&
        PlayerSystem::Instance().TryCostCurrency(CurrencyType::SoulFragment, data->unlockPrice, nullptr, "honor_road");
    if (isPaid) {
        road->isUnlock = true;
        road->UpdatePlayerData();
        Analytics::Report("hell_road", {{"unlock_advanced", "success"}, {"road_area", RoadArea(chapter)}});
    }
    // Called on failure too, and while the write group is still open.
    if (callBack) callBack(isPaid);
}

// The first row can speak for the chapter because `UpdatePlayerData` sets the flag on all its rows
// and `AddPlayerData` copies it to new ones.
bool HellWaySystem::GetChapterIsUnlock(int chapter) const {
    const auto first = Records()->Where([&](const PlayerHellWayData& record) { return record.chapter == chapter; });
    return first && first->isUnlock;
}

std::vector<Ptr<HellWayData>> HellWaySystem::GetHellWayDataByChapter(int chapter) const {
    return Steps()->WhereList([&](const HellWayData& step) { return step.chapter == chapter; });
}

std::vector<Ptr<PlayerHellWayData>> HellWaySystem::GetPlayerHellWayDataByChapter(int chapter) const {
    return Records()->WhereList([&](const PlayerHellWayData& record) { return record.chapter == chapter; });
}

Ptr<PlayerHellWayData> HellWaySystem::GetOnePlayerHellWayData(int chapter, int level) const {
    return Records()->Where(
        [&](const PlayerHellWayData& record) { return record.chapter == chapter && record.level == level; });
}

Ptr<HellWayData> HellWaySystem::GetHellWayDataByChapterAndLevel(int chapter, int level) const {
    return Steps()->Where([&](const HellWayData& step) { return step.chapter == chapter && step.level == level; });
}

Ptr<ChapterData> HellWaySystem::GetChapterDataById(int chapterId) const {
    return ChapterSystem::Instance().GetChapterDataById(chapterId);
}

// A listed chapter can give 0, when its first step is not reached.
int HellWaySystem::GetHellWayLevelByChapter(int chapterId) const {
    for (const Ptr<Chapter4HellWay>& road : chapterList) {
        if (road->chapter == chapterId) return road->level();
    }
    return 1;
}

int HellWaySystem::GetShowChapterOnOpen() const {
    // Medals are not looked at, so a step not yet reached also counts as unclaimed. The advanced
    // reward counts once the track is bought: a row with the free reward taken and the advanced
    // one left still matches.
    const auto open = Records()->Where([](const PlayerHellWayData& record) {
        return !record.isGetReward1 || (record.isUnlock && !record.isGetReward2);
    });
    return open ? open->chapter : PlayerSystem::Instance().maxChapter();
}

int HellWaySystem::curChapter() const {
    // Stays 0 when there are no rows, and then `chapterUnlock` is false for chapter 1 and up.
    int highest = 0;
    for (const Ptr<PlayerHellWayData>& record : Records()->Rows()) {
        highest = std::max(highest, record->chapter);
    }
    // Buying the advanced track of the coming chapter gives it rows, but does not open it.
    return std::min(highest, PlayerSystem::Instance().maxChapter());
}

}  // namespace Game
