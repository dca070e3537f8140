#include <fmt/core.h>

#include "driver/command.h"
#include "engine/base/random.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/controllers/battle_monster_ctrl.h"
#include "game/data/config/skin_data.h"
#include "game/data/data_system.h"
#include "game/data/player/player_data.h"
#include "game/items/backpack/backpack_system.h"
#include "game/items/item_system.h"
#include "game/modes/pvp/pvp_system.h"
#include "game/monsters/frame_monster.h"
#include "game/pets/pet_system.h"
#include "game/progression/player_system.h"
#include "game/progression/role/role_system.h"
#include "game/progression/role/skin.h"
#include "game/progression/vigor_system.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_data_ctrl.h"
#include "game/role/battle_role_skill_ctrl.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/role/damage/damage_info.h"
#include "game/role/skills/role_skill.h"
#include "game/support/passed_levels.h"
#include "support/player.h"

namespace Driver {
namespace {

using namespace Engine;
using namespace Game;
using namespace Testing;

// What a journey cannot bring about by play in a reasonable time: a role that falls, a purse that can pay, a save
// further on.

/// The first living monster of the node, or none.
Ref<IDamageMaker> AnyMonster() {
    for (const Ptr<FrameMonster>& monster : BattleMonsterCtrl::Instance().curNodeMonsters) {
        if (monster->IsLiving()) return Ref<IDamageMaker>(monster.Get());
    }
    return {};
}

// A blow of a monster of the node, if there is one, that takes PERCENT of the role's most health.
const Command kHurtRole("hurt-role PERCENT", [](const Arguments& given) {
    const Ref<BattleRole> role = BattleMediation::role;
    if (!role) throw PlayError("there is no role");
    const float damage = given.Number(0) / 100 * static_cast<float>(role->DataCtrl->roleProperty.r_maxHp);
    const Ref<BattleRoleViewCtrl> target = role->ViewCtrl;
    target->OnHurt(DamageInfo::CreateDamageInfo<DamageInfo_Normal>(AnyMonster(), target, DamageType::Physical, "Melee",
                                                                   damage, Vector3(0), 0));
});

const Command kEarnSoulFragments("earn-soul-fragments COUNT", [](const Arguments& given) {
    PlayerSystem::Instance().AddCurrency(static_cast<std::int64_t>(given.Number(0)), 0, 0, 0, true, "journey");
});

const Command kEarnGold("earn-gold COUNT", [](const Arguments& given) {
    PlayerSystem::Instance().AddCurrency(0, static_cast<std::int64_t>(given.Number(0)), 0, 0, true, "journey");
});

const Command kEarnMedals("earn-medals COUNT", [](const Arguments& given) {
    PlayerSystem::Instance().AddCurrency(0, 0, 0, static_cast<std::int64_t>(given.Number(0)), true, "journey");
});

// COUNT PVP cups more, as from the developer panel: the record takes the rank of its cups and is saved.
const Command kAddCups("add-cups COUNT",
                       [](const Arguments& given) { PVPSystem::Instance().AddCup(given.Integer(0)); });

const Command kEarnAlloy("earn-alloy COUNT",
                         [](const Arguments& given) { PlayerSystem::Instance().TryAddAlloyCount(given.Integer(0)); });

// COUNT of vigor gone, as after battles, whether or not battles cost it yet.
const Command kSpendVigor("spend-vigor COUNT", [](const Arguments& given) {
    VigorSystem& vigor = VigorSystem::Instance();
    if (vigor.playerVigorData->curVigor < given.Integer(0))
        throw PlayError(fmt::format("there are only {} vigor", vigor.playerVigorData->curVigor));
    vigor.playerVigorData->curVigor -= given.Integer(0);
    vigor.UpdatePlayerVigorData(true);
    vigor.onVigorChanged.Raise(vigor.playerVigorData->curVigor);
});

// COUNT of the item ID in the bag, as from a reward.
const Command kGiveItem("give-item ID COUNT", [](const Arguments& given) {
    const Ptr<IItemInfo> item = ItemSystem::Instance().CreateItemInfo(given.Integer(0));
    if (!item) throw PlayError("there is no such item");
    BackPackSystem::Instance().TryAddItem(item, given.Integer(1));
});

// The item ID, which takes a slot a piece, in every free slot of the bag.
const Command kFillBackpack("fill-backpack ID", [](const Arguments& given) {
    const Ptr<IItemInfo> item = ItemSystem::Instance().CreateItemInfo(given.Integer(0));
    if (!item || item->stackMax() != 1) throw PlayError("there is no such item that takes a slot a piece");
    BackPackSystem& bag = BackPackSystem::Instance();
    const int free = PlayerSystem::Instance().playerData()->backpackUnlock - bag.GetUsedBoxCount();
    if (free > 0) bag.TryAddItem(item, free);
});

// COUNT skin fragments of the fragment item ID, as a skin chest grants them.
const Command kEarnSkinFragments("earn-skin-fragments ID COUNT", [](const Arguments& given) {
    const Ptr<SkinFragmentData> kind = DataSystem::GetConfigTable<SkinFragmentData>()->Where(
        [&given](const SkinFragmentData& row) { return row.fragmentID == given.Integer(0); });
    if (!kind) throw PlayError("there is no such fragment");
    for (int i = 0; i < given.Integer(1); ++i)
        PlayerSystem::Instance().OnGetSkinFragment(kind->fragmentID);
});

// From here on the game draws as a run started with `--seed N` would, so that what a journey is given and rolls next
// does not depend on how much the start drew before it.
const Command kSeed("seed N", [](const Arguments& given) {
    Random::Shared().Seed(static_cast<std::uint64_t>(given.Integer(0)));
});

// The player gets the role skin ID as from a reward, and wears it, as the skin panel does: from the next battle on, its
// skill is on the HUD's skin button.
const Command kWearSkin("wear-skin ID", [](const Arguments& given) {
    PlayerSystem& player = PlayerSystem::Instance();
    const Ptr<SkinData> skin = player.GetRoleSkinData(given.Integer(0));
    if (!skin || skin->type != SkinType::Role) throw PlayError("there is no such role skin");
    player.GetSkin(skin, true);
    if (player.curSkin() != skin->ID) player.EquipSkin(Skin::GetSkins(skin->type, skin->ID));
});

// The skin button of the battle's HUD, shown for the skin worn at the start, takes the skin skill of RoleSkillData ID
// with its cool-down over, and is tapped.
const Command kUseSkinSkill("use-skin-skill ID", [](const Arguments& given) {
    const Ref<BattleRole> role = BattleMediation::role;
    if (!role) throw PlayError("there is no role");
    const int id = given.Integer(0);
    RoleSystem& roles = RoleSystem::Instance();
    for (const Ptr<RoleSkill>& skill : roles.roleSkills) {
        if (skill->skillData->ID != id) continue;
        roles.curSkinSkill = role->SkillCtrl->curSkinSkill = skill;
        skill->ResetRollSkill();
        Tap("skillBtn");
        return;
    }
    throw PlayError("there is no such skill");
});

// Every main level of LEVEL's chapter up to LEVEL is unlocked and passed, as by a win that paid nothing, and the next
// one is unlocked. A `restart` then starts from that save. The player earns no experience by it, so the combat score
// stays where it was, and chapter 1's first five levels refuse one that is short of their recommended power.
const Command kPassLevels("pass-levels LEVEL", [](const Arguments& given) {
    if (!PassMainLevels(given.Integer(0))) throw PlayError("there is no such main level");
});

// The player gets an egg of EGG in a free pet slot, as from a first clear.
const Command kGetPetEgg("get-pet-egg EGG", [](const Arguments& given) {
    bool isAdded = false;
    PetSystem::Instance().AddPet(given.Integer(0), Unowned([&isAdded](bool added) { isAdded = added; }), false);
    if (!isAdded) throw PlayError("the egg brought no pet");
});

// The player takes the next rank by the Gold way, unpaid, which opens the next chapter.
const Command kRankUp("rank-up", [](const Arguments&) { PlayerSystem::Instance().DoRankUp(RankType::Gold); });

}  // namespace
}  // namespace Driver
