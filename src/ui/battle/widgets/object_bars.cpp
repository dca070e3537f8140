#include "ui/battle/widgets/object_bars.h"

#include "engine/canvas/image.h"
#include "engine/core/clock.h"
#include "engine/core/reflection.h"
#include "framework/core/geometry/vector_ex.h"
#include "framework/core/scene/game_object_ex.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/cameras/environment_camera.h"

namespace Game::UI {

TORVEX_TYPE(ObjBloodLine, Component, redHp);
TORVEX_TYPE(ObjProcess, Component, process);

namespace {

/// Puts the bar at the point's place on the screen, off it when the point is out of view.
void Follow(SceneObject& bar, const SceneObject& point) {
    if (!BattleMediation::mainCamera) return;
    bar.SetPosition(CoordinateEx::WorldToScreenPoint(point.Position(), *BattleMediation::mainCamera->camera));
}

}  // namespace

void ObjBloodLine::ShowOrHide(bool isShow, Ref<SceneObject> trans, float fillAmount) {
    if (!isShow) {
        GameObjectEx::Hide(&Owner());
        return;
    }
    bloodLineTrans = trans;
    redHp->fillAmount = fillAmount;
    GameObjectEx::Show(&Owner());
}

void ObjBloodLine::OnFrame() {
    if (bloodLineTrans) Follow(Owner(), *bloodLineTrans);
}

void ObjProcess::ShowOrHide(bool isShow, Ref<SceneObject> trans, float time) {
    if (!isShow) {
        GameObjectEx::Hide(&Owner());
        return;
    }
    bloodLineTrans = trans;
    stayTime = time;
    process->fillAmount = 0;
    startTime = 0;
    GameObjectEx::Show(&Owner());
}

void ObjProcess::OnFrame() {
    if (!bloodLineTrans) return;
    Follow(Owner(), *bloodLineTrans);
    startTime += Clock::DeltaTime();
    process->fillAmount = stayTime > 0 ? std::min(startTime / stayTime, 1.0f) : 1.0f;
}

}  // namespace Game::UI
