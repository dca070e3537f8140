/*
 * Dresses and drives the player's figures in a story cut-scene. The first `OnAllocate` loads the
 * templates and builds one hidden figure for each entry of `players`, with weapon copies gathered
 * in four lists by kind and place. `OnPlay` shows the figures and re-arms the timed actions; while
 * the timeline plays, `OnRunning` compares its time with each action and passes the due ones to
 * `Do`, which switches a whole list or the first figure. Weapon copies start hidden, so it takes
 * an action or one of the show methods to reveal them.
 */
#include "game/battle/timelines/wz_story_time_line.h"

#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/resources/loading/instantiate.h"
#include "framework/resources/loading/res_mgr.h"
#include "game/battle/timelines/tl_role_skin.h"
#include "game/data/config/equipment_data.h"
#include "game/data/config/item_data.h"
#include "game/data/config/skin_data.h"
#include "game/data/data_system.h"
#include "game/items/equipment/equipment_info.h"
#include "game/progression/player_system.h"
#include "game/progression/role/role_system.h"

namespace Game {
namespace {

/// None, after an error line, for a template that the content lacks.
Ptr<IRes> LoadTemplate(const std::string& name) {
    if (ResMgr::Has(name, ResSuffix::prefab)) return ResMgr::LoadSync(name, ResSuffix::prefab);
    Log::Error(Format("A story figure has no template {0}", name));
    return nullptr;
}

Ptr<SkinData> SkinRow(int id) {
    const Ptr<SkinData> row =
        DataSystem::GetConfigTable<SkinData>()->Where([id](const SkinData& skin) { return skin.ID == id; });
    if (!row) Log::Error(Format("A story figure has no skin row {0}", id));
    return row;
}

/// The first rocket launcher that the role wears.
Ptr<WeaponInfo> RocketLauncher() {
    for (const Ptr<WeaponInfo>& weapon : RoleSystem::Instance().GetEquippedWeapon()) {
        // An entry of the equipped list may be empty, hence the test before the type is read.
        if (weapon && weapon->basicData->weaponType == WeaponType::RPG) return weapon;
    }
    return nullptr;
}

void Place(SceneObject& object, Vector3 position, Vector3 angles) {
    object.SetLocalPosition(position);
    object.SetLocalEulerAngles(angles);
}

/// A hidden copy at the point's origin.
Ref<SceneObject> HiddenCopy(const Ptr<IRes>& res, const Ref<SceneObject>& point) {
    const Ref<SceneObject> copy = ResKitExstensions::Instantiate(res, point);
    if (copy) copy->SetActive(false);
    return copy;
}

}  // namespace

TORVEX_STRUCT(WzStoryDoObject, time, dowhat, flag);
TORVEX_STRUCT(WzStoryMulPlayer, root, name, meleePointDir, meleePointPos, rightHandDir, rightHandPos, backWeaponDir,
              handWeaponDir, cameraPos, cameraAngle, rankPos, rankAngle);
TORVEX_TYPE(WzStoryTimeLine, WzTimeLine, storyView, dowhats, players);
TORVEX_TYPE(TLRoleSkin, Component, meleePoint, rightHand, backWeapon, handWeapon, cameraRoot, rankRoot, animator);

void WzStoryTimeLine::OnAllocate() {
    WzTimeLine::OnAllocate();
    AddPlayingListener(Bind(this, &WzStoryTimeLine::OnRunning));
    // Filled once and kept for later allocations; flags left over from an earlier play are cleared
    // in `OnPlay`.
    if (wzStoryDoObjects.empty()) {
        wzStoryDoObjects = dowhats;
    }
    // The flag is raised before the load, so the figures are built at most once per object, and
    // later allocations reuse them with the outfit they were given then.
    if (std::exchange(isInit, true)) return;

    skins.clear();
    meleeBack.clear();
    meleeHand.clear();
    rpgHand.clear();
    rpgBack.clear();
    LoadFigures();
}

void WzStoryTimeLine::LoadFigures() {
    PlayerSystem& player = PlayerSystem::Instance();
    const Ptr<SkinData> skinRow = SkinRow(player.curSkin());
    // The skin row and its figure template are indispensable, so the method gives up without them.
    // Melee weapon, rank circle and rocket launcher are optional: a missing one leaves its pointer
    // empty and the figure is built without it.
    if (!skinRow) return;
    const Ptr<IRes> figure = LoadTemplate(Format("TLRoleSkin@{0}@{1}", EnumName(storyView), skinRow->skin));
    if (!figure) return;

    const Ptr<SkinData> meleeRow = SkinRow(player.curMeleeWeaponSkin());
    const Ptr<IRes> melee = meleeRow ? LoadTemplate("TLRoleSkin@Melee@" + meleeRow->skin) : nullptr;
    const Ptr<IRes> circle = LoadTemplate(Format("RoleRankCircle_{0}", EnumName(player.rank())));
    const Ptr<WeaponInfo> launcher = RocketLauncher();
    const Ptr<IRes> rocket = launcher ? LoadTemplate("TLRoleSkin@Weapon@" + launcher->itemData->prefabName) : nullptr;

    for (const WzStoryMulPlayer& slot : players) {
        const Ref<TLRoleSkin> skin = ResKitExstensions::Instantiate<TLRoleSkin>(figure);
        if (!skin) {
            Log::Error(Format("The story figure of the skin {0} has no TLRoleSkin", skinRow->skin));
            // The remaining slots would copy the same template, so there is no point in trying
            // them.
            return;
        }
        Place(*skin->rankRoot, slot.rankPos, slot.rankAngle);
        Place(*skin->cameraRoot, slot.cameraPos, slot.cameraAngle);
        Place(*skin->meleePoint, slot.meleePointPos, slot.meleePointDir);
        Place(*skin->rightHand, slot.rightHandPos, slot.rightHandDir);
        // The two weapon holders take only an angle from the slot and keep the position they have
        // in the template.
        skin->handWeapon->SetLocalEulerAngles(slot.handWeaponDir);
        skin->backWeapon->SetLocalEulerAngles(slot.backWeaponDir);

        SceneObject& body = skin->Owner();
        body.SetParent(slot.root, Keep::Local);
        // Zeroed after parenting, so the figure stands exactly on the slot's root and only the
        // root decides its place.
        Place(body, Vector3(0), Vector3(0));
        SetBinding(slot.name, skin->animator);
        body.SetActive(false);
        skins.push_back(skin);

        // No reference to the circle is kept, so no timed action can switch it on its own.
        if (circle) ResKitExstensions::Instantiate(circle, skin->rankRoot);
        if (melee) {
            // The hand and back copies are separate objects, so drawing the weapon in a scene
            // means hiding one and showing the other. A failed copy is stored as an empty entry,
            // which `SetActive` skips.
            meleeHand.push_back(HiddenCopy(melee, skin->rightHand));
            meleeBack.push_back(HiddenCopy(melee, skin->meleePoint));
        }
        if (rocket) {
            rpgHand.push_back(HiddenCopy(rocket, skin->handWeapon));
            rpgBack.push_back(HiddenCopy(rocket, skin->backWeapon));
        }
    }
}

void WzStoryTimeLine::OnPlay() {
    WzTimeLine::OnPlay();
    for (const Ref<TLRoleSkin>& skin : skins) {
        if (skin) skin->Owner().SetActive(true);
    }
    for (WzStoryDoObject& action : wzStoryDoObjects) {
        action.flag = false;
    }
}

void WzStoryTimeLine::OnRunning(double time, TimeLineObject& timeLine) {
    for (WzStoryDoObject& action : wzStoryDoObjects) {
        // An action fires on the first update at or past its time: one set for 2.0 runs at 2.1 if
        // the updates fall at 1.9 and 2.1. When one update passes several, they run in list order,
        // not by time, so the later entry wins on the same objects.
        if (action.flag || action.time > time) continue;

        action.flag = true;
        Do(action.dowhat);
    }
}

void WzStoryTimeLine::Do(WzStoryDo what) {
    switch (what) {
        case WzStoryDo::HideBack:
        case WzStoryDo::ShowBack:
            // Both cases of a pair share one call, and the comparison supplies the state:
            // `HideBack` gives false, `ShowBack` gives true.
            return SetActive(meleeBack, what == WzStoryDo::ShowBack);
        case WzStoryDo::HideHand:
        case WzStoryDo::ShowHand:
            return SetActive(meleeHand, what == WzStoryDo::ShowHand);
        case WzStoryDo::HideHandRPG:
        case WzStoryDo::ShowHandRPG:
            return SetActive(rpgHand, what == WzStoryDo::ShowHandRPG);
        case WzStoryDo::HideBackRPG:
        case WzStoryDo::ShowBackRPG:
            return SetActive(rpgBack, what == WzStoryDo::ShowBackRPG);
        case WzStoryDo::HideRole:
        case WzStoryDo::ShowRole:
            // Affects the first figure only; any others stay as `OnPlay` left them.
            if (!skins.empty() && skins.front()) skins.front()->Owner().SetActive(what == WzStoryDo::ShowRole);
            return;
    }
}

void WzStoryTimeLine::SetActive(const std::vector<Ref<SceneObject>>& objects, bool isActive) {
    for (const Ref<SceneObject>& object : objects) {
        if (object) object->SetActive(isActive);
    }
}

}  // namespace Game
