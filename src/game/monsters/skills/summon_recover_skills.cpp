// Skills that act on monsters rather than on the role: a ring of monsters called out of the ground, slimes thrown
// out of the caster, a shield raised before it, and healing of its companions near it.

#include <algorithm>

#include "engine/animation/tween.h"
#include "engine/core/reflection.h"
#include "framework/core/geometry/math_util.h"
#include "framework/core/log/game_log.h"
#include "framework/core/scene/flight.h"
#include "framework/core/time/time_task.h"
#include "framework/resources/effects/scene_effect.h"
#include "framework/resources/loading/object_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/controllers/battle_monster_ctrl.h"
#include "game/battle/level/level_text.h"
#include "game/battle/level/monster_info.h"
#include "game/data/config/monster_data.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/monster_system.h"
#include "game/monsters/skills/loaned.h"
#include "game/monsters/skills/monster_skill_effect_kinds.h"
#include "game/monsters/skills/monster_summons.h"
#include "game/monsters/skills/skill.h"
#include "game/monsters/skills/skill_args.h"
#include "game/monsters/skills/skill_bases.h"
#include "game/monsters/skills/skill_directions.h"
#include "game/role/battle_role.h"
#include "game/startup/audio_system.h"

namespace Game {
namespace {

// Builds four monster skills that change the set of monsters in the battle or keep it alive. The
// constructors read a skill's row into fields, and the cast and release hooks do the work. Both
// summoning skills gate their use on the battle-wide summon list and then create monsters around
// the caster. The slime skill does so through a callback that may arrive late, so it must tell a
// current throw from a stale one. The shield runs on one timer whose listener watches for an early
// end, and healing is done within the release itself.
constexpr char kShieldBreak[] = "Particle_ShieldBomb";
constexpr char kShieldBreakSound[] = "bs_explosion_belphegorshieldhit";
constexpr char kHealed[] = "Particle_MonsterAddBlood";
constexpr char kSlimeBirth[] = "Born1";
constexpr float kRingNear = 3;
constexpr float kRingFar = 5;
constexpr float kSummonEffectScale = 0.5f;
constexpr float kCurveStep = 0.02f;
const Vector3 kSlimeBirthRise{0, 1, 0};

// Null when the caster has no battle module or has no target at the moment. Land hands the result
// on as it is.
Ref<SceneObject> TargetOf(const FrameMonster& caster) {
    const Ref<IDamagable> target = caster.Battle ? caster.Battle->targetDamagable : nullptr;
    return target ? target->Trans() : nullptr;
}

/// Whether the battle holds fewer summoned monsters than `limitCount`, and the caster is hurt down to `useFac`.
bool MaySummon(const FrameMonster& caster, int limitCount, float useFac) {
    // The list belongs to the whole battle, so monsters called by other casters use up the same
    // limit. It gates the cast and not the number called: with a limit of 5 and 4 standing, a cast
    // of 3 slimes still goes ahead and brings the list to 7.
    if (static_cast<int>(BattleMonsterCtrl::Instance().summonMonsters.size()) >= limitCount) return false;
    // With useFac 0.5, a caster at 400 of 1000 health passes and one at full health does not. A
    // useFac of 1 lets the skill be used at full health too.
    return useFac >= caster.RunData->curHp / caster.RunData->maxHp;
}

/// Refuses a row that names a monster without its row.
void RequireMonsterRow(const Skill& skill, int monsterID) {
    // The summoning skills call this from their constructors, so a bad id shows when the skill is
    // built and not in the middle of a cast.
    Require(skill, MonsterSystem::Instance().GetMonsterData(monsterID) != nullptr,
            Format("summons monster {0}, which has no row", monsterID));
}

}  // namespace

/// Calls a ring of monsters out of the ground around the caster: asked for a moment into the cast, they stand hidden
/// at their marks and wake at the release.
class SummonSkill final : public Skill {
public:
    SummonSkill(Ref<FrameMonster> monster, Ptr<FrameMonsterSkillSql> skillSql, int weight)
        : Skill(monster, skillSql, weight), summons_(New<MonsterSummons>(monster, true)) {
        // The indices below follow the order of the names in this text, so the two must be changed
        // together.
        const SkillArgs pieces(*this, "useFac_monsterID_monsterModel_monsterCount_delay_limitCount");
        useFac = pieces.Float(0);
        monsterID = pieces.Int(1);
        monsterModel = static_cast<MonsterModel>(pieces.Int(2));
        monsterCount = pieces.Int(3);
        delay = pieces.Float(4);
        limitCount = pieces.Int(5);
        RequireMonsterRow(*this, monsterID);
        // An enum value without a name comes back from EnumName as its plain number, so equal
        // texts mean that the row holds a model the enum does not know.
        Require(*this, EnumName(monsterModel) != std::to_string(pieces.Int(2)),
                Format("summons the unknown model {0}", pieces.Int(2)));
    }

