// The entry effects that change the damage of a hit, on a monster or on the role.

#include <algorithm>

#include "engine/core/reflection.h"
#include "framework/core/log/game_log.h"
#include "framework/core/text/type_cast_ex.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/controllers/battle_monster_ctrl.h"
#include "game/data/config/entry_data.h"
#include "game/monsters/frame_monster.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_data_ctrl.h"
#include "game/role/battle_role_equipment_ctrl.h"
#include "game/role/buffs/buff.h"
#include "game/role/buffs/buff_ctrl.h"
#include "game/role/damage/damage_info.h"
#include "game/role/entries/entry_effect.h"
#include "game/role/weapons/weapon4battle.h"

namespace Game {
namespace {

// The monster's grade stands on the left: Less means strictly below the configured grade, Greater
// strictly above. Any other comparison value matches nothing.
bool Compares(MonsterLevel grade, LevelCompare compare, MonsterLevel configured) {
    switch (compare) {
        case LevelCompare::Less:
            return grade < configured;
        case LevelCompare::Equal:
            return grade == configured;
        case LevelCompare::Greater:
            return grade > configured;
    }
    return false;
}

// A missing field gives the enum's zero value and no error.
template <NamedEnum T>
T EnumField(const std::vector<std::string>& fields, size_t index) {
    return index < fields.size() ? ToEnum<T>(fields[index]) : T{};
}

}  // namespace

/// Changes the hit that its event carries at `hitIndex`, without a roll unless `isRolled`.
class EntryLogic_ChangeHit : public EntryEffect {
public:
    // Kinds built without isRolled skip the base run and its roll, and act on the event directly.
    bool Run(const Args& args) override {
        if (isRolled_) return EntryEffect::Run(args);
        OnActive(args);
        return true;
    }
    // The event's hit is changed in place through its pointer, so nothing is returned to the
    // sender. The index is checked before the argument is read, and a missing hit is only logged.
    void OnActiveFunctional(const Args& args) override {
        const Ptr<DamageInfo> hit = hitIndex_ < args.size() ? args[hitIndex_].As<Ptr<DamageInfo>>() : nullptr;
        if (!hit) return GameLog::LogErrorFormat("词条{0}缺少伤害参数", entryData->ID);
        hit->SetDamageValue(ChangedDamage(args, *hit));
    }

protected:
    // The index follows the event's layout: 1 where the monster comes first and the hit second, 0
    // where the hit itself leads.
    explicit EntryLogic_ChangeHit(size_t hitIndex, bool isRolled = false) : hitIndex_(hitIndex), isRolled_(isRolled) {}

    // Returns the whole new damage, not the difference; returning the hit's own value means no
    // change.
    virtual float ChangedDamage(const Args& args, const DamageInfo& hit) const = 0;

    // A damage of 100 with a bonus of 0.25 becomes 125.
    static float Boosted(float damage, float bonus, bool isBoosted) {
        return isBoosted ? damage * (1 + bonus) : damage;
    }

private:
    size_t hitIndex_;
    bool isRolled_;
};
TORVEX_TYPE(EntryLogic_ChangeHit, EntryEffect);

/// "grade_comparison_bonus" on the hit monster's grade.
class EntryLogic_AddHurtByLevel final : public EntryLogic_ChangeHit {
public:
    EntryLogic_AddHurtByLevel() : EntryLogic_ChangeHit(1) {}
    void OnInit() override {
        const std::vector<std::string> fields = Fields();
        grade_ = EnumField<MonsterLevel>(fields, 0);
        compare_ = EnumField<LevelCompare>(fields, 1);
        bonus_ = FloatField(2);
    }

private:
    float ChangedDamage(const Args& args, const DamageInfo& hit) const override {
        const Ref<FrameMonster> monster = MonsterArg(args, 0);
        return Boosted(hit.damageValue, bonus_,
                       monster && Compares(monster->RunData->monsterBaseData->level, compare_, grade_));
    }

