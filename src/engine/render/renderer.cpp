#include "engine/render/renderer.h"

#include <algorithm>
#include <optional>

#include "engine/core/reflection.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/mesh.h"
#include "engine/scene/scene_object.h"

namespace Engine {
namespace {

std::vector<Ref<Renderer>> enabledRenderers;

}  // namespace

TORVEX_TYPE(Renderer, Component, color, emission, shading, tinted, material);
TORVEX_TYPE(MeshRenderer, Renderer, mesh);
TORVEX_TYPE(Model, MeshRenderer);

Material& Renderer::OwnMaterial() {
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
    const Bounds bounds = WorldBounds();
    return std::ranges::any_of(Camera::All(), [&](const Ref<Camera>& camera) {
        return camera->cullingMask.Contains(Owner().Layer()) && camera->Sees(bounds);
    });
}

void Renderer::PrepareAll() {
    for (const Ref<Renderer>& renderer : enabledRenderers) {
        RunGuarded(renderer.Get(), [&] { renderer->PrepareToDraw(); });
    }
}

void Renderer::SubmitAll(DrawList& list, LayerMask layers) {
    for (const Ref<Renderer>& entry : enabledRenderers) {
        Renderer& renderer = *entry;
        if (layers.Contains(renderer.Owner().Layer())) RunGuarded(&renderer, [&] { renderer.Submit(list); });
    }
}

void Renderer::OnEnabled() {
    knowsModel_ = false;
    listIndex_ = enabledRenderers.size();
    enabledRenderers.emplace_back(this);
}

void Renderer::OnDisabled() {
    enabledRenderers.back()->listIndex_ = listIndex_;
    enabledRenderers[listIndex_] = enabledRenderers.back();
    enabledRenderers.pop_back();
}

Look Renderer::CurrentLook() const {
    Look look{.shading = shading, .color = color, .emission = emission};
    if (material) look = material->ApplyTo(look);

    const Ref<Model> model = EnclosingModel();
    if (!model) return look;
    Look modelLook = model->CurrentLook();
    if (!tinted) modelLook.color = kWhite.WithAlpha(modelLook.color.a);
    if (!model->IsEnabled()) modelLook.color.a = 0;
    // A shadow fades with its figure, but neither glows nor flashes.
    if (look.shading == Shading::Shadow)
        modelLook = {.color = kWhite.WithAlpha(modelLook.color.a * (1 - modelLook.dissolve))};
    return look.Under(modelLook);
}

Ref<Model> Renderer::EnclosingModel() const {
    if (!std::exchange(knowsModel_, true)) {
        const Ref<SceneObject> parent = Owner().Parent();
        model_ = parent ? parent->GetComponentInParent<Model>() : nullptr;
    }
    return model_;
}

Bounds MeshRenderer::WorldBounds() const {
    return mesh ? mesh->LocalBounds().Transformed(Owner().WorldMatrix()) : Renderer::WorldBounds();
}

void MeshRenderer::Submit(DrawList& list) {
    if (mesh) list.AddMesh(*mesh, Owner().WorldMatrix(), CurrentLook());
}

Bounds Model::WorldBounds() const {
    std::optional<Bounds> bounds;
    for (const Ref<MeshRenderer>& part : Owner().GetComponentsInChildren<MeshRenderer>()) {
        if (part.Is<Model>()) continue;
        bounds = bounds ? bounds->Union(part->WorldBounds()) : part->WorldBounds();
    }
    return bounds.value_or(Renderer::WorldBounds());
}

}  // namespace Engine