    bool useCondition() override { return Skill::useCondition() && CanUse(); }
    bool CanUse() const { return MaySummon(*monster, limitCount, useFac); }

    // The ones still to come are not wanted once their caster is gone.
    void Dispose() override {
        Skill::Dispose();
        // A CallUp still waiting out its delay would otherwise run after the skill has gone and
        // fill the list that is cleared next.
        summonTT_.Stop();
        summons_->Clear();
    }

    float useFac = 0;
    int monsterID = 0;
    int monsterCount = 0;
    MonsterModel monsterModel = MonsterModel::Zombie;
    float delay = 0;
    int limitCount = 0;

protected:
    // Drops what an earlier cast left, then fixes the centre at once. The ring therefore lies
    // around the place where the caster stood when the cast began, even if it moves during the
    // delay. Without a body no timer starts, and the release finds nobody to wake.
    void OnCast() override {
        summons_->Clear();
        const Ref<SceneObject> body = MonsterTrans();
        if (!body) return;
        const Vector3 centre = body->Position();
        summonTT_.Start(delay, Bind(this, [this, centre] { CallUp(centre); }));
    }

    void OnRelease() override {
        summons_->Wake([this](FrameMonster&, Vector3 mark) {
            // Only the effect depends on the name; the monsters wake whether or not the row gives
            // one.
            if (releaseEffect.empty()) return;
            SceneEffect::Allocate(releaseEffect)
                ->Play(CommonSceneObjects::Instance().MEffectTrans(), mark, Vector3(0), Vector3(0),
                       Vector3(kSummonEffectScale));
        });
    }

    // A break kills every summoned monster of the battle, those that have not woken yet among them.
    void OnBreak() override {
        Skill::OnBreak();
        // A break within the delay must also cancel the call, or CallUp would put new monsters on
        // the field after the sweep below.
        summonTT_.Stop();
        BattleMonsterCtrl::Instance().RecycleSummonMonsters();
        summons_->Clear();
    }

private:
    void CallUp(Vector3 centre) {
        for (int count = 0; count < monsterCount; ++count) {
            // Each monster draws its own mark between 3 and 5 units from the centre. Nothing here
            // keeps two marks apart.
            const Vector3 mark = RandomPointAround(centre, kRingNear, kRingFar);
            // A call that comes after the cast has ended shows its effect for the effect's own length.
            if (!castEffect.empty()) {
                // The effect lasts for what is left of the cast: a castTime of 2 with a delay of
                // 0.5 gives 1.5 seconds. A delay of 2.5 would give -0.5, which is raised to 0.
                SceneEffect::Allocate(castEffect, std::max(castTime - delay, 0.0f))
                    ->Play(CommonSceneObjects::Instance().MEffectTrans(), mark, Vector3(0), Vector3(0),
                           Vector3(kSummonEffectScale));
            }
            summons_->Summon(monsterID, monsterModel, mark);
        }
    }

