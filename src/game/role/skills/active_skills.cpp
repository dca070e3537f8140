// The skills on the role's big button. They are presented as its pet's, whose damage they deal.

#include <algorithm>

#include "engine/base/text.h"
#include "engine/core/clock.h"
#include "engine/core/reflection.h"
#include "framework/core/events/event_center.h"
#include "framework/core/log/game_log.h"
#include "framework/core/scene/perception.h"
#include "framework/core/text/splite_key.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/resources/effects/scene_effect.h"
#include "framework/resources/loading/object_mgr.h"
#include "game/battle/battle_listener_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/controllers/battle_monster_ctrl.h"
#include "game/data/event_id.h"
#include "game/monsters/frame_monster.h"
#include "game/pets/pet.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_data_ctrl.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/role/skills/role_skill.h"
#include "game/startup/audio_system.h"
#include "game/startup/gm.h"

// A concrete skill registers both its type and this one constructor, because skills are built by
// class name from their RoleSkillData row. The shared bases below, such as RoleSkill_Pulsing, use
// TORVEX_TYPE alone.
#define TORVEX_SKILL(Class, Base) \
    TORVEX_TYPE(Class, Base);     \
    TORVEX_CONSTRUCTOR(Class, Ptr<RoleSkillData>)

namespace Game {

// The spelling of an enumerator matters as well as its value: RoleSkill_Mark turns Particle_Mark
// into text to find its effects again.
TORVEX_ENUM(RoleSkillEffectName, Particle_BladeStorm = 0, Particle_LavaBlasting = 1, Particle_RoleShockWave = 2,
            Particle_BladeStormPet = 3, Particle_Mark = 4, Particle_BladeStormFly = 5, Particle_BladeStormPetFly = 6);

namespace {

using Monsters = BattleMonsterCtrl::Monsters;

// Needs a battle role, so a caller tests for one first. A CanUse that calls this must do so
// itself, since canUse asks it before IsRoleAlive.
Ref<SceneObject> RoleCenter() {
    return BattleMediation::role->ViewCtrl->centerTrans;
}

Vector3 RolePosition() {
    return BattleMediation::role->ViewCtrl->Owner().Position();
}

// Points into the role's own data, so the result must not be kept beyond the role. It is null once
// the role has gone.
const IDamageBoost* RoleBoost() {
    return BattleMediation::role ? &BattleMediation::role->DataCtrl->roleProperty : nullptr;
}

/// The newest first. It is a copy, since a death changes the node's list.
Monsters NodeMonsters(const std::function<bool(const FrameMonster&)>& isWanted) {
    const Monsters& all = BattleMonsterCtrl::Instance().curNodeMonsters;
    Monsters wanted;
    // The location is tested before the predicate, so predicates such as the one in MonstersWithin
    // may dereference it.
    std::copy_if(all.rbegin(), all.rend(), std::back_inserter(wanted),
                 [&](const Ptr<FrameMonster>& monster) { return monster->location() && isWanted(*monster); });
    return wanted;
}

// The range is inclusive and measured in three dimensions, so a difference in height counts too.
Monsters MonstersWithin(float range, Vector3 center) {
    return NodeMonsters(
        [&](const FrameMonster& monster) { return glm::distance(monster.location()->Position(), center) <= range; });
}

/// That many of them, or one of rank A or S.
bool AreWorthASkill(const Monsters& monsters, int limitCount) {
    // The ranks are looked at only when the number falls short. With a limit of 3, two monsters of
    // low rank are not enough, but two of which one is rank S are. An empty list is never worth it
    // for a positive limit.
    return std::ssize(monsters) >= limitCount || std::ranges::any_of(monsters, [](const Ptr<FrameMonster>& monster) {
               return monster->RunData->monsterBaseData->level >= MonsterLevel::A;
           });
}

// With kUntilRecycled, ending the effect is left to the skill: it keeps the returned reference and
// recycles it, as RoleSkill_Pulsing does, or recycles by name, as RoleSkill_Mark does.
Ref<SceneEffect> PlayEffect(RoleSkillEffectName name, Vector3 position, float recycleDelay = 0, float size = 1) {
    const Ref<SceneEffect> effect = SceneEffect::Allocate(name, recycleDelay);
    effect->Play(CommonSceneObjects::Instance().MEffectTrans(), position, Vector3(0), Vector3(0), Vector3(size));
    return effect;
}

// Dispose runs OnStop even for a skill that was not used, so listeners can get a false that no
// true came before.
void Announce(RoleSkillName name, bool isUsing) {
    EventCenter::SendEvent(EventType::Battle, EventID::UseOrStopRoleSkill, isUsing, name);
}

}  // namespace

/// An effect that deals a skill's damage from where it is.
class RoleSkillEffect : public SceneEffect, public IDamageMaker {
public:
    // Damage is placed at the effect, not at the role, while the boost below still comes from the
    // role.
    Ref<SceneObject> location() const final { return Owner(); }
    const IDamageBoost* damageBoost() const final { return RoleBoost(); }
};
TORVEX_TYPE(RoleSkillEffect, SceneEffect);

class RoleSkillEffect_LavaBlasting final : public RoleSkillEffect {};
TORVEX_TYPE(RoleSkillEffect_LavaBlasting, RoleSkillEffect);

class RoleSkillEffect_BladeStorm final : public RoleSkillEffect {
public:
    void SetTarget(Ref<SceneObject> target) { target_ = target; }

private:
    // The pulses are centred on the effect, so moving it here also moves the area that is hurt. If
    // the target goes away, the storm stays where it last was.
    void OnFrame() override {
        if (target_) Owner().SetPosition(target_->Position());
    }

