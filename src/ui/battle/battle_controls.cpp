// The fire, weapon and action buttons of the battle HUD, and its ammunition counters.

#include <algorithm>

#include "engine/animation/tween.h"
#include "engine/animation/tweens.h"
#include "engine/animation/widget_tweens.h"
#include "engine/base/number_text.h"
#include "engine/base/text.h"
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/input/bindings.h"
#include "engine/input/pointer.h"
#include "framework/core/events/event_center.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/number_ex.h"
#include "framework/core/time/time_task.h"
#include "framework/core/time/time_util.h"
#include "framework/resources/vibrations.h"
#include "framework/ui/guide/guide_mgr.h"
#include "framework/ui/widgets/m_button.h"
#include "framework/ui/widgets/pointer_controls.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/cameras/environment_camera.h"
#include "game/battle/controllers/battle_role_ctrl.h"
#include "game/data/config/equipment_data.h"
#include "game/data/config/role_data.h"
#include "game/data/config/skin_data.h"
#include "game/data/enums/role_enums.h"
#include "game/data/event_id.h"
#include "game/data/game_const.h"
#include "game/progression/player_system.h"
#include "game/progression/role/role_system.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_data_ctrl.h"
#include "game/role/battle_role_equipment_ctrl.h"
#include "game/role/battle_role_skill_ctrl.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/role/skills/role_skill.h"
#include "game/role/weapons/weapon4battle.h"
#include "game/role/weapons/weapon_system.h"
#include "game/scene/machines/interactive_item.h"
#include "game/startup/audio_system.h"
#include "game/startup/setting_system.h"
#include "ui/battle/battle_panel.h"
#include "ui/battle/crosshair_mgr.h"
#include "ui/battle/widgets/fly_bullet_text.h"
#include "ui/battle/widgets/weapon_select.h"
#include "ui/character/ui_cache.h"
#include "ui/character/wz_message.h"

namespace Game::UI {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

constexpr char kInfinite[] = "∞";
/// The tutorial's steps between which the sprint button is pointed out.
constexpr char kSprintIconShowStep[] = "101221";
constexpr char kSprintIconHideStep[] = "1012221";
/// The rocket launcher's tab is pointed out until the tutorial leads to the map.
constexpr int kRpgHintGuide = 401;

/// At or below it the counter turns red; the pistol has none.
int LowAmmunition(BulletType type) {
    switch (type) {
        case BulletType::Shrapnel:
            return 5;
        case BulletType::Rocket:
            return 3;
        // The pistol lands here too, but ChangeBulletInfo deals with it before comparing counts,
        // so its 10 never matters there.
        default:
            return 10;
    }
}

void Vibrate(VibrationsType type) {
    EventCenter::SendEvent(MEventType::Common, MEventID::Vibrations, type);
}

/// Runs once after that many seconds, whatever the time scale if `unscaled`.
Ptr<TimeTask> After(float seconds, Action action, bool unscaled = false) {
    // The task runs a single time. Callers that may be triggered again keep the returned handle
    // and pass it to StopTask before starting the next one; the short effects drop it.
    return TimeTask::Allocate(seconds, 1)->SetIgnoreTimeScale(unscaled).AddEndListener(action).Start();
}

/// The bullet type of a weapon tab: the name of the object that holds its fade group.
std::string TabName(const FadeGroup& group) {
    // Goes one level up from the fade group's own object. These parent names have to match the
    // BulletType names that EnumName gives, or HighlightTab and TabText won't find the tab.
    // Without a parent the name is empty.
    const Ref<SceneObject> tab = group.Owner().Parent();
    return tab ? tab->Name() : std::string();
}

/// The role's weapon in hand starts or stops firing.
void Fire(bool isFiring) {
    const Ref<BattleRole> role = BattleMediation::role;
    // Both the fire button and the hidden keys end up here, and either can arrive while there is
    // no role or no weapon in hand; the press is then dropped.
    if (!role || !role->EquipmentCtrl || !role->EquipmentCtrl->currentWeapon) return;
    Weapon4Battle& weapon = *role->EquipmentCtrl->currentWeapon;
    isFiring ? weapon.StartFire() : weapon.StopFire(0);
}

/// The remaining seconds, up to the next whole one.
std::string Seconds(float seconds) {
    // Rounding up keeps the label from reading 0 while time is left: 2.1 gives "3", 0.2 gives "1",
    // and only 0 itself gives "0".
    return IntEx::ToFastString(static_cast<std::int64_t>(std::ceil(seconds)));
}

}  // namespace

// Polls the fire keys each frame while the fire button is hidden. In the other cases it reports
// them as released, so a shot started by key ends when the button comes back or the mouse is let
// go.
void BattleControls::OnFrame() {
    // Unless the player fires by hand the fire button is hidden, and its keys are read here instead, so that the left
    // mouse button fires in every shoot type. As on the button, they count only while the mouse is captured, which
    // leaves a free mouse to the menus, and they make no touch that could take the pad's drag.
    const Ref<KeyBinding> binding = shootBtn ? shootBtn->Owner().GetComponent<KeyBinding>() : nullptr;
    if (!binding || shootBtn->Owner().IsActive() || !Pointers::IsEnabled()) return SetFireKeysDown(false);
    // Firing starts on a fresh press only and then lasts as long as the keys are held. A key that
    // was already down when the mouse was captured therefore doesn't start a shot.
    SetFireKeysDown(areFireKeysDown_ ? binding->keys.IsHeld() : binding->keys.WasPressed());
}

// While disabled there are no more frames to notice the release, so it is reported here; otherwise
// the weapon would be left firing.
void BattleControls::OnDisabled() {
    SetFireKeysDown(false);
}