    // Holds the called monsters between CallUp and the release. OnCast, OnBreak and Dispose empty
    // it, so it does not carry monsters over from one cast to the next.
    Ptr<MonsterSummons> summons_;
    TimerSlot summonTT_;
};

/// Throws slimes out of the caster on arcs; each starts where it lands.
class SummonSlimeSkill final : public Skill {
public:
    SummonSlimeSkill(Ref<FrameMonster> monster, Ptr<FrameMonsterSkillSql> skillSql, int weight)
        : Skill(monster, skillSql, weight) {
        const SkillArgs pieces(*this,
                               "useFac_monsterID_monsterModel_monsterCount_minDis_maxDis_hight_process_limitCount");
        useFac = pieces.Float(0);
        monsterID = pieces.Int(1);
        monsterCount = pieces.Int(3);
        minDis = static_cast<float>(pieces.Int(4));
        maxDis = static_cast<float>(pieces.Int(5));
        hight = static_cast<float>(pieces.Int(6));
        process = static_cast<float>(pieces.Int(7));
        limitCount = pieces.Int(8);
        RequireMonsterRow(*this, monsterID);
    }

    bool useCondition() override { return Skill::useCondition() && CanUse(); }
    bool CanUse() const { return MaySummon(*monster, limitCount, useFac); }

    /// The slimes that it threw die with it; one that has died already, and may live again for another, is left alone.
    void Dispose() override {
        Skill::Dispose();
        // Throws whose monster has not arrived yet cannot be taken back, so they are made stale
        // instead: their callback compares the number it captured with this one and returns the
        // slime to the cache.
        ++generation_;
        for (auto tween = list_.rbegin(); tween != list_.rend(); ++tween) {
            // Flights are stopped before the slimes die below, so that no tween goes on moving a
            // body that is being put away.
            if (*tween) (*tween)->Kill();
        }
        list_.clear();
        for (auto slime = slimes_.rbegin(); slime != slimes_.rend(); ++slime) {
            // Monsters are reused, so the pointer alone does not prove that this is still the
            // thrown slime. The info is made afresh for each throw, and finding the same one on
            // the monster shows that it is in the same life.
            if (slime->monster->MonsterInfo == slime->info && slime->monster->IsLiving())
                slime->monster->View->JustDie();
        }
        slimes_.clear();
    }

    float useFac = 0;
    int monsterID = 0;
    int monsterCount = 0;
    float minDis = 0;
    float maxDis = 0;
    float hight = 0;
    float process = 0;
    int limitCount = 0;

protected:
    void OnRelease() override {
        Skill::OnRelease();
        const Ref<SceneObject> body = MonsterTrans();
        if (!body) return;
        const Vector3 centre = body->Position();
        for (int count = 0; count < monsterCount; ++count) {
            // A slime starts one unit above the caster and lands between minDis and maxDis from
            // it, measured from the caster's own position and not from the raised start.
            Throw(centre + kSlimeBirthRise, RandomPointAround(centre, minDis, maxDis));
        }
    }

private:
    // Ties a reusable monster to the info of one throw, so that Dispose can tell whether the
    // monster still belongs to it.
    struct Slime {
        Ptr<FrameMonster> monster;
        Ptr<FrameMonsterInfo> info;
    };

    // Asks for one slime and leaves the rest to the callback. The generation is captured by value
    // at the time of the call, which is what lets the callback notice a Dispose in between.
    void Throw(Vector3 birth, Vector3 landing) {
        const Ptr<MonsterInfo> info = New<MonsterInfo>();
        info->InitOnSummon(monsterID, MonsterModel::Slime1, birth);
        FrameMonster::Allocate(
            info, Bind(this, [this, info, birth, landing, generation = generation_](Ptr<FrameMonster> slime) {
                if (!slime) return;
                if (generation != generation_) return slime->Recycle2Cache();
                OnArrived(slime, info, birth, landing);
            }));
    }

