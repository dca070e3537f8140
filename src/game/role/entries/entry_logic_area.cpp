// The entry effects that reach the monsters around the role or around the monster that was hit.

#include "engine/core/reflection.h"
#include "framework/core/log/game_log.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/resources/effects/scene_effect.h"
#include "game/battle/battle_mediation.h"
#include "game/data/config/entry_data.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/monster_component.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/role/damage/damage_info.h"
#include "game/role/damage/damage_part.h"
#include "game/role/entries/entry_effect.h"
#include "game/startup/audio_system.h"

namespace Game {
namespace {

Vector3 RolePosition() {
    return BattleMediation::role->ViewCtrl->Owner().Position();
}

}  // namespace

/// Damage to monsters in a radius: "radius_damage type_sub-type_damage", with the entry's cd as an optional cool-down.
class EntryLogic_AreaDamage : public EntryEffect {
public:
    // Splits the argument text once: a Toxic blast of radius 5 and damage 30 has 5 at index 0,
    // Toxic at 2 and 30 at 3. A missing field leaves 0, None or an empty sub-type. The cool-down
    // comes from the entry's cd, not from the text.
    void OnInit() override {
        const std::vector<std::string> fields = Fields();
        damageDis = FloatField(0);
        damageType = fields.size() > 1 ? ToEnum<DamageType>(fields[1]) : DamageType::None;
        damageSubType = fields.size() > 2 ? fields[2] : std::string();
        damageValue = FloatField(3);
        cdTime = entryData->cd;
    }
    void OnRestart() override { coolDown_.Reset(); }
    void Dispose() override { coolDown_.Stop(); }

    float damageDis = 0;
    DamageType damageType = DamageType::None;
    std::string damageSubType;
    float damageValue = 0;
    float cdTime = 0;

protected:
    // The full value goes to each monster; it is not divided among them.
    void HurtAll(float value) {
        for (const Ref<FrameMonster>& monster : nearMonsters_) {
            if (monster) HurtMonsterBody(*monster, damageType, damageSubType, value);
        }
    }
    // Pairs with CollectNearMonstersBackwards: walking its reversed result from the end hurts each
    // list's monsters in their own order again. Monsters 1, 2, 3 are collected as 3, 2, 1 and hurt
    // as 1, 2, 3.
    void HurtAllBackwards(float value) {
        for (auto it = nearMonsters_.rbegin(); it != nearMonsters_.rend(); ++it) {
            if (*it) HurtMonsterBody(**it, damageType, damageSubType, value);
        }
    }

    EntryCoolDown coolDown_;
    std::vector<Ref<FrameMonster>> nearMonsters_;
};
TORVEX_TYPE(EntryLogic_AreaDamage, EntryEffect);

/// A blast around the role, whose look follows the damage's element.
class EntryLogic_TippingPoint final : public EntryLogic_AreaDamage {
public:
    // Replaces the inherited run, so no chance is rolled here. The cool-down starts before the
    // blast; a cd of 0 or less starts none, so nothing holds back the next event.
    bool Run(const Args&) override {
        if (!coolDown_.isOk()) return false;
        if (cdTime > 0) coolDown_.Start(*this, cdTime);
        PlayBlast();
        OnActive({});
        return true;
    }
    void OnActiveFunctional(const Args&) override {
        CollectNearMonsters(RolePosition(), damageDis, nearMonsters_);
        HurtAll(damageValue);
    }
    // Stops the cool-down through the base first. Clearing the handle after recycling keeps a
    // second call from recycling the same effect twice.
    void Dispose() override {
        EntryLogic_AreaDamage::Dispose();
        if (effect_) effect_->RecycleSelf();
        effect_ = nullptr;
    }

private:
    // Flame is the fallback: a sub-type other than Corrosion or Toxic, an empty one included, gets
    // its look and sound.
    void PlayBlast() {
        const char* effectName = "Particle_TippingPoint_Flame";
        const char* sound = "us_yuandun_flame";
        if (damageSubType == "Corrosion") {
            effectName = "Particle_TippingPoint_Corrosion";
            sound = "us_yuandun_corrosion";
        } else if (damageSubType == "Toxic") {
            effectName = "Particle_TippingPoint_Toxic";
            sound = "us_yuandun_toxic";
        }
        const Ref<SceneObject> point = BattleMediation::role->ViewCtrl->effectTrans();
        effect_ = SceneEffect::Allocate(effectName);
        AudioSystem::PlayAudio(sound);
        effect_->Play(point, point->Position(), Vector3(0), Vector3(0), Vector3(1));
    }

