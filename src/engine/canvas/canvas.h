#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/canvas/canvas_element.h"

namespace Engine {

/// Draws the widgets below it, parents first and siblings in order. While it is switched off, none of them is drawn
/// or hit. A root canvas is one with a `CanvasScaler`; one inside it only gives its widgets these switches.
class Canvas : public CanvasElement {
public:
    /// Higher orders are drawn later. A nested canvas uses its parent's unless `overrideSorting` is set.
    int sortingOrder = 0;
    bool overrideSorting = false;
    /// When false, pointers pass through its widgets.
    bool hitTesting = true;

    /// Screen pixels for each canvas unit.
    float ScaleFactor() const;

    /// The topmost graphic that takes hits at a screen point, if any. The widgets are gathered once a frame, and
    /// again when one of them has been moved, resized, shown or hidden since.
    static Ref<Graphic> HitTest(Vector2 screenPoint);
    /// The graphics that can be seen, back to front: not switched off, faded out or wholly clipped.
    static std::vector<Ref<Graphic>> VisibleGraphics();
    /// Paints again only the graphics that have changed, and keeps the painter's drawing when none has.
    static void PaintAll(Painter& painter);
    /// Rises whenever what the canvases show or catch has changed: a frame after whose `PaintAll` it stands where it
    /// stood looks the same as the one before, but for what the textures that it shows now hold.
    static std::uint64_t ChangeCount();
    /// Rises whenever a hit test may find another graphic than before at some point: one that takes hits has come,
    /// gone, moved or changed places with another. A graphic that only shows, such as a moving text, leaves it be.
    static std::uint64_t HitChangeCount();
    /// Says that a widget may have been moved, resized, shown or hidden, for a hit test later in the frame.
    static void NoteChange();

    void Influence(CanvasContext& context) const override;
};

/// Makes the canvas on its object cover the screen, scaled so that world coordinates are screen pixels.
class CanvasScaler : public CanvasElement {
public:
    /// The size in canvas units that the screens are designed for.
    Vector2 ReferenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 resolution);
    /// 0 keeps the reference width and 1 the reference height. With none, the canvas is never smaller than the
    /// reference on either axis.
    void SetMatch(std::optional<float> heightShare);
    float ScaleFactor() const;

    /// Fits the root canvases to the screen if its size has changed. Layout starts with this.
    static void FollowScreenSize();

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnReparented() override { FitToScreen(); }

private:
    TORVEX_PRIVATE_FIELDS(CanvasScaler);

    void FitToScreen();

    Vector2 referenceResolution_{2400, 1080};
    std::optional<float> match_;
};

}  // namespace Engine