// Raises the event only when the state changes, which is why OnFrame can call it every frame. The
// field is already updated when the listeners run. BindControls connects the event to Fire.
void BattleControls::SetFireKeysDown(bool isDown) {
    if (std::exchange(areFireKeysDown_, isDown) != isDown) onHiddenFireKeys.Raise(isDown);
}

// Connects the widgets to the handlers below. It adds listeners without removing earlier ones, so
// it is meant to run once for a set of widgets.
void BattlePanelView::BindControls() {
    BattleControls& controls = *Widgets().controls;
    controls.useBtn->onClick.Add(Bind(this, &BattlePanelView::OnUse));
    controls.passiveSkillBtn->onClick.Add(Bind(this, &BattlePanelView::OnPassiveSkillBtn));
    // A press button's click reaches its own listeners only.
    controls.sprintBtn->AddOnClickListener(Bind(this, [this](PointerEvent&) { OnSprint(); }));
    controls.settingBtn->onClick.Add(Bind(this, &BattlePanelView::OnSetting));
    // Holding the button opens the weapon wheel, dragging moves the choice and letting go confirms
    // it. All three steps depend on whether the wheel is active, so they must agree on
    // weaponSelectView.
    controls.switchWeaponBtn->SetLongPressTime(0.5f)
        .AddOnLongPressListener(Bind(this,
                                     [this](float pressed) {
                                         // The long press reports its progress as it goes on; the
                                         // wheel opens once it reaches 1, and the active test
                                         // keeps further reports from opening it again.
                                         if (pressed >= 1 && !Widgets().controls->weaponSelectView->IsActive())
                                             OnSwitchWeapon();
                                     }))
        .AddOnDrag(Bind(this,
                        [this](PointerEvent&, Vector2 position) {
                            if (Widgets().controls->weaponSelectView->IsActive())
                                Widgets().controls->weaponSelect->OnDrag(position);
                        }))
        .AddOnUpListener(Bind(this, [this](PointerEvent&) {
            BattleControls& wheel = *Widgets().controls;
            // A release before the wheel has opened is a plain tap and changes nothing.
            if (!wheel.weaponSelectView->IsActive()) return;
            // The choice is applied while the wheel is still shown, and only then is the wheel
            // hidden.
            wheel.weaponSelect->SwitchWeapon();
            Hide(wheel.weaponSelectView);
        }));
    // The sprint skill is fetched once, at binding. If there is no role yet, phaseSprint isn't set
    // here, and OnSprint treats a null one as a sprint that can't be used.
    if (const Ref<BattleRole> role = BattleMediation::role; role && role->SkillCtrl) {
        phaseSprint = role->SkillCtrl->phaseSprint;
    }
    const std::pair<Ref<Button>, BulletType> tabs[] = {{controls.rifleBtn, BulletType::Normal},
                                                       {controls.rpgBtn, BulletType::Rocket},
                                                       {controls.shotGunBtn, BulletType::Shrapnel},
                                                       {controls.pistolBtn, BulletType::Pistol}};
    for (const auto& [tab, type] : tabs) {
        // The bullet type is captured by value because the tab table is local and gone by the time
        // a tab is clicked.
        tab->onClick.Add(Bind(this, [this, type] { OnWeaponBtn(type); }));
    }
    // A second listener beside the weapon switch: the hint goes away on a tap even if OnWeaponBtn
    // refuses the switch for lack of rockets.
    controls.rpgBtn->onClick.Add(Bind(this, [this] { Hide(Widgets().controls->teach401); }));
    controls.executeBtn->onClick.Add(Bind(this, &BattlePanelView::OnExecute));
    controls.skillBtn->AddOnUpListener(Bind(this, [this](PointerEvent&) { OnSkillBtn(); }));
    controls.shootBtn->AddOnDownListener(Bind(this, [this](PointerEvent&) { OnShootDown(); }))
        .AddOnUpListener(Bind(this, [this](PointerEvent&) { OnShootUp(); }))
        .AddOnDeselect(Bind(this, [this](PointerEvent&) { Hide(Widgets().controls->shotBtnBg); }));
    // The keys go straight to Fire rather than through OnShootDown, since the pressed background
    // belongs to the button, which is hidden at that time.
    controls.onHiddenFireKeys.Add(Bind(this, [](bool isDown) { Fire(isDown); }));
}

// Opens the weapon wheel, unless the role is in the middle of an execution. The wheel's start
// point is the button's position without its depth, and it is set before the wheel is shown so
// that the wheel doesn't appear with an old one.
void BattlePanelView::OnSwitchWeapon() {
    const Ref<BattleRole> role = BattleMediation::role;
    if (!role || role->ContainsState(RoleState::Execute)) return;
    BattleControls& controls = *Widgets().controls;
    const Vector3 start = controls.switchWeaponBtn->Owner().Position();
    controls.weaponSelect->startPoint = {start.x, start.y};
    Show(controls.weaponSelectView);
}

void BattlePanelView::OnShootDown() {
    Fire(true);
    Show(Widgets().controls->shotBtnBg);
}

void BattlePanelView::OnShootUp() {
    Fire(false);
    Hide(Widgets().controls->shotBtnBg);
}