    Ref<SceneObject> target_;
};
TORVEX_TYPE(RoleSkillEffect_BladeStorm, RoleSkillEffect);

/// Acts on the monsters round its effect again and again. Its own arguments begin "interval_range".
class RoleSkill_Pulsing : public RoleSkill_Duration {
public:
    using RoleSkill_Duration::RoleSkill_Duration;

protected:
    // Called only for a living monster and while `effect` is set, so an override may dereference
    // `effect` unchecked.
    virtual void Pulse(FrameMonster& monster) = 0;

    // Read anew at each call, so a change of level counts from the next pulse. A row with too few
    // arguments makes at() throw std::out_of_range.
    float damageInterval() const { return ToFloat(argsArr.at(4)); }
    float damageRange() const { return ToFloat(argsArr.at(5)); }

    void OnUse() override {
        // Clears what an earlier use left behind, so that its effect is recycled and the update is
        // not registered twice. A kind must therefore set `effect` after calling this method;
        // until then OnUpdate does nothing.
        StopPulsing();
        RoleSkill_Duration::OnUse();
        GM::AddUpdate(Bind(this, &RoleSkill_Pulsing::OnUpdate));
    }

    void OnStop() override {
        RoleSkill_Duration::OnStop();
        StopPulsing();
    }

    Ref<RoleSkillEffect> effect;

private:
    void StopPulsing() {
        // The member is emptied before the recycling, so code reached from there already sees no
        // effect. With nothing running this is harmless, which matters because both OnUse and
        // Dispose lead here.
        if (effect) std::exchange(effect, nullptr)->RecycleSelf();
        GM::RemoveUpdate(Bind(this, &RoleSkill_Pulsing::OnUpdate));
        // At zero the next use pulses on its first update that finds an effect, without waiting
        // for an interval.
        curTime_ = 0;
    }

