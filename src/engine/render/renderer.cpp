/*
 * Keeps the enabled renderers and submits them to a camera's draw list. `PrepareAll` runs before
 * the submissions of a frame; `SubmitAll` then merges the lists of the camera's layers back into
 * one order. Looks, placements and bounds are worked out at the first submission of a drawn frame
 * and reused by its other cameras, keyed by `DrawnFrame`.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <span>

#include "engine/core/reflection.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh.h"
#include "engine/scene/scene_object.h"

namespace Engine {
namespace {

// Each renderer knows its index here through `listIndex_`, which has to be kept right whenever an
// entry moves.
std::vector<Ref<Renderer>> enabledRenderers;

/// A renderer and its place in `enabledRenderers`.
struct Listed {
    size_t order;
    // A plain pointer, good only while the renderer is enabled; `OnDisabled` marks the lists stale
    // so that they are made again before their next use.
    Renderer* renderer;
};

/// The renderers that draw by themselves, by layer and each in the order of `enabledRenderers`, so that a camera meets
/// only those of its layers and still submits them in one order whatever its layers are. Made again before the first
/// submission after a renderer comes, goes or changes layer.
std::array<std::vector<Listed>, Layers::kCount> renderersByLayer;
bool areLayersStale = true;

/// The one among `runs` whose first renderer comes first.
size_t Earliest(std::span<const std::span<const Listed>> runs) {
    size_t earliest = 0;
    for (size_t i = 1; i < runs.size(); ++i) {
        if (runs[i].front().order < runs[earliest].front().order) earliest = i;
    }
    return earliest;
}

/// Compared bit for bit, so that a placement kept is exactly the one that would be worked out afresh.
bool IsSameBits(const Matrix4& a, const Matrix4& b) {
    bool isSame = true;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            // Unlike ==, this tells 0 from -0 and finds a NaN equal to itself when its bits match.
            isSame &= std::bit_cast<std::uint32_t>(a[column][row]) == std::bit_cast<std::uint32_t>(b[column][row]);
        }
    }
    return isSame;
}

}  // namespace

TORVEX_TYPE(Renderer, Component, color, emission, shading, tinted, material);
TORVEX_TYPE(MeshRenderer, Renderer, mesh);
TORVEX_TYPE(Model, MeshRenderer);

Material& Renderer::OwnMaterial() {
    // `ownMaterial_` remembers the copy made here. Assigning another material breaks the match, so
    // the next call copies again and the assigned one stays unchanged.
    if (!material || ownMaterial_ != material) {
        material = material ? New<Material>(*material) : New<Material>();
        ownMaterial_ = material;
    }
    return *material;
}

Bounds Renderer::WorldBounds() const {
    return {.center = Owner().Position()};
}

bool Renderer::IsVisible() const {
    if (!IsActiveAndEnabled()) return false;
    // Worked out once for all the cameras, as it can mean a walk over many parts.
    const Bounds bounds = WorldBounds();
    return std::ranges::any_of(Camera::All(), [&](const Ref<Camera>& camera) {
        return camera->cullingMask.Contains(Owner().Layer()) && camera->Sees(bounds);
    });
}

void Renderer::PrepareAll() {
    for (const Ref<Renderer>& renderer : enabledRenderers) {
        // `PrepareToDraw` must not enable or disable a renderer, which would change the list being
        // walked.
        RunGuarded(renderer.Get(), [&] { renderer->PrepareToDraw(); });
    }
}

void Renderer::SubmitAll(DrawList& list, LayerMask layers) {
    if (std::exchange(areLayersStale, false)) SortByLayer();

    std::array<std::span<const Listed>, Layers::kCount> runs;
    size_t runCount = 0;
    for (int layer = 0; layer < Layers::kCount; ++layer) {
        if (layers.Contains(layer) && !renderersByLayer[layer].empty()) runs[runCount++] = renderersByLayer[layer];
    }
    // Merges the sorted runs by taking the earliest head each time: runs with orders 0, 3 and 1, 2
    // are submitted as 0, 1, 2, 3.
    while (runCount > 0) {
        std::span<const Listed>& run = runs[Earliest({runs.data(), runCount})];
        Renderer& renderer = *run.front().renderer;
        run = run.subspan(1);
        // The last run fills the place of a spent one. The order among the runs may change freely,
        // since `Earliest` compares all their heads.
        if (run.empty()) run = runs[--runCount];
        RunGuarded(&renderer, [&] { renderer.Submit(list); });
    }
}

void Renderer::SortByLayer() {
    for (std::vector<Listed>& listed : renderersByLayer) {
        listed.clear();
    }
    // Going up by index leaves each layer's list sorted, which the merge in `SubmitAll` depends
    // on.
    for (size_t i = 0; i < enabledRenderers.size(); ++i) {
        Renderer& renderer = *enabledRenderers[i];
        if (renderer.IsDrawnApart()) renderersByLayer[renderer.Owner().Layer()].push_back({i, &renderer});
    }
}

void Renderer::ListsChanged() {
    areLayersStale = true;
}

std::int64_t Renderer::DrawnFrame() {
    return Graphics::DrawnFrameCount();
}

void Renderer::OnEnabled() {
    // The model is looked up afresh after each enabling.
    knowsModel_ = false;
    listIndex_ = enabledRenderers.size();
    enabledRenderers.emplace_back(this);
    ListsChanged();
}

void Renderer::OnDisabled() {
    // The last entry takes the freed place, which spares a shift of all the others but changes the
    // order: disabling A in A, B, C leaves C, B. The moved entry learns its index before the pop;
    // for the last one itself, both assignments change nothing.
    enabledRenderers.back()->listIndex_ = listIndex_;
    enabledRenderers[listIndex_] = enabledRenderers.back();
    enabledRenderers.pop_back();
    ListsChanged();
}

Look Renderer::CurrentLook() const {
    // A colour or material changed after the first call in a frame shows only in the next drawn
    // frame.
    if (lookFrame_ != DrawnFrame()) {
        look_ = WorkOutLook();
        lookFrame_ = DrawnFrame();
    }
    return look_;
}

Look Renderer::WorkOutLook() const {
    Look look{.shading = shading, .color = color, .emission = emission};
    if (material) look = material->ApplyTo(look);

    const Ref<Model> model = EnclosingModel();
    if (!model) return look;
    // The model's look already includes that of the model around it, so nested figures add up from
    // the outermost inwards.
    Look modelLook = model->CurrentLook();
    // White takes the tint away, while the alpha stays so that the part still fades with its
    // model.
    if (!tinted) modelLook.color = kWhite.WithAlpha(modelLook.color.a);
    if (!model->IsEnabled()) modelLook.color.a = 0;
    // A shadow fades with its figure, but neither glows nor flashes.
    if (look.shading == Shading::Shadow)
        modelLook = {.color = kWhite.WithAlpha(modelLook.color.a * (1 - modelLook.dissolve))};
    // For a shadow under a model of alpha 1 and dissolve 0.25, this multiplies its alpha by 0.75.
    return look.Under(modelLook);
}

Ref<Model> Renderer::EnclosingModel() const {
    if (!std::exchange(knowsModel_, true)) {
        // The search starts at the parent, so that a `Model` does not find itself and ask for its
        // own look without end. Finding none is remembered too, until the renderer is enabled
        // again or reparented.
        const Ref<SceneObject> parent = Owner().Parent();
        model_ = parent ? parent->GetComponentInParent<Model>() : nullptr;
    }
    return model_;
}

Bounds MeshRenderer::WorldBounds() const {
    return mesh ? mesh->LocalBounds().Transformed(Owner().WorldMatrix()) : Renderer::WorldBounds();
}

void MeshRenderer::Submit(DrawList& list) {
    if (placementFrame_ != DrawnFrame()) {
        Place();
        placementFrame_ = DrawnFrame();
    }
    if (drawnMesh_) list.AddMesh(*drawnMesh_, placement_, bounds_, isMirrored_, CurrentLook());
}

void MeshRenderer::Place() {
    drawnMesh_ = DrawnMesh();
    if (!drawnMesh_) return;
    const Matrix4 placement = DrawnPlacement();
    // Serials are compared, not addresses, since a new mesh may get the address of a freed one.
    // The first call always goes on, as no mesh has the serial -1.
    if (drawnMesh_->Serial() == boundsSerial_ && IsSameBits(placement, placement_)) return;
    placement_ = placement;
    bounds_ = drawnMesh_->LocalBounds().Transformed(placement_);
    isMirrored_ = DrawList::IsMirroring(placement_);
    boundsSerial_ = drawnMesh_->Serial();
}

Matrix4 MeshRenderer::DrawnPlacement() const {
    return Owner().WorldMatrix();
}

Bounds Model::WorldBounds() const {
    std::optional<Bounds> bounds;
    for (const Ref<MeshRenderer>& part : Owner().GetComponentsInChildren<MeshRenderer>()) {
        // Passing over models keeps this from calling itself, for its own object or a nested
        // figure.
        if (part.Is<Model>()) continue;
        bounds = bounds ? bounds->Union(part->WorldBounds()) : part->WorldBounds();
    }
    // The model's own mesh counts only when no other part was found; without a mesh, its position
    // remains.
    return bounds.value_or(MeshRenderer::WorldBounds());
}

}  // namespace Engine