// Switches to the weapon that uses this bullet type. It refuses, in this order, when there is no
// ammunition, when the role has no such weapon, and when that weapon is already the current one.
// Only the first refusal tells the player.
void BattlePanelView::OnWeaponBtn(BulletType type) {
    const Ref<BattleRole> role = BattleMediation::role;
    if (!role || !role->DataCtrl || !role->EquipmentCtrl) return;

    if (role->DataCtrl->GetLeftBulletCount(type) < 1) {
        // The localization key is made from the enumerator's name, so Rocket looks up
        // "Rocket_type". A new bullet type needs a text under such a key.
        const std::string name = ToLocalizationText(Format("{0}_type", EnumName(type)));
        WzMessage::ShowMsg(ToLocalizationTextFormat("uit13", name), 1, NotifyType::Top, NotifySubType::Red);
        return;
    }
    const auto& weapons = role->EquipmentCtrl->weapons;
    const auto found = std::ranges::find_if(
        weapons, [type](const Ptr<Weapon4Battle>& weapon) { return weapon->basicData->bulletType == type; });
    if (found == weapons.end()) return;
    const Ptr<Weapon4Battle>& weapon = *found;
    // An id of 0 means no weapon has been recorded yet; the tabs then do nothing until
    // OnSwitchWeaponStart has stored one. The second test stops a repeated tap from starting the
    // same switch again.
    if (curID == 0 || curID == weapon->basicData->ID) return;

    // Recorded before the operation is sent, so another tap on the same tab is already refused
    // while the switch is under way.
    curID = weapon->basicData->ID;
    BattleRoleCtrl::Instance().DoOperate(PlayerOperate::SwitchWeapon, {curID, false});
    AudioSystem::PlayAudio("bs_r_huanqiang");
    // Choosing the pistol by hand turns automatic switching off; choosing any other weapon turns
    // it on again.
    role->EquipmentCtrl->isAllowAutoSwitchWeapon = weapon->basicData->weaponType != WeaponType::Pistol;
    // With the type stored here, the SwitchBulletIcon call that follows from OnSwitchWeaponStart
    // finds nothing new and doesn't highlight the tabs a second time.
    curTweenType = type;
    HighlightTab(type, true);
}

void BattlePanelView::ShowRpgHint() {
    ShowIfOrHide(Widgets().controls->teach401, !GuideMgr::IsGuideDone(kRpgHintGuide));
}

// Brings the tabs in line with a switch that may not have come from a tab, such as one made on the
// wheel. When curTweenType already has this type, the highlight is left as it is.
void BattlePanelView::SwitchBulletIcon(BulletType type) {
    if (weaponTweener_) weaponTweener_->Kill();
    if (type == curTweenType) return;
    HighlightTab(type, false);
    curTweenType = type;
}

// Marks one tab as chosen and resets all the others, so it needs no knowledge of the previous
// choice. With keepTween the growing animation is held in weaponTweener_, where the next highlight
// can kill it.
void BattlePanelView::HighlightTab(BulletType type, bool keepTween) {
    if (weaponTweener_) weaponTweener_->Kill();
    BattleControls& controls = *Widgets().controls;
    // The five lists run in parallel: one index means one tab in all of them. Taking the shortest
    // length keeps a list with a missing entry from being read past its end; with four fade groups
    // and three texts, three tabs are handled.
    const size_t tabs = std::min({controls.weaponCGs.size(), controls.weaponObjList.size(), controls.bulletIcons.size(),
                                  controls.bulletTexts.size(), controls.bulletSelectTipList.size()});
    for (size_t i = 0; i < tabs; ++i) {
        const bool isChosen = TabName(*controls.weaponCGs[i]) == EnumName(type);
        controls.weaponCGs[i]->alpha = isChosen ? 1 : 0.75f;
        if (isChosen) {
            // The chosen tab grows to full size over 0.1 seconds, while the others drop to 0.84 at
            // once.
            auto tween = Tweens::Scale(controls.weaponObjList[i], 1.0f, 0.1f);
            if (keepTween) weaponTweener_ = tween;
        } else {
            controls.weaponObjList[i]->SetLocalScale({0.84f, 0.84f, 0});
        }
        controls.bulletIcons[i]->color = isChosen ? kWhite : controls.notSelectColor;
        controls.bulletTexts[i]->color = isChosen ? kWhite : controls.notSelectColor;
        ShowIfOrHide(controls.bulletSelectTipList[i], isChosen);
    }
}

// Called when a switch begins: records the new weapon's id, which OnWeaponBtn compares against,
// and updates crosshair and tabs. A weapon type the role doesn't carry is ignored, so curID always
// names a weapon found in the role's list.
void BattlePanelView::OnSwitchWeaponStart(WeaponType type) {
    const Ref<BattleRole> role = BattleMediation::role;
    if (!role || !role->EquipmentCtrl) return;
    const auto& weapons = role->EquipmentCtrl->weapons;
    const auto found = std::ranges::find_if(
        weapons, [type](const Ptr<Weapon4Battle>& weapon) { return weapon->basicData->weaponType == type; });
    if (found == weapons.end()) return;
    curID = (*found)->basicData->ID;
    Show(Widgets().crosshair);
    if (const Ref<CrosshairMgr> crosshairs = Widgets().crosshair->GetComponent<CrosshairMgr>()) {
        crosshairs->OnSwitchWeaponStart(type);
    }
    SwitchBulletIcon(BulletTypeOf(type));
    // Applies the player's setting again, so the fire button's visibility matches the chosen shoot
    // type after a switch.
    OnSetShootType(SettingSystem::Instance().settingData.shootType);
}

// The counter is refreshed here, not at the start of the switch, because ChangeBulletInfo reads
// the weapon in hand. The crosshair is shown again in case it was hidden during the switch.
void BattlePanelView::OnSwitchWeaponDone() {
    ChangeBulletInfo();
    Show(Widgets().crosshair);
    const Ref<CrosshairMgr> crosshairs = Widgets().crosshair->GetComponent<CrosshairMgr>();
    if (crosshairs && BattleMediation::currentWeapon) {
        crosshairs->OnSwitchWeaponStart(BattleMediation::currentWeapon->basicData->weaponType);
    }
}

void BattlePanelView::OnHIdeWeaponCrosshair() {
    Hide(Widgets().crosshair);
}

// Only firing by hand needs the button. Hiding it is also what makes BattleControls::OnFrame start
// reading the fire keys, so the two must stay in step.
void BattlePanelView::OnSetShootType(ShootType type) {
    ShowIfOrHide(Widgets().controls->shootBtn, type == ShootType::Hand);
}