    void OnUpdate() {
        // The frame that uses up the wait still returns, and the next one pulses. With an interval
        // of 0.5 and frames of 0.2 the wait goes 0.3, 0.1, -0.1, and the pulse follows in the
        // fourth frame, after 0.8 seconds. This clock follows the game's time scale, whereas the
        // skill's duration counts real time.
        if (curTime_ > 0) {
            curTime_ -= Clock::DeltaTime();
            return;
        }
        if (!effect) return;

        curTime_ = damageInterval();
        for (const Ptr<FrameMonster>& monster : MonstersWithin(damageRange(), effect->Owner().Position())) {
            // The list is a snapshot, so both conditions are tested again for each monster. An
            // earlier pulse may have killed this one, or led to the skill being stopped, which
            // empties the effect that Pulse dereferences.
            if (effect && monster->IsLiving()) Pulse(*monster);
        }
    }

    /// Seconds to the next pulse.
    float curTime_ = 0;
};
TORVEX_TYPE(RoleSkill_Pulsing, RoleSkill_Duration);

/// Blades that circle the role.
class RoleSkill_BladeStorm final : public RoleSkill_Pulsing {
public:
    using RoleSkill_Pulsing::RoleSkill_Pulsing;

    void DoHurt(FrameMonster& monster, IDamageMaker& damageMaker) override {
        RoleSkill_Pulsing::DoHurt(monster, damageMaker);
        // Added on each hit, also when there is no fighting pet and the base therefore deals no
        // damage.
        monster.AddBuff(skillUpgradData->buffId);
    }

private:
    static constexpr float kDistance = 5;
    static constexpr int kLimitCount = 2;

    bool CanUse() const override {
        // The role is tested first because RoleCenter dereferences it. Two monsters within 5 units
        // are needed, whatever their rank.
        return BattleMediation::role && !BattleMediation::role->ContainsState(RoleState::Floating) &&
               std::ssize(MonstersWithin(kDistance, RoleCenter()->Position())) >= kLimitCount;
    }

    void OnUse() override {
        RoleSkill_Pulsing::OnUse();
        GameLog::Log("宠物释放技能 特洛伊利刃风暴");
        AudioSystem::PlayAudio("bs_p_te_liren");
        // Starts at the role and then follows it through SetTarget. It stays until StopPulsing
        // recycles it, so its life is tied to the skill's timer and not to a delay of its own.
        const auto storm =
            PlayEffect(RoleSkillEffectName::Particle_BladeStorm, RolePosition(), SceneEffect::kUntilRecycled)
                .As<RoleSkillEffect_BladeStorm>();
        storm->SetTarget(BattleMediation::role->ViewCtrl->Owner());
        effect = storm;
    }

    // Goes through the override above, so each pulse gives both the damage and the buff.
    void Pulse(FrameMonster& monster) override { DoHurt(monster, *effect); }

    void OnStop() override {
        // Must come before the base's OnStop, which recycles the storm and with it the position
        // needed here. A second stop finds no effect and plays nothing.
        if (effect) PlayEffect(RoleSkillEffectName::Particle_BladeStormFly, effect->Owner().Position());
        RoleSkill_Pulsing::OnStop();
    }
};
TORVEX_SKILL(RoleSkill_BladeStorm, RoleSkill_Pulsing);

/// A pool of lava under one monster. Its third own argument is the buff of the burn.
class RoleSkill_LavaBlasting final : public RoleSkill_Pulsing {
public:
    using RoleSkill_Pulsing::RoleSkill_Pulsing;

private:
    static constexpr float kEffectSize = 4;

    // Despite its name, `born` holds the monsters that are not in the Born state. The list starts
    // with the newest, so front() is the latest arrival; with none there is no target and the
    // skill cannot be used.
    static Ptr<FrameMonster> FindTarget() {
        const Monsters born =
            NodeMonsters([](const FrameMonster& monster) { return !monster.State->ContainsState(MonsterState::Born); });
        return born.empty() ? nullptr : born.front();
    }

    bool CanUse() const override { return static_cast<bool>(FindTarget()); }

