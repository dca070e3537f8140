/*
 * Drives the weapon wheel: enabling it fills the entries from the role's weapons, a drag picks an
 * entry by angle, and the switch acts on the entry picked last. The drag sets two things that the
 * later steps share, the index for the sound and the tutorial check, and the weapon id for the
 * switch itself. While the wheel is enabled, the role carries the SelectingWeapon state. A weapon
 * without ammunition can be highlighted, but choosing it brings up a short tip and no switch.
 */
#include "ui/battle/widgets/weapon_select.h"

#include <algorithm>
#include <cmath>

#include "device/sdk_system.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/files/json_extends.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/time/time_task.h"
#include "framework/ui/guide/guide_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/controllers/battle_role_ctrl.h"
#include "game/data/config/equipment_data.h"
#include "game/items/item_system.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_data_ctrl.h"
#include "game/role/battle_role_equipment_ctrl.h"
#include "game/role/weapons/weapon4battle.h"
#include "game/role/weapons/weapon_system.h"
#include "game/startup/audio_system.h"
#include "ui/character/ui_cache.h"

namespace Game::UI {

TORVEX_TYPE(WeaponSelectItem, Component, dir, lightGo, icon, equipTip, weaponName, spriteList, noBullutColor);
TORVEX_TYPE(WeaponSelect, Component, items, bulletTip, bulletText);

namespace {

/// During this tutorial step only the entry up and to the left may be chosen.
constexpr char kWheelGuideStep[] = "401172";

// Position in the wheel's item list for each weapon type; -1 marks a type that has no entry, and
// OnEnabled skips it.
int EntryOf(WeaponType type) {
    switch (type) {
        case WeaponType::Rifle:
            return 0;
        case WeaponType::ShotGun:
            return 1;
        case WeaponType::RPG:
            return 2;
        case WeaponType::Pistol:
            return 3;
        default:
            return -1;
    }
}

void SendSwitchAnalytics(const std::string& weapon) {
    SDK::SdkSystem::Instance().MyAnalyticsSDK->OnEvent(
        "switch_weapons", DictionaryUtil::AppendPairJson({{"click_botton", "success"}, {"switch_weapons", weapon}}),
        SDK::E_AnalyticsType::Zembra);
}

bool HasNoAmmunition(BulletType type) {
    const Ref<BattleRole> role = BattleMediation::role;
    // Without a role or its data the answer is false, so the weapon counts as loaded.
    return role && role->DataCtrl && role->DataCtrl->GetLeftBulletCount(type) < 1;
}

}  // namespace

void WeaponSelectItem::Init(int id) {
    weaponId = id;
    // The second sprite stands for a weapon for which the item system has no item data.
    const size_t sprite = ItemSystem::Instance().GetItemDataById(id) ? 0 : 1;
    if (sprite < spriteList.size()) {
        icon->sprite = UICache::GetSprite(spriteList[sprite]);
        icon->SetNativeSize();
    }
    const Ref<BattleRole> role = BattleMediation::role;
    if (role && role->EquipmentCtrl && role->EquipmentCtrl->currentWeapon) {
        // Marks the weapon in hand. With no current weapon the mark keeps its earlier state.
        GameObjectEx::ShowIfOrHide(equipTip, role->EquipmentCtrl->currentWeapon->basicData->ID == id);
    }
    const Ptr<WeaponData> data = WeaponSystem::Instance().GetWeaponBasicData(id);
    const Color tint = data && HasNoAmmunition(data->bulletType) ? noBullutColor : kWhite;
    icon->color = tint;
    weaponName->color = tint;
}

void WeaponSelectItem::Normal() {
    GameObjectEx::Hide(lightGo);
    icon->Owner().SetLocalScale(Vector3(1));
    weaponName->Owner().SetLocalScale(Vector3(1));
}

void WeaponSelectItem::HighLight() {
    GameObjectEx::Show(lightGo);
    icon->Owner().SetLocalScale(Vector3(1.2f));
    weaponName->Owner().SetLocalScale(Vector3(1.2f));
}

void WeaponSelect::OnEnabled() {
    const Ref<BattleRole> role = BattleMediation::role;
    if (!role) return;
    if (role->EquipmentCtrl) {
        for (const Ptr<Weapon4Battle>& weapon : role->EquipmentCtrl->weapons) {
            const int entry = EntryOf(weapon->basicData->weaponType);
            // Entries are filled by type and not by order: a rifle and an RPG fill 0 and 2, and
            // entry 1 is left as it was. Two weapons of one type share an entry, and the later one
            // stays.
            if (entry >= 0 && static_cast<size_t>(entry) < items.size()) items[entry]->Init(weapon->basicData->ID);
        }
    }
    role->AddStation(RoleState::SelectingWeapon);
}

void WeaponSelect::OnDisabled() {
    if (const Ref<BattleRole> role = BattleMediation::role) role->RemoveStation(RoleState::SelectingWeapon);
}

void WeaponSelect::OnFrame() {
    // Compares once per frame, so the sound plays when the chosen entry changes and not on each
    // drag event.
    if (index == temIndex) return;
    AudioSystem::PlayAudio("us_qiehuan");
    temIndex = index;
}

void WeaponSelect::OnDrag(Vector2 position) {
    const Vector2 v = position - startPoint;
    // Only the left half of the wheel counts. An exactly level swipe is neither up nor down and is
    // ignored, which also keeps a zero vector out of normalize.
    if (v.x >= 0 || v.y == 0) return;
    const bool isUp = v.y > 0;
    const Vector2 reference = isUp ? Vector2(0, 1) : Vector2(0, -1);
    // The angle is measured from straight up or straight down. The clamp matters because rounding
    // can push the dot product just past 1, where acos gives NaN.
    const float degrees = glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(v), reference), -1.0f, 1.0f)));
    // A drag of (-100, 50) lies about 63 degrees from up and picks LeftUp, index 1; (-30, 100)
    // lies about 17 degrees from up and picks Up, index 2.
    const bool isDiagonal = degrees > 45;
    const WeaponSelectDir direction = isUp ? (isDiagonal ? WeaponSelectDir::LeftUp : WeaponSelectDir::Up)
                                           : (isDiagonal ? WeaponSelectDir::LeftDown : WeaponSelectDir::Down);
    HighLightDir(direction);
    index = isUp ? (isDiagonal ? 1 : 2) : (isDiagonal ? 3 : 4);
}