// Redraws the counters on the tabs and the large one for the weapon in hand. It reads the role's
// data afresh each time and can be called after any change of ammunition or weapon.
void BattlePanelView::ChangeBulletInfo() {
    const Ref<BattleRole> role = BattleMediation::role;
    if (!role || !role->DataCtrl || !role->EquipmentCtrl || !role->EquipmentCtrl->currentWeapon) return;
    BattleControls& controls = *Widgets().controls;
    const bool isFreeRifle = BattleRoleCtrl::Instance().isNoCostRifleBullet;
    // All the counters are set first and then overwritten from the role's list, so a bullet type
    // without an entry shows 0 instead of its last value.
    controls.normalBullet->SetText(isFreeRifle ? kInfinite : "0");
    controls.shrapnelBullet->SetText("0");
    controls.rocketBullet->SetText("0");
    controls.bullet->SetText("0");

    const BulletType current = role->EquipmentCtrl->currentWeapon->basicData->bulletType;
    // The limit depends on the weapon in hand and is inclusive. For rockets it is 3: with 4 left
    // the counter has its normal colour, with 3 it is red.
    const int threshold = LowAmmunition(current);
    for (const Ptr<BattleBulletsInfo>& info : role->DataCtrl->battleBulletsInfos) {
        const std::string count = IntEx::ToFastString(info->curCount);
        switch (info->bulletType) {
            case BulletType::Rocket:
                controls.rocketBullet->SetText(count);
                break;
            case BulletType::Shrapnel:
                controls.shrapnelBullet->SetText(count);
                break;
            case BulletType::Normal:
                controls.normalBullet->SetText(isFreeRifle ? kInfinite : count);
                break;
            default:
                break;
        }
        // Tab counts are updated for each entry, but everything from here on concerns the weapon
        // in hand.
        if (info->bulletType != current) continue;

        // The pistol shows no number and can't run low, so it skips the warning and leaves isFull
        // as it was.
        if (current == BulletType::Pistol) {
            controls.bullet->color = normalColor;
            controls.bullet->SetText(kInfinite);
            Hide(controls.bulletTip);
            FloatBulletCount(kInfinite, normalColor);
            continue;
        }
        controls.bullet->SetText(count);
        const Ref<Text> tabText = TabText(current);
        if (info->curCount > threshold) {
            controls.bullet->color = normalColor;
            Hide(controls.bulletTip);
            if (tabText) tabText->color = normalColor;
            FloatBulletCount(count, normalColor);
            isFull = true;
        } else {
            if (tabText) tabText->color = redColor;
            controls.bullet->color = redColor;
            Show(controls.bulletTip);
            // isFull remembers that the last count checked was above its limit, so the warning
            // sounds once on the way down. With rockets, going from 4 to 3 plays it, 3 to 2 is
            // silent, and it is armed again once the count is above 3. The flag is shared by all
            // weapons: changing from a well-filled rifle to a launcher with 2 rockets also plays
            // it.
            if (isFull) AudioSystem::PlayAudio("us_zhanjinggao");
            isFull = false;
            FloatBulletCount(count, redColor);
        }
    }
}

void BattlePanelView::FloatBulletCount(const std::string& count, Color color) {
    FlyBulletText::Allocate(GameConst::FlyBulletTextPrefab, count, &Widgets().controls->bullet->Owner(), color);
}

// Finds the tab by name and returns the text at the same index, since the two lists run in
// parallel. The result is null if no tab has that name or its text is missing, so callers have to
// check it.
Ref<Text> BattlePanelView::TabText(BulletType type) const {
    BattleControls& controls = *Widgets().controls;
    for (size_t i = 0; i < controls.weaponCGs.size() && i < controls.bulletTexts.size(); ++i) {
        if (TabName(*controls.weaponCGs[i]) == EnumName(type)) return controls.bulletTexts[i];
    }
    return nullptr;
}

void BattlePanelView::OnRolePickUpBullet(BulletType type, int count) {
    BattleNotices& notices = *Widgets().notices;
    // The index is a place in bulletIconList, whose order is pistol, shrapnel, rifle, rocket and
    // not that of the enum. If the list is too short the previous sprite stays, but the tint still
    // changes.
    const auto icon = [&](size_t index, Color tint) {
        if (index < notices.bulletIconList.size()) {
            notices.addBullutIcon->sprite = UICache::GetSprite(notices.bulletIconList[index]);
        }
        notices.addBullutIcon->color = tint;
    };
    switch (type) {
        case BulletType::Normal:
            icon(2, rifleIconColor);
            break;
        case BulletType::Shrapnel:
            icon(1, sharpnelIconColor);
            break;
        case BulletType::Rocket:
            icon(3, rpgIconColor);
            break;
        case BulletType::Pistol:
            icon(0, pistolIconColor);
            break;
        default:
            break;
    }
    constexpr int kRefill = 10000;
    // This count marks a refill rather than a pickup, so no "+10000" is shown and no sound is
    // played.
    if (count == kRefill) return;
    notices.addBullutCount->SetText(Format("+{0}", count));
    AudioSystem::PlayAudio("us_danyao");
    Show(notices.addBullutTip);
    // The earlier timer must go first, or it would hide the newer notice too soon. With pickups at
    // 0 and 0.6 seconds, the tip stays until 1.6 instead of vanishing at 1.
    StopTask(addBullutTipTT);
    addBullutTipTT = After(1, Bind(this, [this] { Hide(Widgets().notices->addBullutTip); }));
}

void BattlePanelView::OnBulletFull(const std::string& text) {
    BattleNotices& notices = *Widgets().notices;
    notices.bulletFullTexct->SetText(text);
    Show(notices.bulletFullObj);
    StopTask(bulletFullTT);
    bulletFullTT = After(1, Bind(this, [this] { Hide(Widgets().notices->bulletFullObj); }));
}