    void OnUse() override {
        RoleSkill_Pulsing::OnUse();
        AudioSystem::PlayAudio("bs_p_nealon_baopo");
        // Use has just passed canUse, which needs a target, and this line relies on there still
        // being one.
        const Ptr<FrameMonster> target = FindTarget();
        // Taken once by value: the pool stays at this spot even if the target walks away.
        const Vector3 center = target->location()->Position();
        effect =
            PlayEffect(RoleSkillEffectName::Particle_LavaBlasting, center, SceneEffect::kUntilRecycled, kEffectSize)
                .As<RoleSkillEffect>();
        // The first burst strikes the others in range at once and leaves out the target. The
        // pulses that follow include the target if it is still in range. The effect is tested for
        // each monster because a hit may lead to the skill being stopped.
        for (const Ptr<FrameMonster>& monster : MonstersWithin(damageRange(), center)) {
            if (effect && monster != target) DoHurt(*monster, *effect);
        }
    }

    // Deals no damage itself; it gives the buff named by index 6, the third argument after the
    // four common ones and the interval and range.
    void Pulse(FrameMonster& monster) override { monster.AddBuff(ToInt(argsArr.at(6))); }
};
TORVEX_SKILL(RoleSkill_LavaBlasting, RoleSkill_Pulsing);

/// Strikes once from the role's centre, and leaves its buff on the monsters until it stops.
class RoleSkill_Striking : public RoleSkill_Duration, public IDamageMaker {
public:
    using RoleSkill_Duration::RoleSkill_Duration;

    // The skill itself is the damage maker here and lasts across battles, so it may be asked for a
    // place when there is no role.
    Ref<SceneObject> location() const final { return BattleMediation::role ? RoleCenter() : nullptr; }
    const IDamageBoost* damageBoost() const final { return RoleBoost(); }

protected:
    void StrikeAndHold(const Monsters& monsters) {
        for (const Ptr<FrameMonster>& monster : monsters) {
            // Monsters already held by this skill are neither hurt nor given the buff again. The
            // list is emptied in OnStop, so they can be struck once more after that.
            if (std::ranges::count(monsterList, Ref<FrameMonster>(monster)) > 0) continue;
            DoHurt(*monster, *this);
            // The hit may have killed the monster, and a dead one is not held. The skill passes
            // itself as the buff's argument.
            if (monster->IsLiving()) Hold(*monster, {this});
        }
    }

    void Hold(FrameMonster& monster, const Args& args) {
        monster.AddBuff(skillUpgradData->buffId, args);
        monsterList.push_back(monster);
    }

    void OnStop() override {
        RoleSkill_Duration::OnStop();
        // The list is emptied before the buffs come off, so a second OnStop, as when Dispose
        // follows the timer's end, removes nothing twice. Monsters that have gone in the meantime
        // leave an empty reference and are skipped.
        for (const Ref<FrameMonster>& monster : std::exchange(monsterList, {})) {
            if (monster) monster->RemoveBuff(skillUpgradData->buffId);
        }
    }
};
TORVEX_TYPE(RoleSkill_Striking, RoleSkill_Duration);

/// Holds the monsters in a cone before the role. Its own arguments are "distance_angle".
class RoleSkill_ImprisonLight final : public RoleSkill_Striking {
public:
    using RoleSkill_Striking::RoleSkill_Striking;

private:
    static constexpr int kLimitCount = 2;

    // Needs a battle role, because the view is taken from the role's centre. CanUse and OnUse
    // share this selection, so the skill strikes by the same rule that allowed it.
    Monsters InCone() const {
        const float distance = ToFloat(argsArr.at(4));
        const float angle = ToFloat(argsArr.at(5));
        return NodeMonsters([&](const FrameMonster& monster) {
            return monster.IsLiving() && TransformEx::IsInView(RoleCenter(), monster.location(), distance, angle);
        });
    }

    bool CanUse() const override { return BattleMediation::role && AreWorthASkill(InCone(), kLimitCount); }

