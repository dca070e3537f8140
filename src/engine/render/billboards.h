#pragma once

#include <vector>

#include "engine/render/renderer.h"

namespace Engine {

class Texture;

/// The built-in pictures of billboards and lines. They share one texture, and so one draw call.
TORVEX_ENUM(BillboardShape, Soft, Disc, Square, Ring, Spark, Beam);

Texture& BillboardAtlas();
Rect BillboardUv(BillboardShape shape);

/// A quad that faces the camera.
struct Billboard {
    Vector3 position;
    Vector2 size{1, 1};
    /// Degrees, anticlockwise on the screen.
    float rotation = 0;
    Color color;
    /// When not zero, the quad's height lies along this vector instead, and grows by its length.
    Vector3 stretch;
};

/// Draws a batch of billboards, which are in world space. They are unlit, and add light with `Shading::Additive`.
class BillboardRenderer : public Renderer {
public:
    std::vector<Billboard> billboards;
    BillboardShape shape = BillboardShape::Soft;
    /// Used instead of `shape` when set.
    Ptr<Texture> texture;
    int sortingOrder = 0;
    /// Set by the canvas that draws them instead of the cameras.
    bool isOnCanvas = false;

    Bounds WorldBounds() const override;

protected:
    void Submit(DrawList& list) override;
};

}  // namespace Engine