    // Makes a delivered monster ready and sends it on its way. The data has to be accepted by
    // ReInit first; only then are the view reset, the Recycled state exchanged for Born and the
    // animator started, which must precede the birth clip.
    void OnArrived(Ptr<FrameMonster> slime, Ptr<MonsterInfo> info, Vector3 birth, Vector3 landing) {
        if (!slime->ReInit(info)) {
            GameLog::LogErrorFormat("召唤怪物失败：怪物id={0} 的数据不可用", info->dataId);
            slime->DestorySelf();
            return;
        }
        slime->View->MonoComponent->Reset();
        slime->State->RemoveStation(MonsterState::Recycled);
        slime->State->AddStation(MonsterState::Born);
        slime->Anim->StartUp();
        const std::vector<std::string> births = slime->Anim->GetAnimNames(MonsterAnimType::Born, kSlimeBirth);
        // The length of the birth clip doubles as the flight time, so a clip of 0.8 seconds makes
        // the slime land as the clip ends. Without such a clip the flight time is 0.
        const float flight = births.empty() ? 0 : slime->Anim->Play(births.front());
        // The slime counts towards the battle's limit from here on, while it is still in the air.
        BattleMonsterCtrl::Instance().summonMonsters.push_back(slime);
        slimes_.push_back({slime, info});

        // The middle point of the three that shape the arc; hight and process decide where it lies
        // between birth and landing.
        const Vector3 top = MathUtil::GetPos4Parabolic(birth, landing, hight, process);
        list_.push_back(
            TransformEx::DOBezier(slime->View->Transform(), {birth, top, landing}, kCurveStep, flight,
                                  Bind(this, [this, slime, info, landing] { Land(slime, info, landing); })));
    }

    // Ends a flight in one of three ways. A monster that carries another info by now is serving
    // someone else and is not touched. One killed in the air has its death finished here. Any
    // other is started with the caster's target of this moment, not that of the throw.
    void Land(Ptr<FrameMonster> slime, Ptr<MonsterInfo> info, Vector3 landing) {
        if (slime->MonsterInfo != info) return;
        if (!slime->IsLiving()) {
            slime->View->JustDie();
            return;
        }
        // InitOnSummon was given the birth point, so the info has to be moved to the landing point
        // before the slime starts.
        info->pos = LevelText::FromVector(landing);
        MonsterSummons::StartSummoned(*slime, TargetOf(*monster));
    }

    std::vector<Ptr<Tween>> list_;
    std::vector<Slime> slimes_;
    int generation_ = 0;
};

/// A shield raised at the release point, with a share of the caster's health, for `stayTime` seconds or until it is
/// shot down or the role dies.
class SummonShield final : public Skill {
public:
    SummonShield(Ref<FrameMonster> monster, Ptr<FrameMonsterSkillSql> skillSql, int weight)
        : Skill(monster, skillSql, weight) {
        const SkillArgs pieces(*this, "bloodPercent_stayTime");
        bloodPercent = pieces.Float(0);
        stayTime = pieces.Float(1);
        // CheckShield takes health of 0 or less as shot down, so a share of 0 would end the shield
        // at its first check.
        RequirePositive(*this, bloodPercent, "bloodPercent");
        // OnRelease reads the release point without testing it, and relies on this check.
        RequirePoint(*this, static_cast<bool>(releaseTrans), "release point");
    }

    void OnBattleFlowGameEnd(BattleResult result) override {
        Skill::OnBattleFlowGameEnd(result);
        TakeDown();
    }

    void Dispose() override {
        Skill::Dispose();
        TakeDown();
    }

    float completeAniTime() const { return monster->Anim->GetLengthByName(completeAnim()); }
    /// Empty while none stands.
    Ref<MSE_Shield> skillObj() const { return skillObj_.Get(); }

    float bloodPercent = 0;
    float stayTime = 0;

protected:
    // The release covers the stay and the closing clip that OnStayOver starts: a stayTime of 5 and
    // a clip of 1.2 seconds make 6.2.
    float ReleaseTime() override { return stayTime + completeAniTime(); }

    void OnRelease() override {
        Skill::OnRelease();
        const Ref<MSE_Shield> shield = MonsterSkillEffect::Allocate(releaseEffect, monster, this).As<MSE_Shield>();
        // The row's effect may be of another kind, in which case the conversion gives null.
        // Nothing is placed then and the stay timer does not start.
        if (!shield) {
            GameLog::LogErrorFormat("skill {0}: \"{1}\" is no shield", id, releaseEffect);
            return;
        }
        // The share is taken of the full health, not of what is left: 0.3 of 2000 gives a shield
        // of 600 even to a badly hurt caster.
        shield->SetData(monster->RunData->maxHp * bloodPercent);
        // Kept because the blast is shown after the shield has been handed back, and the release
        // point may have moved by then.
        placed_ = releaseTrans->Position();
        shield->Play(SkillTempRoot(), placed_, Vector3(0), releaseTrans->EulerAngles(), Vector3(1));
        skillObj_ = shield;
        stayTT_.Start(stayTime, Bind(this, &SummonShield::OnStayOver)).AddRunningListener(Bind(this, [this](TimeTask&) {
            CheckShield();
        }));
    }