    void OnUse() override {
        RoleSkill_Striking::OnUse();
        GameLog::Log("宠物释放技能 卡莲禁锢光线");
        AudioSystem::PlayAudio("bs_p_kalian_jingu");
        Announce(RoleSkillName::RoleSkill_ImprisonLight, true);
        StrikeAndHold(InCone());
    }

    void OnStop() override {
        Announce(RoleSkillName::RoleSkill_ImprisonLight, false);
        RoleSkill_Striking::OnStop();
    }
};
TORVEX_SKILL(RoleSkill_ImprisonLight, RoleSkill_Striking);

/// Marks every monster on screen.
class RoleSkill_Mark final : public RoleSkill_Striking {
public:
    using RoleSkill_Striking::RoleSkill_Striking;

private:
    static constexpr int kLimitCount = 3;

    // Chosen by the camera alone, at any distance from the role, so this needs no role to be
    // present.
    static Monsters OnScreen() {
        return NodeMonsters([](const FrameMonster& monster) { return monster.View->MonoComponent->IsInCameraView(); });
    }

    bool CanUse() const override { return AreWorthASkill(OnScreen(), kLimitCount); }

    void OnUse() override {
        RoleSkill_Striking::OnUse();
        GameLog::Log("宠物释放技能 哈里标记");
        AudioSystem::PlayAudio("bs_p_ha_biaoji");
        for (const Ptr<FrameMonster>& monster : OnScreen()) {
            // The mark hangs on the monster's own tip node and moves with it. No reference is
            // kept; OnStop finds the marks by name.
            SceneEffect::Allocate(RoleSkillEffectName::Particle_Mark, SceneEffect::kUntilRecycled)
                ->Play(monster->View->MonoComponent->tipsTrans, Vector3(0), Vector3(0), Vector3(1));
            // Unlike StrikeAndHold, this gives the buff before the hit, so it is already on when
            // the damage lands. A monster killed by the hit stays in the list, which OnStop allows
            // for.
            Hold(*monster, {});
            DoHurt(*monster, *this);
        }
    }

    void OnStop() override {
        GameLog::Log("宠物停止技能 哈里标记");
        const std::string mark = EnumName(RoleSkillEffectName::Particle_Mark);
        // Recycles every effect of this name at once, wherever it hangs, so nothing else should
        // use Particle_Mark for marks that must outlive this skill.
        IPoolableExtension::RecycleAllNamed<SceneEffect>(mark);
        RoleSkill_Striking::OnStop();
    }
};
TORVEX_SKILL(RoleSkill_Mark, RoleSkill_Striking);

/// Turns armour into damage all round. Its own arguments are "share of the maximum armour_range".
class RoleSkill_ShockWave final : public RoleSkill_Striking {
public:
    using RoleSkill_Striking::RoleSkill_Striking;

    // Replaces the pet's damage altogether, so this skill hurts without a pet too. If 30 armour
    // was spent and the factor is 2, each monster takes 60.
    void DoHurt(FrameMonster& monster, IDamageMaker& damageMaker) override {
        HurtBody(monster, damageMaker, costValue_ * factor);
    }

private:
    float costArmor() const { return ToFloat(argsArr.at(4)); }
    float range() const { return ToFloat(argsArr.at(5)); }

    void OnUse() override {
        RoleSkill_Striking::OnUse();
        BattleRoleDataCtrl& data = *BattleMediation::role->DataCtrl;
        const float cost = costArmor() * static_cast<float>(data.roleProperty.r_maxArmor);
        // Must be read before CutArmor lowers the armour, and set before StrikeAndHold, whose
        // DoHurt uses it. With a share of 0.5, a maximum of 100 and 30 left, the cost is 50 but
        // only 30 counts. With no armour left the strike still goes out, for no damage.
        costValue_ = std::min(cost, static_cast<float>(data.CurArmor));
        data.CutArmor(cost);
        StrikeAndHold(MonstersWithin(range(), RoleCenter()->Position()));
        PlayEffect(RoleSkillEffectName::Particle_RoleShockWave, RolePosition());
    }

