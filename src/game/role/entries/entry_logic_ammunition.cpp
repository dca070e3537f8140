// The entry effects that give the role ammunition, some at a price in health or armour, some only when the weapon in
// hand runs low.

#include "engine/core/reflection.h"
#include "framework/core/collections/random_choice.h"
#include "framework/core/text/type_cast_ex.h"
#include "game/battle/battle_mediation.h"
#include "game/data/config/entry_data.h"
#include "game/data/config/equipment_data.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_data_ctrl.h"
#include "game/role/battle_role_equipment_ctrl.h"
#include "game/role/damage/damage_kinds.h"
#include "game/role/entries/entry_effect.h"
#include "game/role/weapons/weapon4battle.h"

namespace Game {
namespace {

BattleRoleDataCtrl& RoleNumbers() {
    return *BattleMediation::role->DataCtrl;
}

/// Null while no weapon is in hand.
Ptr<WeaponData> WeaponInHand() {
    const Ptr<Weapon4Battle>& weapon = BattleMediation::role->EquipmentCtrl->currentWeapon;
    return weapon ? weapon->basicData : nullptr;
}

bool IsWeaponLow() {
    const Ptr<WeaponData> weapon = WeaponInHand();
    return weapon && RoleNumbers().GetLeftBulletCount(weapon->bulletType) < weapon->costBulletCount;
}

void PickCurrent(int count) {
    if (const Ptr<WeaponData> weapon = WeaponInHand()) RoleNumbers().PickBullet(weapon->bulletType, count);
}

/// Pays a share of the maximum health, or of the maximum armour with what it lacks taken from health. False, with
/// nothing paid, when the health price would leave less than 1.
bool PayPrice(float percent, bool isCostHp) {
    BattleRoleDataCtrl& data = RoleNumbers();
    if (isCostHp || data.CurArmor < 1) {
        const float damage = percent * static_cast<float>(data.roleProperty.r_maxHp);
        if (static_cast<float>(data.curHp) - damage < 1) return false;
        data.CutHp(damage);
        return true;
    }
    const float overflow = data.CutArmor(percent * static_cast<float>(data.roleProperty.r_maxArmor));
    if (overflow > 0) data.CutHp(overflow);
    return true;
}

}  // namespace

/// Bullets for the weapon in hand: "chance_bullets".
class EntryLogic_BulletReplenish1 final : public EntryEffect {
public:
    void OnActiveFunctional(const Args&) override { PickCurrent(ToInt(FloatField(1))); }
};
TORVEX_TYPE(EntryLogic_BulletReplenish1, EntryEffect);

/// A kind that acts, with no cool-down, whenever the weapon in hand is too low for a shot.
class EntryLogic_LowWeaponReplenish : public EntryEffect {
public:
    bool Run(const Args& args) override {
        if (!IsWeaponLow()) return false;
        OnActive(args);
        return true;
    }
};
TORVEX_TYPE(EntryLogic_LowWeaponReplenish, EntryEffect);

/// Bullets for a weapon that has run low, paid for: "share_bullets_hp flag".
class EntryLogic_BulletReplenish2 final : public EntryLogic_LowWeaponReplenish {
public:
    void OnActiveFunctional(const Args&) override {
        const std::vector<std::string> fields = Fields();
        if (PayPrice(FloatField(0), fields.size() > 2 && fields[2] == "1")) PickCurrent(ToInt(FloatField(1)));
    }
};
TORVEX_TYPE(EntryLogic_BulletReplenish2, EntryLogic_LowWeaponReplenish);

/// A kind whose required cool-down is the entry's cd.
class EntryLogic_CoolingReplenish : public EntryEffect {
public:
    bool Run(const Args& args) override {
        if (!coolDown_.isOk() || !CanRun(args)) return false;
        return coolDown_.RunPatternA(*this, args);
    }
    void OnRestart() override { coolDown_.Reset(); }
    void Dispose() override { coolDown_.Stop(); }

protected:
    virtual bool CanRun(const Args& args) { return true; }
    int addBullet() const { return ToInt(ToFloat(entryData->args)); }

    EntryCoolDown coolDown_;
};
TORVEX_TYPE(EntryLogic_CoolingReplenish, EntryEffect);

/// Bullets for a weapon that has run low: "bullets".
class EntryLogic_BulletReplenish3 final : public EntryLogic_CoolingReplenish {
    bool CanRun(const Args&) override { return IsWeaponLow(); }
    void OnActiveFunctional(const Args&) override { PickCurrent(addBullet()); }
};
TORVEX_TYPE(EntryLogic_BulletReplenish3, EntryLogic_CoolingReplenish);

/// Bullets for a weapon that has run low, taken from the other stocks: "bullets_price".
class EntryLogic_BulletReplenish4 final : public EntryLogic_LowWeaponReplenish {
public:
    void OnActiveFunctional(const Args&) override {
        const BulletType current = WeaponInHand()->bulletType;
        const int price = ToInt(FloatField(1));
        bool isPaid = false;
        for (const Ptr<BattleBulletsInfo>& stock : RoleNumbers().battleBulletsInfos) {
            if (stock->bulletType == current || stock->bulletType == BulletType::Pistol || stock->curCount < price) {
                continue;
            }
            stock->Cost(price);
            isPaid = true;
        }
        if (isPaid) PickCurrent(ToInt(FloatField(0)));
    }
};
TORVEX_TYPE(EntryLogic_BulletReplenish4, EntryLogic_LowWeaponReplenish);

/// Bullets back each time so many have been spent: "spent_bullets".
class EntryLogic_BulletReplenish5 final : public EntryEffect {
public:
    void OnInit() override {
        needCostBullet = ToInt(FloatField(0));
        addBullet = ToInt(FloatField(1));
    }
    bool Run(const Args& args) override {
        if (RoleNumbers().curCostBullet < needCostBullet) return false;
        RoleNumbers().curCostBullet = 0;
        OnActive(args);
        return true;
    }
    void OnActiveFunctional(const Args&) override { PickCurrent(addBullet); }