    MonsterLevel grade_{};
    LevelCompare compare_{};
    float bonus_ = 0;
};
TORVEX_TYPE(EntryLogic_AddHurtByLevel, EntryLogic_ChangeHit);

/// "kind_bonus": more damage on a monster that carries a buff, or a debuff.
class EntryLogic_AddHurtByBuff final : public EntryLogic_ChangeHit {
public:
    EntryLogic_AddHurtByBuff() : EntryLogic_ChangeHit(1) {}
    void OnInit() override {
        ownBuff_ = EnumField<OwnBuff>(Fields(), 0);
        bonus_ = FloatField(1);
    }

private:
    float ChangedDamage(const Args& args, const DamageInfo& hit) const override {
        const Ref<FrameMonster> monster = MonsterArg(args, 0);
        // Anything but OwnBuff::Buff is taken as asking for a debuff.
        const BuffSubType wanted = ownBuff_ == OwnBuff::Buff ? BuffSubType::Buff : BuffSubType::DeBuff;
        // Empty slots and buffs without data are passed over, and the first match ends the search.
        // The bonus is therefore given once, however many matching buffs the monster carries.
        const bool carries =
            monster && std::ranges::any_of(monster->buffCtrl->buffList, [wanted](const Ptr<Buff>& buff) {
                return buff && buff->data && buff->data->subType == wanted;
            });
        return Boosted(hit.damageValue, bonus_, carries);
    }

    OwnBuff ownBuff_{};
    float bonus_ = 0;
};
TORVEX_TYPE(EntryLogic_AddHurtByBuff, EntryLogic_ChangeHit);

/// "comparison_threshold_bonus" on the hit monster's share of health.
class EntryLogic_AddHurtByHP final : public EntryLogic_ChangeHit {
public:
    EntryLogic_AddHurtByHP() : EntryLogic_ChangeHit(1) {}
    void OnInit() override {
        compare_ = EnumField<HPCompare>(Fields(), 0);
        threshold_ = FloatField(1);
        bonus_ = FloatField(2);
    }

private:
    float ChangedDamage(const Args& args, const DamageInfo& hit) const override {
        const Ref<FrameMonster> monster = MonsterArg(args, 0);
        if (!monster) return hit.damageValue;
        const float limit = threshold_ * monster->RunData->maxHp;
        const float hp = monster->RunData->curHp;
        // Both comparisons are strict, and any value but Less is taken as greater. A threshold of
        // 0.3 on 1000 maximum health sets the limit at 300: Less boosts at 299, the other at 301,
        // and neither at exactly 300.
        return Boosted(hit.damageValue, bonus_, compare_ == HPCompare::Less ? hp < limit : hp > limit);
    }

    HPCompare compare_{};
    float threshold_ = 0;
    float bonus_ = 0;
};
TORVEX_TYPE(EntryLogic_AddHurtByHP, EntryLogic_ChangeHit);

/// "grade_comparison_reduction": less damage from a monster of that grade.
class EntryLogic_ReduceHurtByLevel final : public EntryLogic_ChangeHit {
public:
    // The hit leads this event's arguments, so the monster is found through the hit's maker
    // instead.
    EntryLogic_ReduceHurtByLevel() : EntryLogic_ChangeHit(0) {}
    void OnInit() override {
        const std::vector<std::string> fields = Fields();
        grade_ = EnumField<MonsterLevel>(fields, 0);
        compare_ = EnumField<LevelCompare>(fields, 1);
        reduction_ = FloatField(2);
    }

private:
    float ChangedDamage(const Args&, const DamageInfo& hit) const override {
        // The cast gives null when the damage has no maker or comes from something other than a
        // monster, and the hit is then unchanged. Otherwise a reduction of 0.25 turns 200 into
        // 150.
        const auto* monster = dynamic_cast<const FrameMonster*>(hit.damageMaker.Get());
        if (!monster || !Compares(monster->RunData->monsterBaseData->level, compare_, grade_)) return hit.damageValue;
        return hit.damageValue * (1 - reduction_);
    }

