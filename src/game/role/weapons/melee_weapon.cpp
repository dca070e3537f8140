/*
 * Keeps one blade for each skin id in a file-wide map and builds it on first request.
 */
#include "game/role/weapons/melee_weapon.h"

#include <map>

#include "engine/core/reflection.h"
#include "game/battle/game_scene_objects.h"
#include "game/progression/role/skin.h"
#include "game/role/role_templates.h"

namespace Game {
namespace {

std::map<int, Ref<MeleeWeapon>> meLeeWeapons;

}  // namespace

TORVEX_TYPE(MeleeWeapon, Component);

Ref<MeleeWeapon> MeleeWeapon::Get(int id) {
    // The reference points into the map, so the assignment below fills this very entry. A null
    // entry, new or left by a failed load, is built again.
    Ref<MeleeWeapon>& weapon = meLeeWeapons[id];
    if (weapon) return weapon;

    const Ptr<Skin> skin = Skin::GetSkins(SkinType::MeleeWeapon, id);
    weapon = InstantiateRolePart<MeleeWeapon>("RoleWeapon_" + skin->skinData->skin,
                                              GameSceneObjects::Instance().MMeleeWeaponTrans());
    weapon->curSkin = skin;
    return weapon;
}

void MeleeWeapon::Clear() {
    meLeeWeapons.clear();
}

}  // namespace Game