// Shows the notice for something newly obtained. The pet egg has a notice of its own and returns
// early; id 201 has a fixed picture and text, and all other ids are looked up as weapons.
void BattlePanelView::OnGetWeapon(int id) {
    constexpr int kPetEgg = 601;
    BattleNotices& notices = *Widgets().notices;
    if (id == kPetEgg) {
        ShowUnlockDrop(notices.eggSpr, ToLocalizationText("unlock05"), ToLocalizationText("unlock06"));
        return;
    }
    // The -1 and the empty key stand for an id that isn't recognised: the notice then appears
    // without picture or text.
    int sprite = -1;
    std::string key;
    if (id == 201) {
        sprite = 4;
        key = "unlock04";
    } else if (const Ptr<WeaponData> data = WeaponSystem::Instance().GetWeaponBasicData(id)) {
        switch (data->bulletType) {
            case BulletType::Normal:
                sprite = 0, key = "uib03";
                break;
            case BulletType::Shrapnel:
                sprite = 1, key = "uib34";
                break;
            case BulletType::Rocket:
                sprite = 2, key = "uib05";
                break;
            case BulletType::Pistol:
                sprite = 3, key = "uib02";
                break;
            default:
                break;
        }
    }
    const bool hasSprite = sprite >= 0 && static_cast<size_t>(sprite) < notices.weaponUnlockSprites.size();
    notices.weaponUnlockImage->sprite = hasSprite ? UICache::GetSprite(notices.weaponUnlockSprites[sprite]) : nullptr;
    notices.weaponUnlockText->SetText(key.empty() ? std::string() : ToLocalizationText(key));
    Show(notices.weaponUnlockObj);
    StopTask(weaponUnlockTt);
    AudioSystem::PlayAudio("us_vip");
    // After three seconds the crosshair is shown again together with hiding the notice.
    // OnHideGetWeaponShow closes the notice early and leaves the crosshair alone.
    weaponUnlockTt = After(3, Bind(this, [this] {
                               Hide(Widgets().notices->weaponUnlockObj);
                               Show(Widgets().crosshair);
                           }));
}

void BattlePanelView::OnHideGetWeaponShow() {
    StopTask(weaponUnlockTt);
    Hide(Widgets().notices->weaponUnlockObj);
}

// Three cases differ here: an imprisoned role ignores the press altogether, an executing one
// doesn't sprint and gets no warning sound, and one whose sprint isn't ready hears the warning.
void BattlePanelView::OnSprint() {
    const Ref<BattleRole> role = BattleMediation::role;
    if (!role || role->ContainsState(RoleState::Imprisoned)) return;
    BattleControls& controls = *Widgets().controls;
    const bool isExecuting = role->ContainsState(RoleState::Execute);
    const bool canSprint = phaseSprint && phaseSprint->canUse();
    if (!isExecuting && !canSprint) AudioSystem::PlayAudio("us_weijing");
    if (!isExecuting && canSprint) {
        Hide(controls.sprintCdOkEffect);
        AudioSystem::PlayAudio("us_weiyi");
        // A cooldown still being drawn would write to the same image and text as the new one, so
        // it is stopped first.
        StopTask(skillCdTask);
        skillCdTask =
            TimeTask::Allocate(phaseSprint->cdInBattle(), 1)
                ->SetIgnoreTimeScale(true)
                .AddRunningListener(Bind(this,
                                         [this](TimeTask& task) {
                                             Widgets().controls->cdImage->fillAmount = task.LeftPercent();
                                             Widgets().controls->sprintText->SetText(Seconds(task.currentTime));
                                         }))
                .AddEndListener(Bind(this,
                                     [this] {
                                         BattleControls& done = *Widgets().controls;
                                         done.cdImage->fillAmount = 0;
                                         Show(done.sprintCdOkEffect);
                                         done.sprintText->SetText("");
                                         After(0.5f, Bind(this, [this] { Hide(Widgets().controls->sprintCdOkEffect); }),
                                               true);
                                     }))
                .Start();
        BattleRoleCtrl::Instance().DoOperate(PlayerOperate::PhaseSprint);
        Show(controls.sprintEffectImage);
        After(0.5f, Bind(this, [this] { Hide(Widgets().controls->sprintEffectImage); }), true);
        Vibrate(VibrationsType::Light);
    }
    // The tutorial's pointer goes away on this press even if the sprint itself was refused.
    if (controls.sprintIcon->IsActive()) Hide(controls.sprintIcon);
}

// Looks for the skill that belongs to the skin being worn and shows the button with its icon.
// Without a skin, or if no loaded skill has the skin's skill id, the button is hidden.
void BattlePanelView::ShowSkinSkillButton() {
    BattleControls& controls = *Widgets().controls;
    const int skinId = PlayerSystem::Instance().playerData()->curSkinId;
    const Ptr<SkinData> skin = PlayerSystem::Instance().GetRoleSkinData(skinId);
    Ptr<RoleSkill> found;
    if (skin) {
        for (const Ptr<RoleSkill>& skill : RoleSystem::Instance().roleSkills) {
            if (skill && skill->skillData && skill->skillData->ID == skin->skinSkillId) found = skill;
        }
    }
    if (found) controls.skillBtnIcon->sprite = UICache::GetSprite(found->skillData->icon);
    ShowIfOrHide(controls.skillBtn, found != nullptr);
}

// The ready glow is removed on each press, including one that is refused because the skill can't
// be used.
void BattlePanelView::OnSkillBtn() {
    BattleControls& controls = *Widgets().controls;
    Hide(controls.skillCdOkEffect);
    const Ptr<RoleSkill>& skin = RoleSystem::Instance().curSkinSkill;
    if (!skin || !skin->canUse()) {
        AudioSystem::PlayAudio("us_weijing");
        return;
    }
    BattleRoleCtrl::Instance().DoOperate(PlayerOperate::UseSkinSkill);
    Vibrate(VibrationsType::Light);
}