void WeaponSelect::HighLightDir(WeaponSelectDir direction) {
    const Ref<BattleRole> role = BattleMediation::role;
    if (!role || !role->EquipmentCtrl || !role->EquipmentCtrl->currentWeapon) return;
    // In the tutorial step, a wrong direction clears the highlights and leaves curID alone;
    // SwitchWeapon tests the index as well, so an id kept from before cannot be used.
    const bool isHeldBack = GuideMgr::runningGuideStep == kWheelGuideStep && direction != WeaponSelectDir::LeftUp;
    for (const Ref<WeaponSelectItem>& item : items) {
        if (!item->Owner().IsActive()) continue;
        if (!isHeldBack && item->dir == direction) {
            item->HighLight();
            curID = item->weaponId;
        } else {
            item->Normal();
        }
    }
}

bool WeaponSelect::HasHighLight() const {
    // Looks only at the entry whose object bears kLeftUpName; a highlight on any other entry gives
    // false.
    return std::ranges::any_of(items, [](const Ref<WeaponSelectItem>& item) {
        return item->Owner().Name() == kLeftUpName && item->lightGo->IsActive();
    });
}

void WeaponSelect::SwitchWeapon() {
    // Index 1 is the one OnDrag sets for LeftUp, the only choice the tutorial step accepts.
    if (GuideMgr::runningGuideStep == kWheelGuideStep && index != 1) return;
    const Ref<BattleRole> role = BattleMediation::role;
    // An id of 0 means nothing has been picked. Picking the weapon already in hand ends quietly as
    // well, on the next test.
    if (curID == 0 || !role || !role->EquipmentCtrl) return;
    if (role->EquipmentCtrl->currentWeapon && role->EquipmentCtrl->currentWeapon->basicData->ID == curID) return;
    const Ptr<WeaponData> data = WeaponSystem::Instance().GetWeaponBasicData(curID);
    if (!data) return;

    // Tested before the operation is sent, so an empty weapon never replaces the current one from
    // here.
    if (HasNoAmmunition(data->bulletType)) {
        ShowNoAmmunition(
            ToLocalizationTextFormat("uit13", ToLocalizationText(Format("{0}_type", EnumName(data->bulletType)))));
        SendSwitchAnalytics("");
        return;
    }
    BattleRoleCtrl::Instance().DoOperate(PlayerOperate::SwitchWeapon, {curID, 0});
    AudioSystem::PlayAudio("bs_r_huanqiang");
    // Choosing the pistol by hand turns automatic switching off; choosing any other type turns it
    // on.
    role->EquipmentCtrl->isAllowAutoSwitchWeapon = data->weaponType != WeaponType::Pistol;
    // The reported number is the enum value plus one, so a value of 0 is sent as "1".
    SendSwitchAnalytics(std::to_string(static_cast<int>(data->weaponType) + 1));
}

void WeaponSelect::ShowNoAmmunition(const std::string& text) {
    // A tip that is already up only lends its text for a second; this branch starts no timer to
    // hide it.
    if (bulletTip->IsActive()) {
        const std::string before = bulletText->GetText();
        bulletText->SetText(text);
        AudioSystem::PlayAudio("us_zhanjinggao");
        TimeTask::Allocate(1, 1)->AddEndListener(Bind(this, [this, before] { bulletText->SetText(before); })).Start();
        return;
    }
    bulletText->SetText(text);
    GameObjectEx::Show(bulletTip);
    // A tip opened here closes itself after one second.
    TimeTask::Allocate(1, 1)->AddEndListener(Bind(this, [this] { GameObjectEx::Hide(bulletTip); })).Start();
}

}  // namespace Game::UI
