/*
 * Tints an image by the kind of veil and slips it just behind a screen on the pop-up layer, until
 * it is hidden again.
 */
#include "framework/ui/overlays/ui_mask.h"

#include "engine/canvas/image.h"
#include "engine/core/reflection.h"
#include "framework/ui/panels/ui_root.h"

namespace Torvex {
namespace {

// Takes levels from 0 to 255: `Grey(50, 200)` is about 0.196 in each channel with an opacity of
// 0.784.
constexpr Color Grey(float level, float alpha) {
    return {level / 255, level / 255, level / 255, alpha / 255};
}

Color VeilOf(UILucenyType type) {
    if (type == UILucenyType::Translucence) return Grey(220, 50);
    if (type == UILucenyType::ImPenetrable) return Grey(50, 200);
    // Both `Lucency` and `Pentrate` end here; what parts them is that `SetMask2Panel` deactivates
    // the object for `Pentrate`.
    return kWhite.WithAlpha(0);
}

}  // namespace

TORVEX_TYPE(UIMask, Component);

void UIMask::SetMask2Panel(SceneObject& panel, UILucenyType uiLucenyType) {
    Owner().SetParent(UIRoot::MPopUITrans(), Keep::Local);
    Owner().GetComponent<Image>()->color = VeilOf(uiLucenyType);
    Owner().SetActive(uiLucenyType != UILucenyType::Pentrate);
    // The order matters: the screen goes last, or the mask would cover it.
    Owner().MoveToLastSibling();
    panel.MoveToLastSibling();
}

void UIMask::HideMask() {
    Owner().SetActive(false);
}

}  // namespace Torvex
