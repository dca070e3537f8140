#pragma once

#include <string>

#include "engine/base/math.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "game/namespace.h"

namespace Game {

/// An item that stands in the scene. When the role touches it, it is presented in a timeline and then announced.
class SceneTriggerItem : public Component {
public:
    virtual void Init(std::string newId, Vector3 pos);
    void OnTriggerEnter(Collider& other) override;

    /// Raised after it has been announced.
    Signal<> onPickEnd;

    /// Empty for no presentation.
    std::string timeLine = "TL_ItemShowObj";
    std::string id;
    /// Whether a marker points at `tipsPos` while the item is in view and within `showDistance` (0 for any).
    bool IsShowTips = false;
    Ref<SceneObject> tipsPos;
    float showDistance = 0;
    Ref<SceneObject> modeObj;

protected:
    SceneTriggerItem() = default;

    virtual void OnGetItem();

private:
    void OnCreated() override;
    void OnFrame() override;
    void FinishPick();
    void ShowMarker(bool isShown);

    bool isSend_ = false;
};

class SceneTriggerItem_Weapon final : public SceneTriggerItem {
public:
    void Init(std::string newId, Vector3 pos) override;
    /// Only while its model is shown.
    void OnTriggerEnter(Collider& other) override;

    bool isAutoSwitch = true;
    bool isShowWeapon = false;
    std::string sound;

private:
    void OnGetItem() override;
};

class SceneTriggerItem_MeleeWeapon final : public SceneTriggerItem {
public:
    bool isAutoSwitch = true;
    /// Not read: the melee weapon is not switched to by the pick-up.
    bool isShowWeapon = false;
    std::string sound;

private:
    void OnGetItem() override;
};

}  // namespace Game
