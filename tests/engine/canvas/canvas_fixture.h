/*
 * Gives canvas tests a fixture that builds a canvas from XML widgets and finds the results by
 * name, plus a matcher and a printer for rectangles. A test calls Show first, since the lookups
 * read the root it sets.
 */
#pragma once

#include <gmock/gmock.h>

#include <string>

#include "engine/assets/template.h"
#include "engine/canvas/canvas.h"
#include "engine/host/screen.h"

namespace Engine {

inline void PrintTo(const Rect& rect, std::ostream* out) {
    *out << fmt::format("({}, {}) {} x {}", rect.position.x, rect.position.y, rect.size.x, rect.size.y);
}

MATCHER_P4(IsAt, x, y, width, height, "") {
    return glm::distance(Vector4(arg.position, arg.size), Vector4(x, y, width, height)) < 0.01f;
}

/// A screen of 400 x 200 with a canvas on which a unit is a pixel. No theme is mounted.
class CanvasFixture : public testing::Test {
protected:
    void Show(const std::string& widgets) {
        // Destroyed at once, so that the previous canvas cannot be hit or drawn along with the new
        // one.
        if (root) root->DestroyNow();
        Screen::SetSize(400, 200);
        root = Template::FromText("<Canvas referenceResolution='400 200'>" + widgets + "</Canvas>")->Instantiate();
    }

    SceneObject& Named(std::string_view name) const { return *root->FindDescendant(name); }
    Rect RectOf(std::string_view name) const { return Get<UIRect>(name).ScreenRect(); }

    template <class T>
    T& Get(std::string_view name) const {
        // Dereferences without a check: the object and its component must exist.
        return *Named(name).GetComponent<T>();
    }

    Ref<SceneObject> root;
};

}  // namespace Engine