    MonsterLevel grade_{};
    LevelCompare compare_{};
    float reduction_ = 0;
};
TORVEX_TYPE(EntryLogic_ReduceHurtByLevel, EntryLogic_ChangeHit);

/// "share": adds a share of the role's maximum health to the hit.
class EntryLogic_AddHurtByPlayerHP final : public EntryLogic_ChangeHit {
public:
    EntryLogic_AddHurtByPlayerHP() : EntryLogic_ChangeHit(1) {}

private:
    // The maximum is read anew for each hit, so a change during battle counts at once. A share of
    // 0.05 with 1000 maximum health turns a hit of 200 into 250.
    float ChangedDamage(const Args&, const DamageInfo& hit) const override {
        return hit.damageValue + FloatField(0) * static_cast<float>(player->dataCtrl()->roleProperty.r_maxHp);
    }
};
TORVEX_TYPE(EntryLogic_AddHurtByPlayerHP, EntryLogic_ChangeHit);

/// "chance_factor": multiplies the hit, by 1 when the factor is absent.
class EntryLogic_MoreTimesDamage final : public EntryLogic_ChangeHit {
public:
    // The second argument turns on the chance roll, which the base run makes before the damage is
    // changed.
    EntryLogic_MoreTimesDamage() : EntryLogic_ChangeHit(1, true) {}
    // FloatField gives 0 for a missing field, which would wipe out the hit, so the field count is
    // tested first. A field that is present but not a number still gives 0.
    void OnInit() override { factor_ = Fields().size() > 1 ? FloatField(1) : 1; }

private:
    float ChangedDamage(const Args&, const DamageInfo& hit) const override { return hit.damageValue * factor_; }

    float factor_ = 1;
};
TORVEX_TYPE(EntryLogic_MoreTimesDamage, EntryLogic_ChangeHit);

/// "bonus": the emptier the weapon's ammunition, the more damage.
class EntryLogic_AddHurtByBullet final : public EntryLogic_ChangeHit {
public:
    EntryLogic_AddHurtByBullet() : EntryLogic_ChangeHit(1) {}

private:
    float ChangedDamage(const Args&, const DamageInfo& hit) const override {
        const Ref<BattleRole> role = BattleMediation::role;
        const Ptr<Weapon4Battle>& weapon = role->EquipmentCtrl->currentWeapon;
        if (!weapon) return hit.damageValue;
        const BulletType type = weapon->basicData->bulletType;
        const int maximum = role->DataCtrl->GetMaxBulletCount(type);
        // A stock without a maximum has no share to measure.
        if (maximum <= 0) return hit.damageValue;
        const float left = static_cast<float>(role->DataCtrl->GetLeftBulletCount(type));
        // With 30 of 120 bullets left and a bonus of 0.4, three quarters are missing, so the
        // factor is 1 + 0.4 * 0.75 = 1.3 and a hit of 100 becomes 130. A full stock adds nothing,
        // an empty one the whole bonus.
        return hit.damageValue * (1 + FloatField(0) * (1 - left / static_cast<float>(maximum)));
    }
};
TORVEX_TYPE(EntryLogic_AddHurtByBullet, EntryLogic_ChangeHit);

/// "count_bonus": more damage while the node has at most that many monsters.
class EntryLogic_AddDamageByMonsterCount final : public EntryLogic_ChangeHit {
public:
    EntryLogic_AddDamageByMonsterCount() : EntryLogic_ChangeHit(1) {}
    // The count is tested before OnActive, so an entry that does not apply stays off the HUD. A
    // limit of 3 acts with three monsters and not with four; a missing field reads as 0.
    bool Run(const Args& args) override {
        if (std::ssize(BattleMonsterCtrl::Instance().curNodeMonsters) > ToInt(FloatField(0))) return false;
        OnActive(args);
        return true;
    }

private:
    float ChangedDamage(const Args&, const DamageInfo& hit) const override {
        return hit.damageValue * (1 + FloatField(1));
    }
};
TORVEX_TYPE(EntryLogic_AddDamageByMonsterCount, EntryLogic_ChangeHit);

}  // namespace Game
