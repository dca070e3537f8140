#pragma once

#include <array>
#include <vector>

#include "engine/render/renderer.h"

namespace Engine {

struct Geometry;
class StaticScenery;

/// A primitive that fills a box of the given size. All shapes of one kind and proportions are drawn in one call.
class ShapeRenderer : public MeshRenderer {
public:
    Vector3 size{1, 1, 1};
    /// Moves the shape off its object's origin, which makes that origin a joint.
    Vector3 center;

    Bounds WorldBounds() const override;
    /// The shape within the unit cube.
    Mesh& SharedMesh();

protected:
    /// The numbers that tell one mesh of a kind from another.
    using Proportions = std::array<float, 3>;

    virtual Proportions GetProportions() const { return {}; }
    virtual Geometry Build() const = 0;

    void OnDisabled() override;
    bool IsDrawnApart() const override { return !mergedInto_; }
    Mesh* DrawnMesh() override { return mergedInto_ ? nullptr : &SharedMesh(); }
    Matrix4 DrawnPlacement() const override { return Placement(); }

private:
    friend class StaticScenery;

    Matrix4 Placement() const;

    Proportions meshProportions_{};
    Ref<StaticScenery> mergedInto_;
};

class Box : public ShapeRenderer {
public:
    /// The size of the top against that of the bottom.
    float taper = 1;

protected:
    Proportions GetProportions() const override { return {taper}; }
    Geometry Build() const override;
};

/// A shape that is round, as far as its number of sides allows.
class RoundShape : public ShapeRenderer {
public:
    int sides = 10;

protected:
    int Sides() const;
    Proportions GetProportions() const override { return {static_cast<float>(sides)}; }
};

class Sphere : public RoundShape {
protected:
    Geometry Build() const override;
};

/// Stands upright.
class Capsule : public RoundShape {
protected:
    Proportions GetProportions() const override { return {static_cast<float>(sides), CapHeight()}; }
    Geometry Build() const override;

private:
    float CapHeight() const;
};

/// Stands upright.
class Cylinder : public RoundShape {
public:
    float taper = 1;

protected:
    Proportions GetProportions() const override { return {static_cast<float>(sides), taper}; }
    Geometry Build() const override;
};

/// Points up.
class Cone : public RoundShape {
protected:
    Geometry Build() const override;
};

/// Lies flat; `size.y` is its thickness.
class Ring : public RoundShape {
public:
    Ring() { sides = 24; }

    /// The inner radius against the outer.
    float hole = 0.8f;
    /// Degrees, centred on +z.
    float arc = 360;

protected:
    Proportions GetProportions() const override { return {static_cast<float>(sides), hole, arc}; }
    Geometry Build() const override;
};

/// A ramp that rises towards +z.
class Wedge : public ShapeRenderer {
protected:
    Geometry Build() const override;
};

/// Faces up.
class Plane : public ShapeRenderer {
public:
    /// The width of its faintly shaded tiles, or zero for none.
    float tile = 0;

protected:
    Proportions GetProportions() const override;
    Geometry Build() const override;
};

/// A soft dark patch on the ground, as wide and long as its size.
class BlobShadow : public Plane {
public:
    BlobShadow();
};

/// Merges the plain opaque shapes beneath it into a few large meshes, the first time it is drawn. They must not move or
/// change after that, but may be hidden and shown. Shapes that glow, have a material or belong to a `Model` are left
/// as they are.
class StaticScenery : public Renderer {
protected:
    void OnDisabled() override;
    void PrepareToDraw() override;
    void Submit(DrawList& list) override;

private:
    friend class ShapeRenderer;

    bool CanMerge(const ShapeRenderer& shape) const;
    void Merge();
    void Unmerge();

    std::vector<Ref<ShapeRenderer>> shapes_;
    std::vector<Ptr<Mesh>> chunks_;
    bool isMerged_ = false;
};

}  // namespace Engine
