/*
 * Tracks kills for each monster entry the player has discovered and pays a reward at each of three
 * kill thresholds. The player table holds what is saved, while handbookList holds working Handbook
 * objects built from it, so a change is made in both. Kills run from UpdateHandbook through
 * Handbook::Update to UpdatePlayerData; claims run from Handbook::GetReward through
 * HandbookReward::GetReward to HandbookSystem::GetReward. Both paths end by sorting the list
 * again, which puts entries with unclaimed rewards first. Rows must pass IsUsable before they
 * enter the list, and later code relies on that.
 */
#include "game/progression/handbook_system.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/core/format.h"
#include "framework/core/collections/list_ex.h"
#include "framework/core/text/splite_key.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/data/table.h"
#include "game/data/config/monster_data.h"
#include "game/data/data_system.h"
#include "game/items/rewards/reward.h"
#include "game/progression/level_system.h"
#include "game/services/analytics.h"

namespace Game {
namespace {

constexpr int kStages = 3;
// One flag for each stage, "1" once claimed, joined by the same separator that ClaimFlags splits
// on and WithClaim writes.
constexpr char kNoClaims[] = "0_0_0";

Ptr<Table<HandbookData>> Entries() {
    return DataSystem::GetConfigTable<HandbookData>();
}

Ptr<Table<PlayerHandbookData>> Records() {
    return DataSystem::GetPlayerTable<PlayerHandbookData>();
}

Ptr<MonsterBaseData> MonsterOf(const HandbookData& entry) {
    return DataSystem::GetConfigTable<MonsterBaseData>()->Where(
        [&](const MonsterBaseData& monster) { return monster.ID == entry.baseId; });
}

// Compares the model, not the base id, so entries of different base rows match alike when those
// rows share a model.
bool IsOfKind(const Handbook& entry, MonsterModel model) {
    const Ptr<MonsterBaseData> monster = MonsterOf(*entry.data);
    return monster && monster->model == model;
}

// Does not look for an existing row. Its callers see to that: InitPlayerData runs on an empty
// table, and UnlockHandbook looks the id up first.
void InsertRecord(int handbookId) {
    const auto record = New<PlayerHandbookData>();
    record->handbookId = handbookId;
    record->rewardStr = kNoClaims;
    Records()->Insert(record);
}

// Gives exactly three flags whatever was saved: an empty string counts as unclaimed throughout,
// and "1" becomes 1, 0, 0. Callers can therefore index by stage without a length check.
std::vector<std::string> ClaimFlags(const std::string& rewardStr) {
    std::vector<std::string> flags = Split(rewardStr.empty() ? kNoClaims : rewardStr, SpliteKey::splite1);
    flags.resize(kStages, "0");
    return flags;
}

/// An entry is usable with its monster, three kill thresholds and three rewards; a row short of any is left out of
/// the handbook, with its player row kept, so that mended data brings it back.
bool IsUsable(const HandbookData& entry) {
    // Returns false so that each failed check can log its reason and leave in one statement.
    const auto complain = [&entry](std::string_view what) {
        Log::Error(Format("handbook row {0} is left out: {1}", entry.handbookId, what));
        return false;
    };
    if (!MonsterOf(entry)) return complain("it names no monster");
    if (ListEx::GetLen(Split(entry.args, SpliteKey::splite1)) < kStages)
        return complain("it has fewer than three thresholds");
    if (ListEx::GetLen(Split(entry.reward, SpliteKey::splite1)) < kStages)
        return complain("it has fewer than three rewards");
    return true;
}

// Setting index 1 in "0_0_0" gives "0_1_0", and setting it again changes nothing. An index outside
// 0 to 2 makes `at` throw.
std::string WithClaim(const std::string& rewardStr, int index) {
    std::vector<std::string> flags = ClaimFlags(rewardStr);
    flags.at(index) = "1";
    return Join(flags, "_");
}

}  // namespace

void HandbookReward::Init(int entryId, int index, int rewardId, bool isClaimed) {
    handbookId = entryId;
    rewardIndex = index;
    isReward = isClaimed;
    reward = Reward::CreateReward(rewardId, RewardFrom::Other);
}

void HandbookReward::GetReward(const Claimed& callBack) {
    if (isReward) return;
    HandbookSystem& system = HandbookSystem::Instance();
    // Checked before anything is paid, because the claim is stored in the player row: without one,
    // the reward would be given and no trace of it kept.
    if (!system.GetPlayerHandbookDataById(handbookId)) {
        Log::Error(Format("handbook {0} has no player row: its reward is not paid", handbookId));
        return;
    }

    // The reward and the flag that marks it claimed reach the save together.
    const TableWriteGroup claimedOnce;
    // Set before the payment, so a further call on this object returns at the top instead of
    // paying twice.
    isReward = true;
    if (reward) reward->GetReward();
    // Stores the claim while the write group is still open, which is what ties it to the payment
    // above.
    system.GetReward(handbookId, rewardIndex);
    if (callBack) callBack(reward ? reward->GetAllItemShow() : ItemShows{});

    // The reported reward number starts at 1, so index 0 is sent as "1".
    Analytics::Report("handbook_point", {{"monster_id", system.GetHandbookDataById(handbookId)->mode},
                                         {"reward_id", std::to_string(rewardIndex + 1)}});
}

// Copies the saved progress into this object and builds its reward list. Both the configuration
// row and the player row must exist, as neither is checked here: InitHandbookListData and
// UnlockHandbook see to that before they call AddEntry.
void Handbook::Init(int id) {
    data = HandbookSystem::Instance().GetHandbookDataById(id);
    const Ptr<PlayerHandbookData> record = HandbookSystem::Instance().GetPlayerHandbookDataById(id);
    completeCount = record->completeCount;
    rewardCount = record->rewardCount;
    rewardStr = record->rewardStr;
    killCount = record->killCount;
    isShow = record->isShow;

    const std::vector<std::string> rewardIds = Split(data->reward, SpliteKey::splite1);
    const std::vector<std::string> flags = ClaimFlags(rewardStr);
    rewardList.clear();
    // Rewards past the third are ignored, which also keeps `i` within the three flags.
    for (int i = 0; i < std::min(ListEx::GetLen(rewardIds), kStages); ++i) {
        rewardList.push_back(New<HandbookReward>());
        rewardList.back()->Init(id, i, ToInt(rewardIds[i]), flags[i] == "1");
    }
}

// With thresholds 10, 50 and 200, 45 kills plus 10 make 55, which reaches two stages. Kills stop
// at the third threshold: 195 plus 10 is kept as 200, and completeCount becomes 3. From then on
// the first line returns early and nothing more is written.
void Handbook::Update(MonsterModel model, int count) {
    if (completeCount >= kStages || !IsOfKind(*this, model)) return;

    const std::vector<int> thresholds = TypeCastEx::ToIntList(Split(data->args, SpliteKey::splite1));
    // IsUsable has made sure of at least three thresholds, so `at` finds the third. It is used as
    // the cap, so it has to be the largest.
    killCount = std::min(killCount + count, thresholds.at(kStages - 1));
    completeCount = ListEx::GetLen(thresholds, [&](int threshold) { return killCount >= threshold; });
    HandbookSystem::Instance().UpdatePlayerData(*this);
}

MonsterModel Handbook::GetNeedMonsterModel() const {
    // The monster is not checked for null, since an entry without one is kept out of the list by
    // IsUsable.
    return MonsterOf(*data)->model;
}

// An index out of range or a stage already claimed is ignored, and the callback is then not
// called.
void Handbook::GetReward(int index, const HandbookReward::Claimed& callBack) {
    if (index < 0 || index >= ListEx::GetLen(rewardList) || rewardList[index]->isReward) return;
    // This object's count and flags change before the reward is paid, because
    // HandbookSystem::GetReward sorts the list by them. Done afterwards, the sort would still see
    // the reward as unclaimed and could leave the entry at the front. The player row gets the same
    // two changes there.
    ++rewardCount;
    rewardStr = WithClaim(rewardStr, index);
    rewardList[index]->GetReward(callBack);
}

void Handbook::SetState() {
    isShow = true;
    HandbookSystem::Instance().SetHandbookState(*this);
}

Ptr<AsyncProcess> HandbookSystem::Init(Ptr<AsyncProcess> process) {
    process->SetCompelete(false);
    // Has to come before the list is built, since the list is made from the player rows.
    if (Records()->Count() == 0) InitPlayerData();
    InitHandbookListData();
    process->SetCompelete(true);
    return process;
}

/// A save without entries is given those of the levels that it has reached.
void HandbookSystem::InitPlayerData() {
    for (const Ptr<HandbookData>& entry : Entries()->Rows()) {
        // A level counts as reached when the player has a row for it.
        if (LevelSystem::Instance().GetPlayerLevelData(entry->levelId)) InsertRecord(entry->handbookId);
    }
}

void HandbookSystem::InitHandbookListData() {
    handbookList.clear();
    newList.clear();
    for (const Ptr<PlayerHandbookData>& record : Records()->Rows()) {
        const Ptr<HandbookData> entry = GetHandbookDataById(record->handbookId);
        // A row whose entry is gone from the configuration or not usable is passed over here but
        // not deleted.
        if (entry && IsUsable(*entry)) AddEntry(record->handbookId);
    }
    SortTheHandbookList();
}

// Appends without sorting, so a caller can add several entries and sort once. The player row must
// exist first, because Handbook::Init reads it.
Ptr<Handbook> HandbookSystem::AddEntry(int handbookId) {
    const auto entry = New<Handbook>();
    entry->Init(handbookId);
    handbookList.push_back(entry);
    return entry;
}

void HandbookSystem::SortTheHandbookList() {
    // Sets the base order. The partition below then moves entries with a reward to claim to the
    // front, such as one with 2 stages reached and 1 claimed; being stable, it keeps the base
    // order within both groups.
    SortUtil::SortFast(handbookList, 0, SortType::Up);
    std::ranges::stable_partition(handbookList,
                                  [](const Ptr<Handbook>& entry) { return entry->completeCount > entry->rewardCount; });
}

// Looks at the working list, not the player rows, so an entry left out as unusable counts as
// locked.
bool HandbookSystem::IsUnlockHandbook(MonsterModel model) const {
    return std::ranges::any_of(handbookList, [&](const Ptr<Handbook>& entry) { return IsOfKind(*entry, model); });
}

bool HandbookSystem::UnlockHandbook(MonsterModel model) {
    // A kind is found by its first base row; the entries of any other row of that kind are not discovered by a birth.
    const Ptr<MonsterBaseData> kind = DataSystem::GetConfigTable<MonsterBaseData>()->Where(
        [&](const MonsterBaseData& monster) { return monster.model == model; });
    bool isAdded = false;
    for (const Ptr<HandbookData>& entry : Entries()->Rows()) {
        if (!kind || entry->baseId != kind->ID || !IsUsable(*entry)) continue;
        // An existing row is reused, so an entry that was left out at Init and has become usable
        // keeps its kills and claims.
        if (!GetPlayerHandbookDataById(entry->handbookId)) InsertRecord(entry->handbookId);
        // newList shares the object with handbookList, so progress made later shows in both.
        newList.push_back(AddEntry(entry->handbookId));
        isAdded = true;
    }
    SortTheHandbookList();
    // Warned once a kind: a monster is met again and again.
    if (!isAdded && unlistedModels_.insert(model).second) {
        Log::Warning(Format("no handbook row for the monster kind {0}", EnumName(model)));
    }
    return isAdded;
}

void HandbookSystem::UpdateHandbook(MonsterModel model, int count) {
    // A copy, since each update reorders the list.
    for (const Ptr<Handbook>& entry : ListEx::Clone(handbookList)) {
        // Several entries can advance from one kill, since entries that do not match the model
        // return at once and the rest each count it.
        entry->Update(model, count);
    }
}

// The saved half of a claim, called by HandbookReward::GetReward. It works on the player row
// alone; the Handbook object was brought up to date beforehand.
void HandbookSystem::GetReward(int handbookId, int index) {
    const Ptr<PlayerHandbookData> record = GetPlayerHandbookDataById(handbookId);
    if (!record) {
        Log::Error(Format("handbook {0} has no player row: its claim is not kept", handbookId));
        return;
    }
    ++record->rewardCount;
    record->rewardStr = WithClaim(record->rewardStr, index);
    Records()->Update(record);
    // The claim may have been the entry's last open one, in which case it leaves the front group.
    SortTheHandbookList();
}

// Copies just the kills and the stages reached; claims and the shown flag are saved by their own
// methods. The row is not checked, since an entry enters the list only with one.
void HandbookSystem::UpdatePlayerData(const Handbook& handbook) {
    const Ptr<PlayerHandbookData> record = GetPlayerHandbookDataById(handbook.data->handbookId);
    record->killCount = handbook.killCount;
    record->completeCount = handbook.completeCount;
    Records()->Update(record);
    // Reaching a stage can move the entry into the front group.
    SortTheHandbookList();
}

void HandbookSystem::SetHandbookState(const Handbook& handbook) {
    const Ptr<PlayerHandbookData> record = GetPlayerHandbookDataById(handbook.data->handbookId);
    record->isShow = true;
    Records()->Update(record);
}

void HandbookSystem::SetHandbookRedDotState(int id) {
    for (const Ptr<PlayerHandbookData>& record : Records()->Rows()) {
        // A dot already clicked is skipped, so opening the entry again causes no write.
        if (record->handbookId != id || record->state == RedDotState::Clicked) continue;
        record->state = RedDotState::Clicked;
        Records()->Update(record);
    }
}

std::vector<Ptr<Handbook>> HandbookSystem::GetHandbookListByMonsterLevel(MonsterLevel level) const {
    return ListEx::FindAll(handbookList, [&](const Ptr<Handbook>& entry) {
        const Ptr<MonsterBaseData> monster = MonsterOf(*entry->data);
        return monster && monster->level == level;
    });
}

std::vector<Ptr<Handbook>> HandbookSystem::GetNotShowHandbookList() const {
    // isShow stays false until Handbook::SetState sets it, here and in the player row.
    return ListEx::FindAll(handbookList, [](const Ptr<Handbook>& entry) { return !entry->isShow; });
}

Ptr<Handbook> HandbookSystem::GetHandbookById(int id) const {
    // `id` is the monster's base id, unlike in GetHandbookDataById, which takes the handbook id.
    // An entry not yet discovered is not found here.
    return ListEx::Find(handbookList, [&](const Ptr<Handbook>& entry) { return entry->data->baseId == id; });
}

Ptr<HandbookData> HandbookSystem::GetHandbookDataById(int id) const {
    return Entries()->Where([&](const HandbookData& entry) { return entry.handbookId == id; });
}

Ptr<HandbookData> HandbookSystem::GetHandbookDataByBaseId(int id) const {
    // If several rows name the same monster, a single one of them is returned.
    return Entries()->Where([&](const HandbookData& entry) { return entry.baseId == id; });
}

Ptr<PlayerHandbookData> HandbookSystem::GetPlayerHandbookDataById(int id) const {
    return Records()->Where([&](const PlayerHandbookData& record) { return record.handbookId == id; });
}

Ptr<MonsterBaseData> HandbookSystem::GetMonsterBaseDataByHandbookId(int handbookId) const {
    const Ptr<HandbookData> entry = GetHandbookDataById(handbookId);
    return entry ? MonsterOf(*entry) : nullptr;
}

std::vector<Ptr<HandbookData>> HandbookSystem::handbookDataList() const {
    // The whole configuration, including rows that are undiscovered or that IsUsable would leave
    // out.
    return Entries()->All();
}

std::vector<Ptr<PlayerHandbookData>> HandbookSystem::playerHandbookDataList() const {
    return Records()->All();
}

}  // namespace Game
