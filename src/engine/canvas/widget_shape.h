#pragma once

// How a template says where a widget goes and how large it is.

#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/math.h"

namespace Engine {

struct Insets {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    /// Reads "all", "vertical horizontal" or "top right bottom left".
    static std::optional<Insets> Parse(std::string_view text);
    std::string ToString() const;

    /// The width and height that they take up together.
    Vector2 Size() const { return {left + right, top + bottom}; }
};

/// A width or a height.
struct Extent {
    enum Kind { kAuto, kFixed, kFit, kFill };

    Kind kind = kAuto;
    float units = 0;

    /// Reads a number, "fit" (the content), "fill" (the room there is) or "auto".
    static std::optional<Extent> Parse(std::string_view text);
    std::string ToString() const;

    bool IsFixed() const { return kind == kFixed; }
    bool operator==(const Extent&) const = default;
};

/// A point of the parent, in fractions from its bottom-left corner, or the whole parent.
struct Anchor {
    Vector2 point{0.5f, 0.5f};
    bool fills = false;

    /// Reads "center", a side ("top"), a corner ("top-left"), "fill", or two fractions.
    static std::optional<Anchor> Parse(std::string_view text);
    std::string ToString() const;
};

struct WidgetShape {
    /// A widget with an anchor takes no part in its parent's layout.
    std::optional<Anchor> anchor;
    Extent width;
    Extent height;
    /// Limits on a size that follows the content.
    float minWidth = 0;
    float minHeight = 0;
    float maxWidth = std::numeric_limits<float>::infinity();
    float maxHeight = std::numeric_limits<float>::infinity();
    Insets margin;
    /// Its share of the spare room along a row or column.
    float grow = 0;

    /// Axis 0 is x and 1 is y.
    const Extent& ExtentOn(int axis) const { return axis == 0 ? width : height; }
    Extent& ExtentOn(int axis) { return axis == 0 ? width : height; }
};

}  // namespace Engine
