#include <benchmark/benchmark.h>

#include "allocation_count.h"
#include "engine/core/loop.h"
#include "framework/core/events/event_center.h"
#include "framework/core/time/time_task.h"

namespace Torvex {
namespace {

constexpr int kWarmUpRuns = 120;

struct IHurtable {
    virtual void Hurt(int damage) = 0;
};

struct Target : Object, IHurtable {
    void Hurt(int damage) override { hits += damage; }
    void OnHurt(Ref<IHurtable> victim, int damage) { victim->Hurt(damage); }
    void OnTimer() { ++hits; }

    std::int64_t hits = 0;
};

/// Times `step`, and reports its allocations in the steady state and how its cost grows with the argument.
void Measure(benchmark::State& state, auto step) {
    for (int i = 0; i < kWarmUpRuns; ++i) {
        step();
    }
    std::int64_t allocations = 0;
    for (auto _ : state) {
        const std::int64_t before = AllocationCount();
        step();
        allocations += AllocationCount() - before;
    }
    state.counters["allocations"] = static_cast<double>(allocations);
    state.SetComplexityN(state.range(0));
}

/// An object and a number, to listeners that take the object by an interface.
void SendEventToListeners(benchmark::State& state) {
    Target target;
    for (int i = 0; i < state.range(0); ++i) {
        EventCenter::AddListener("EventType_Battle", "EventID_MonsterHurt", Bind(&target, &Target::OnHurt));
    }
    Measure(state, [&] { EventCenter::SendEvent("EventType_Battle", "EventID_MonsterHurt", &target, 1); });
}
BENCHMARK(SendEventToListeners)->RangeMultiplier(10)->Range(1, 1000)->Complexity(benchmark::oN);

/// Repeating timers with cycles of one to ten frames, so that many restart in every pass.
void TickTimers(benchmark::State& state) {
    Loop::Step();
    Target target;
    for (int i = 0; i < state.range(0); ++i) {
        const float cycle = static_cast<float>(i % 10 + 1) / 60;
        TimeTask::Allocate(cycle, TimeTask::kForever)->AddEndListener(Bind(&target, &Target::OnTimer)).Start();
    }
    Measure(state, TimeTask::Update);
    if (target.hits == 0) state.SkipWithError("no timer ended a cycle");
    TimeTask::KillAll();
}
BENCHMARK(TickTimers)->RangeMultiplier(10)->Range(10, 10000)->Complexity(benchmark::oN);

}  // namespace
}  // namespace Torvex
