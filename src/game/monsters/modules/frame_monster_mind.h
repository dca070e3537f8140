#pragma once

// The modules with which a monster picks a target, sees it, and decides what to do about it.

#include <string>
#include <vector>

#include "engine/scene/layers.h"
#include "game/data/enums/monster_enums.h"
#include "game/monsters/modules/frame_monster_system.h"

namespace Engine {
class SceneObject;
}

namespace Torvex {
class BTTree;
}

namespace Game {

class IDamagable;
class Skill;

/// Knows whom the monster attacks.
class FrameMonsterBattle : public FrameMonsterSystem {
public:
    using FrameMonsterSystem::FrameMonsterSystem;

    virtual void SeekTarget() = 0;
    /// The target's place; empty without a target.
    Ref<SceneObject> TargetTrans() const;

    Ref<IDamagable> targetDamagable;
};

/// A monster's senses.
class FrameMonsterPerceive : public FrameMonsterSystem {
public:
    using FrameMonsterSystem::FrameMonsterSystem;

    /// Leaves the completion to the kind's senses.
    void Init() override;
    /// Looks for its own target.
    virtual bool IsSeeTarget() const = 0;
    /// The target is in its field of view, and the first thing on the way to `targetPoint` has the tag.
    bool IsSeeTarget(Ref<SceneObject> target, Ref<SceneObject> targetPoint, const std::string& targetPointTag) const;
    bool IsHeardSound(Ref<SceneObject> sound, float soundRadius) const;
    bool IsTouchSomeThing(Ref<SceneObject> target) const;
    void Enable(bool value) { canPerceive = value; }

    float touchRadius = 0;
    float hearRadius = 0;
    float viewDistance = 0;
    /// The whole width, in degrees.
    float viewAngle = 0;
    Ref<SceneObject> eyeRayPoint;
    LayerMask ignoreLayer;
    /// As of its last look.
    bool canSee = false;
    bool canPerceive = false;
};

/// Runs the behaviour tree that the monster's record names, a fresh one in every life.
class FrameMonsterBehaviourTree : public FrameMonsterSystem {
public:
    using FrameMonsterSystem::FrameMonsterSystem;

    void Init() override;
    void ReInit() override;
    void StartUp() override;
    void Recycle() override { StopBT(); }

    /// A missing tree is reported, and the monster then does nothing.
    void AddBT(const std::string& btName);
    void StopBT();
    void Pause();
    /// The tree begins again at its root.
    void UnPause();

    Ptr<BTTree> btTree;
};

/// Keeps a monster's skills, and picks among them.
class FrameMonsterSkill : public FrameMonsterSystem {
public:
    using FrameMonsterSystem::FrameMonsterSystem;

    void Recycle() override { isEnable = false; }
    void Enable(bool value) { isEnable = value; }
    virtual void Pause() { isEnable = false; }
    virtual void UnPause() { isEnable = true; }

    // The heaviest that can be used now, or null.
    Ptr<Skill> GetSkill() { return OnGetSkill(); }
    /// Unless `need` is set, whether it can be used or not.
    Ptr<Skill> GetSkill(SkillType type, bool need) { return OnGetSkill(type, need); }
    const std::vector<Ptr<Skill>>& GetSkills() const { return skills; }
    bool IsUsingUnbreakableSkill() const;

    /// Breaks the current skill, in use or not.
    virtual void Break() = 0;
    virtual void ResetSkills() = 0;
    virtual void AfterBornSkillEnterCD() = 0;
    virtual void OnDie() = 0;

    std::vector<Ptr<Skill>> skills;
    /// The one chosen last.
    Ptr<Skill> curSkill;
    bool isUsingSkill = false;
    bool isEnable = false;
    /// 0 after a break.
    int lastSkillId = 0;

protected:
    virtual Ptr<Skill> OnGetSkill() = 0;
    virtual Ptr<Skill> OnGetSkill(SkillType type, bool needCondition) = 0;
};

}  // namespace Game
