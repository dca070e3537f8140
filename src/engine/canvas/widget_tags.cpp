// The template tags of widgets. docs/canvas.md describes them.

#include "engine/assets/template.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/particle_area.h"
#include "engine/canvas/text.h"

namespace Engine {
namespace {

// Nothing else here refers to these constants, so whatever effect they have comes from
// constructing them, in the order written. Every list starts with UIRect.
const TemplateTag kCanvas("Canvas", {&typeid(UIRect), &typeid(Canvas), &typeid(CanvasScaler)});
const TemplateTag kWidget("Widget", {&typeid(UIRect)});
// Has the same list as Widget, so only the name tells the two apart here.
const TemplateTag kSpacer("Spacer", {&typeid(UIRect)});

const TemplateTag kRow("Row", {&typeid(UIRect), &typeid(FlexLayout)});
const TemplateTag kColumn("Column", {&typeid(UIRect), &typeid(ColumnLayout)});
const TemplateTag kGrid("Grid", {&typeid(UIRect), &typeid(GridLayout)});
// Combines the lists of Image and Column, so one object carries both.
const TemplateTag kPanel("Panel", {&typeid(UIRect), &typeid(Image), &typeid(ColumnLayout)});

// From here on, each tag adds exactly one type to UIRect.
const TemplateTag kText("Text", {&typeid(UIRect), &typeid(Text)});
const TemplateTag kImage("Image", {&typeid(UIRect), &typeid(Image)});
const TemplateTag kIcon("Icon", {&typeid(UIRect), &typeid(Icon)});
const TemplateTag kRawImage("RawImage", {&typeid(UIRect), &typeid(RawImage)});
const TemplateTag kHitArea("HitArea", {&typeid(UIRect), &typeid(HitArea)});
const TemplateTag kBlurBackdrop("BlurBackdrop", {&typeid(UIRect), &typeid(BlurBackdrop)});
const TemplateTag kParticleArea("ParticleArea", {&typeid(UIRect), &typeid(ParticleArea)});

}  // namespace
}  // namespace Engine
