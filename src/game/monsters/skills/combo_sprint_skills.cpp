// Melee blows that follow another skill, and a charge that strikes on the way.

#include <cctype>

#include "engine/core/reflection.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/resources/effects/scene_effect.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/skills/skill_bases.h"
#include "game/startup/audio_system.h"

namespace Game {
namespace {

constexpr char kSprintHitSound[] = "bs_m_lie_zhuang";

/// Whether the number stands in the text by itself, not as a part of a longer one.
bool ListsNumber(std::string_view text, int number) {
    const std::string wanted = std::to_string(number);
    for (size_t at = text.find(wanted); at != std::string_view::npos; at = text.find(wanted, at + 1)) {
        const bool startsClean = at == 0 || !std::isdigit(static_cast<unsigned char>(text[at - 1]));
        const size_t end = at + wanted.size();
        const bool endsClean = end == text.size() || !std::isdigit(static_cast<unsigned char>(text[end]));
        if (startsClean && endsClean) return true;
    }
    return false;
}

}  // namespace

/// A follow-up blow, usable only right after one of the skills whose ids its `args` lists.
class ComboMeleeSkill final : public MeleeSkill {
public:
    using MeleeSkill::MeleeSkill;

    bool useCondition() override {
        if (!Skill::useCondition() || args.empty()) return false;
        const int last = monster->Skill->lastSkillId;
        return last > 0 && ListsNumber(args, last);
    }
};

/// A charge: in the release phase it runs to where the target stood, and strikes it once on the way.
class FearlessSprintSkill final : public MeleeSkill {
public:
    FearlessSprintSkill(Ref<FrameMonster> monster, Ptr<FrameMonsterSkillSql> skillSql, int weight)
        : MeleeSkill(monster, skillSql, weight) {
        speed = TypeCastEx::ToFloat(args);
    }

    float speed = 5;
    bool isAttack = false;

protected:
    float ReleaseTime() override {
        const Ref<SceneObject> target = TargetTrans();
        const Ref<SceneObject> body = MonsterTrans();
        if (!target || !body || speed <= 0) return 0;
        return glm::distance(body->Position(), target->Position()) / speed;
    }

    void OnRelease() override {
        isAttack = false;
        monster->Dicision->Pause();
        if (const Ref<SceneObject> target = TargetTrans()) monster->Move->SetSpeed(speed).MoveTo(target->Position());
        if (!releaseEffect.empty() && releaseTrans) {
            SceneEffect::Allocate(releaseEffect, SceneEffect::kUntilRecycled)
                ->Play(releaseTrans, releaseTrans->Position(), Vector3(0), Vector3(0), Vector3(1));
        }
    }

    void OnReleasing(float process) override {
        if (isAttack || !IsInDamageRange()) return;
        if (const Ref<SceneObject> body = MonsterTrans()) AudioSystem::PlayAudio(kSprintHitSound, body->Position());
        MakeDamage();
        isAttack = true;
    }

    void OnComplete() override { RecycleSprintEffects(); }

    // A broken charge leaves no effect behind either.
    void OnBreak() override {
        MeleeSkill::OnBreak();
        RecycleSprintEffects();
    }

private:
    void RecycleSprintEffects() const {
        if (releaseEffect.empty() || !releaseTrans) return;
        IPoolableExtension::RecycleAllNamed<SceneEffect>(releaseEffect);
    }
};

TORVEX_MONSTER_SKILL(ComboMeleeSkill, MeleeSkill);
TORVEX_MONSTER_SKILL(FearlessSprintSkill, MeleeSkill);

}  // namespace Game