    Ref<SceneEffect> effect_;
};
TORVEX_TYPE(EntryLogic_TippingPoint, EntryLogic_AreaDamage);

/// Damage to the other monsters around the one that was hit or killed.
class EntryLogic_RangeHurt final : public EntryLogic_AreaDamage {
public:
    // The centre goes into a member because the action reads it from there, not from its
    // arguments. Testing the cool-down first keeps an event that arrives while cooling from
    // replacing it; the pattern then makes its own test and starts the cool-down.
    bool Run(const Args& args) override {
        if (!coolDown_.isOk()) return false;
        centre_ = MonsterArg(args, 0);
        return coolDown_.RunPatternB(*this, cdTime, args);
    }
    void OnActiveFunctional(const Args&) override {
        if (!centre_ || !centre_->location()) return GameLog::LogErrorFormat("词条{0}缺少怪物参数", entryData->ID);
        // The hit monster is passed as the exception, so this entry hurts only its neighbours.
        CollectNearMonstersBackwards(centre_->location()->Position(), damageDis, centre_.Get(), nearMonsters_);
        HurtAllBackwards(damageValue);
    }

private:
    Ref<FrameMonster> centre_;
};
TORVEX_TYPE(EntryLogic_RangeHurt, EntryLogic_AreaDamage);

/// A share of the role's hurt dealt to the monsters around it: "radius_type_sub-type_share".
class EntryLogic_MakeDamageOnHurt final : public EntryLogic_AreaDamage {
public:
    bool Run(const Args& args) override { return coolDown_.RunPatternB(*this, cdTime, args); }
    // This event carries the hit as its first argument, and the inherited damage field serves as a
    // share: a hit of 200 with a share of 0.3 deals 60 to each monster near the role.
    void OnActiveFunctional(const Args& args) override {
        const Ptr<DamageInfo> hit = !args.empty() ? args[0].As<Ptr<DamageInfo>>() : nullptr;
        if (!hit) return GameLog::LogErrorFormat("词条{0}缺少伤害参数", entryData->ID);
        CollectNearMonsters(RolePosition(), damageDis, nearMonsters_);
        HurtAll(hit->damageValue * damageValue);
    }
};
TORVEX_TYPE(EntryLogic_MakeDamageOnHurt, EntryLogic_AreaDamage);

/// The entry's buff on the hit monster and those around it: "radius_buff id".
class EntryLogic_RangeAddBuff final : public EntryEffect {
public:
    void OnInit() override {
        radius_ = FloatField(0);
        // This id comes from the argument text, not from the entry's buffId.
        buffId_ = ToInt(FloatField(1));
    }
    bool Run(const Args& args) override {
        if (!coolDown_.isOk()) return false;
        centre_ = MonsterArg(args, 0);
        return coolDown_.RunPatternB(*this, entryData->cd, args);
    }
    void OnActiveFunctional(const Args&) override {
        if (!centre_ || !centre_->location()) return GameLog::LogErrorFormat("词条{0}缺少怪物参数", entryData->ID);
        // No exception is passed, so the hit monster gets the buff along with its neighbours. The
        // list is built forwards and walked from the end, so the last one collected is buffed
        // first.
        CollectNearMonsters(centre_->location()->Position(), radius_, nearMonsters_);
        for (auto it = nearMonsters_.rbegin(); it != nearMonsters_.rend(); ++it) {
            if (*it) (*it)->AddBuff(buffId_, {centre_});
        }
    }
    void OnRestart() override { coolDown_.Reset(); }
    void Dispose() override { coolDown_.Stop(); }

private:
    float radius_ = 0;
    int buffId_ = 0;
    Ref<FrameMonster> centre_;
    EntryCoolDown coolDown_;
    std::vector<Ref<FrameMonster>> nearMonsters_;
};
TORVEX_TYPE(EntryLogic_RangeAddBuff, EntryEffect);

/// A share of the hit splashed onto the monsters around the one hit: "radius_share".
class EntryLogic_RangeHurt1 final : public EntryEffect {
public:
    // Acts on each event, with neither a roll nor a cool-down.
    bool Run(const Args& args) override {
        OnActive(args);
        return true;
    }
    void OnActiveFunctional(const Args& args) override {
        const Ref<FrameMonster> centre = MonsterArg(args, 0);
        const Ptr<DamageInfo> source = args.size() > 1 ? args[1].As<Ptr<DamageInfo>>() : nullptr;
        if (!centre || !source || !centre->location()) {
            return GameLog::LogErrorFormat("词条{0}缺少怪物或伤害参数", entryData->ID);
        }
        // Builds a separate damage object with the hit's maker, target and types, so the original
        // hit keeps its value. The same splash object is handed to each monster in turn.
        const Ptr<DamageInfo_Normal> splash =
            DamageInfo::CreateDamageInfo<DamageInfo_Normal>(source->damageMaker, source->damagable, source->damageType,
                                                            source->damageSubType, source->damageValue, Vector3(0), 0);
        // With "10_0.25" a hit of 200 becomes a splash of 50 for each monster within 10.
        splash->SetDamageValue(source->damageValue * FloatField(1));
        CollectNearMonstersBackwards(centre->location()->Position(), FloatField(0), centre.Get(), nearMonsters_);
        for (auto it = nearMonsters_.rbegin(); it != nearMonsters_.rend(); ++it) {
            const Ref<FrameMonster>& monster = *it;
            // The test order matters: an empty reference or a view without its component gives
            // null here instead of being read through. An empty reference is then skipped without
            // a log line.
            const Ref<DamagePart> body = monster && monster->View->MonoComponent
                                             ? monster->View->MonoComponent->GetDamagePart(MonsterPart::Body)
                                             : nullptr;
            if (!body) {
                if (monster) GameLog::LogErrorFormat("怪物{0}没有身体受击部位，词条伤害跳过", entryData->ID);
                continue;
            }
            body->OnHurt(splash);
        }
    }

private:
    std::vector<Ref<FrameMonster>> nearMonsters_;
};
TORVEX_TYPE(EntryLogic_RangeHurt1, EntryEffect);

}  // namespace Game
