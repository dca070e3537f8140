/*
 * Stores the layout of HUD elements in the preferences and applies it again. Each element has two
 * entries, a default and the player's own, under keys built from its screen and object names. A
 * writer saves the player's entry and then sends an event, on which the reader with the same two
 * names loads it.
 */
#include "framework/ui/widgets/custom_layout.h"

#include "engine/base/text.h"
#include "engine/canvas/canvas_element.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "engine/host/screen.h"
#include "framework/core/events/event_center.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/data/cache_data_mgr.h"

namespace Torvex {

TORVEX_TYPE(UICustomLayoutMono, Component, uiName);
TORVEX_TYPE(UICustomLayoutReader, UICustomLayoutMono);
TORVEX_TYPE(UICustomLayoutWriter, UICustomLayoutMono, selectGo);

namespace {

constexpr char kChannel[] = "UICustomLayout";
constexpr char kChanged[] = "UICustomLayoutChanged";

}  // namespace

std::string UICustomLayoutMono::defaultKey() const {
    return Format("UIDefaultLayout_{0}_{1}", uiName, itemName_);
}

std::string UICustomLayoutMono::layoutKey() const {
    return Format("UICustomLayout_{0}_{1}", uiName, itemName_);
}

// Adds the group when the object has none, so even reading the opacity can change the object.
FadeGroup& UICustomLayoutMono::canvasGroup() const {
    return *GameObjectEx::AddOrGetComponent<FadeGroup>(Owner());
}

std::string UICustomLayoutMono::Describe(float scale) const {
    const Vector2 position = UIRect::Of(Owner()).AnchoredPosition();
    return Format("{0},{1},0#{2}#{3}", position.x, position.y, scale, canvasGroup().alpha);
}

void UICustomLayoutMono::OnCreated() {
    // The name must be set first, because both keys are built from it.
    itemName_ = Owner().Name();
    CaptureDefault();
}

void UICustomLayoutMono::OnEnabled() {
    // Has to come before Reset, which may move the element away from its designed place.
    CaptureDefault();
    Reset();
}

void UICustomLayoutMono::CaptureDefault() const {
    const float scale = Owner().LocalScale().x;
    // An existing default is never overwritten. A scale of 0 is stored as 1, so that an element
    // created while shrunk to nothing does not come back invisible.
    if (!CacheDataMgr::HasKey(defaultKey())) CacheDataMgr::SetString(defaultKey(), Describe(scale == 0 ? 1 : scale));
}

void UICustomLayoutMono::Reset() {
    // The default is used when the player's entry cannot be applied.
    if (!SetTransform(CacheDataMgr::GetString(layoutKey()))) SetTransform(CacheDataMgr::GetString(defaultKey()));
}

bool UICustomLayoutMono::SetTransform(const std::string& info) {
    const std::vector<std::string> parts = Split(info, '#');
    const std::vector<std::string> position = Split(parts[0], ',');
    // Checked before anything is applied: "10,20,0#1.5" has two parts instead of three and is
    // refused. The third coordinate is not read.
    if (parts.size() < 3 || position.size() < 2) return false;

    UIRect::Of(Owner()).SetAnchoredPosition({ToFloat(position[0]), ToFloat(position[1])});
    Owner().SetLocalScale(Vector3(ToFloat(parts[1])));
    canvasGroup().alpha = ToFloat(parts[2]);
    return true;
}

void UICustomLayoutReader::OnCreated() {
    UICustomLayoutMono::OnCreated();
    // OnDestroyed must name the same channel, event and method to take this listener off again.
    EventCenter::AddListener(kChannel, kChanged, Bind(this, &UICustomLayoutReader::OnUICustomLayoutChanged));
}

void UICustomLayoutReader::OnDestroyed() {
    EventCenter::RemoveListener(kChannel, kChanged, Bind(this, &UICustomLayoutReader::OnUICustomLayoutChanged));
}

void UICustomLayoutReader::OnUICustomLayoutChanged(const std::string& screen, const std::string& item) {
    // The event carries the names of one element, and readers of other elements ignore it.
    if (screen == uiName && item == itemName_) Reset();
}

void UICustomLayoutWriter::Move(float x, float y, float z) {
    Owner().SetPosition(Owner().Position() + Vector3(x, y, z));
}

void UICustomLayoutWriter::ChangePosition(Vector3 value) {
    const Vector2 half = UIRect::Of(Owner()).ScreenRect().size * 0.5f;
    // Keeps half the element's size free at each edge. An element of 200 by 100 on a screen of
    // 1920 by 1080 stays within x 100 to 1820 and y 50 to 1030.
    Owner().SetPosition(Vector3(glm::min(glm::max(Vector2(value), half), Screen::Size() - half), value.z));
}

void UICustomLayoutWriter::ChangeAlpha(float value) {
    canvasGroup().alpha = value;
}

float UICustomLayoutWriter::GetAlpha() const {
    return canvasGroup().alpha;
}

void UICustomLayoutWriter::SaveLayout() {
    // The entry is stored before the event goes out, because readers load it from the preferences
    // while handling the event.
    CacheDataMgr::SetString(layoutKey(), Describe(GetScale()));
    EventCenter::SendEvent(kChannel, kChanged, uiName, itemName_);
}

void UICustomLayoutWriter::ResetLayout() {
    // The player's entry stays stored, and returns at the next Reset unless SaveLayout replaces
    // it.
    SetTransform(CacheDataMgr::GetString(defaultKey()));
    Tolight(false);
}

void UICustomLayoutWriter::Tolight(bool value) {
    if (selectGo) selectGo->SetActive(value);
}

void UICustomLayoutWriter::OnBeginDrag(PointerEvent& event) {
    // Keeps the element from jumping to the pointer. Pressed at (520, 310) with the element at
    // (500, 300), the offset is (-20, -10), and a drag to (600, 400) puts it at (580, 390).
    offPos_ = Owner().Position() - Vector3(event.position, 0);
}

void UICustomLayoutWriter::OnDrag(PointerEvent& event) {
    ChangePosition(offPos_ + Vector3(event.position, 0));
}

}  // namespace Torvex
