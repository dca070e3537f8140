#pragma once

#include <string>

#include "engine/core/type.h"
#include "framework/core/log/game_log.h"
#include "framework/core/text/type_cast_ex.h"
#include "game/data/config/item_data.h"
#include "game/data/data_system.h"

namespace Game {

/// An item that the player owns, buys, wins or pays, whatever its kind. `ItemSystem` makes them.
class IItemInfo : public Object {
public:
    virtual ItemType type() const { return itemData->type; }
    /// The name of the kind's sub type, such as "Rifle".
    virtual std::string subTypeString() const { return ""; }
    virtual std::string icon() const { return itemData->icon; }
    Quality quality() const { return itemData->quality; }
    int level() const { return itemData->level; }
    std::string name() const { return itemData->name; }
    std::string describe() const { return itemData->describe; }
    int price() const { return itemData->price; }
    int stackMax() const { return itemData->stackMax; }
    ItemAddType itemAddType() const { return itemData->itemAddType; }

    virtual bool useCondition() const { return false; }
    /// Whether it took effect. Most kinds leave it to the caller to take the units from the bag.
    bool Use(int count) { return useCondition() && OnUse(count); }
    /// Pays the price of one unit in gold, and returns it. The caller removes the unit.
    int Sell();
    /// Delivers a purchase, by default into the bag.
    virtual void OnBuySuccess(int count);
    /// In memory only.
    void ResectEnhanceLevel();

    int id = 0;
    /// The key of this piece's row in the bag or among the worn items.
    std::string guid;
    /// The entry string of equipment.
    std::string entryInfo;
    /// Never null: an unknown id has a blank row.
    Ptr<ItemData> itemData;
    /// A reward drew it at random.
    bool isRandomGet = false;
    int enhanceLevel = 0;
    int refineLevel = 0;

protected:
    /// An empty guid stands for a new piece.
    IItemInfo(int id, std::string guid);

    virtual bool canSell() const { return true; }
    virtual bool OnUse(int /*count*/) { return false; }
    virtual void OnResectEnhanceLevel() {}
};

/// An item together with its row in the table `T` of its kind. `K` is the enumeration of its sub types.
template <class T, class K, class Base = IItemInfo>
class ItemInfo : public Base {
public:
    explicit ItemInfo(int id, std::string guid = "") : Base(id, std::move(guid)), basicData(FindRow(id)) {
        if (basicData) return;
        GameLog::LogErrorFormat("找不到id={0}的物品", id);
        basicData = New<T>();
    }

    /// A worn piece, restored with the entry string of its row.
    ItemInfo(int id, std::string guid, std::string entryInfo) : Base(id, std::move(guid)), basicData(FindRow(id)) {
        this->entryInfo = std::move(entryInfo);
        if (basicData) return;
        GameLog::LogErrorFormat("数据表：{0} 找不到id={1}的角色装备 ", TypeOf<T>().Name(), id);
        basicData = New<T>();
    }

    K subType() const { return ToEnum<K>(this->subTypeString()); }

    /// Never null: an unknown id has a blank row.
    Ptr<T> basicData;

protected:
    static Ptr<T> FindRow(int id) {
        return DataSystem::GetConfigTable<T>()->Where([id](const T& row) { return row.ID == id; });
    }
};

}  // namespace Game
