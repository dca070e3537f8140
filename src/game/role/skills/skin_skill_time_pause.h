#pragma once

#include "game/role/skills/role_skill.h"

namespace Game {

/// The skin skill that slows time down.
class RoleSkill_SkinSkill_TimePause : public RoleSkill_Duration {
public:
    void ResumeTimeScale() {}  // PENDING(RoleSkill_SkinSkill_TimePause)
};

}  // namespace Game
