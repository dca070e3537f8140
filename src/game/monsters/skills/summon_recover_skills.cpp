// Skills that act on monsters rather than on the role: a shield raised before the caster, and healing of its
// companions near it.

#include "engine/core/reflection.h"
#include "framework/core/log/game_log.h"
#include "framework/core/time/time_task.h"
#include "framework/resources/effects/scene_effect.h"
#include "framework/resources/loading/object_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/controllers/battle_monster_ctrl.h"
#include "game/battle/level/monster_info.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/skills/loaned.h"
#include "game/monsters/skills/monster_skill_effect_kinds.h"
#include "game/monsters/skills/skill.h"
#include "game/monsters/skills/skill_args.h"
#include "game/role/battle_role.h"
#include "game/startup/audio_system.h"

namespace Game {
namespace {

constexpr char kShieldBreak[] = "Particle_ShieldBomb";
constexpr char kShieldBreakSound[] = "bs_explosion_belphegorshieldhit";
constexpr char kHealed[] = "Particle_MonsterAddBlood";

Ref<SceneObject> TempRoot() {
    return CommonSceneObjects::Instance().MTempMemoryTrans();
}

}  // namespace

/// A shield raised at the release point, with a share of the caster's health, for `stayTime` seconds or until it is
/// shot down or the role dies.
class SummonShield final : public Skill {
public:
    SummonShield(Ref<FrameMonster> monster, Ptr<FrameMonsterSkillSql> skillSql, int weight)
        : Skill(monster, skillSql, weight) {
        const SkillArgs pieces(*this, "bloodPercent_stayTime");
        bloodPercent = pieces.Float(0);
        stayTime = pieces.Float(1);
        RequirePositive(*this, bloodPercent, "bloodPercent");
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
    float ReleaseTime() override { return stayTime + completeAniTime(); }

    void OnRelease() override {
        Skill::OnRelease();
        const Ref<MSE_Shield> shield = MonsterSkillEffect::Allocate(releaseEffect, monster, this).As<MSE_Shield>();
        if (!shield) {
            GameLog::LogErrorFormat("skill {0}: \"{1}\" is no shield", id, releaseEffect);
            return;
        }
        shield->SetData(monster->RunData->maxHp * bloodPercent);
        placed_ = releaseTrans->Position();
        shield->Play(TempRoot(), placed_, Vector3(0), releaseTrans->EulerAngles(), Vector3(1));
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
    void CheckShield() {
        const Ref<MSE_Shield> shield = skillObj_.Get();
        const Ref<BattleRole> role = BattleMediation::role;
        const bool isDown = !shield || shield->curHp <= 0;
        if (!isDown && !(role && !role->isAlive())) return;
        // The break takes the shield down once; the blast shows where it stood.
        Break();
        ShowBlast();
    }

    void OnStayOver() {
        if (skillObj_) {
            skillObj_.Recycle();
            ShowBlast();
        }
        monster->Anim->Play(completeAnim());
    }

    void ShowBlast() {
        const Ref<SceneEffect> blast = SceneEffect::Allocate(kShieldBreak);
        blast->Play(TempRoot(), placed_, Vector3(0), Vector3(0), Vector3(1));
        breakEffect_ = blast;
        AudioSystem::PlayAudio(kShieldBreakSound);
    }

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
            if (each->MonsterInfo && each->MonsterInfo->isBoss) continue;
            const Ref<SceneObject> body = each->View ? each->View->Transform() : nullptr;
            if (!body || glm::distance(body->Position(), self->Position()) > addDis) continue;
            each->RunData->AddHpByPercent(addPercent);
            SceneEffect::Allocate(kHealed)->Play(self, self->Position(), Vector3(0), Vector3(0), Vector3(1));
        }
    }
};

TORVEX_MONSTER_SKILL(SummonShield, Skill);
TORVEX_MONSTER_SKILL(RecoverSkill, Skill);

}  // namespace Game
