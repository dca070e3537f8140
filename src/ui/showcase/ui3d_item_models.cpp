/*
 * Drives the models that present chest results. Item models switch on the glow of their quality,
 * the chest reveals its plates by a timer when its opening clip ends, and a result's place picks
 * effects by quality and camera placements by kind. `SetObj` hands that place the object that
 * `DoRotate` and `SetDefoTrans` then act on.
 */
#include "ui/showcase/ui3d_item_models.h"

#include "engine/animation/particle_system.h"
#include "engine/animation/tween_animation.h"
#include "engine/core/reflection.h"
#include "framework/core/scene/transform_ex.h"
#include "framework/core/time/time_task.h"
#include "ui/showcase/ui3d_models.h"

namespace Game {
namespace {

using StageParts::After;
using StageParts::Show;
using StageParts::ShowIfOrHide;
using StageParts::StopTask;

/// Of the camera placements of a result's place, the one that looks at that kind of result; none for other kinds.
Vector3 ForKind(ItemShowType kind, Vector3 item, Vector3 pet, Vector3 dna) {
    // Gold, eggs and ore share the item placement. A kind without a case gets the zero vector,
    // which a caller cannot tell from a placement that really is zero.
    switch (kind) {
        case ItemShowType::Gold:
        case ItemShowType::PetEgg:
        case ItemShowType::MithrilOre:
            return item;
        case ItemShowType::PetSkin:
            return pet;
        case ItemShowType::Consumables:
            return dna;
        default:
            return Vector3(0);
    }
}

}  // namespace

TORVEX_TYPE(UI3DItemModel, AnimatorComponent, chengObj, hongObj, lanObj, lvObj, ziObj);
TORVEX_TYPE(UI3DItem_Gold, UI3DItemModel, anim1);
TORVEX_TYPE(UI3DItem_Soul, UI3DItemModel, anim1);
TORVEX_TYPE(UI3DItem_Mitrilore, UI3DItemModel, anim1);
TORVEX_TYPE(UI3DItem_PetEgg, UI3DItemModel);
TORVEX_TYPE(UI3DItem_ConsumablesPlayer, UI3DItemModel);
TORVEX_TYPE(UI3DChest, AnimatorComponent, chestShow, chestOpen, plateObjs, doChestShowTime, doChestOpenTime);
TORVEX_METHODS(UI3DChest, DoChestShow, DoChsetOpen);
TORVEX_TYPE(UI3DShowChestDropItem, Component, speed, skinTrans, meleeTrans, petTrans, itemTrans, goldTrans, conqueTrans,
            effects, effects2, effect2Obj, curObj, bigObj, smallObj, millObj, skinObj, petObj, itemObj, consumablesObj,
            mitrilore, partSystem, playerVec, playerQue, petVec, petQue, meleeVec, meleeQue, dnaVec, dnaQue, itemVec,
            itemQue, obj, tween);

void UI3DItemModel::SetTrans(Ref<SceneObject> parent) {
    TransformEx::SetParentZero(&Owner(), parent);
}

void UI3DItemModel::ShowQuality(Quality quality) {
    ShowIfOrHide(chengObj, quality == Quality::Orange);
    ShowIfOrHide(hongObj, quality == Quality::Red);
    ShowIfOrHide(lanObj, quality == Quality::Blue);
    ShowIfOrHide(lvObj, quality == Quality::Green);
    ShowIfOrHide(ziObj, quality == Quality::Purple);
}

void UI3DChest::DoChestShow() {
    doChestShowTime = Play(chestShow);
}

void UI3DChest::DoChsetOpen() {
    doChestOpenTime = Play(chestOpen);
    // Opening again restarts the wait: with a clip of 2 s replayed after 1 s, the plates appear at
    // 3 s and not at 2 s.
    StopTask(openTask_);
    openTask_ = After(doChestOpenTime, Bind(this, [this] { SetObjsShowOrHide(true); }));
}

void UI3DChest::SetObjsShowOrHide(bool show) {
    for (const Ref<SceneObject>& plate : plateObjs)
        ShowIfOrHide(plate, show);
}

void UI3DChest::OnDestroyed() {
    // Drops a pending reveal together with the chest.
    StopTask(openTask_);
}

void UI3DShowChestDropItem::Init(Quality quality) {
    // The number of the quality is the index into both lists, so their order must follow the enum.
    const auto shown = static_cast<std::size_t>(quality);
    for (std::size_t i = 0; i < effects.size(); ++i) {
        ShowIfOrHide(effects[i], i == shown);
        // The second list may be shorter. With five effects, three second effects and quality 4,
        // `effects[4]` is shown and the three second effects are hidden.
        if (i < effects2.size()) ShowIfOrHide(effects2[i], i == shown);
    }
    // A quality beyond the list has no effect of its own.
    curObj = shown < effects.size() ? effects[shown] : nullptr;
    Show(effect2Obj);
}

void UI3DShowChestDropItem::HideEffect2() {
    StageParts::Hide(effect2Obj);
}

Vector3 UI3DShowChestDropItem::GetVecBuyItemType(ItemShowType kind) const {
    return ForKind(kind, itemVec, petVec, dnaVec);
}

Vector3 UI3DShowChestDropItem::GetQueBuyItemType(ItemShowType kind) const {
    return ForKind(kind, itemQue, petQue, dnaQue);
}

void UI3DShowChestDropItem::DoRotate(Vector2 dir, Vector2 point) {
    // The direction chooses which way to turn and `speed` how far; `point` plays no part.
    if (obj) RotateByDrag(*obj, dir, speed);
}

void UI3DShowChestDropItem::SetObj(Ref<SceneObject> object) {
    // Object and tween change together, so that `tween` does not keep pointing at the result shown
    // before. A null object clears both.
    obj = object;
    tween = object ? object->GetComponent<TweenAnimation>() : nullptr;
}

void UI3DShowChestDropItem::SetDefoTrans() {
    // Overwrites the turns that drags have added up; position and scale stay.
    if (obj) obj->SetLocalRotation(Quaternion(1, 0, 0, 0));
}

}  // namespace Game
