#pragma once

#include <vector>

#include "engine/render/billboards.h"

namespace Engine {

/// A band that follows some points and faces the camera. It is unlit, and adds light with `Shading::Additive`.
class RibbonRenderer : public Renderer {
public:
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor;
    Color endColor;
    /// Its cross-section: `Beam` has soft edges, and `Square` hard ones.
    BillboardShape shape = BillboardShape::Beam;

protected:
    struct Point {
        Vector3 position;
        /// From 0 at the start to 1 at the end.
        float progress;
    };

    virtual std::vector<Point> WorldPoints() const = 0;
    void Submit(DrawList& list) override;
};

class LineRenderer : public RibbonRenderer {
public:
    std::vector<Vector3> points;
    /// Whether the points are in world space rather than in that of the object.
    bool worldSpace = true;

protected:
    std::vector<Point> WorldPoints() const override;
};

/// Starts at its object and runs back along the way that it came.
class TrailRenderer : public RibbonRenderer {
public:
    TrailRenderer();

    /// The seconds of game time that the trail takes to fade.
    float time = 0.3f;
    float minVertexDistance = 0.1f;
    bool emitting = true;

    void Clear();

protected:
    void OnLateFrame() override;
    void OnDisabled() override;
    std::vector<Point> WorldPoints() const override;

private:
    struct Footprint {
        Vector3 position;
        double time;
    };

    /// Oldest first.
    std::vector<Footprint> footprints_;
};

}  // namespace Engine
