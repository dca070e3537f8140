#pragma once

#include <optional>
#include <vector>

#include "engine/core/callback.h"
#include "engine/core/object.h"
#include "game/data/enums/item_enums.h"
#include "game/namespace.h"

namespace Torvex {
class Daily;
}

namespace Game {

struct DealShopData;
struct ItemData;
class IItemInfo;

/// One good of the merchant, made from a row of `DealShopData`: its prices, its limit and its purchase. The kinds
/// below sell the medal goods and the free goods.
class DealShopItem : public Object {
public:
    /// The items delivered; none when the currency was short.
    using Delivered = std::optional<std::vector<Ptr<IItemInfo>>>;
    using BuyCallback = Callback<void(const Ptr<DealShopData>&, CurrencyType, const Delivered&)>;

    DealShopItem(Ptr<DealShopData> row, Ptr<ItemData> item);

    /// The sort key of the shop's lists.
    virtual const std::vector<int>& sortBy();
    /// The gold price of one unit, after the month cards' discount.
    virtual int price() const;
    /// The soul price of one unit, after the month cards' discount.
    virtual int soulPrice() const;
    /// Charges `count` units in `priceType` and delivers them, in one write; a chest is opened as it is delivered. A
    /// full mailbox refuses with a toast and no answer, and a chest whose row cannot be opened with an error.
    virtual void Buy(CurrencyType priceType, BuyCallback callBack, int count);

    float priceOff() const { return GetMonthCoardAdd(); }
    float soulPriceOff() const { return GetMonthCoardAdd(); }
    bool CanBuy() const;
    /// The discount of the active month cards, as a fraction.
    float GetMonthCoardAdd() const;
    /// What a unit price becomes at a discount, rounded down.
    static int Discounted(int unitPrice, float off);

    Ptr<DealShopData> data;
    Ptr<ItemData> itemData;

protected:
    /// Makes the item and checks that it can be delivered: a chest that can be opened, or what the bag or the mailbox
    /// can take `count` of; toasts or logs why not.
    Ptr<IItemInfo> MakeDeliverable(int count) const;
    static std::vector<Ptr<IItemInfo>> Deliver(const Ptr<IItemInfo>& item, int count);
    void PostTag() const;

private:
    std::vector<int> sortBy_;
};

/// A good bought with medals a limited number of times a day.
class DealShopItem_DayMedal final : public DealShopItem {
public:
    DealShopItem_DayMedal(Ptr<DealShopData> row, Ptr<ItemData> item);

    int price() const override { return 0; }
    int soulPrice() const override { return 0; }
    void Buy(CurrencyType priceType, BuyCallback callBack, int count) override;

    int updateHour = 0;
};

/// A good bought with medals a limited number of times a week.
class DealShopItem_WeakMedal final : public DealShopItem {
public:
    DealShopItem_WeakMedal(Ptr<DealShopData> row, Ptr<ItemData> item);

    int price() const override { return 0; }
    int soulPrice() const override { return 0; }
    void Buy(CurrencyType priceType, BuyCallback callBack, int count) override;

    int updateHour = 0;
};

/// A good given away every `updateHour` hours. All free goods share one stored claim time.
class DealShopItem_Free final : public DealShopItem {
public:
    static constexpr const char* dailyKey = "DealShopItem_Free";

    DealShopItem_Free(Ptr<DealShopData> row, Ptr<ItemData> item);

    int price() const override { return 0; }
    int soulPrice() const override { return 0; }
    /// Claims the good; nothing is charged and no purchase is recorded.
    void Buy(CurrencyType priceType, BuyCallback callBack, int count) override;

    int updateHour = 0;
    Ptr<Daily> daily;
};

}  // namespace Game