namespace {

// The test is a range over the enum, so it depends on the enumerators' order: a new skin skill has
// to stand between BlackAdam and Fatty to be recognised. A missing skillData or a name that
// doesn't parse counts as no skin skill.
bool IsSkinSkill(const RoleSkill& skill) {
    const auto kind = skill.skillData ? ParseEnum<RoleSkillName>(skill.skillData->skillName) : std::nullopt;
    return kind && *kind >= RoleSkillName::RoleSkill_SkinSkill_BlackAdam &&
           *kind <= RoleSkillName::RoleSkill_SkinSkill_Fatty;
}

}  // namespace

// First stage of a skill: the bar empties while the skill is in use. OnUseSkillEnterCD follows
// with the cooldown. Clearing skillCanUse makes OnCdInBattleChanged ignore changes during this
// stage.
void BattlePanelView::OnUseSkill(Ref<RoleSkill> skill) {
    skillCanUse = false;
    // IsSkinSkill has to come before the name is read, because it also rules out a null skillData.
    // BlackAdam is a skin skill but gets no bar.
    if (!skill || !IsSkinSkill(*skill) ||
        skill->skillData->skillName == EnumName(RoleSkillName::RoleSkill_SkinSkill_BlackAdam)) {
        return;
    }
    const float seconds = skill->usingTime();
    if (seconds <= 0) return;
    BattleControls& controls = *Widgets().controls;
    controls.skillUseIngIcon->fillAmount = 1;
    Show(controls.skillUseBg);
    StopTask(skillUsingTt);
    skillUsingTt =
        TimeTask::Allocate(seconds, 1)
            ->SetIgnoreTimeScale(true)
            .AddRunningListener(Bind(
                this, [this](TimeTask& task) { Widgets().controls->skillUseIngIcon->fillAmount = task.LeftPercent(); }))
            .AddEndListener(Bind(this, [this] { Hide(Widgets().controls->skillUseBg); }))
            .Start();
}

// Second stage: swaps the bar for the cooldown and sets skillCanUse, so that changes to the
// cooldown are accepted from now on.
void BattlePanelView::OnUseSkillEnterCD(Ref<RoleSkill> skill) {
    skillCanUse = true;
    if (!skill || !IsSkinSkill(*skill)) return;
    BattleControls& controls = *Widgets().controls;
    Hide(controls.skillUseBg);
    StopTask(skillTT);
    const float seconds = skill->cdInBattle();
    // Full image and starting number are set by hand, so nothing old is visible before the task
    // first reports.
    controls.roleSkillCDImage->fillAmount = 1;
    controls.roleSkillCDText->SetText(Seconds(seconds));
    Show(controls.roleSkillCDText);
    RunSkillCoolDown(seconds, true, Bind(this, [this] { skillCanUse = false; }));
}

// Replaces the running cooldown when its length changes in battle. A value above 0 starts a new
// countdown of that length; 0 or less skips it and shows the skill as ready at once.
void BattlePanelView::OnCdInBattleChanged(float seconds) {
    const Ptr<RoleSkill>& skin = RoleSystem::Instance().curSkinSkill;
    if (!skillCanUse || !skin || !skin->canUse()) return;
    StopTask(skillTT);
    if (seconds > 0) {
        RunSkillCoolDown(seconds, false, nullptr);
        return;
    }
    BattleControls& controls = *Widgets().controls;
    Hide(controls.roleSkillCDText);
    controls.roleSkillCDImage->fillAmount = 0;
    Show(controls.skillCdOkEffect);
}

// Draws a cooldown and then a short glow, and runs afterReady, if there is one, once the glow is
// over. It overwrites skillTT, so callers must stop the old task beforehand. The glow uses the
// same kind of time as the countdown.
void BattlePanelView::RunSkillCoolDown(float seconds, bool unscaled, Action afterReady) {
    constexpr float kReadyGlowSeconds = 0.5f;
    const auto tick = [this](TimeTask& task) {
        BattleControls& controls = *Widgets().controls;
        controls.roleSkillCDImage->fillAmount = task.LeftPercent();
        controls.roleSkillCDText->SetText(Seconds(task.currentTime));
        Show(controls.roleSkillCDText);
    };
    // Everything is captured by value, as this runs long after the function has returned.
    const auto ready = [this, unscaled, afterReady] {
        BattleControls& controls = *Widgets().controls;
        Hide(controls.roleSkillCDText);
        controls.roleSkillCDImage->fillAmount = 0;
        Show(controls.skillCdOkEffect);
        After(kReadyGlowSeconds,
              Bind(this,
                   [this, afterReady] {
                       Hide(Widgets().controls->skillCdOkEffect);
                       if (afterReady) afterReady();
                   }),
              unscaled);
    };
    skillTT = TimeTask::Allocate(seconds, 1)
                  ->SetIgnoreTimeScale(unscaled)
                  .AddRunningListener(Bind(this, tick))
                  .AddEndListener(Bind(this, ready))
                  .Start();
}

// Ends the sprint's cooldown early. Stopping the task means its end listener can't be relied on to
// tidy up, so the text and image are cleared here as well.
void BattlePanelView::OnResetRoleSkill() {
    BattleControls& controls = *Widgets().controls;
    StopTask(skillCdTask);
    controls.sprintText->SetText("");
    controls.cdImage->fillAmount = 0;
    Show(controls.sprintCdOkEffect);
}

