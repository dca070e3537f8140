#pragma once

#include "game/role/damage/damage_info.h"

namespace Game {

/// Arguments: the weapon's row and the boxed figures of the shot.
class DamageInfo_RoleWeapon final : public DamageInfo {
    void InitArgs(const Args& args) override {}  // PENDING(DamageInfo_RoleWeapon)
};

}  // namespace Game
