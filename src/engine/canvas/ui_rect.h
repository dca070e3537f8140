#pragma once

#include <array>
#include <optional>

#include "engine/assets/template.h"
#include "engine/base/math.h"
#include "engine/canvas/widget_shape.h"
#include "engine/scene/component.h"

namespace Engine {

class CanvasElement;

/// The rectangle of a widget, in canvas units with y up. Its pivot lies at the object's position, so moving, turning
/// and scaling the object does the same to the widget. Under a canvas, world coordinates are screen pixels.
///
/// The anchors are fractions of the parent's rectangle. Where the two differ on an axis, the widget stretches with
/// its parent; a new rectangle does so on both. Whatever reads a size or a place sees the layout up to date.
class UIRect : public Component, public TemplateAware, private WidgetShape {
public:
    /// The object's rectangle, which is added if it has none.
    static UIRect& Of(SceneObject& object);

    Vector2 AnchorMin();
    Vector2 AnchorMax();
    Vector2 Pivot();
    /// These keep the anchored position and the size delta.
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 pivot);

    /// From the anchors to the pivot.
    Vector2 AnchoredPosition();
    void SetAnchoredPosition(Vector2 position);
    /// The size less the distance between the anchors. Setting it ends sizing to the content.
    Vector2 SizeDelta();
    void SetSizeDelta(Vector2 delta);
    /// From the lower-left anchor to the lower-left corner, and from the upper-right anchor to the upper-right corner.
    Vector2 OffsetMin();
    Vector2 OffsetMax();
    void SetOffsetMin(Vector2 offset);
    void SetOffsetMax(Vector2 offset);
    /// Covers the parent from now on.
    void FillParent();

    Vector2 Size();
    float Width() { return Size().x; }
    float Height() { return Size().y; }
    /// An axis that is given a size no longer stretches, nor follows the content.
    void SetSize(Vector2 size);
    void SetWidth(float units) { SetSizeOn(0, units); }
    void SetHeight(float units) { SetSizeOn(1, units); }

    /// In the object's own space.
    Rect LocalRect();
    /// As it was last laid out, without catching up first: for whoever has just done so.
    const Rect& LaidOutRect() const { return rect_; }
    /// Bottom left, top left, top right, bottom right.
    std::array<Vector3, 4> WorldCorners();
    /// The smallest upright rectangle around the corners.
    Rect ScreenRect();
    /// The same in the space of another object, such as a parent further up.
    Rect RectIn(const SceneObject& space);
    Vector2 LocalToScreen(Vector2 point);
    /// Nothing while the widget is scaled to zero.
    std::optional<Vector2> ScreenToLocal(Vector2 point);
    bool ContainsScreenPoint(Vector2 point);

    const WidgetShape& Shape() const { return *this; }
    /// Whether a text or a layout gives it a size of its own.
    bool HasContent();
    /// The size asked for, or else that of the content, without the margin.
    float PreferredWidth();
    float PreferredHeight(float atWidth);

    /// Says that the content or the children have changed. Widgets and layouts call it themselves. The widget is laid
    /// out again, and so is each one above it whose arrangement its new size changes, up to one whose size stays.
    void InvalidateLayout();
    /// Lays this widget out again at once.
    void RebuildLayout();
    /// Lays out whatever has been invalidated. Every frame does so, after the late updates.
    static void UpdateLayouts();
    /// How many times any widget has been laid out.
    static int LayoutCount();
    /// When off, a change lays out every widget above it that a layout places, whatever their sizes do: the sure
    /// way, against which the usual one can be checked.
    static void SetIncrementalLayout(bool isIncremental);

    /// Takes `size`, and those attributes of any widget that add a component: `alpha`, `clip` and `order`.
    bool TakeAttribute(std::string_view name, std::string_view value) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnReparented() override;
    void OnChildrenChanged() override;
    void OnMoved() override;

private:
    TORVEX_PRIVATE_FIELDS(UIRect);
    friend class CanvasElement;
    friend class Layout;

    struct Measurement {
        std::optional<float> width;
        std::optional<float> height;
        float heightAtWidth = 0;
    };

    /// What a layout last read of this widget, to tell whether a change reaches it.
    struct Asked {
        float width = 0;
        float height = 0;
        float atWidth = 0;
        Extent::Kind widthKind = Extent::kAuto;
        Extent::Kind heightKind = Extent::kAuto;
        bool hasContent = false;
    };

    /// Catches up with what happens without a hook: the template's attributes, and a new parent while hidden.
    void Settle();
    void SettleAndLayOut();
    void ApplyShape();
    void ApplyShapeOn(int axis, const Anchor& place);

    UIRect* ParentRect() const;
    /// The parent, if its layout places this widget.
    UIRect* LayoutParent() const;
    CanvasElement* Content() const;
    Vector2 CurrentAnchoredPosition() const;
    Vector2 AnchorPointIn(const Rect& room) const;
    Rect Room() const;
    bool Stretches(int axis) const { return anchorMin_[axis] != anchorMax_[axis]; }

    void SetSizeOn(int axis, float units);
    void SetSizeDeltaOn(int axis, float delta);
    void SetOffsets(Vector2 min, Vector2 max);
    /// For a layout: `slot` is measured from the parent's top-left corner, y down.
    void PlaceIn(const Rect& slot);
    void Place(Vector2 anchoredPosition, const Rect& room);
    void QueueLayout();
    void LayOut();
    /// Lays out this widget and all above it that a layout places.
    void InvalidateUpwards();
    /// Its size may have changed: whatever is above learns of it when the layouts are next brought up to date.
    void MarkMeasureChanged();
    std::optional<Asked> WhatWasAsked() const;
    /// Passes a change of its size on to the parent, if it has one.
    void Climb();
    static void ResolveClimbs();

    // Attributes that are only read when the shape is applied.
    std::optional<Anchor> pivot_;
    Vector2 offset_;
    bool isShapeApplied_ = false;

    Vector2 anchorMin_;
    Vector2 anchorMax_;
    Vector2 pivotPoint_;
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_;
    /// Where the object was last put. If it is elsewhere, it has been moved directly.
    Vector2 placedAt_;

    Rect rect_;
    Vector2 anchorPoint_;
    std::optional<ObjectId> settledUnder_;
    /// The rectangle of the parent that it was last found on.
    mutable Ref<UIRect> parentRect_;
    Ref<CanvasElement> content_;
    Measurement measured_;
    bool isQueued_ = false;
    /// Set from a change of its measure until the parent has been told.
    bool isClimbing_ = false;
    std::optional<Asked> asked_;
};

}  // namespace Engine
