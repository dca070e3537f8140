#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "game/namespace.h"

namespace Engine {
class Image;
}

namespace Game::UI {

/// Moves the widget down below the bottom edge of each shown widget of `ceilings`, so that one over a point near or
/// above the top of the view stays in sight and never draws over the boss's health or another bar.
void KeepUnder(SceneObject& widget, const std::vector<Ref<SceneObject>>& ceilings);

/// The health of a monster skill's object that the player has to shoot down, over a point of it.
class ObjBloodLine final : public Component {
public:
    void ShowOrHide(bool isShow, Ref<SceneObject> trans, float fillAmount);

    Ref<Image> redHp;
    Ref<SceneObject> bloodLineTrans;
    /// The widgets that the bar stays below while they show.
    std::vector<Ref<SceneObject>> keepUnder;

private:
    void OnFrame() override;
};

/// How much of such an object's time has run, over a point of it.
class ObjProcess final : public Component {
public:
    void ShowOrHide(bool isShow, Ref<SceneObject> trans, float time);

    Ref<Image> process;
    Ref<SceneObject> bloodLineTrans;
    /// The widgets that the bar stays below while they show.
    std::vector<Ref<SceneObject>> keepUnder;
    float stayTime = 0;
    float startTime = 0;

private:
    void OnFrame() override;
};

}  // namespace Game::UI