    /// The armour that was really spent.
    float costValue_ = 0;
};
TORVEX_SKILL(RoleSkill_ShockWave, RoleSkill_Striking);

/// A buff on the role, which every kill makes last longer.
class RoleSkill_Overload final : public RoleSkill_Duration, public IMonsterAddStateListener {
public:
    using RoleSkill_Duration::RoleSkill_Duration;

    // Hears of every state a monster enters, but only a death counts. Without a fighting pet there
    // is no support factor, and the time stays as it is.
    void OnMonsterAddState(FrameMonster&, MonsterState state, const Args&) override {
        const Ptr<Pet> pet = FightingPet();
        if (state != MonsterState::Death || !timeTask || !pet) return;

        const float extension = pet->petProperty.skillSupportFactor * factor;
        // The timer's current time is what is left of it, so adding to it delays the end. A
        // support factor of 0.5 and a factor of 2 give one more second for each kill.
        timeTask->currentTime += extension;
        GameLog::LogFormat("玩家技能：超载：击杀怪物：延长时间 + {0},当前时长：{1}", extension, timeTask->currentTime);
    }

private:
    static constexpr int kLimitCount = 3;

    // Counts all monsters of the current node, with no regard to distance or view.
    bool CanUse() const override { return AreWorthASkill(BattleMonsterCtrl::Instance().curNodeMonsters, kLimitCount); }

    void OnUse() override {
        RoleSkill_Duration::OnUse();
        GameLog::Log("宠物释放技能 迷你战士超载");
        AudioSystem::PlayAudio("bs_p_soldier_chaozai");
        Announce(RoleSkillName::RoleSkill_Overload, true);
        BattleMediation::role->AddBuff(skillUpgradData->buffId);
        // Comes after the base's OnUse, which creates the timer that the listener extends. OnStop
        // unregisters, so later kills do not touch a finished timer.
        BattleListenerMgr::Instance().RegisteListener(this);
    }

    void OnStop() override {
        RoleSkill_Duration::OnStop();
        Announce(RoleSkillName::RoleSkill_Overload, false);
        BattleListenerMgr::Instance().UnRegisteListener(this);
        // The stop may come from Dispose or from the timer when the role has already gone.
        if (BattleMediation::role) BattleMediation::role->RemoveBuff(skillUpgradData->buffId);
    }
};
TORVEX_SKILL(RoleSkill_Overload, RoleSkill_Duration);

/// Heals at once. Its arguments are "share of health_share of armour".
class RoleSkill_Recover final : public RoleSkill {
public:
    using RoleSkill::RoleSkill;

private:
    // Missing armour alone does not allow the skill. A dead role would pass this test, but canUse
    // also asks IsRoleAlive.
    bool CanUse() const override {
        const Ref<BattleRole> role = BattleMediation::role;
        return role && role->DataCtrl->curHp < role->DataCtrl->roleProperty.r_maxHp;
    }

    float addHpPercent() const { return ToFloat(Shares().at(0)); }
    float addArmorPercent() const { return ToFloat(Shares().at(1)); }
    // This skill does not derive from RoleSkill_Duration, so its arguments have no common part and
    // start at index 0. "0.3_0.2" means 0.3 of health and 0.2 of armour.
    std::vector<std::string> Shares() const { return Split(skillUpgradData->args, SpliteKey::splite1); }

    void OnUse() override {
        GameLog::Log("宠物释放技能 兰博自愈");
        BattleRoleDataCtrl& data = *BattleMediation::role->DataCtrl;
        data.AddHpByPercent(addHpPercent(), true);
        data.AddArmorByPercent(addArmorPercent());
    }
};
TORVEX_SKILL(RoleSkill_Recover, RoleSkill);

}  // namespace Game
