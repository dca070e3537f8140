/*
 * Creates usable items from their config rows and carries out what each kind does.
 * CreateConsumablesInfo picks the class by the row's type, and that class reads its parameters
 * from the row's argument text through Argument. The effect itself lives in OnUse, whose result
 * tells whether the use took place. The base OnUse pays units out of the bag, so an override that
 * replaces it without calling it pays nothing there. The effects mostly go through shared systems
 * such as PlayerSystem, so they reach beyond the item object.
 */
#include "game/items/consumables_info.h"

#include "engine/base/text.h"
#include "framework/core/text/splite_key.h"
#include "game/battle/battle_flow.h"
#include "game/data/config/role_data.h"
#include "game/items/backpack/backpack_system.h"
#include "game/items/exp_card.h"
#include "game/items/rewards/reward.h"
#include "game/items/skin_chest_info.h"
#include "game/progression/player_system.h"
#include "game/progression/vigor_system.h"
#include "game/screens/showcase.h"
#include "game/services/statistics_system.h"

namespace Game {
namespace {

class ConsumablesInfo_ResurrectionCurrency final : public ConsumablesInfo {
    using ConsumablesInfo::ConsumablesInfo;

    bool OnUse(int /*count*/) override {
        BattleFlow::Instance().RoleRevive();
        return true;
    }
};

// Takes one potion per call, whatever count is passed.
class ConsumablesInfo_VitPotion final : public ConsumablesInfo {
    using ConsumablesInfo::ConsumablesInfo;

    bool OnUse(int /*count*/) override {
        VigorSystem& vigor = VigorSystem::Instance();
        // This check comes before the payment, so a player whose vigor is already full keeps the
        // potion.
        if (vigor.playerVigorData->curVigor >= vigor.playerVigorData->maxVigor) return false;
        // Vigor is added only after the bag has given up the unit; a failed payment ends the use
        // with no gain.
        if (!ConsumablesInfo::OnUse(1)) return false;

        vigor.TryAddVigor(ToInt(Argument(0)), 0, nullptr, true);
        return true;
    }
};

class ConsumablesInfo_UnLockBagKey final : public ConsumablesInfo {
    using ConsumablesInfo::ConsumablesInfo;

    bool OnUse(int count) override {
        // Argument 0 is the number of boxes per key: 3 keys with an argument of 2 ask for 6 boxes.
        BackPackSystem::Instance().TryUnlockBackPackBox(count * ToInt(Argument(0)), 0);
        return true;
    }
};

/// Gives a percentage of what the player's level takes.
class ConsumablesInfo_Exp final : public ConsumablesInfo {
    using ConsumablesInfo::ConsumablesInfo;

    bool OnUse(int count) override {
        PlayerSystem& player = PlayerSystem::Instance();
        const auto current = DataSystem::GetConfigTable<RoleUpgradData>()->Where(
            [level = player.level()](const RoleUpgradData& row) { return row.level == level; });
        // Without a row for the current level there is no needExp to take a share of, so the use
        // fails and no experience is given.
        if (!current) return false;

        // The share is turned into an int for one unit and then multiplied. With an argument of 10
        // and needExp of 250, one unit gives 25 and three give 75. All units are measured against
        // the level held before the call, even if the gain raises it.
        player.TryLevelUp(count * ToInt(ToFloat(Argument(0)) * static_cast<float>(current->needExp) / 100));
        return true;
    }
};

class ConsumablesInfo_FractureFragments final : public ConsumablesInfo {
    using ConsumablesInfo::ConsumablesInfo;

    // Reports success and changes nothing.
    bool OnUse(int /*count*/) override { return true; }
};

class ConsumablesInfo_ADCard final : public ConsumablesInfo {
    using ConsumablesInfo::ConsumablesInfo;

    bool OnUse(int /*count*/) override {
        GameLog::Log("使用广告卡");
        // Adds one to the statistic per call, not one per unit.
        StatisticsSystem::Instance().UpdateData(StatisticsType::UseADCardCount, 1);
        return true;
    }
};

class ConsumablesInfo_SkillRevertCard final : public ConsumablesInfo {
    using ConsumablesInfo::ConsumablesInfo;

    bool OnUse(int /*count*/) override {
        GameLog::Log("使用神性技能重置卡");
        return true;
    }
};

class ConsumablesInfo_GiftTicket final : public ConsumablesInfo {
    using ConsumablesInfo::ConsumablesInfo;

    bool OnUse(int /*count*/) override {
        // Argument 0 is the id of the reward. One call creates and grants one reward, whatever the
        // count.
        const Ptr<Reward> reward = Reward::CreateReward(ToInt(Argument(0)), RewardFrom::Other);
        // A reward that could not be created makes the use fail instead of reporting a success
        // that gave nothing.
        if (!reward) return false;

        reward->GetReward();
        return true;
    }
};

class ConsumablesInfo_EntryRecastCard final : public ConsumablesInfo {
    using ConsumablesInfo::ConsumablesInfo;

