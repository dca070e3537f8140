#pragma once

#include "engine/core/enumeration.h"
#include "game/namespace.h"

namespace Game {

TORVEX_ENUM(PetModel, PetRambo = 0, PetHarry = 1, PetCaren = 2, PetTroy = 3, PetQlight = 4, PetNealon = 5);

TORVEX_ENUM(PetSkinType, PetRambo = 0, PetHarry = 1, PetCaren = 2, PetTroy = 3, PetQlight = 4, PetNealon = 5);

TORVEX_ENUM(PetType, Melee = 0, Remote = 1, Aider = 2);

/// The shots of the pets' ranged skills, one pool each.
TORVEX_ENUM(PetSkillEffectName, PetSkill_FireBall = 0, PetSkill_Bullet = 1, PetSkill_Arc = 2);

TORVEX_ENUM(PetState, Egg = 0, Idle = 1, Battle = 2, Seeking = 3, SeekDone = 4, Incubating = 5);

}  // namespace Game
