/*
 * Lists every field of `SkillConfig`, in its declared order, for the engine's reflection.
 */
#include "game/monsters/skills/skill_config.h"

#include "engine/core/reflection.h"

namespace Game {

TORVEX_STRUCT(SkillConfig, id, castTrans, castEffect, castAnim, castAudio, releaseTrans, releaseEffect, releaseAnim,
              releaseAudio, completeAnim, speedCurve, otherTrans, otherAudio);

}  // namespace Game