    int needCostBullet = 0;
    int addBullet = 0;
};
TORVEX_TYPE(EntryLogic_BulletReplenish5, EntryEffect);

/// Bullets for the three main stocks: "bullets".
class EntryLogic_BulletReplenish6 final : public EntryLogic_CoolingReplenish {
    void OnActiveFunctional(const Args&) override {
        for (const BulletType type : {BulletType::Normal, BulletType::Shrapnel, BulletType::Rocket}) {
            RoleNumbers().PickBullet(type, addBullet());
        }
    }
};
TORVEX_TYPE(EntryLogic_BulletReplenish6, EntryLogic_CoolingReplenish);

/// Bullets for the three main stocks, paid for: "share_bullets_hp flag".
class EntryLogic_BulletReplenish7 final : public EntryLogic_CoolingReplenish {
public:
    void OnInit() override {
        const std::vector<std::string> fields = Fields();
        percent = FloatField(0);
        bullets = ToInt(FloatField(1));
        isCostHp = fields.size() > 2 && fields[2] == "1";
    }
    void OnActiveFunctional(const Args&) override {
        if (!PayPrice(percent, isCostHp)) return;
        for (const BulletType type : {BulletType::Normal, BulletType::Shrapnel, BulletType::Rocket}) {
            RoleNumbers().PickBullet(type, bullets);
        }
    }

    float percent = 0;
    int bullets = 0;
    bool isCostHp = false;
};
TORVEX_TYPE(EntryLogic_BulletReplenish7, EntryLogic_CoolingReplenish);

/// Bullets on a critical weapon hit: "chance_bullets".
class EntryLogic_BulletReplenish8 final : public EntryLogic_CoolingReplenish {
    bool CanRun(const Args& args) override {
        if (args.size() < 2 || !FloatEx::RandomSuccess(probability)) return false;
        const Ptr<DamageInfo_RoleWeapon> hit = args[1].As<Ptr<DamageInfo_RoleWeapon>>();
        return hit && HasFlag(hit->damageMode, DamageMode::Crit);
    }
    void OnActiveFunctional(const Args&) override { PickCurrent(ToInt(FloatField(1))); }
};
TORVEX_TYPE(EntryLogic_BulletReplenish8, EntryLogic_CoolingReplenish);

/// Bullets while health is at most a share of its maximum: "share_bullets".
class EntryLogic_BulletReplenish9 final : public EntryEffect {
public:
    void OnInit() override {
        startPercent = FloatField(0);
        addBullet = ToInt(FloatField(1));
    }
    bool Run(const Args& args) override {
        const BattleRoleDataCtrl& data = RoleNumbers();
        const float share = static_cast<float>(data.curHp) / static_cast<float>(data.roleProperty.r_maxHp);
        if (share > startPercent) return false;
        OnActive(args);
        return true;
    }
    void OnActiveFunctional(const Args&) override { PickCurrent(addBullet); }

    float startPercent = 0;
    int addBullet = 0;
};
TORVEX_TYPE(EntryLogic_BulletReplenish9, EntryEffect);

/// Bullets for every stock but the pistol's, or only the empty ones: "bullets".
template <bool onlyEmpty>
class EntryLogic_StockReplenish : public EntryLogic_CoolingReplenish {
    void OnActiveFunctional(const Args&) override {
        for (const Ptr<BattleBulletsInfo>& stock : RoleNumbers().battleBulletsInfos) {
            if (stock->bulletType == BulletType::Pistol || (onlyEmpty && stock->curCount > 0)) continue;
            RoleNumbers().PickBullet(stock->bulletType, addBullet());
        }
    }
};

class EntryLogic_BulletReplenish10 final : public EntryLogic_StockReplenish<false> {};
TORVEX_TYPE(EntryLogic_BulletReplenish10, EntryLogic_CoolingReplenish);

class EntryLogic_BulletReplenish11 final : public EntryLogic_StockReplenish<true> {};
TORVEX_TYPE(EntryLogic_BulletReplenish11, EntryLogic_CoolingReplenish);

/// Bullets for one stock drawn at random, the pistol's excepted: "bullets".
class EntryLogic_BulletReplenish12 final : public EntryLogic_CoolingReplenish {
    void OnActiveFunctional(const Args&) override {
        stocks_.clear();
        for (const Ptr<BattleBulletsInfo>& stock : RoleNumbers().battleBulletsInfos) {
            if (stock->bulletType != BulletType::Pistol) stocks_.push_back(stock->bulletType);
        }
        if (stocks_.empty()) return;
        RoleNumbers().PickBullet(ListEx::Random(stocks_), addBullet());
    }

    std::vector<BulletType> stocks_;
};
TORVEX_TYPE(EntryLogic_BulletReplenish12, EntryLogic_CoolingReplenish);

}  // namespace Game
