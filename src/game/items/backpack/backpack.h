#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/ordered_map.h"
#include "engine/core/routine.h"
#include "engine/core/signal.h"
#include "game/data/enums/item_enums.h"
#include "game/items/backpack/backpack_item.h"

namespace Game {

struct PlayerBackPackData;

/// The mechanics of a bag: stacks in a row of slots, each stored as one row of the save, and a backup bag that holds
/// plain counts. What these mean to the rest of the game is left to the hooks.
///
/// A change reaches the table at once, whose writer stores it in order. The changes of one frame form a batch, which
/// two hooks announce afterwards.
class Backpack : public Object {
public:
    using Items = std::vector<Ptr<IItemInfo>>;
    using Answer = Callback<void(bool)>;

    void InitBox();
    /// Loads the stacks, and corrects the rows that do not match them. A row of an unknown item is left alone.
    void InitItem();

    const std::vector<BackPackBox>& boxList() const { return boxList_; }
    /// `price` is for each slot.
    void TryUnlockBackPackBox(int count, int price, const Answer& callback);
    void UnlockBackPackBox(int count, const Answer& callback);

    int GetUsedBoxCount() const;
    int GetItemCountById(int id) const;
    /// Of the first id that has the type and sub type.
    int GetItemCount(ItemType itemType, std::string_view subType) const;
    Ptr<IItemInfo> GetItemByType(ItemType itemType, std::string_view subType) const;
    /// These two give one element for each unit.
    Items GetItemsByType(ItemType itemType, std::string_view subType) const;
    Items GetItemsByQulityAndType(ItemType itemType, Quality quality) const;
    /// The ids come in the order they entered the bag, and the stacks of an id in the order they were made.
    BackpackEntries GetAllItem() const;
    BackpackEntries GetItem(ItemType type) const;

    bool CanAddItem(const Ptr<IItemInfo>& item, int count) const;
    bool CanAddItem(const OrderedMap<int, int>& countsById) const;
    /// An item that is used on receipt acts once, whatever the count. `isClicked` spares the stack its red dot.
    void TryAddItem(const Ptr<IItemInfo>& item, int count, bool isClicked, const Action& callback);
    /// Each element is one unit. An empty list gets no callback.
    void TryAddItem(const Items& items, const Action& callback);

    /// Takes the whole count from the newest stacks, or nothing.
    bool RemoveItemById(int id, int count);
    /// The same, but of an item that does not stack it takes only that very piece. Returns the units taken.
    int RemoveItem(const Ptr<IItemInfo>& item, int count);
    bool TryCostItem(ItemType itemType, std::string_view subType, int count);
    void RemoveItemFromBackupBag(const Ptr<IItemInfo>& item, int count);
    /// These pay for the units that were there to take.
    void SellItem(const Ptr<IItemInfo>& item, int count, const Answer& callback);
    void SellItems(const Items& items, const Action& callback);

    /// Files the stacks of `id` under `newId`. The caller changes their rows.
    void ModifyItemId(int id, int newId);
    /// Puts another item into a stack. The caller changes its row.
    void ModifyItem(int id, const std::string& guid, const Ptr<IItemInfo>& newItem);

    /// Whether a stored row of the bag has that guid.
    static bool IsExitGuidGroup(const std::string& guid);

    /// Raised for additions, and for removals from the backup bag.
    Signal<BackpackType, BackpackChange, Ptr<IItemInfo>, int> onBackpackChanged;

protected:
    virtual int curUnlockBoxCount() const = 0;
    virtual int maxBoxCount() const = 0;
    /// Raises `curUnlockBoxCount`.
    virtual void OnBackPackBoxUnlocked(int count) = 0;
    /// Charges, calls `UnlockBackPackBox` once paid, and answers.
    virtual void OnUnlockBackPackBoxByPrice(int count, int price, const Answer& callback) = 0;

    /// The object of the stored row with that guid, or a new one for an empty guid.
    virtual Ptr<IItemInfo> CreateItemInfo(int id, const std::string& guid) const = 0;
    /// Whether the player holds the piece somewhere other than in this bag.
    virtual bool IsHeldElsewhere(const std::string& guid) const = 0;

    virtual void OnAddItemEnd(const Ptr<IItemInfo>& item, int count) = 0;
    virtual void OnTryAddItemEnd(const Ptr<IItemInfo>& item, int count) = 0;
    /// Gets the units that did not fit, as "id_count@...".
    virtual void OnAddItemLeft(const std::string& items) = 0;
    virtual void OnSellItem(std::int64_t price) = 0;
    virtual void OnUpdatePlayerBackpackDataStart() = 0;
    /// May change the bag, which begins another batch.
    virtual void OnUpdatePlayerBackpackDataEnd() = 0;

private:
    bool CanUnlock(int count) const { return count >= 0 && curUnlockBoxCount() + count <= maxBoxCount(); }
    /// The newest stack of the id, if it has room.
    Ptr<WzBackPackItem> FindOpenStack(int id, int stackMax) const;
    int CountNewStacks(int id, int stackMax, int count) const;
    Ptr<WzBackPackItem> FindEntry(int id, const std::string& guid) const;
    void Detach(int id, const Ptr<WzBackPackItem>& entry);

    void AddToBag(const Ptr<IItemInfo>& item, int count, bool isClicked);
    void AddToBag(const Items& units);
    /// `objects` are of one id, and are offered to the new stacks in turn.
    void AddItem(std::span<const Ptr<IItemInfo>> objects, int count, bool isClicked);
    Ptr<IItemInfo> ObjectForNewStack(const Ptr<IItemInfo>& offered) const;
    void PutItemInBackupBag(const Ptr<IItemInfo>& item, int count);
    void TakeFrom(int id, Ptr<WzBackPackItem> entry, int count);

    void LoadRow(const Ptr<PlayerBackPackData>& row);
    void UpdatePlayerBackpackData();
    Routine Running();

    std::vector<BackPackBox> boxList_;
    /// No list is empty.
    OrderedMap<int, BackpackEntries> data_;
    bool isRunning_ = false;
};

}  // namespace Game
