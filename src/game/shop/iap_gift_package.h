#pragma once

#include "game/data/enums/role_enums.h"
#include "game/data/enums/shop_enums.h"
#include "game/items/item_show.h"
#include "game/shop/iap.h"

namespace Game {

class Reward;

/// A product that grants a bundle of rewards. Some are sold in the shop once their rule holds; others are pushed in a
/// window when something happens in play. Each kind makes its own push attempt.
class Iap_GiftPackage : public Iap {
public:
    /// The rule alone: the shop asks this beside the base test.
    bool IsShowInShop() const;
    /// Offered in the shop now: no pushed pack, within its purchases, and its rule holds.
    bool IsActive() const override;
    /// Within its purchases and its rule holds: the test of the new-player window.
    virtual bool IsActiveNewGift() const;
    virtual bool TryPush() { return false; }
    virtual bool TryPush(const Args& /*args*/) { return false; }

    /// The rows of the pack's own reward.
    ItemShows GetAllItemShow() const;
    /// The pack's rows followed by those of its bonus, as the purchase windows list them.
    ItemShows GetAllItemShowWithBonus() const;
    /// Grants the pack, its bonus and every gift ticket held.
    void OnBuySuccess() override;

    GiftPackageType giftPackageType = GiftPackageType::New;
    PushTime pushTime = PushTime::None;
    Ptr<Reward> reward;
    int giftLevel = 0;
    int passLevel = 0;
    /// What the gift tickets used up by the latest purchase gave.
    ItemShows giftTicketItemShowList;

protected:
    void ReadArgs() override;
    /// The `args` field of that number, or the empty text.
    std::string Arg(std::size_t index) const;

private:
    bool IsRuleMet() const;
    void CashGiftTickets();
};

/// Offered after the first battle on its level, won or lost; once only.
class Iap_NewGiftPack final : public Iap_GiftPackage {
public:
    bool TryPush() override;
    /// A pack whose level was passed before it could be pushed counts as pushed.
    void CheckIsPoped();

private:
    void OnPushTime();
};

/// Offered by the push rules at moments of play; the caller shows it.
class Iap_NormalGiftPack final : public Iap_GiftPackage {
public:
    /// `args` are the pushes allowed per game start and per day.
    bool TryPush(const Args& args) override;
};

/// Sold from a VIP level above its own.
class Iap_VipGiftPack final : public Iap_GiftPackage {
public:
    bool IsBuyable() const override;
    bool IsBuyable(IapBuyResult& result) const override;

    int configLevel = 0;

protected:
    void ReadArgs() override;
};

/// Offered once enough interstitial adverts were watched.
class Iap_ADGiftPack final : public Iap_GiftPackage {
public:
    bool TryPush() override;

    int adCount = 0;

protected:
    void ReadArgs() override;
};

/// The packs pushed at the end of a battle, within their rank, levels, combat score and push counts.
class Iap_BattleResultGiftPack : public Iap_GiftPackage {
public:
    bool TryPush() override;

    RoleRank rank = RoleRank::Soldier;
    int minLevel = 0;
    int maxLevel = 0;
    int maxloginOpenCount = 0;
    int everydayMaxCount = 0;
    float combat = 0;

    /// From a successful push of the family until its window closes; in memory only.
    static inline bool isPush = false;

protected:
    void ReadArgs() override;
};

class Iap_BattleWinGiftPack final : public Iap_BattleResultGiftPack {};
class Iap_BattleFailGiftPack final : public Iap_BattleResultGiftPack {};

}  // namespace Game
