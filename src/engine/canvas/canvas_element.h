#pragma once

#include "engine/canvas/painter.h"
#include "engine/canvas/ui_rect.h"

namespace Engine {

class Graphic;

/// What a widget inherits from the objects above it.
struct CanvasContext {
    Painter::State paint;
    int sortingOrder = 0;
    bool isVisible = true;
    bool takesHits = true;

    bool operator==(const CanvasContext&) const = default;
};

/// A component that is part of a widget. Its object has a `UIRect`.
class CanvasElement : public Component {
public:
    UIRect& Rectangle() const;

    CanvasElement* AsCanvasElement() final { return this; }

    /// Changes what this object and those below it inherit. It is also asked while it is switched off.
    virtual void Influence(CanvasContext& context) const {}
    virtual Graphic* AsGraphic() { return nullptr; }

    /// Whether the widget is measured by this element. An object has at most one such: a text or a layout.
    virtual bool IsContent() const { return false; }
    virtual float ContentWidth() { return 0; }
    virtual float ContentHeight(float width) { return 0; }
    virtual bool ArrangesChildren() const { return false; }
    virtual void ArrangeChildren() {}
    /// Whether the children would be arranged otherwise after one of them is measured at another width or height.
    virtual bool FollowsSizesOfChildren(bool widthChanged, bool heightChanged) const { return true; }

protected:
    void OnCreated() override { Rectangle(); }
    /// For the element that the widget is measured by, when it has changed.
    void InvalidateContent();

private:
    mutable Ref<UIRect> rect_;
};

/// The opacity of a widget and all below it, and whether pointers reach them.
class FadeGroup : public CanvasElement {
public:
    float alpha = 1;
    /// When false, pointers pass through to whatever lies behind.
    bool blocksPointer = true;
    /// When false, the controls below do not respond, but still block.
    bool interactable = true;
    bool grey = false;

    /// False when a group on or above `object` is not interactable.
    static bool AllowsInteraction(const SceneObject& object);

    void Influence(CanvasContext& context) const override;
};

/// Nothing on or below this widget is drawn or hit outside its rectangle.
class ClipArea : public CanvasElement {
public:
    void Influence(CanvasContext& context) const override;
};

/// The base of what a canvas draws and what a pointer can hit.
class Graphic : public CanvasElement {
public:
    Color color;
    /// Whether a pointer over the rectangle stops here. Being transparent makes no difference.
    bool hit = true;
    bool grey = false;

    /// Paints in the object's own space.
    virtual void Paint(Painter& painter) = 0;

    Graphic* AsGraphic() final { return this; }

    /// Whether it would now paint otherwise than when this was last asked, its place aside. What changes by itself
    /// from frame to frame, such as a video, always says so. An override asks its base too.
    virtual bool TakeLookChange();

protected:
    /// For a change that the fields do not show, such as a new text.
    void MarkLookChanged() { hasLookChanged_ = true; }

private:
    friend class Canvas;

    struct Look {
        Color color;
        bool grey = false;
        bool operator==(const Look&) const = default;
    };

    bool hasLookChanged_ = true;
    Look look_;
    /// What it painted last, where, and how large it was then.
    PaintRecord painted_;
    Painter::State paintedState_;
    Rect paintedRect_;
    bool isPainted_ = false;
};

/// Catches pointers and draws nothing.
class HitArea : public Graphic {
public:
    void Paint(Painter& painter) override {}
};

/// Blurs all that is drawn before it, while the graphics settings allow blur.
class BlurBackdrop : public Graphic {
public:
    BlurBackdrop() { hit = false; }

    void Paint(Painter& painter) override { painter.BlurBackground(); }
};

}  // namespace Engine
