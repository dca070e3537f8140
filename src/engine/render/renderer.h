#pragma once

#include <cstdint>

#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace Engine {

class DrawList;
class Mesh;
class Model;

/// Something that cameras draw, while it is enabled and on one of their layers.
class Renderer : public Component {
public:
    Color color;
    float emission = 0;
    Shading shading = Shading::Lit;
    /// Whether the colour of the `Model` it belongs to tints it. The model's effects reach it either way.
    bool tinted = true;
    /// Optional, and possibly shared with other renderers: change values through `OwnMaterial`.
    Ptr<Material> material;

    /// The material, copied first if it may be shared and made if there is none. It keeps the name of its original.
    Material& OwnMaterial();

    virtual Bounds WorldBounds() const;
    /// Whether an enabled camera has it in view. This does not depend on any frame being drawn.
    bool IsVisible() const;

    static void PrepareAll();
    /// Adds every enabled renderer of the given layers to the list.
    static void SubmitAll(DrawList& list, LayerMask layers);

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnReparented() override { knowsModel_ = false; }
    void OnLayerChanged() override { ListsChanged(); }

    /// Called once a drawn frame, before any renderer is submitted.
    virtual void PrepareToDraw() {}
    virtual void Submit(DrawList& list) = 0;
    /// False for one that another draws: it is then never submitted. Call `ListsChanged` when the answer changes.
    virtual bool IsDrawnApart() const { return true; }
    static void ListsChanged();
    /// Rises with each drawn frame, so that what a renderer works out for one serves all its cameras.
    static std::int64_t DrawnFrame();

    /// Its own look under those of its models, worked out once a drawn frame. It is transparent while one of them is
    /// disabled.
    Look CurrentLook() const;
    Ref<Model> EnclosingModel() const;

private:
    static void SortByLayer();
    Look WorkOutLook() const;

    Ref<Material> ownMaterial_;
    size_t listIndex_ = 0;
    mutable Ref<Model> model_;
    mutable bool knowsModel_ = false;
    mutable Look look_;
    mutable std::int64_t lookFrame_ = -1;
};

/// Draws a mesh at its object's place.
class MeshRenderer : public Renderer {
public:
    Ptr<Mesh> mesh;

    Bounds WorldBounds() const override;

protected:
    /// With the placement and bounds that it works out once a drawn frame.
    void Submit(DrawList& list) override;
    /// None for nothing to draw.
    virtual Mesh* DrawnMesh() { return mesh.Get(); }
    virtual Matrix4 DrawnPlacement() const;

private:
    /// Works out what the drawn frame shows. The bounds are worked out again only when the placement or the mesh
    /// differs from the last frame's.
    void Place();

    /// What the drawn frame shows, for all its cameras. Nothing is freed before the frame ends.
    Mesh* drawnMesh_ = nullptr;
    Matrix4 placement_;
    Bounds bounds_;
    bool isMirrored_ = false;
    /// That of the mesh that the bounds are of; serials start at 0.
    int boundsSerial_ = -1;
    std::int64_t placementFrame_ = -1;
};

/// Makes the renderers beneath it one figure: they take on its colour and material, and it has their bounds.
class Model : public MeshRenderer {
public:
    Bounds WorldBounds() const override;
};

}  // namespace Engine