    bool OnUse(int /*count*/) override {
        GameLog::Log("消耗词条重铸卡");
        return true;
    }
};

// Adds the used units to the player's counter for that quality. Each quality has its own getter
// and setter, so a new counted quality needs its own case.
void CountDNAUses(PlayerSystem& player, Quality quality, int count) {
    switch (quality) {
        case Quality::Green:
            return player.SetUseGreenDNACount(player.useGreenDNACount() + count);
        case Quality::Blue:
            return player.SetUseBlueDNACount(player.useBlueDNACount() + count);
        case Quality::Purple:
            return player.SetUsePurpleDNACount(player.usePurpleDNACount() + count);
        case Quality::Orange:
            return player.SetUseOrangeDNACount(player.useOrangeDNACount() + count);
        case Quality::Red:
            return player.SetUseRedDNACount(player.useRedDNACount() + count);
        // Other qualities have no counter and are passed over silently.
        default:
            return;
    }
}

}  // namespace

// The row's type alone decides the class. Kinds with const fields, such as the experience card,
// parse them during construction, which works because the base part, with the row, is built first.
Ptr<ConsumablesInfo> ConsumablesInfo::CreateConsumablesInfo(int id, const std::string& guid) {
    const Ptr<ConsumablesData> row = FindRow(id);
    if (!row) {
        GameLog::LogErrorFormat("找不到id={0}的物品", id);
        return nullptr;
    }

    switch (row->type) {
        case ConsumablesType::ResurrectionCurrency:
            return New<ConsumablesInfo_ResurrectionCurrency>(id, guid);
        case ConsumablesType::VitPotion:
            return New<ConsumablesInfo_VitPotion>(id, guid);
        case ConsumablesType::UnLockBagKey:
            return New<ConsumablesInfo_UnLockBagKey>(id, guid);
        case ConsumablesType::Exp:
            return New<ConsumablesInfo_Exp>(id, guid);
        case ConsumablesType::FractureFragments:
            return New<ConsumablesInfo_FractureFragments>(id, guid);
        case ConsumablesType::PropertyDNA:
            return New<ConsumablesInfo_PropertyDNA>(id, guid);
        case ConsumablesType::SkinSecretKey:
            return New<ConsumablesInfo_SkinSecretKey>(id, guid);
        case ConsumablesType::ExpCard:
            return New<ConsumablesInfo_ExpCard>(id, guid);
        case ConsumablesType::ADCard:
            return New<ConsumablesInfo_ADCard>(id, guid);
        case ConsumablesType::SkillRevertCard:
            return New<ConsumablesInfo_SkillRevertCard>(id, guid);
        case ConsumablesType::GiftTicket:
            return New<ConsumablesInfo_GiftTicket>(id, guid);
        case ConsumablesType::EntryRecastCard:
            return New<ConsumablesInfo_EntryRecastCard>(id, guid);
        case ConsumablesType::SkinFragment:
            return New<ConsumablesInfo_SkinFragment>(id, guid);
    }
    // Reached when the row holds a type without a case above; unlike a missing row, this gives
    // null with no error line, so callers must check the result in both situations.
    return nullptr;
}

void ConsumablesInfo::OnBuySuccess(int count) {
    // An item marked for immediate use is used with the whole bought count and skips the normal
    // handling of a purchase in ItemInfo.
    if (basicData->isUseNow) {
        Use(count);
    } else {
        ItemInfo::OnBuySuccess(count);
    }
}

// Overrides that cost units call this first and stop when it returns false, so that no effect is
// given unpaid.
bool ConsumablesInfo::OnUse(int count) {
    return PlayerSystem::Instance().TryCostConsumables(this, count);
}

std::string ConsumablesInfo::Argument(std::size_t index) const {
    // The text is split anew on each call and the index counts from 0. For "10_2", Argument(1) is
    // "2" and Argument(2) is empty.
    const std::vector<std::string> arguments = Split(basicData->args, SpliteKey::splite1);
    return index < arguments.size() ? arguments[index] : "";
}

bool ConsumablesInfo_ExpCard::OnUse(int /*count*/) {
    // The card hands itself over, so ExpCard can read fac and hour from it; the count plays no
    // part.
    ExpCard::UseExpCard(*this);
    return true;
}

bool ConsumablesInfo_PropertyDNA::OnUse(int count) {
    // Payment comes first: if the bag cannot give all units, neither the counters nor the player's
    // figures change.
    if (!ConsumablesInfo::OnUse(count)) return false;
    // For a pet only the units are taken here; the counters and the property change below belong
    // to the player.
    if (user == PropertyDNAUser::Pet) return true;

    PlayerSystem& player = PlayerSystem::Instance();
    CountDNAUses(player, quality(), count);
    // The gain grows with the units used: an addPercent of 0.5 and a count of 4 pass on 2.
    player.ChangeDNAProperty(addPercent * static_cast<float>(count));
    Showcase::OnPlayerUseDNA();
    return true;
}

bool ConsumablesInfo_SkinFragment::OnUse(int /*count*/) {
    // Passes on the fragment id once per call, so a count above 1 does not hand over more
    // fragments.
    PlayerSystem::Instance().OnGetSkinFragment(skinFragmentId);
    return true;
}

Ptr<SkinChestInfo> ConsumablesInfo_SkinSecretKey::GetSkinChestInfo() const {
    // The chest id is the second argument of the key's row. Each call builds a new object, so
    // changes made to one are not seen through the next.
    return New<SkinChestInfo>(ToInt(Argument(1)));
}

bool ConsumablesInfo_SkinSecretKey::OnUse(int /*count*/) {
    // Using the key only logs; the chest is reached through GetSkinChestInfo.
    GameLog::Log("使用皮肤秘钥");
    return true;
}

}  // namespace Game
