/*
 * Times whole frames while many endless tweens or looping particle systems run. Each benchmark
 * creates as many of them as its argument asks, then hands over to RunFrames, which steps the
 * loop, reports the items processed and clears the scene for the next run.
 */
#include <benchmark/benchmark.h>

#include "engine/animation/particle_system.h"
#include "engine/animation/tweens.h"
#include "engine/assets/template.h"
#include "engine/core/loop.h"
#include "engine/scene/scene.h"

namespace Engine {
namespace {

void RunFrames(benchmark::State& state) {
    // Runs ahead before timing, long enough for a fountain with a rate of 100 to give off about
    // 100 particles.
    Loop::Advance(1);
    for (auto _ : state) {
        Loop::Step();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Scene::Clear();
    Loop::Step();
}

void StepTweens(benchmark::State& state) {
    for (int index = 0; index < state.range(0); ++index) {
        Tweens::LocalMove(SceneObject::Create("Mover"), kUp, 1)->SetLoops(Tween::kForever, LoopMode::Yoyo);
    }
    RunFrames(state);
}
BENCHMARK(StepTweens)->Name("Animation/Tweens")->Arg(100)->Arg(1000);

void StepParticles(benchmark::State& state) {
    const Ptr<Template> fountain =
        Template::FromText(R"(<ParticleSystem loop="true" rate="100" speed="1..3" gravity="5"/>)");
    for (int index = 0; index < state.range(0); ++index) {
        fountain->Instantiate();
    }
    RunFrames(state);
}
BENCHMARK(StepParticles)->Name("Animation/SystemsOf100Particles")->Arg(10)->Arg(100);

}  // namespace
}  // namespace Engine
