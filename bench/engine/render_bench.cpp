/*
 * Times the drawing of a fixed fight: a ring of props, monsters put together from simple shapes,
 * and additive billboards. Place creates the objects and Scattered spreads them out. The timed
 * loop draws frames directly instead of stepping the game loop, and glFinish makes it wait until
 * the GPU is done, so the time covers more than issuing commands. Settings and scene are global,
 * so DrawFight resets both before the next quality runs.
 */
#include <benchmark/benchmark.h>

#include "engine/core/loop.h"
#include "engine/render/billboards.h"
#include "engine/render/camera.h"
#include "engine/render/gl_internal.h"
#include "engine/render/graphics.h"
#include "engine/render/lighting.h"
#include "engine/render/shapes.h"
#include "engine/scene/scene.h"

namespace Engine {
namespace {

constexpr int kProps = 400;
constexpr int kMonsters = 30;
constexpr int kEffects = 20;
constexpr int kParticlesPerEffect = 25;

template <class T>
Ref<T> Place(Ref<SceneObject> parent, Vector3 position = {}) {
    const Ref<SceneObject> object = SceneObject::Create("Object", parent);
    object->SetLocalPosition(position);
    return object->AddComponent<T>();
}

/// Spreads points evenly over a disc.
Vector3 Scattered(int index, int count, float radius) {
    constexpr float kGoldenAngle = 137.5f;
    const auto turns = static_cast<float>(index);
    // The square root keeps the density even: of 400 points in a radius of 40, index 99 lies at
    // 20, so a quarter of the points share the inner quarter of the area. Adding 1 keeps index 0
    // off the centre, where BuildArena could not normalise it.
    return AngleAxis(turns * kGoldenAngle, kUp) * kForward * radius *
           std::sqrt((turns + 1) / static_cast<float>(count));
}

void BuildArena() {
    Place<Sky>(nullptr)->fog = true;
    const Ref<SceneObject> arena = Place<StaticScenery>(nullptr)->Owner();
    const Ref<Plane> ground = Place<Plane>(arena);
    ground->size = {120, 1, 120};
    ground->tile = 3;
    for (int i = 0; i < kProps; ++i) {
        const Vector3 spot = Scattered(i, kProps, 40);
        // Pushing each prop 18 units outwards turns the disc into a ring from 20 to 58, which
        // leaves the middle free for the monsters, within 11, and still fits on the ground.
        const Vector3 position = spot + Normalized(spot) * 18.0f + kUp;
        (i % 2 ? Ref<ShapeRenderer>(Place<Box>(arena, position)) : Place<Cylinder>(arena, position))->size = {2, 5, 2};
    }
}

void BuildMonster(Vector3 position) {
    const Ref<Model> model = Place<Model>(nullptr, position);
    model->OwnMaterial().SetFloat("_Fire_Alpha", 0.5f);
    Place<BlobShadow>(model->Owner());
    Place<Capsule>(model->Owner(), {0, 1.2f, 0})->size = {0.7f, 1.1f, 0.5f};
    Place<Sphere>(model->Owner(), {0, 2, 0})->size = Vector3(0.5f);
    // Each side gets a cone and four stacked boxes. With the capsule and the sphere that makes 12
    // shapes a monster, or 360 for the crowd.
    for (const float side : {-0.4f, 0.4f}) {
        Place<Cone>(model->Owner(), {side / 2, 2.3f, 0})->size = Vector3(0.2f);
        for (const float height : {0.2f, 0.6f, 1.0f, 1.4f}) {
            Place<Box>(model->Owner(), {side, height, 0})->size = {0.2f, 0.4f, 0.2f};
        }
    }
}

void BuildEffect(Vector3 position) {
    // The object stays at the origin, and the place of the effect goes into each billboard
    // instead.
    const Ref<BillboardRenderer> effect = Place<BillboardRenderer>(nullptr);
    effect->shading = Shading::Additive;
    for (int i = 0; i < kParticlesPerEffect; ++i) {
        effect->billboards.push_back(
            {.position = position + Scattered(i, kParticlesPerEffect, 1), .size = Vector2(0.4f)});
    }
}

/// A crowded fight at the window's first size, without and with the quality switches.
void DrawFight(benchmark::State& state) {
    const bool isHighQuality = state.range(0) != 0;
    Graphics::Settings().antiAliasing = isHighQuality ? 2 : 0;
    Place<PostEffects>(nullptr)->bloom = isHighQuality;
    Place<Camera>(nullptr, {0, 1.7f, -15})->fieldOfView = 45;
    BuildArena();
    for (int i = 0; i < kMonsters; ++i) {
        BuildMonster(Scattered(i, kMonsters, 11));
    }
    for (int i = 0; i < kEffects; ++i) {
        BuildEffect(Scattered(i, kEffects, 8) + kUp);
    }

    Graphics::Screenshot();  // The first frame compiles the shaders.
    for (auto _ : state) {
        Graphics::DrawFrame();
        glFinish();
    }
    state.counters["drawCalls"] = Graphics::Stats().drawCalls;
    state.counters["triangles"] = Graphics::Stats().triangles;

    Graphics::Settings() = {};
    Scene::Clear();
    Loop::Step();
}
BENCHMARK(DrawFight)
    ->Name("Render/Fight")
    ->ArgName("quality")
    ->Arg(0)
    ->Arg(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Engine
