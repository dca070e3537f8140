#pragma once

#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "framework/core/services/singleton.h"
#include "framework/data/table.h"
#include "game/data/enums/shop_enums.h"
#include "game/data/player/player_shop_data.h"
#include "game/namespace.h"
#include "game/shop/iap_gift_package.h"

namespace Game {

/// A paying tier: the tier applies to a tag once some product bought cost more than `singlePay`, or the total paid
/// exceeds `totalPay` (US dollars).
struct GiftPackPushLevelRule {
    int tag = 0;
    float singlePay = 0;
    float totalPay = 0;
    int level = 0;
};

/// When a normal pack is pushed at one moment of play; `args` holds the moment's own fields joined by "_".
struct NormalGiftPackPushRule {
    int pushTime = 0;
    std::string args;
};

/// Decides when a gift pack is offered to the player, and keeps a record of each pack ever pushed.
class GiftPackPushSystem final : public Singleton<GiftPackPushSystem> {
public:
    static constexpr const char* kLevelRulesFile = "GiftPackPushConfig.json";
    static constexpr const char* kNormalRulesFile = "NormalGiftPackPushConfigJson.json";

    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override;

    /// The gift-pack feature is unlocked; logs when it is not.
    bool IsActive() const;
    /// Whether a pack was pushed. Only the push after a battle does anything.
    bool TryPushGiftPack(PushTime pushTime, const Args& args = {});
    /// The pack that the rules of `pushTime` push now, or none; the caller shows it.
    Ptr<Iap_NormalGiftPack> TryPushNormalGiftPack(PushTime pushTime, const Args& args = {});
    /// The pack pushed last, while it can still be bought.
    Ptr<Iap_GiftPackage> GetLastGiftPackage() const;
    /// The tier of the next battle pack: fixed by history, lowered after a refusal, or by what the player paid.
    int SetGiftLevel() const;
    /// Pushes the first battle pack of that kind and tier (and level, when it is 1 or more) that agrees to be pushed.
    bool PushGiftByTypeAndLevel(GiftPackageType kind, int tier, int passLevel);

    /// Makes the record the last pushed one, and stores it.
    void InsertGiftPackData(const Ptr<PlayerGiftPackData>& record);
    void SetLast(const Ptr<PlayerGiftPackData>& record);
    Ptr<PlayerGiftPackData> GetPGPD(const std::string& sku) const;
    /// The record of that pack, or none before it was pushed.
    Ptr<PlayerGiftPackData> FindRecord(int giftPackId) const;
    void SaveRecord(const Ptr<PlayerGiftPackData>& record) const;

    void ResetLoginData();
    void ResetEverydayData();

    Signal<Ptr<Iap_GiftPackage>> onGiftPackPushed;
    Signal<Ptr<Iap_GiftPackage>> onGiftPackInserted;
    Signal<Ptr<Iap_GiftPackage>> onGiftPackPurchased;

    Ptr<Table<PlayerGiftPackData>> playerGiftPackDataTable;
    std::vector<Ptr<PlayerGiftPackData>> playerGiftPackDatas;
    std::vector<GiftPackPushLevelRule> rules;
    std::vector<NormalGiftPackPushRule> rulesNormal;

private:
    /// Pushes the first of the packs that agrees, in their order.
    bool FindPack(const std::vector<Ptr<Iap_BattleResultGiftPack>>& packs);
    Ptr<Iap_NormalGiftPack> PushNormal(int packId, int perStart, int perDay);
    Ptr<Iap_NormalGiftPack> PushOnStreak(const std::vector<std::string>& fields, const Args& args);
};

}  // namespace Game
