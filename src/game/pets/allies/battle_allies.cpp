/*
 * Builds a companion soldier from its configuration rows and carries it through damage, falling,
 * revival and removal. Create finds the rows and the model, lets Init make the soldier's data,
 * links soldier and view both ways, arms it, and starts its normal tree once a weapon is out. The
 * data adds up all properties once, and current health and armour are filled from those totals.
 * Hits, healing and percentage cuts then work on these current values, and a fall starts a timer
 * that fills them again.
 */
#include "game/pets/allies/battle_allies.h"

#include <algorithm>

#include "engine/base/text.h"
#include "engine/core/reflection.h"
#include "framework/core/log/game_log.h"
#include "framework/core/text/splite_key.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/resources/loading/instantiate.h"
#include "framework/resources/loading/res_mgr.h"
#include "game/battle/game_scene_objects.h"
#include "game/data/config/role_data.h"
#include "game/data/config/skin_data.h"
#include "game/data/data_system.h"
#include "game/pets/allies/battle_allies_view.h"
#include "game/pets/allies/battle_allies_weapon.h"
#include "game/role/buffs/buff_ctrl.h"
#include "game/role/damage/damage_info.h"
#include "game/role/entries/battle_entry_ctrl.h"

namespace Game {
namespace {

/// Seconds from a soldier's fall to its return.
constexpr float kReviveDelay = 5;

// Gives null when no row has the id, so every use must check it.
template <class T>
Ptr<T> RowById(int id) {
    return DataSystem::GetConfigTable<T>()->Where([id](const T& row) { return row.ID == id; });
}

// Empty text gives an empty list directly and never reaches the number parser, which would
// otherwise be handed an empty piece.
std::vector<int> Ids(const std::string& text) {
    return text.empty() ? std::vector<int>{} : TypeCastEx::ToIntList(Split(text, SpliteKey::splite1));
}

/// A companion ranks up by the first kind at each level of its path.
std::string RankUpTypes(const std::string& rankUpPath) {
    // One entry per id in the path, since the two lists are handed on as a pair: a path of three
    // ids gives the number of Gold three times, joined by the same separator.
    const std::size_t count = Ids(rankUpPath).size();
    std::vector<std::string> types(count, std::to_string(static_cast<int>(RankType::Gold)));
    return Join(types, std::string(1, SpliteKey::splite1));
}

// Every weapon type other than Pistol is made as a rifle, so a new type needs its own case here to
// behave differently.
Ptr<BattleAlliesWeapon> MakeWeapon(Ptr<WeaponData> row, Ref<BattleAlliesWeaponView> view, Ref<BattleAllies> owner) {
    if (row->weaponType == WeaponType::Pistol) return New<BattleAlliesWeapon_Pistol>(row, view, owner);
    return New<BattleAlliesWeapon_Rifle>(row, view, owner);
}

/// Each weapon's model goes into the soldier's right hand, hidden until it is taken out.
void ArmWeapons(BattleAllies& allies, BattleAlliesView& view) {
    // A weapon without a row or model is logged and left out while the others are still armed, so
    // the view may end up with fewer weapons than ids, or none.
    for (const int weaponId : Ids(allies.alliesInfo->weapons)) {
        const Ptr<WeaponData> row = RowById<WeaponData>(weaponId);
        // A Pistol row gives the name AlliesWeapon_Pistol. The name is empty only without a row,
        // and then the test below stops before looking for it.
        const std::string model = row ? "AlliesWeapon_" + EnumName(row->weaponType) : "";
        if (!row || !ResMgr::Has(model, ResSuffix::prefab)) {
            GameLog::LogErrorFormat("The companion's weapon {0} has no row or model", weaponId);
            continue;
        }
        const Ref<BattleAlliesWeaponView> weaponView = ResKitExstensions::Instantiate<BattleAlliesWeaponView>(
            ResMgr::LoadSync(model, ResSuffix::prefab), view.rightHandPoint);
        const Ptr<BattleAlliesWeapon> weapon = MakeWeapon(row, weaponView, &allies);
        weapon->Reset();
        weapon->Hide();
        view.weapons.push_back(weapon);
    }
}

}  // namespace

TORVEX_TYPE(BattleAlliesInfo, Object, skinId, weapons, armorCores, rank, level, rankUpPath);

// Copies the row field by field; a new field has to be added here as well as to the type's entry
// above.
BattleAlliesInfo::BattleAlliesInfo(const AlliesData& row)
    : skinId(row.skinId),
      weapons(row.weapons),
      armorCores(row.armorCores),
      rank(row.rank),
      level(row.level),
      rankUpPath(row.rankUpPath) {}

// Data

BattleAlliesData::BattleAlliesData(Ptr<BattleAlliesInfo> info) : alliesInfo(std::move(info)) {
    // The base values come from the first role row, whichever companion this is; level and rank
    // are what set companions apart here.
    if (const Ptr<RoleData> role = DataSystem::GetConfigTable<RoleData>()->First()) basicProperty.InitProperty(*role);
    levelUpProperty.InitPropertyForAIPlayer(alliesInfo->level);
    rankUpProperty.InitPropertyForAIPlayer(alliesInfo->rankUpPath, RankUpTypes(alliesInfo->rankUpPath));
    finallyProperty = basicProperty.Add(levelUpProperty).Add(rankUpProperty);
    for (const int coreId : Ids(alliesInfo->armorCores)) {
        const Ptr<ArmorCoreData> core = RowById<ArmorCoreData>(coreId);
        if (!core) {
            GameLog::LogErrorFormat("The companion's armour core {0} has no row", coreId);
            continue;
        }
        // Cores are added on top of the finished sum: a total of 200 health and two cores of 20
        // give 240. A core without a row adds nothing.
        finallyProperty.r_maxHp += core->maxHp;
        finallyProperty.r_maxArmor += core->armor;
    }
    // Must stay last, because it copies the maximum values as they stand.
    Revive();
}

float BattleAlliesData::OnHurt(const DamageInfo& damageInfo) {
    // Armour takes a hit whole, however little of it is left.
    if (curArmor > 0) {
        // With 5 armour left, a hit of 30 leaves health untouched and armour at -25; the next hit
        // then goes to health. The result is the health in both cases.
        curArmor -= damageInfo.damageValue;
    } else {
        curHp -= damageInfo.damageValue;
    }
    return curHp;
}

// Only the upper end is limited: 90 of 100 health plus 30 gives 100.
void BattleAlliesData::AddHp(float value) {
    curHp = std::min(curHp + value, static_cast<float>(finallyProperty.r_maxHp));
}

void BattleAlliesData::Revive() {
    curHp = static_cast<float>(finallyProperty.r_maxHp);
    curArmor = static_cast<float>(finallyProperty.r_maxArmor);
}

// The soldier

BattleAllies::BattleAllies(Ptr<BattleAlliesInfo> info) : alliesInfo(std::move(info)) {}

// Returns null, after logging the reason, when the row, skin, model or view is missing, so the
// caller must check the result.
Ptr<BattleAllies> BattleAllies::Create(int alliesId, Vector3 position, Vector3 angles) {
    const Ptr<AlliesData> row = RowById<AlliesData>(alliesId);
    const Ptr<SkinData> skin = row ? RowById<SkinData>(row->skinId) : nullptr;
    const std::string model = skin ? "Allies_" + skin->skin : "";
    if (!skin || !ResMgr::Has(model, ResSuffix::prefab)) {
        GameLog::LogErrorFormat("The companion {0} has no row, skin or model", alliesId);
        return nullptr;
    }

    Ptr<BattleAllies> allies = New<BattleAllies>(New<BattleAlliesInfo>(*row));
    // Comes before the view is made and linked, so the soldier already has its data when the view
    // and its leaves first reach it.
    allies->Init(nullptr, nullptr);
    const Ref<BattleAlliesView> view = ResKitExstensions::Instantiate<BattleAlliesView>(
        ResMgr::LoadSync(model, ResSuffix::prefab), GameSceneObjects::Instance().MRoleTrans());
    if (!view) {
        GameLog::LogErrorFormat("The companion's model {0} has no view", model);
        return nullptr;
    }
    allies->view = view;
    view->battleAllies = allies;
    // The weapons must be in the view before SwitchWeapon below has anything to choose from.
    ArmWeapons(*allies, *view);
    view->SetPos(position, angles);
    // The normal tree starts from the callback, only after the switch has finished, so its leaves
    // don't run during it.
    view->SwitchWeapon(Bind(view, [view] { view->SwitchBT(AlliesBT::Normal); }));
    return allies;
}

void BattleAllies::Init(Ptr<LevelInfo> levelInfo, const Action& callBack) {
    // The soldier is its own buff carrier, wearer and player towards its entries.
    if (!entryCtrl) entryCtrl = New<BattleEntryCtrl>(this, this, this);
    // The data is made anew on each call while the entries are kept, so calling Init again
    // restores full health without making a second entry controller.
    data = New<BattleAlliesData>(alliesInfo);
    if (callBack) callBack();
}

void BattleAllies::DoHurt(const Ptr<DamageInfo>& damageInfo) {
    if (!data || !damageInfo) return;
    // Health of exactly 0 already means a fall. A hit taken by armour returns the unchanged
    // health, so a standing soldier still shows that it was hurt.
    if (data->OnHurt(*damageInfo) > 0) {
        if (view) view->OnHurt();
        return;
    }
    DoDie();
}

void BattleAllies::DoDie() {
    if (view) view->OnDie();
    // Until the timer fires, the data keeps its spent health; only Revive fills it again.
    reviveTT_.Start(kReviveDelay, Bind(this, &BattleAllies::Revive));
}

void BattleAllies::Revive() {
    // The data is filled first, so that the view finds full health when it stands the soldier up.
    data->Revive();
    if (view) view->Revive();
}

void BattleAllies::OnRestart() {
    // A revival still pending from before the restart must not fire into the new run.
    reviveTT_.Stop();
    isFight = false;
    targetMonster = nullptr;
    if (data) data->OnRestart();
    if (view) view->OnRestart();
}

void BattleAllies::PickBullet(BulletType type, int count) {
    if (!view) return;
    for (const Ptr<BattleAlliesWeapon>& weapon : view->weapons) {
        // Each matching weapon gets the whole count, not a share: 30 bullets for two weapons of
        // that type give 30 to each.
        if (weapon->weaponData->bulletType == type) weapon->AddBullet(count);
    }
    view->SwitchWeapon(nullptr);
}

void BattleAllies::Dispose() {
    // Its buffs end while its body is still there, as the role's and a monster's do: the battle may hold the soldier
    // for longer, and a poison would go on hurting it.
    buffCtrl->ClearAllBuff();
    // Keeps a soldier removed during its fall from being revived afterwards.
    reviveTT_.Stop();
    if (entryCtrl) entryCtrl->Dispose();
    if (view) view->Dispose();
}

void BattleAllies::RevertHpByValue(float hp) {
    if (data) data->AddHp(hp);
}

void BattleAllies::RevertHpByPercent(float percent) {
    // The percentage is a fraction: 0.25 with a maximum of 200 restores 50, and AddHp holds the
    // result to the maximum.
    if (data) data->AddHp(percent * static_cast<float>(data->finallyProperty.r_maxHp));
}

void BattleAllies::CutHpByValue(Ref<IDamageMaker> damageMaker, DamageType damageType, const std::string& damageSubType,
                                float hp) {
    // Goes through DoHurt like any other hit, so remaining armour takes it before health does, and
    // it can make the soldier fall.
    DoHurt(DamageInfo::CreateDamageInfo<DamageInfo_Normal>(damageMaker, view, damageType, damageSubType, hp, Vector3(0),
                                                           0));
}

void BattleAllies::CutHpByPercent(Ref<IDamageMaker> damageMaker, DamageType damageType,
                                  const std::string& damageSubType, float percent, float maxValue) {
    if (!data) return;
    // Taken from the maximum health and not the current one, then capped: 0.5 of 400 would be 200,
    // but a maxValue of 150 makes it 150.
    const float cut = std::min(percent * static_cast<float>(data->finallyProperty.r_maxHp), maxValue);
    CutHpByValue(damageMaker, damageType, damageSubType, cut);
}

}  // namespace Game
