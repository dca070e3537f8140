/*
 * Shows a skill's reach as two flat sectors of the same shape, a still background and a progress
 * sector that grows over it from the middle. A caller allocates the warning, creates its mesh,
 * sets its parent and then calls UpdateMesh. From there a timer grows the progress sector and
 * disposes of the warning at the end of the cast time.
 */
#include "game/monsters/skill_tips.h"

#include <numbers>

#include "engine/core/clock.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/layers.h"
#include "framework/core/time/time_task.h"
#include "framework/resources/loading/res_kit_const.h"
#include "framework/resources/loading/res_mgr.h"

namespace Game {
namespace {

constexpr char kBackground[] = "MatSkillTips_BG";
constexpr char kProgress[] = "MatSkillTips";
constexpr char kGradient[] = "_Gradient";
constexpr char kLayer[] = "SkillTips";
constexpr float kRootYaw = -45;

Ref<MeshRenderer> AddSector(SceneObject& root, const char* name, const char* material) {
    const Ref<SceneObject> part = SceneObject::Create(name);
    part->SetParent(&root, Keep::Local);
    part->SetLayer(Layers::IndexOf(kLayer));
    const Ref<MeshRenderer> renderer = part->AddComponent<MeshRenderer>();
    renderer->material = ResMgr::LoadSync<Material>(material, ResSuffix::mat);
    return renderer;
}

}  // namespace

// Gives null for a type that is neither of the two.
Ptr<SkillTips> SkillTips::AllocateSkillTips(SkillTipsType skillTipsType, float castTime) {
    Ptr<SkillTips> tips;
    if (skillTipsType == SkillTipsType::Circle) tips = New<CircleSkillTips>();
    if (skillTipsType == SkillTipsType::CircleDrop) tips = New<CircleDropSkillTips>();
    if (tips) tips->SetCastTime(castTime);
    return tips;
}

SkillTips::SkillTips() {
    root = SceneObject::Create("skillTips");
    bg = AddSector(*root, "bg", kBackground);
    progress = AddSector(*root, "progress", kProgress);
    progress->OwnMaterial().SetFloat(kGradient, 2);
    // Scaled to nothing, the progress sector stays hidden until Grow first runs.
    progress->Owner().SetLocalScale(Vector3(0));
}

SkillTips& SkillTips::SetCastTime(float value) {
    castTime = value;
    return *this;
}

void SkillTips::SetGeometry(const Geometry& geometry) const {
    bg->mesh = New<Mesh>(geometry);
    progress->mesh = New<Mesh>(geometry);
}

void SkillTips::SetParent(Ref<SceneObject> parent) {
    if (parent) {
        root->SetParent(parent, Keep::Local);
        root->SetLocalPosition(Vector3(0));
    }
    // The yaw is set with or without a parent, so a SetRootAngle must come after this call or it
    // is overwritten.
    root->SetLocalEulerAngles(Vector3(0, kRootYaw, 0));
}

void SkillTips::SetRootAngle(float angle) {
    root->SetLocalEulerAngles(Vector3(0, angle, 0));
}

void SkillTips::UpdateMesh() {
    progress->OwnMaterial().SetFloat(kGradient, 0);
    // Stops an earlier timer so that two of them do not grow the sector at double speed.
    if (updateTT_) updateTT_->Stop();
    // The timer holds the warning, so that it fills and goes whether or not anybody keeps it.
    const Ptr<SkillTips> self = this;
    updateTT_ = TimeTask::Allocate(castTime, 1);
    updateTT_->AddRunningListener(Bind(this, [this](TimeTask&) { Grow(); }))
        .AddEndListener(Unowned([self] { self->Dispose(); }))
        .Start();
}

void SkillTips::Grow() {
    // Each frame adds its share of the cast: with a cast time of 2, a frame of 0.1 seconds adds
    // 0.05. The check avoids a division by zero.
    if (castTime > 0) scale += Clock::DeltaTime() / castTime;
    if (progress) progress->Owner().SetLocalScale(Vector3(scale));
}

void SkillTips::Dispose() {
    // The timer's end and the owning skill may both come here. The timer leaves the field before
    // it is stopped, so a further call finds none. This also undoes the hold that warning and
    // timer have on each other.
    if (const Ptr<TimeTask> timer = std::exchange(updateTT_, nullptr)) timer->Stop();
    if (root) root->Destroy();
}

Geometry CircleSkillTips::Sector(float radius, float innerRadius, float angleDegree, int segments) {
    Geometry sector;
    const float whole = angleDegree * std::numbers::pi_v<float> / 180;
    for (int k = 0; k <= segments; ++k) {
        // Runs from the full angle down to 0 and adds an outer and an inner point at each step. 60
        // segments give 61 pairs, 122 vertices; in a full circle the first and last pairs coincide
        // and close the seam.
        const float angle = whole - static_cast<float>(k) * whole / static_cast<float>(segments);
        const float cosine = std::cos(angle);
        const float sine = std::sin(angle);
        sector.vertices.emplace_back(cosine * radius, 0, sine * radius);
        sector.vertices.emplace_back(cosine * innerRadius, 0, sine * innerRadius);
    }
    for (int k = 0; k < segments; ++k) {
        const int c = 2 * k;
        // Here c is an outer point, c + 1 its inner one, and c + 2 and c + 3 the next pair. Both
        // triangles wind the same way, so they face the same side. With an inner radius of 0 the
        // first one has no area.
        sector.triangles.insert(sector.triangles.end(), {c, c + 3, c + 1, c + 2, c + 3, c});
    }
    for (const Vector3& vertex : sector.vertices) {
        // Maps -radius to radius onto 0 to 1, with the centre at 0.5: at a radius of 6, an x of 3
        // gives 0.75. The radius must not be 0.
        sector.uv.emplace_back(vertex.x / radius * 0.5f + 0.5f, vertex.z / radius * 0.5f + 0.5f);
    }
    return sector;
}

SkillTips& CircleSkillTips::CreateMesh(const std::vector<float>& args) {
    innerRadius = 0;
    // With fewer than two values `at` throws. Any values after the second are ignored.
    radius = args.at(0);
    angleDegree = args.at(1);
    SetGeometry(Sector(radius, innerRadius, angleDegree, segments));
    return *this;
}

}  // namespace Game
