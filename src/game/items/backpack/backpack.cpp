/*
 * Keeps the player's items as stacks grouped by item id in `data_`, and mirrors each stack in a
 * player table row that shares its guid. Additions enter through `TryAddItem`, which uses the
 * item, puts it in the bag or puts it in the backup bag; removals from the bag end in `TakeFrom`.
 * Each stack takes one slot, and just the last stack of an id is looked at for free room.
 * `InitItem` rebuilds the stacks from the rows. Bag changes within a frame are gathered into one
 * announcement by `UpdatePlayerBackpackData`, while the backup bag lives in its table alone.
 */
#include "game/items/backpack/backpack.h"

#include <algorithm>

#include "engine/base/text.h"
#include "framework/core/geometry/math_util.h"
#include "framework/core/log/game_log.h"
#include "game/data/config/item_data.h"
#include "game/data/data_system.h"
#include "game/data/player/player_item_data.h"
#include "game/items/backpack/wz_extension.h"
#include "game/items/item_info.h"

namespace Game {
namespace {

Ptr<Table<PlayerBackPackData>> BagTable() {
    return DataSystem::GetPlayerTable<PlayerBackPackData>();
}

Ptr<Table<PlayerBackupBackpackData>> BackupTable() {
    return DataSystem::GetPlayerTable<PlayerBackupBackpackData>();
}

Ptr<ItemData> FindItemData(int id) {
    return DataSystem::GetConfigTable<ItemData>()->Where([id](const ItemData& row) { return row.ID == id; });
}

// Gives null when no row has the guid, which `IsExitGuidGroup` uses as its test.
Ptr<PlayerBackPackData> FindRow(const std::string& guid) {
    return BagTable()->Where([&](const PlayerBackPackData& row) { return row.guid == guid; });
}

Ptr<PlayerBackupBackpackData> FindBackupRow(int id) {
    return BackupTable()->Where([id](const PlayerBackupBackpackData& row) { return row.itemId == id; });
}

Ptr<PlayerBackPackData> CreateBackPackDataByItem(const WzBackPackItem& entry) {
    const auto row = New<PlayerBackPackData>();
    row->itemId = entry.item->id;
    row->itemType = entry.item->type();
    row->count = entry.count;
    // The guid ties the row to its stack; later updates and deletions find the row through it.
    row->guid = entry.guid();
    row->level = entry.item->level();
    row->enhanceLevel = entry.item->enhanceLevel;
    row->entryInfo = entry.item->entryInfo;
    row->redDotState = entry.redDotState;
    return row;
}

void RemoveRow(const std::string& guid) {
    GameLog::LogFormat("remove:{0}", guid);
    BagTable()->Delete(FindRow(guid));
}

void ModifyRow(const std::string& guid, int count) {
    // The row must exist, as it is used unchecked; `StoreCount` makes sure of that before calling.
    const auto row = FindRow(guid);
    row->count = count;
    row->redDotState = RedDotState::None;
    BagTable()->Update(row);
}

/// Brings the stack's row in line with its count: makes it, changes it or deletes it.
void StoreCount(const WzBackPackItem& entry) {
    if (entry.count == 0) {
        RemoveRow(entry.guid());
    } else if (Backpack::IsExitGuidGroup(entry.guid())) {
        ModifyRow(entry.guid(), entry.count);
    } else {
        BagTable()->Insert(CreateBackPackDataByItem(entry));
    }
}

void LogRunning(bool isRunning) {
    GameLog::LogFormat("isRunning : {0}", isRunning);
}

int Capacity(int stackMax) {
    // A configured size of 0 or less counts as 1. Otherwise `CountNewStacks` could divide by zero,
    // and the loop in `AddItem` would never end because new stacks would take nothing.
    return std::max(stackMax, 1);
}

/// Returns the units that the stack took.
int Fill(WzBackPackItem& entry, int count) {
    // A stack of 7 with a capacity of 10, offered 5, takes 3; the caller has to place the other 2.
    const int taken = std::min(count, Capacity(entry.item->stackMax()) - entry.count);
    entry.count += taken;
    return taken;
}

Backpack::Items ToUnits(const BackpackEntries& entries, auto matches) {
    Backpack::Items units;
    for (const auto& entry : entries) {
        // A stack of 3 yields the same pointer three times, so the units of one stack share one
        // object.
        if (matches(*entry->item)) units.insert(units.end(), entry->count, entry->item);
    }
    return units;
}

}  // namespace

bool Backpack::IsExitGuidGroup(const std::string& guid) {
    return FindRow(guid) != nullptr;
}

// Slots

void Backpack::InitBox() {
    // Appends without clearing, so it is meant to run once. With 5 slots and 3 unlocked, indexes 0
    // to 2 are open while 3 and 4 are locked.
    for (int index = 0; index < maxBoxCount(); ++index) {
        boxList_.push_back({.index = index, .isLock = index >= curUnlockBoxCount()});
    }
}

void Backpack::TryUnlockBackPackBox(int count, int price, const Answer& callback) {
    // The hook for paid unlocking is reached only if the unlock is possible. An impossible one
    // goes to `UnlockBackPackBox`, which checks again and answers false.
    if (price != 0 && CanUnlock(count)) {
        OnUnlockBackPackBoxByPrice(count, price, callback);
    } else {
        UnlockBackPackBox(count, callback);
    }
}

void Backpack::UnlockBackPackBox(int count, const Answer& callback) {
    if (!CanUnlock(count)) return callback(false);

    // The hook has to raise the unlocked count before it returns, since the loop below reads that
    // count to decide which slots to open.
    OnBackPackBoxUnlocked(count);
    for (BackPackBox& box : boxList_) {
        if (box.index < curUnlockBoxCount()) box.isLock = false;
    }
    callback(true);
}

// Look-ups

int Backpack::GetUsedBoxCount() const {
    int used = 0;
    for (const auto& [id, stacks] : data_) {
        used += static_cast<int>(stacks.size());
    }
    return used;
}

int Backpack::GetItemCountById(int id) const {
    if (!data_.contains(id)) return 0;

    int units = 0;
    for (const auto& entry : data_.at(id)) {
        units += entry->count;
    }
    return units;
}

int Backpack::GetItemCount(ItemType itemType, std::string_view subType) const {
    // The type and subtype are resolved to the id of the first matching stack, and only units of
    // that id are counted.
    const auto item = GetItemByType(itemType, subType);
    return item ? GetItemCountById(item->id) : 0;
}

Ptr<IItemInfo> Backpack::GetItemByType(ItemType itemType, std::string_view subType) const {
    for (const auto& entry : GetItem(itemType)) {
        if (entry->item->subTypeString() == subType) return entry->item;
    }
    return nullptr;
}

Backpack::Items Backpack::GetItemsByType(ItemType itemType, std::string_view subType) const {
    return ToUnits(GetItem(itemType), [&](const IItemInfo& item) { return item.subTypeString() == subType; });
}

Backpack::Items Backpack::GetItemsByQulityAndType(ItemType itemType, Quality quality) const {
    return ToUnits(GetItem(itemType), [&](const IItemInfo& item) { return item.quality() == quality; });
}

BackpackEntries Backpack::GetAllItem() const {
    BackpackEntries entries;
    for (const auto& [id, stacks] : data_) {
        entries.insert(entries.end(), stacks.begin(), stacks.end());
    }
    return entries;
}

BackpackEntries Backpack::GetItem(ItemType type) const {
    BackpackEntries entries = GetAllItem();
    // Filters a copied list, so the bag is unchanged, but the entries themselves are shared with
    // it.
    std::erase_if(entries, [type](const auto& entry) { return entry->item->type() != type; });
    return entries;
}

Ptr<WzBackPackItem> Backpack::FindEntry(int id, const std::string& guid) const {
    if (!data_.contains(id)) return nullptr;

    for (const auto& entry : data_.at(id)) {
        if (entry->guid() == guid) return entry;
    }
    return nullptr;
}

Ptr<WzBackPackItem> Backpack::FindOpenStack(int id, int stackMax) const {
    if (!data_.contains(id)) return nullptr;

    // `back` needs a non-empty list, which holds because `Detach` removes an id together with its
    // last stack.
    const auto& last = data_.at(id).back();
    return last->count < Capacity(stackMax) ? last : nullptr;
}

// Adding

int Backpack::CountNewStacks(int id, int stackMax, int count) const {
    const int capacity = Capacity(stackMax);
    // Room in the open stack is used up first. With a capacity of 10, an open stack of 7 and 25
    // units, 3 fit there and the other 22 need (22 - 1) / 10 + 1 = 3 new stacks.
    if (const auto open = FindOpenStack(id, stackMax)) count -= capacity - open->count;
    return count > 0 ? (count - 1) / capacity + 1 : 0;
}

bool Backpack::CanAddItem(const Ptr<IItemInfo>& item, int count) const {
    // Units that just top up an open stack need no slot, so they are accepted even when all slots
    // are in use.
    return CountNewStacks(item->id, item->stackMax(), count) <= curUnlockBoxCount() - GetUsedBoxCount();
}

bool Backpack::CanAddItem(const OrderedMap<int, int>& countsById) const {
    int needed = 0;
    for (const auto& [id, count] : countsById) {
        if (const auto itemData = FindItemData(id)) {
            // The needs are summed before the comparison, because all the ids compete for the same
            // free slots. An id missing from the config is logged and adds nothing.
            needed += CountNewStacks(id, itemData->stackMax, count);
        } else {
            GameLog::LogErrorFormat("物品表中没有找到id={0}的物品", id);
        }
    }
    return needed <= curUnlockBoxCount() - GetUsedBoxCount();
}

void Backpack::TryAddItem(const Ptr<IItemInfo>& item, int count, bool isClicked, const Action& callback) {
    switch (item->itemAddType()) {
        case ItemAddType::Use:
            item->Use(1);
            // Leaves at once, so an item that is used on receipt does not reach `OnTryAddItemEnd`.
            return callback();
        case ItemAddType::InBag:
            AddToBag(item, count, isClicked);
            break;
        case ItemAddType::InBackupBag:
            PutItemInBackupBag(item, count);
            break;
    }
    callback();
    OnTryAddItemEnd(item, count);
}

void Backpack::TryAddItem(const Items& items, const Action& callback) {
    // With an empty list the callback is not called.
    if (items.empty()) return;

    Items forBag;
    Items forBackupBag;
    for (const auto& item : items) {
        if (item->itemAddType() == ItemAddType::Use) item->Use(1);
        if (item->itemAddType() == ItemAddType::InBag) forBag.push_back(item);
        if (item->itemAddType() == ItemAddType::InBackupBag) forBackupBag.push_back(item);
    }
    AddToBag(forBag);
    // Grouped by id, so each id causes one table write and one change event however many units it
    // has.
    for (const auto& [id, count] : WzExtension::ToCountsById(forBackupBag)) {
        PutItemInBackupBag(CreateItemInfo(id, ""), count);
    }
    callback();
}

void Backpack::AddToBag(const Ptr<IItemInfo>& item, int count, bool isClicked) {
    // All units go in as one change if they fit. Otherwise they are added singly through
    // `TryAddItem`, which comes back here with one unit that has just been checked, so the
    // recursion stops there.
    if (CanAddItem(item, count)) return AddItem({&item, 1}, count, isClicked);

    for (; count > 0 && CanAddItem(item, 1); --count) {
        TryAddItem(item, 1, false, nullptr);
    }
    // Reports what found no place as "id_count": 4 units of item 1001 become "1001_4".
    if (count > 0) OnAddItemLeft(Format("{0}_{1}", item->id, count));
}

void Backpack::AddToBag(const Items& units) {
    if (CanAddItem(WzExtension::ToCountsById(units))) {
        for (const auto& [id, objects] : WzExtension::ToDicByIIteminfos(units)) {
            AddItem(objects, static_cast<int>(objects.size()), false);
        }
        return;
    }

    std::vector<std::string> left;
    // The loop goes on after a unit that does not fit, since a later one of another id may still
    // top up an open stack.
    for (const auto& unit : units) {
        if (CanAddItem(unit, 1)) {
            TryAddItem(unit, 1, false, nullptr);
        } else {
            left.push_back(Format("{0}_1", unit->id));
        }
    }
    if (!left.empty()) OnAddItemLeft(Join(left, "@"));
}

// `objects` must not be empty and must share one id; `count` may exceed its size, as when one
// object stands for many units.
void Backpack::AddItem(std::span<const Ptr<IItemInfo>> objects, int count, bool isClicked) {
    // Held here, since the listeners of the change may drop what the caller's list refers to.
    const Ptr<IItemInfo> item = objects.front();  // NOLINT(performance-unnecessary-copy-initialization)
    std::size_t offered = 0;
    for (int left = count; left > 0;) {
        auto entry = FindOpenStack(item->id, item->stackMax());
        if (!entry) {
            // Each new stack starts with the next offered object. Once they run out, `item` is
            // offered again; its guid is in use by then, so `ObjectForNewStack` creates a new
            // object.
            entry = New<WzBackPackItem>(ObjectForNewStack(offered < objects.size() ? objects[offered++] : item));
            data_[entry->item->id].push_back(entry);
        }
        left -= Fill(*entry, left);
        entry->redDotState = isClicked ? RedDotState::Clicked : RedDotState::None;
        // Must happen before the next pass, because `ObjectForNewStack` recognises a used guid by
        // its stored row.
        StoreCount(*entry);
    }

    OnAddItemEnd(item, count);
    onBackpackChanged.Raise(BackpackType::B1, BackpackChange::Add, item, count);
    if (count > 0) UpdatePlayerBackpackData();
}

/// A guid names one row, so an object that the player holds already cannot begin another stack.
Ptr<IItemInfo> Backpack::ObjectForNewStack(const Ptr<IItemInfo>& offered) const {
    const std::string guid = offered->guid;
    // An object without a guid is replaced as well, because rows are looked up by guid.
    const bool isTaken = guid.empty() || IsExitGuidGroup(guid) || IsHeldElsewhere(guid);
    return isTaken ? CreateItemInfo(offered->id, "") : offered;
}

// Removing

bool Backpack::RemoveItemById(int id, int count) {
    // All or nothing: if the bag holds too few units, no stack is touched. A count of 0 succeeds
    // without any change.
    if (count < 0 || GetItemCountById(id) < count) return false;

    while (count > 0) {
        // Taking from the end keeps earlier stacks full: removing 6 from stacks of 10, 10 and 4
        // takes 4, then 2, and leaves 10 and 8. The list is fetched anew each pass because
        // `TakeFrom` may have dropped a stack.
        const auto newest = data_.at(id).back();
        const int taken = std::min(count, newest->count);
        TakeFrom(id, newest, taken);
        count -= taken;
    }
    return true;
}

int Backpack::RemoveItem(const Ptr<IItemInfo>& item, int count) {
    const int id = item->id;
    // Units of a stackable item are interchangeable, so its guid is ignored. An unstackable one is
    // found by guid below, and at most that single unit goes. The result is the number of units
    // really removed, which selling is priced by.
    if (item->stackMax() > 1) return RemoveItemById(id, count) ? count : 0;

    const auto entry = FindEntry(id, item->guid);
    if (!entry || count < 1 || GetItemCountById(id) < count) return 0;

    TakeFrom(id, entry, 1);
    return 1;
}

// `entry` is taken by value, so it stays alive for `StoreCount` after `Detach` has dropped it from
// the list.
void Backpack::TakeFrom(int id, Ptr<WzBackPackItem> entry, int count) {
    entry->count -= count;
    if (entry->count == 0) {
        GameLog::LogFormat("移除id={0},guid={1}的物品", id, entry->guid());
        Detach(id, entry);
    }
    StoreCount(*entry);
    UpdatePlayerBackpackData();
}

void Backpack::Detach(int id, const Ptr<WzBackPackItem>& entry) {
    BackpackEntries& stacks = data_.at(id);
    std::erase(stacks, entry);
    // No id may keep an empty list, as `FindOpenStack` and `RemoveItemById` call `back` on the
    // list of any id they find.
    if (stacks.empty()) data_.erase(id);
}

bool Backpack::TryCostItem(ItemType itemType, std::string_view subType, int count) {
    const auto item = GetItemByType(itemType, subType);
    if (!item || !RemoveItemById(item->id, count)) return false;

    GameLog::LogFormat("BackPack移除：itemtype={0},subType={1},count={2}", itemType, subType, count);
    return true;
}

void Backpack::SellItem(const Ptr<IItemInfo>& item, int count, const Answer& callback) {
    // Held in 64 bits so that multiplying by the price does not overflow an `int`.
    const std::int64_t sold = RemoveItem(item, count);
    // Zero units sold is a failure only if some were asked for.
    if (sold == 0 && count != 0) return callback(false);

    OnSellItem(sold * item->price());
    callback(true);
}

void Backpack::SellItems(const Items& items, const Action& callback) {
    std::int64_t total = 0;
    for (const auto& item : items) {
        // Each list element stands for one unit. One that cannot be removed adds 0, and the rest
        // are still sold.
        total += static_cast<std::int64_t>(RemoveItem(item, 1)) * item->price();
    }
    OnSellItem(total);
    callback();
}

// Changing ids

void Backpack::ModifyItemId(int id, int newId) {
    if (!data_.contains(id)) return;

    // The list is moved out and its key erased before `newId` is looked up, so equal ids simply
    // get their list back. Stacks already under `newId` stay in front.
    const BackpackEntries moved = std::move(data_.at(id));
    data_.erase(id);
    BackpackEntries& stacks = data_[newId];
    stacks.insert(stacks.end(), moved.begin(), moved.end());
}

void Backpack::ModifyItem(int id, const std::string& guid, const Ptr<IItemInfo>& newItem) {
    const auto entry = FindEntry(id, guid);
    if (!entry) return;

    // Has to come before the item is swapped, while the stack is still listed under the old id. It
    // then joins the end of the new id's list and becomes the one checked for room.
    Detach(id, entry);
    entry->item = newItem;
    data_[newItem->id].push_back(entry);
}

// The backup bag

void Backpack::PutItemInBackupBag(const Ptr<IItemInfo>& item, int count) {
    // One row per item id, with neither slots nor stack sizes to limit its count.
    if (const auto row = FindBackupRow(item->id)) {
        row->count += count;
        BackupTable()->Update(row);
    } else {
        const auto added = New<PlayerBackupBackpackData>();
        added->itemId = item->id;
        added->itemType = item->type();
        added->subType = item->subTypeString();
        added->count = count;
        BackupTable()->Insert(added);
    }
    onBackpackChanged.Raise(BackpackType::B2, BackpackChange::Add, item, count);
}

void Backpack::RemoveItemFromBackupBag(const Ptr<IItemInfo>& item, int count) {
    if (const auto row = FindBackupRow(item->id)) {
        const bool isOverdrawn = row->count < count;
        row->count = std::max(row->count - count, 0);
        isOverdrawn ? BackupTable()->Delete(row) : BackupTable()->Update(row);
    }
    onBackpackChanged.Raise(BackpackType::B2, BackpackChange::Remove, item, count);
}

// Loading

void Backpack::InitItem() {
    for (const auto& row : BagTable()->All()) {
        LoadRow(row);
    }
}

/// The row's units first top up the last stack. Rows and stacks differ only after an item's stack size has changed.
void Backpack::LoadRow(const Ptr<PlayerBackPackData>& row) {
    const int id = row->itemId;
    const auto itemData = FindItemData(id);
    // The row is skipped but stays in the table; the same goes for the package types below.
    if (!itemData) return GameLog::LogErrorFormat("背包中有id={0}的物品，但是配置表中没有找到该id的物品", id);
    // Packages are opened on receipt and have no place in the bag.
    if (itemData->type == ItemType::GoldPackage || itemData->type == ItemType::ExpPackage) return;

    // The lookup finds a different row when two share a guid. The one found keeps it and this one
    // gets a new guid, so that later lookups tell them apart.
    if (FindRow(row->guid) != row) {
        row->guid = MathUtil::GetGUID();
        BagTable()->Update(row);
    }
    const auto item = CreateItemInfo(id, row->guid);
    if (!item) return;

    // A copy is needed, because `StoreCount` below may write a smaller count into this same row.
    int left = row->count;
    if (const auto open = FindOpenStack(id, itemData->stackMax); open && left > 0) {
        left -= Fill(*open, left);
        StoreCount(*open);
    }
    // Nothing is left for a stack of its own, so the row goes; a row stored with a count of 0 ends
    // here too.
    if (left <= 0) return BagTable()->Delete(row);

    // The first stack keeps this row and its guid, and any further ones get new objects and rows.
    // A row of 25 with a capacity of 10 and no open stack is cut to 10, and rows of 10 and 5 are
    // inserted.
    for (bool ownsRow = true; left > 0; ownsRow = false) {
        const auto entry = New<WzBackPackItem>(ownsRow ? item : CreateItemInfo(id, ""));
        entry->redDotState = row->redDotState;
        left -= Fill(*entry, left);
        data_[entry->item->id].push_back(entry);
        if (!ownsRow || entry->count != row->count) StoreCount(*entry);
    }
}

// Announcing changes

void Backpack::UpdatePlayerBackpackData() {
    // An announcement is already pending and will cover this change too, so a removal that touches
    // three stacks is announced once.
    if (isRunning_) return;

    isRunning_ = true;
    LogRunning(true);
    StartRoutine(Running());
}

Routine Backpack::Running() {
    co_await NextFrame();
    // Cleared before the hooks run, so a change made inside them schedules another announcement
    // instead of being swallowed by this one.
    isRunning_ = false;
    RunGuarded(this, [this] { OnUpdatePlayerBackpackDataStart(); });
    OnUpdatePlayerBackpackDataEnd();
    // The end of this batch, even where the hook has begun the next.
    LogRunning(false);
}

}  // namespace Game
