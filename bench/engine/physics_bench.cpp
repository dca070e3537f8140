/*
 * Times ray casts, character moves, still frames and path following in a yard of unit boxes. Each
 * engine benchmark builds its own Yard, whose destructor removes it before the next one runs. The
 * Bullet baseline repeats the ray cast without the engine, and is comparable because both take
 * their boxes from BoxPosition and their rays from RayDirections.
 */
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <deque>

#include "engine/core/loop.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_surface.h"
#include "engine/physics/character_mover.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene_object.h"

namespace Engine {
namespace {

constexpr int kColliders = 1000;
constexpr int kRays = 256;
constexpr float kRayLength = 100;
const Vector3 kRayOrigin(60.5f, 5, 45.5f);

/// Unit boxes, four units apart on a square grid.
Vector3 BoxPosition(int index) {
    // The integer division comes before the multiplication and picks the row: index 33 is column 1
    // of row 1, so x and z are both 4. A height of 0.5 rests a unit box on y = 0.
    return {index % 32 * 4, 0.5f, index / 32 * 4};
}

Vector3 RayDirection(int index) {
    // Pitch cycles through 5 to 19 degrees in steps of 2, while yaw makes one full turn over all
    // the rays: index 64 has pitch 5 and yaw 90.
    return FromEuler({5 + index % 8 * 2, index * 360.f / kRays, 0}) * kForward;
}

std::vector<Vector3> RayDirections() {
    std::vector<Vector3> directions;
    directions.reserve(kRays);
    for (int i = 0; i < kRays; ++i)
        directions.push_back(RayDirection(i));
    return directions;
}

// Whatever Add makes hangs below root, so destroying root takes the whole yard with it.
class Yard {
public:
    explicit Yard(int boxCount) {
        for (int i = 0; i < boxCount; ++i)
            Add<BoxCollider>(BoxPosition(i));
    }
    ~Yard() { root->DestroyNow(); }

    template <class T>
    Ref<T> Add(Vector3 position) {
        const Ref<SceneObject> object = SceneObject::Create("Thing", root);
        object->SetPosition(position);
        return object->AddComponent<T>();
    }

    // The top of the floor is at y = 0, where the boxes rest, and it reaches 8 units past the
    // outermost box centres, which run from 0 to 124.
    void AddFloor() { Add<BoxCollider>({62, -0.5f, 62})->SetSize({140, 1, 140}); }

    // Initialised before the constructor body, which already needs it as the parent of the boxes.
    const Ref<SceneObject> root = SceneObject::Create("Yard");
};

void Raycast(benchmark::State& state) {
    const Yard yard(kColliders);
    const std::vector<Vector3> directions = RayDirections();
    Loop::Advance(0.1f);
    for (auto _ : state) {
        for (const Vector3& direction : directions) {
            benchmark::DoNotOptimize(Physics::Raycast(kRayOrigin, direction, kRayLength));
        }
    }
    state.SetItemsProcessed(state.iterations() * kRays);
}
BENCHMARK(Raycast)->Name("Physics/Raycast");

void RaycastOnBullet(benchmark::State& state) {
    const auto toBullet = [](Vector3 vector) { return btVector3(vector.x, vector.y, vector.z); };
    // Bullet takes half extents, so this is a unit box, as in the yard.
    btBoxShape shape({0.5f, 0.5f, 0.5f});
    // The world keeps pointers to these objects and still uses them in its destructor, so they
    // must stay in place and be declared before it.
    std::deque<btCollisionObject> boxes(kColliders);
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &configuration);
    for (int i = 0; i < kColliders; ++i) {
        boxes[i].setCollisionShape(&shape);
        boxes[i].getWorldTransform().setOrigin(toBullet(BoxPosition(i)));
        world.addCollisionObject(&boxes[i]);
    }

    const std::vector<Vector3> directions = RayDirections();
    for (auto _ : state) {
        for (const Vector3& direction : directions) {
            // The callback keeps the nearest hit so far, which limits the rest of the search, so
            // each ray needs a fresh one.
            btCollisionWorld::ClosestRayResultCallback nearest(toBullet(kRayOrigin),
                                                               toBullet(kRayOrigin + direction * kRayLength));
            world.rayTest(nearest.m_rayFromWorld, nearest.m_rayToWorld, nearest);
            benchmark::DoNotOptimize(nearest);
        }
    }
    state.SetItemsProcessed(state.iterations() * kRays);
}
BENCHMARK(RaycastOnBullet)->Name("Baseline/Raycast");

/// The time should not grow with the count.
void FrameWithStillColliders(benchmark::State& state) {
    const Yard yard(state.range(0));
    Loop::Advance(0.1f);
    for (auto _ : state)
        Loop::Step();
}
BENCHMARK(FrameWithStillColliders)->Name("Physics/StillFrame")->Arg(0)->Arg(1000)->Arg(10000);

void MoveCharacter(benchmark::State& state) {
    Yard yard(kColliders);
    yard.AddFloor();
    const Ref<CharacterMover> mover = yard.Add<CharacterMover>({62, 1, 62});
    int step = 0;
    // The heading turns one degree a pass, so unhindered steps of 0.1 close a circle of radius 5.7
    // and the character stays on the floor however long the run. The small downward part presses
    // it onto the floor.
    for (auto _ : state)
        mover->Move(FromEuler({0, step++ % 360, 0}) * Vector3(0, -0.01f, 0.1f));
}
BENCHMARK(MoveCharacter)->Name("Physics/Move");

void FrameWithChasingAgents(benchmark::State& state) {
    Yard yard(kColliders);
    yard.AddFloor();
    yard.root->AddComponent<NavSurface>();
    std::vector<Ref<NavAgent>> agents;
    agents.reserve(20);
    for (int i = 0; i < 20; ++i)
        agents.push_back(yard.Add<NavAgent>(BoxPosition(i) + Vector3(2, 0, 40)));
    Loop::Step();

    int frame = 0;
    for (auto _ : state) {
        // The prey circles the middle of the yard at a radius of 20, by 0.3 degrees a frame, so
        // the agents get a new destination every time.
        const Vector3 prey = Vector3(62, 0, 62) + FromEuler({0, frame++ * 0.3f, 0}) * Vector3(0, 0, 20);
        for (const Ref<NavAgent>& agent : agents)
            agent->SetDestination(prey);
        Loop::Step();
    }
}
BENCHMARK(FrameWithChasingAgents)->Name("Navigation/ChaseFrame");

}  // namespace
}  // namespace Engine