// Sets the button to one of three states: 1 is ready with its effect, -1 is visible but can't be
// pressed, and 0 is hidden. Other values change nothing.
void BattlePanelView::OnSwitchExecuteButton(int show) {
    BattleControls& controls = *Widgets().controls;
    switch (show) {
        case 1:
            Show(controls.executeBtn);
            Show(controls.executeEffect);
            controls.executeBtn->interactable = true;
            break;
        case -1:
            Show(controls.executeBtn);
            controls.executeBtn->interactable = false;
            Hide(controls.executeEffect);
            break;
        case 0:
            Hide(controls.executeBtn);
            Hide(controls.executeEffect);
            break;
        default:
            break;
    }
}

void BattlePanelView::OnExecute() {
    BattleControls& controls = *Widgets().controls;
    // Checked here as well as on the widget, so that a call that doesn't come from a tap can't
    // execute while the button is hidden or disabled.
    if (!controls.executeBtn->Owner().IsActive() || !controls.executeBtn->interactable) return;
    // Normal speed is restored before the execution starts, so it doesn't run in slow motion.
    TimeUtil::SetTimeScale(1);
    BattleRoleCtrl::Instance().DoOperate(PlayerOperate::Excute);
    Hide(controls.executeBtn);
    Hide(controls.shotBtnBg);
}

// The item is kept for OnUse, which hands it to the operation. The button appears for whatever
// item is passed; only the tip needs an InteractiveItem and a camera.
void BattlePanelView::ShowInteractiveButton(Ref<Object> item) {
    interactiveItem = item;
    BattleControls& controls = *Widgets().controls;
    const Ref<InteractiveItem> usable = item.As<InteractiveItem>();
    const Ref<BattleRole> role = BattleMediation::role;
    const Ref<EnvironmentCamera> view = role && role->ViewCtrl ? role->ViewCtrl->environmentCamera : nullptr;
    // Without an item or a camera there is no point on screen for the tip to stand beside.
    if (usable && view && view->mainCamera()) {
        controls.useBtnTip->FollowTrans(usable->Trans(), view->mainCamera());
    } else {
        controls.useBtnTip->StopFollowTrans();
    }
    Show(controls.useBtn);
    AudioSystem::PlayAudio("us_xianan");
}

// The stored item is replaced by the argument here too, so a later OnShowUseBtn followed by a
// press acts on that one.
void BattlePanelView::HideInteractiveButton(Ref<Object> item) {
    interactiveItem = item;
    Widgets().controls->useBtnTip->StopFollowTrans();
    Hide(Widgets().controls->useBtn);
}

void BattlePanelView::OnShowUseBtn() {
    Show(Widgets().controls->useBtn);
}

void BattlePanelView::OnUse() {
    AudioSystem::PlayAudio("us_anniu");
    BattleRoleCtrl::Instance().DoOperate(PlayerOperate::Interactive, {interactiveItem});
    Hide(Widgets().controls->useBtn);
    Hide(Widgets().controls->useBtnTip);
}

}  // namespace Game::UI

