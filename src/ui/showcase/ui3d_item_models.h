#pragma once

#include <string>
#include <vector>

#include "framework/resources/animation/animator_component.h"
#include "game/data/enums/item_enums.h"
#include "game/namespace.h"

namespace Engine {
class ParticleSystem;
class TweenAnimation;
}  // namespace Engine

namespace Torvex {
class TimeTask;
}

namespace Game {

/// The part that the item models of chest results share: a glow for each quality that can be shown.
class UI3DItemModel : public AnimatorComponent {
public:
    Ref<SceneObject> chengObj;
    Ref<SceneObject> hongObj;
    Ref<SceneObject> lanObj;
    Ref<SceneObject> lvObj;
    Ref<SceneObject> ziObj;

    /// Under the parent at its origin.
    void SetTrans(Ref<SceneObject> parent);

protected:
    /// Shows the glow of that quality alone; a quality without one shows none.
    void ShowQuality(Quality quality);
};

/// A heap of gold.
class UI3DItem_Gold final : public UI3DItemModel {
public:
    std::string anim1;

    void PlayAnimat() { Play(anim1); }
};

/// A soul crystal. The mithril ore of a chest result is shown with this model as well.
class UI3DItem_Soul final : public UI3DItemModel {
public:
    std::string anim1;

    void SetItemShow(Quality quality) { ShowQuality(quality); }
    void PlayAnimat() { Play(anim1); }
};

/// A lump of mithril ore: what a skin that the player already owned turned into.
class UI3DItem_Mitrilore final : public UI3DItemModel {
public:
    std::string anim1;

    void SetItemShow(Quality quality) { ShowQuality(quality); }
    void PlayAnimat() { Play(anim1); }
};

/// A pet egg.
class UI3DItem_PetEgg final : public UI3DItemModel {
public:
    void SetItemShow(Quality quality) { ShowQuality(quality); }
};

/// A property phial that the role drinks.
class UI3DItem_ConsumablesPlayer final : public UI3DItemModel {
public:
    void SetItemShow(Quality quality) { ShowQuality(quality); }
};

/// A chest that shows itself and opens, revealing its plates.
class UI3DChest final : public AnimatorComponent {
public:
    std::string chestShow;
    std::string chestOpen;
    /// Shown once the chest is open.
    std::vector<Ref<SceneObject>> plateObjs;
    /// The lengths of the last plays.
    float doChestShowTime = 0;
    float doChestOpenTime = 0;

    void DoChestShow();
    void DoChsetOpen();
    void SetObjsShowOrHide(bool show);

private:
    void OnDestroyed() override;

    Ptr<TimeTask> openTask_;
};

/// One result's place in the chest scene: the anchors of each kind of result, the effects of its quality, and where
/// the camera stands to look at it.
class UI3DShowChestDropItem final : public Component {
public:
    float speed = 5;

    Ref<SceneObject> skinTrans;
    Ref<SceneObject> meleeTrans;
    Ref<SceneObject> petTrans;
    Ref<SceneObject> itemTrans;
    Ref<SceneObject> goldTrans;
    Ref<SceneObject> conqueTrans;

    /// Indexed by `Quality`.
    std::vector<Ref<SceneObject>> effects;
    std::vector<Ref<SceneObject>> effects2;
    Ref<SceneObject> effect2Obj;
    /// The effect of the quality shown.
    Ref<SceneObject> curObj;

    Ref<SceneObject> bigObj;
    Ref<SceneObject> smallObj;
    Ref<SceneObject> millObj;
    Ref<SceneObject> skinObj;
    Ref<SceneObject> petObj;
    Ref<SceneObject> itemObj;
    Ref<SceneObject> consumablesObj;
    Ref<UI3DItem_Mitrilore> mitrilore;
    Ref<ParticleSystem> partSystem;

    // Where the camera stands, and how it is turned, to look at each kind of result.
    Vector3 playerVec{0};
    Vector3 playerQue{0};
    Vector3 petVec{0};
    Vector3 petQue{0};
    Vector3 meleeVec{0};
    Vector3 meleeQue{0};
    Vector3 dnaVec{0};
    Vector3 dnaQue{0};
    Vector3 itemVec{0};
    Vector3 itemQue{0};

    /// The result shown now, and the tween on it.
    Ref<SceneObject> obj;
    Ref<TweenAnimation> tween;

    void Init(Quality quality);
    void HideEffect2();
    Vector3 GetVecBuyItemType(ItemShowType kind) const;
    Vector3 GetQueBuyItemType(ItemShowType kind) const;
    void DoRotate(Vector2 dir, Vector2 point);
    void SetObj(Ref<SceneObject> object);
    void SetDefoTrans();
};

}  // namespace Game