    void OnBreak() override {
        Skill::OnBreak();
        TakeDown();
    }

private:
    // Runs while the stay timer runs. A shield that is gone counts as down, just like one without
    // health. A missing role does not count as a dead one, so the shield stays up in that case.
    void CheckShield() {
        const Ref<MSE_Shield> shield = skillObj_.Get();
        const Ref<BattleRole> role = BattleMediation::role;
        const bool isDown = !shield || shield->curHp <= 0;
        if (!isDown && !(role && !role->isAlive())) return;
        // The break takes the shield down once; the blast shows where it stood.
        Break();
        // Has to follow the break: TakeDown also recycles the blast effect, and would remove one
        // shown before it.
        ShowBlast();
    }

    // The stay ran its full time. The blast is shown only if a shield was still there to remove,
    // but the closing clip plays either way, since ReleaseTime has counted it in.
    void OnStayOver() {
        if (skillObj_) {
            skillObj_.Recycle();
            ShowBlast();
        }
        monster->Anim->Play(completeAnim());
    }

    void ShowBlast() {
        const Ref<SceneEffect> blast = SceneEffect::Allocate(kShieldBreak);
        blast->Play(SkillTempRoot(), placed_, Vector3(0), Vector3(0), Vector3(1));
        breakEffect_ = blast;
        AudioSystem::PlayAudio(kShieldBreakSound);
    }

    // Shared by break, game end and Dispose, and may run when no shield stands. Stopping the timer
    // also ends the checks, so the recycled shield is not taken for one that was shot down.
    void TakeDown() {
        stayTT_.Stop();
        skillObj_.Recycle();
        breakEffect_.Recycle();
    }

    Loaned<MSE_Shield> skillObj_;
    TimerSlot stayTT_;
    Loaned<SceneEffect> breakEffect_;
    Vector3 placed_{0};
};

/// Heals the caster's companions of the node within `addDis`, and the caster, but never a boss.
class RecoverSkill final : public Skill {
public:
    RecoverSkill(Ref<FrameMonster> monster, Ptr<FrameMonsterSkillSql> skillSql, int weight)
        : Skill(monster, skillSql, weight) {
        const SkillArgs pieces(*this, "addPercent_addDis");
        addPercent = pieces.Float(0);
        addDis = pieces.Float(1);
    }

    float addPercent = 0;
    float addDis = 0;

protected:
    void OnRelease() override {
        Skill::OnRelease();
        const Ref<SceneObject> self = MonsterTrans();
        if (!self) return;
        // A copy: a heal may wake what changes the node's list.
        const BattleMonsterCtrl::Monsters node = BattleMonsterCtrl::Instance().curNodeMonsters;
        for (const Ptr<FrameMonster>& each : node) {
            // The caster is in this loop only as a member of the node's list, so a boss that casts
            // this does not heal itself either.
            if (each->MonsterInfo && each->MonsterInfo->isBoss) continue;
            const Ref<SceneObject> body = each->View ? each->View->Transform() : nullptr;
            // The edge belongs to the range: with addDis 6, a companion exactly 6 units away is
            // healed. The caster itself is at distance 0.
            if (!body || glm::distance(body->Position(), self->Position()) > addDis) continue;
            each->RunData->AddHpByPercent(addPercent);
            SceneEffect::Allocate(kHealed)->Play(self, self->Position(), Vector3(0), Vector3(0), Vector3(1));
        }
    }
};

TORVEX_MONSTER_SKILL(SummonSkill, Skill);
TORVEX_MONSTER_SKILL(SummonSlimeSkill, Skill);
TORVEX_MONSTER_SKILL(SummonShield, Skill);
TORVEX_MONSTER_SKILL(RecoverSkill, Skill);

}  // namespace Game
