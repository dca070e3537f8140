#include "game/modes/pvp/pvp_role.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/base/text.h"
#include "framework/core/log/game_log.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/time_task.h"
#include "game/battle/controllers/battle_pvp_ctrl.h"
#include "game/modes/battle_mode_system.h"
#include "game/role/damage/damage_info.h"
#include "game/role/role_timers.h"

namespace Game {

PVPRole::PVPRole() {
    // A rule that clears every other state names the complement of its own.
    const auto allBut = [](PVPRoleState state) { return static_cast<PVPRoleState>(~static_cast<int>(state)); };
    for (const PVPRoleState state : {PVPRoleState::Die, PVPRoleState::FightIdle, PVPRoleState::Idle, PVPRoleState::Move,
                                     PVPRoleState::Run, PVPRoleState::Hurt}) {
        AddCoexist(state, {allBut(state)});
    }
    AddCoexist(PVPRoleState::Shoot, {PVPRoleState::Idle, PVPRoleState::FightIdle, PVPRoleState::Hurt, PVPRoleState::Run,
                                     PVPRoleState::Sprint, PVPRoleState::Die});
    AddMutex(PVPRoleState::Move, {PVPRoleState::Hurt});
    AddMutex(PVPRoleState::Run, {PVPRoleState::Shoot});
    AddMutex(PVPRoleState::Hurt, {PVPRoleState::Shoot});
    AddStackable({PVPRoleState::Shoot, PVPRoleState::Hurt});
}

void PVPRole::PickBullet(BulletType bulletType, int count) {
    if (equipmentCtrl) equipmentCtrl->PickBullet(bulletType, count);
}

void PVPRole::OnHurt(Ptr<DamageInfo> damage) {
    if (ContainsState(PVPRoleState::Die) || ContainsState(PVPRoleState::God)) return;
    dataCtrl->OnDamage(damage);
}

void PVPRole::CutHpByValue(Ref<IDamageMaker> damageMaker, DamageType damageType, std::string_view damageSubType,
                           float hp) {
    dataCtrl->CutHp(hp);
}

void PVPRole::CutHpByPercent(Ref<IDamageMaker> damageMaker, DamageType damageType, std::string_view damageSubType,
                             float percent, float maxValue) {
    const float value = std::abs(static_cast<float>(dataCtrl->maxHp()) * percent);
    dataCtrl->CutHp(std::min(maxValue, value));
}

void PVPRole::God(int seconds) {
    if (godTimeTask && godTimeTask->isActive()) {
        godTimeTask->currentTime = static_cast<float>(seconds);
        return;
    }
    AddStation(PVPRoleState::God);
    // A timer of no length would never end, and the opponent would never be hurt again.
    if (seconds <= 0) {
        RemoveStation(PVPRoleState::God);
        return;
    }
    godTimeTask = RunAfter(static_cast<float>(seconds), Bind(this, [this] { RemoveStation(PVPRoleState::God); }));
}

// Health and figures

void PVPRoleDataCtrl::Init(Ref<PVPRole> owner) {
    role = owner;
    roleProperty = role->matchData ? role->matchData->SwitchRoleProperty(WeaponType::Rifle) : RoleChangableProperty();
}

float PVPRoleDataCtrl::GetHPPercent() const {
    return maxHp() > 0 ? static_cast<float>(curHp) / static_cast<float>(maxHp()) : 0.0f;
}

void PVPRoleDataCtrl::OnDamage(Ptr<DamageInfo> damage) {
    curHp = static_cast<int>(std::trunc(static_cast<float>(curHp) - damage->damageValue));
    if (curHp < 1) {
        curHp = 0;
        role->AddStation(PVPRoleState::Die);
    } else {
        role->AddStation(PVPRoleState::Hurt, {damage});
    }
}

void PVPRoleDataCtrl::CutHp(float value) {
    curHp = static_cast<int>(std::trunc(static_cast<float>(curHp) - value));
    if (curHp > 0) {
        role->AddStation(PVPRoleState::Hurt);
    } else {
        curHp = 0;
        role->AddStation(PVPRoleState::Die);
    }
}

void PVPRoleDataCtrl::AddHpByValue(float addHp) {
    curHp += static_cast<int>(std::trunc(addHp));
    if (curHp > maxHp()) {
        curHp = maxHp();
        GameLog::LogFormat("pvp系统--->>>AI Player获得了血量：{0},当前血量：{1}", addHp, curHp);
    }
}

void PVPRoleDataCtrl::SwitchRoleProperty(WeaponType weaponType) {
    if (role && role->matchData) roleProperty = role->matchData->SwitchRoleProperty(weaponType);
    DoubleDamage();
}

void PVPRoleDataCtrl::DoubleDamage() {
    if (BattleModeSystem::Instance().IsDuel() && BattlePVPCtrl::Instance().hotBattleFac > 1) {
        roleProperty.SetDamage(roleProperty.w_damage * 2);
    }
}

// Weapons

WeaponWeight::WeaponWeight(std::string_view distancePart, std::string_view ammunitionPart) {
    std::vector<std::string> distance = Split(distancePart, '_');
    std::vector<std::string> ammunition = Split(ammunitionPart, '_');
    distance.resize(3, "0");
    ammunition.resize(3, "0");
    d1 = ToInt(distance[0]);
    d1w1 = ToInt(distance[1]);
    d1w2 = ToInt(distance[2]);
    d2 = ToFloat(ammunition[0]);
    d2w1 = ToInt(ammunition[1]);
    d2w2 = ToInt(ammunition[2]);
}

int WeaponWeight::GetWeight(float distance, float leftpercent) const {
    return (distance >= static_cast<float>(d1) ? d1w1 : d1w2) * (leftpercent >= d2 ? d2w1 : d2w2);
}

std::vector<std::pair<WeaponType, WeaponWeight>> ParseWeaponWeights(std::string_view config) {
    std::vector<std::pair<WeaponType, WeaponWeight>> table;
    if (config.empty()) return table;
    for (const std::string& entry : Split(config, '@')) {
        std::vector<std::string> parts = Split(entry, '|');
        const std::optional<WeaponType> kind = ParseEnum<WeaponType>(parts[0], LetterCase::Ignore);
        const bool isListed = kind && std::ranges::any_of(table, [&](const auto& row) { return row.first == *kind; });
        if (!kind || isListed) {
            GameLog::LogError("pvp系统--->>>武器权重配置有误：" + entry);
            continue;
        }
        parts.resize(3);
        table.emplace_back(*kind, WeaponWeight(parts[1], parts[2]));
    }
    return table;
}

void PVPRoleWeapon::Init(Ref<PVPRole> owner, Ptr<WeaponData> data) {
    role = owner;
    weaponData = data;
}

void PVPRoleWeapon::ReInit() {
    const RoleChangableProperty& property = role->dataCtrl->roleProperty;
    switch (weaponType) {
        case WeaponType::Pistol:
            maxCount = 9999999;
            break;
        case WeaponType::Rifle:
            maxCount = property.r_bulletNormalMaxCount;
            break;
        case WeaponType::ShotGun:
            maxCount = property.r_bulletShrapnelMaxCount;
            break;
        case WeaponType::RPG:
            maxCount = property.r_bulletRocketMaxCount;
            break;
        default:
            break;
    }
    leftCount = maxCount;
}

bool PVPRoleWeapon::CanFire() const {
    return leftCount >= weaponData->costBulletCount;
}

float PVPRoleWeapon::GetLeftCountPercent() const {
    // A weapon that holds nothing has no share left.
    return maxCount > 0 ? static_cast<float>(leftCount) / static_cast<float>(maxCount) : 0.0f;
}

void PVPRoleWeapon::CostBullet() {
    if (weaponData->weaponType == WeaponType::Pistol) return;
    leftCount = std::max(0, leftCount - weaponData->costBulletCount);
}

void PVPRoleWeapon::PickBullet(BulletType subType, int count) {
    if (subType != bulletType) return;
    leftCount = std::min(maxCount, leftCount + count);
    GameLog::LogFormat("pvp系统--->>> AIPlayer 拾取子弹:{0},剩余弹药：{1}", EnumName(subType), leftCount);
}

void PVPRoleEquipmentCtrl::Init(Ref<PVPRole> owner, std::string_view weaponSwitchConfig) {
    role = owner;
    weaponWeightDic = ParseWeaponWeights(weaponSwitchConfig);
}

void PVPRoleEquipmentCtrl::ReInit() {
    curWeapon = nullptr;
    for (const Ptr<PVPRoleWeapon>& weapon : role->weapons) {
        weapon->ReInit();
        if (!curWeapon && weapon->weaponType == WeaponType::Rifle) curWeapon = weapon;
    }
    // The burst and ramp arguments hold from the moment the rifle is in hand, not only after a switch.
    UpdateValueOnSwitchWeapon();
}

void PVPRoleEquipmentCtrl::PickBullet(BulletType subType, int count) {
    for (const Ptr<PVPRoleWeapon>& weapon : role->weapons) {
        weapon->PickBullet(subType, count);
    }
}

void PVPRoleEquipmentCtrl::RevertBulletMax() {
    for (const BulletType kind : {BulletType::Normal, BulletType::Shrapnel, BulletType::Rocket}) {
        PickBullet(kind, 1000000);
    }
}

WeaponType PVPRoleEquipmentCtrl::ChooseWeaponType(float distance) const {
    WeaponType target = WeaponType::Pistol;
    int best = 0;
    for (const auto& [kind, weight] : weaponWeightDic) {
        const auto found =
            std::ranges::find_if(role->weapons, [&](const auto& weapon) { return weapon->weaponType == kind; });
        if (found == role->weapons.end()) {
            GameLog::LogErrorFormat("找不到类型是{0}的武器", EnumName(kind));
            continue;
        }
        const float share = (*found)->GetLeftCountPercent();
        if (share <= 0) continue;
        const int value = weight.GetWeight(distance, share);
        if (value > best) {
            best = value;
            target = kind;
        }
    }
    return target;
}

void PVPRoleEquipmentCtrl::UpdateValueOnSwitchWeapon() {
    if (!curWeapon || curWeapon->weaponType != WeaponType::Rifle || !curWeapon->weaponData) return;
    std::vector<std::string> args = Split(curWeapon->weaponData->shootModeArgs, '_');
    args.resize(2, "0");
    if (curWeapon->weaponData->shootMode == ShootMode::Rifle_NCount) {
        nCount = ToInt(args[0]);
        nCountInterval = ToFloat(args[1]);
    } else if (curWeapon->weaponData->shootMode == ShootMode::Rifle_Line) {
        lineInitSpeed = ToFloat(args[0]);
        lineAddRate = ToFloat(args[1]);
        curSpeed = lineInitSpeed;
    }
}

}  // namespace Game
