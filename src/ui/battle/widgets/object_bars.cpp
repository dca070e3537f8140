#include "ui/battle/widgets/object_bars.h"

#include "engine/canvas/image.h"
#include "engine/canvas/ui_rect.h"
#include "engine/core/clock.h"
#include "engine/core/reflection.h"
#include "engine/render/camera.h"
#include "framework/core/geometry/vector_ex.h"
#include "framework/core/scene/game_object_ex.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/cameras/environment_camera.h"

namespace Game::UI {

TORVEX_TYPE(ObjBloodLine, Component, redHp);
TORVEX_TYPE(ObjProcess, Component, process);

namespace {

/// Puts the bar at the point's place on the screen, off it when the point is behind the view. A point in front but
/// past an edge keeps its place, so that a bar over a tall object close by can be brought back into sight.
void Follow(SceneObject& bar, const SceneObject& point) {
    if (!BattleMediation::mainCamera) return;
    const Camera& camera = *BattleMediation::mainCamera->camera;
    const bool isAhead = camera.WorldToScreenPoint(point.Position()).z > 0;
    bar.SetPosition(CoordinateEx::WorldToScreenPoint(point.Position(), camera, isAhead));
}

}  // namespace

void KeepUnder(SceneObject& widget, const std::vector<Ref<SceneObject>>& ceilings) {
    const Ref<UIRect> rect = widget.GetComponent<UIRect>();
    if (!rect) return;
    for (const Ref<SceneObject>& ceiling : ceilings) {
        const Ref<UIRect> limit = ceiling ? ceiling->GetComponent<UIRect>() : nullptr;
        if (!limit || !ceiling->IsActiveInScene()) continue;
        const Rect mine = rect->ScreenRect();
        const Rect above = limit->ScreenRect();
        const float over = mine.Max().y - above.Min().y;
        if (over > 0) widget.SetPosition(widget.Position() - Vector3(0, over, 0));
    }
}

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
    if (!bloodLineTrans) return;
    Follow(Owner(), *bloodLineTrans);
    KeepUnder(Owner(), keepUnder);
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
    KeepUnder(Owner(), keepUnder);
    startTime += Clock::DeltaTime();
    process->fillAmount = stayTime > 0 ? std::min(startTime / stayTime, 1.0f) : 1.0f;
}

}  // namespace Game::UI