namespace Game::UI {

namespace {

/// What a skin skill plays and shows as it fires.
struct SkinSkillLook {
    std::string sound;
    Ref<SceneObject> overlay;
    /// Which of the skill's numbers is the overlay's time.
    size_t durationPart = 0;
};

/// A skin skill's sound of a skin of that quality: "<base>_12" below Orange, "_3" at Orange, "_4" at Red.
std::string QualitySound(const std::string& base, Quality quality, Quality lowest) {
    // The two highest qualities are tested first, so `lowest` matters only for "_12". A time
    // pause, whose lowest is Purple, has no sound at Blue, while a black hole at Blue plays
    // "bs_r_skill_blackhole_12".
    if (quality == Quality::Orange) return base + "_3";
    if (quality == Quality::Red) return base + "_4";
    if (quality >= lowest && quality <= Quality::Purple) return base + "_12";
    return "";
}

}  // namespace

// Plays the skill's sound, then shows its overlay for the time given in the skill's args. Without
// skin data the quality counts as Gray, and without upgrade data there are no args and so no time.
void BattlePanelView::OnUseSkinSkill(RoleSkillName kind) {
    BattleControls& controls = *Widgets().controls;
    const Ptr<SkinData> skin =
        PlayerSystem::Instance().GetRoleSkinData(PlayerSystem::Instance().playerData()->curSkinId);
    const Quality quality = skin ? skin->quality : Quality::Gray;
    const Ptr<RoleSkill>& skill = RoleSystem::Instance().curSkinSkill;
    const std::vector<std::string> parts =
        skill && skill->skillUpgradData ? Split(skill->skillUpgradData->args, '_') : std::vector<std::string>();

    SkinSkillLook look;
    switch (kind) {
        case RoleSkillName::RoleSkill_SkinSkill_BlackAdam:
            look.sound = "bs_r_skill_blackadam_anjian";
            break;
        case RoleSkillName::RoleSkill_SkinSkill_BlackHole:
            look.sound = QualitySound("bs_r_skill_blackhole", quality, Quality::Blue);
            break;
        case RoleSkillName::RoleSkill_SkinSkill_Reassembly:
            look = {"bs_r_skill_reassembly", controls.reassembly, 0};
            break;
        case RoleSkillName::RoleSkill_SkinSkill_TimePause:
            look = {QualitySound("bs_r_skill_timepause", quality, Quality::Purple), controls.timePause, 0};
            break;
        case RoleSkillName::RoleSkill_SkinSkill_GoldArmour:
            look = {"bs_r_skill_goldarmour", controls.goldArmour, 1};
            break;
        case RoleSkillName::RoleSkill_SkinSkill_Fatty:
            look = {"bs_r_skill_fatty", controls.fatty, 4};
            break;
        default:
            break;
    }
    if (!look.sound.empty()) AudioSystem::PlayAudio(look.sound);
    // A kind without an overlay leaves skillObj at the last one used. Its time is then 0, so that
    // overlay is put away below within the same call. If none was ever set, the work ends after
    // the sound.
    if (look.overlay) skillObj = look.overlay;
    if (!skillObj) return;

    const float seconds =
        look.overlay && look.durationPart < parts.size() ? ParseFloat(parts[look.durationPart]).value_or(0) : 0;
    Show(skillObj);
    StopTask(skinSkillTt);
    const bool isTimePause = kind == RoleSkillName::RoleSkill_SkinSkill_TimePause;
    // The callback holds its own reference, so it hides the overlay it was started for even if
    // skillObj has changed since.
    const Ref<SceneObject> overlay = skillObj;
    const Action over = Bind(this, [this, overlay, isTimePause] {
        if (!isTimePause) {
            Hide(overlay);
            return;
        }
        // The time pause fades out over 0.3 seconds and is hidden once the fade completes; the
        // other overlays vanish at once.
        if (timePauseTweener) timePauseTweener->Kill();
        timePauseTweener = Tweens::Fade(Widgets().controls->timePauseCg, 0, 0.3f);
        timePauseTweener->OnComplete(Bind(this, [overlay] { Hide(overlay); }));
    });
    // A skill without its time is over at once.
    if (seconds <= 0) {
        over();
        return;
    }
    skinSkillTt = TimeTask::Allocate(seconds, 1)->SetIgnoreTimeScale(true).AddEndListener(over).Start();
}

// Clears everything at once. The tasks and the fade are stopped before the objects are hidden, so
// no old callback acts on them later.
void BattlePanelView::HideSkinSkillOverlay() {
    StopTask(skinSkillTt);
    StopTask(guideUnlockTt);
    if (timePauseTweener) timePauseTweener->Kill();
    timePauseTweener = nullptr;
    if (skillObj) Hide(skillObj);
    skillObj = nullptr;
    // controls.skillObj and the panel's own skillObj are different things: the first is the flash
    // OnGudiUnlock shows, the second the overlay of the skin skill in use.
    BattleControls& controls = *Widgets().controls;
    for (const Ref<SceneObject>& overlay :
         {controls.overloadEffect, controls.imprisonLightEffect, controls.skillObj, controls.sptrintObj}) {
        Hide(overlay);
    }
}

// Only these two skills have an effect to switch on and off here; other kinds pass through
// unchanged.
void BattlePanelView::OnUseOrStopRoleSkill(bool isUse, RoleSkillName kind) {
    BattleControls& controls = *Widgets().controls;
    if (kind == RoleSkillName::RoleSkill_ImprisonLight) ShowIfOrHide(controls.imprisonLightEffect, isUse);
    if (kind == RoleSkillName::RoleSkill_Overload) ShowIfOrHide(controls.overloadEffect, isUse);
}

void BattlePanelView::OnGudiUnlock(const std::string& what) {
    constexpr float kFlashSeconds = 1.5f;
    BattleControls& controls = *Widgets().controls;
    const Ref<SceneObject> flash = what == "skill"    ? controls.skillObj
                                   : what == "sprint" ? controls.sptrintObj
                                                      : nullptr;
    // Names other than "skill" and "sprint" have no flash and only play the sound.
    if (flash) {
        Show(flash);
        StopTask(guideUnlockTt);
        guideUnlockTt =
            TimeTask::Allocate(kFlashSeconds, 1)->AddEndListener(Bind(this, [flash] { Hide(flash); })).Start();
    }
    AudioSystem::PlayAudio("us_vip");
}

void BattlePanelView::OnGuidStepStart(const std::string& step, GuideStepType) {
    if (step == kSprintIconShowStep) Show(Widgets().controls->sprintIcon);
}

void BattlePanelView::OnGuidSetpStop(const std::string& step, GuideStepType) {
    if (step == kSprintIconHideStep) Hide(Widgets().controls->sprintIcon);
}

// Keeps the skill in passiveSkill, because OnPassiveSkillBtn describes that one when the button is
// pressed. Without a passive skill the whole item is hidden.
void BattlePanelView::ShowPassiveSkill() {
    BattleControls& controls = *Widgets().controls;
    passiveSkill = RoleSystem::Instance().curPassiveSkill;
    if (passiveSkill && passiveSkill->skillData) {
        controls.passiveSkillIcon->sprite = UICache::GetSprite(passiveSkill->skillData->icon);
    }
    ShowIfOrHide(controls.passiveSkillItem, passiveSkill != nullptr);
}

// Fills the text's places from values joined by '_'. For example "10_20_30" gives 10 and 20 for
// {0} and {1} and leaves the rest empty, as 30 is the last value and not the first.
std::string BattlePanelView::PassiveSkillDescribe(std::string_view pattern, const std::string& describeValue) {
    const std::vector<std::string> parts = Split(describeValue, '_');
    // The first value fills {0}; a later one fills its place only when a value follows it.
    const auto part = [&parts](size_t index) {
        const size_t needs = index == 0 ? 1 : index + 2;
        return parts.size() >= needs ? parts[index] : std::string();
    };
    return Format(pattern, part(0), part(1), part(2), part(3));
}

void BattlePanelView::OnPassiveSkillBtn() {
    if (!passiveSkill || !passiveSkill->skillData) return;
    const RoleSkillData& data = *passiveSkill->skillData;
    // Without upgrade data the values are empty, and the description is shown with its places
    // blank.
    const std::string values = passiveSkill->skillUpgradData ? passiveSkill->skillUpgradData->describeValue : "";
    const Vector3 at = Widgets().controls->passiveSkillBtn->Owner().Position();
    SetBuffOrEffectShow(at.x, at.y, ToLocalizationText(data.name),
                        PassiveSkillDescribe(ToLocalizationText(data.describe), values), false, true, data.ID);
}

}  // namespace Game::UI
