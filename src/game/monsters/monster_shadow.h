#pragma once

#include "engine/scene/component.h"
#include "framework/core/time/timer_slot.h"
#include "game/namespace.h"

namespace Engine {
class MeshRenderer;
}

namespace Game {

/// The dark disc or ring under a monster. It gives the MeshRenderer beside it its mesh, and fades it.
class MonsterShadow final : public Component {
public:
    void Hide() { FadeOut(1); }
    void QuickHide() { FadeOut(2); }
    /// At once.
    void ReShow();
    void SlowShow();

    float innerRadius = 0;
    float radius = 1;
    float angleDegree = 360;
    int segments = 60;
    float defaultAlpha = 2;

private:
    void OnCreated() override;

    void FadeOut(float rate);
    void SetAlpha(float alpha);

    Ref<MeshRenderer> meshRenderer_;
    TimerSlot fadeTT_;
    TimerSlot showTT_;
};

}  // namespace Game
