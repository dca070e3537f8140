#pragma once

#include "game/role/damage/damagable.h"
#include "game/role/skills/role_skill.h"

namespace Game {

/// The skin skill that slows the whole game down for some real seconds while the role keeps its own pace.
class RoleSkill_SkinSkill_TimePause final : public RoleSkill_Duration, public IDamageMaker {
public:
    explicit RoleSkill_SkinSkill_TimePause(Ptr<RoleSkillData> skillData);

    /// A time pause is active somewhere.
    static inline bool isTimePause = false;

    /// The cool-down starts when the pause is over.
    void Use() override;
    /// Slows the game again after a timeline has set the speed back to normal.
    void ResumeTimeScale();

    Ref<SceneObject> location() const override;
    const IDamageBoost* damageBoost() const override;

protected:
    void OnUse() override;
    void OnStop() override;
};

}  // namespace Game
