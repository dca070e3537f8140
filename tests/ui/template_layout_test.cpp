/*
 * Checks that incremental layout places widgets exactly where a full layout does. For each shipped
 * template with widgets it builds two script-free copies on separate canvases, applies the same
 * changes to both, and compares their screen rectangles. The layout mode is one static switch for
 * all rectangles, so the test flips it around each step and reads the incremental copy before it
 * turns the mode off. Changes pile up on the same pair of copies, and a failure names the
 * template, the change and the first widget that differs.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <fmt/core.h>

#include "engine/assets/assets.h"
#include "engine/assets/template.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_rect.h"
#include "engine/host/screen.h"
#include "support/test_assets.h"

namespace Engine {
namespace {

/// The widgets of a template without its scripts, which would want the game's services.
Ref<SceneObject> WidgetsOf(const Template& shipped, const Ref<SceneObject>& stage) {
    Ptr<SceneObject> copy = shipped.Prototype().CloneDetached();
    for (const Ref<SceneObject>& object : copy->Subtree()) {
        // Counts down because removing a component shifts those after it: going up, the one that
        // moves into the gap would be skipped.
        for (int i = object->ComponentCount() - 1; i >= 0; --i) {
            Component& component = object->ComponentAt(i);
            if (!component.AsCanvasElement() && !dynamic_cast<UIRect*>(&component)) object->RemoveComponent(component);
        }
    }
    // The copy joins the stage only after its scripts are gone, so none of them is there when it
    // becomes part of the scene.
    copy->SetParent(stage, Keep::Local);
    return copy;
}

struct PlacedWidget {
    std::string path;
    Rect rect;
};

// Lists widgets in subtree order. Two copies of one template thus give lists that can be compared
// index by index; objects without a UIRect are left out of both.
std::vector<PlacedWidget> RectsBelow(SceneObject& root) {
    std::vector<PlacedWidget> widgets;
    for (const Ref<SceneObject>& object : root.Subtree()) {
        if (const Ref<UIRect> rect = object->GetComponent<UIRect>())
            widgets.push_back({object->Path(), rect->ScreenRect()});
    }
    return widgets;
}

/// The first widget on which they differ, with both its rectangles, or nothing.
std::string FirstDifference(const std::vector<PlacedWidget>& usual, const std::vector<PlacedWidget>& sure) {
    const auto show = [](const Rect& rect) {
        return fmt::format("({}, {}) {} x {}", rect.position.x, rect.position.y, rect.size.x, rect.size.y);
    };
    // Stops at the shorter list, so lists of 3 and 4 whose first three agree get past the loop and
    // are told apart by their sizes below. Only rectangles are compared; the path serves the
    // message.
    for (size_t i = 0; i < std::min(usual.size(), sure.size()); ++i) {
        if (usual[i].rect != sure[i].rect) {
            return fmt::format("{}: {} and not {}", usual[i].path, show(usual[i].rect), show(sure[i].rect));
        }
    }
    return usual.size() == sure.size() ? "" : "another number of widgets";
}

// True only for an active object whose parent has an enabled element that arranges its children.
// Resizing or hiding such an object can move its siblings too, not just itself.
bool IsLaidOutByItsParent(const SceneObject& object) {
    const Ref<SceneObject> parent = object.Parent();
    if (!parent || !object.IsActiveInScene()) return false;
    for (int i = 0; i < parent->ComponentCount(); ++i) {
        const CanvasElement* element = parent->ComponentAt(i).AsCanvasElement();
        if (element && element->IsEnabled() && element->ArrangesChildren()) return true;
    }
    return false;
}

/// The index in the subtree of the first object that `wanted` accepts.
std::optional<size_t> FirstWhere(SceneObject& root, const std::function<bool(SceneObject&)>& wanted) {
    // An index is returned and not the object, because the same index finds the counterpart in the
    // other copy.
    const std::vector<Ref<SceneObject>> objects = root.Subtree();
    for (size_t i = 0; i < objects.size(); ++i) {
        if (wanted(*objects[i])) return i;
    }
    return std::nullopt;
}

// One kind of change: `applies` picks the target in the first copy, and `make` is then run on that
// target in both.
struct Change {
    const char* what;
    std::function<bool(SceneObject&)> applies;
    std::function<void(SceneObject&)> make;
};

// The order matters, since each change works on what the earlier ones left. An item hidden by the
// third entry can be the one that the fourth shows again, unless an inactive object comes before
// it.
const Change kChanges[] = {
    {"a longer text",
     [](SceneObject& object) {
         const Ref<Text> text = object.GetComponent<Text>();
         return text && object.IsActiveInScene();
     },
     [](SceneObject& object) {
         Text& text = *object.GetComponent<Text>();
         text.SetText(text.GetText() + " and a few more words, ümlauts and all");
     }},
    {"a larger image", [](SceneObject& object) { return object.GetComponent<Image>() && IsLaidOutByItsParent(object); },
     [](SceneObject& object) {
         // The two sides grow by different amounts: an image of 100 x 50 becomes 131 x 67.
         UIRect& rect = UIRect::Of(object);
         rect.SetSize(rect.Size() + Vector2(31, 17));
     }},
    {"a hidden item", IsLaidOutByItsParent, [](SceneObject& object) { object.SetActive(false); }},
    {"the item shown again",
     [](SceneObject& object) { return !object.IsActive() && object.Parent() && object.Parent()->IsActiveInScene(); },
     [](SceneObject& object) { object.SetActive(true); }},
};

/// Two copies of each shipped template with widgets, one laid out as the game does and one by the sure way, must
/// agree on every rectangle after each kind of change.
TEST(TemplateLayout, ChangesLayOutAsAFullLayoutWouldOnEveryShippedTemplate) {
    Testing::MountContent();
    Screen::SetSize(1280, 720);
    const Ref<SceneObject> incremental = Template::FromText("<Canvas/>")->Instantiate();
    const Ref<SceneObject> full = Template::FromText("<Canvas/>")->Instantiate();

    int templates = 0;
    int changes = 0;
    for (const AssetFile& file : Assets::List(".xml")) {
        // The folders of screens, pop-ups and the windows of the start; the rest are scenes, models and effects.
        const bool holdsWidgets = file.address.starts_with("ui/") || file.address.starts_with("startup/") ||
                                  file.address.starts_with("MonoSingleton/");
        if (!holdsWidgets || &Assets::TypeAt(file.address) != &TypeOf<Template>() ||
            Testing::IsTemplatePart(file.ReadBytes()))
            continue;
        const Ptr<Template> shipped = Assets::Load<Template>(file.address);
        // Inactive objects count as well, since a later change may show them.
        if (!shipped->Prototype().GetComponentInChildren<UIRect>(Search::IncludeInactive)) continue;
        SCOPED_TRACE(file.address);
        ++templates;

        UIRect::SetIncrementalLayout(true);
        const Ref<SceneObject> usual = WidgetsOf(*shipped, incremental);
        // The result is dropped on purpose. Without this read, the rectangles of this copy would
        // first be asked for after the incremental mode is off.
        RectsBelow(*usual);
        UIRect::SetIncrementalLayout(false);
        const Ref<SceneObject> sure = WidgetsOf(*shipped, full);
        EXPECT_EQ(FirstDifference(RectsBelow(*usual), RectsBelow(*sure)), "") << "as built";

        for (const Change& change : kChanges) {
            // Searched in one copy only. Both come from one prototype and have had the same
            // changes, so the index fits both.
            const std::optional<size_t> target = FirstWhere(*usual, change.applies);
            if (!target) continue;
            SCOPED_TRACE(change.what);
            ++changes;
            const std::string changed = usual->Subtree()[*target]->Path();
            UIRect::SetIncrementalLayout(true);
            change.make(*usual->Subtree()[*target]);
            // Read before the switch below, so that the incremental mode is the one that answers
            // for this change.
            const std::vector<PlacedWidget> laidOut = RectsBelow(*usual);
            UIRect::SetIncrementalLayout(false);
            change.make(*sure->Subtree()[*target]);
            EXPECT_EQ(FirstDifference(laidOut, RectsBelow(*sure)), "") << "after a change of " << changed;
        }
        // Both canvases are emptied before the next template, so no widgets of this one are left
        // on them.
        usual->DestroyNow();
        sure->DestroyNow();
    }
    // The switch is static and outlives the test, so it is left on for whatever runs next in this
    // process.
    UIRect::SetIncrementalLayout(true);
    // Keeps the test from passing because little was found. With 91 templates, at least 183
    // changes must have been made, more than two of the four kinds for each on average.
    EXPECT_GT(templates, 90);
    EXPECT_GT(changes, 2 * templates);
}

}  // namespace
}  // namespace Engine
