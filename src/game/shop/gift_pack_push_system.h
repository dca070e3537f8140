#pragma once

#include "engine/core/signal.h"
#include "framework/core/services/singleton.h"
#include "game/data/enums/shop_enums.h"
#include "game/namespace.h"

namespace Game {

/// A gift pack on sale.
class Iap_GiftPackage : public Object {
public:
    GiftPackageType giftPackageType = GiftPackageType::Normal;  // PENDING(Iap_GiftPackage)
    /// Whole seconds left to buy it.
    int GetCountdown() const { return 0; }  // PENDING(Iap_GiftPackage)
};

/// The gift packs pushed at the end of a battle.
class Iap_BattleResultGiftPack : public Iap_GiftPackage {
public:
    /// From a successful push of the family until its window closes; in memory only.
    static inline bool isPush = false;  // PENDING(Iap_BattleResultGiftPack)
};

/// A gift pack that the push rules offer at a moment of play.
class Iap_NormalGiftPack : public Iap_GiftPackage {};  // PENDING(Iap_NormalGiftPack)

/// Decides when a gift pack is offered to the player.
class GiftPackPushSystem final : public Singleton<GiftPackPushSystem> {
public:
    void ResetEverydayData() {}  // PENDING(GiftPackPushSystem)
    /// Whether a pack was pushed. Only the push after a battle does anything.
    bool TryPushGiftPack(PushTime pushTime, const Args& args = {}) { return false; }  // PENDING(GiftPackPushSystem)
    /// The pack that the rules of `pushTime` push now, or none; the caller shows it.
    Ptr<Iap_NormalGiftPack> TryPushNormalGiftPack(PushTime pushTime,
                                                  const Args& args = {}) {  // PENDING(GiftPackPushSystem)
        return nullptr;
    }
    /// The pack pushed last, while it can still be bought.
    Ptr<Iap_GiftPackage> GetLastGiftPackage() const { return nullptr; }  // PENDING(GiftPackPushSystem)
    Signal<Ptr<Iap_GiftPackage>> onGiftPackPushed;                       // PENDING(GiftPackPushSystem)
    Signal<Ptr<Iap_GiftPackage>> onGiftPackInserted;                     // PENDING(GiftPackPushSystem)
    Signal<Ptr<Iap_GiftPackage>> onGiftPackPurchased;                    // PENDING(GiftPackPushSystem)
};

}  // namespace Game
