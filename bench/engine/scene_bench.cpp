#include <benchmark/benchmark.h>

#include <memory>

#include "allocation_count.h"
#include "engine/core/loop.h"
#include "engine/scene/scene.h"

namespace Engine {
namespace {

constexpr int kCount = 10'000;
const Vector3 kStride(0.01f, 0, 0.02f);

struct PlainUpdatable {
    virtual ~PlainUpdatable() = default;
    virtual void Update() = 0;
};

struct PlainDrifter final : PlainUpdatable {
    void Update() override { position += kStride; }

    Vector3 position;
};

struct Drifter final : Component {
    void OnFrame() override { Owner().SetLocalPosition(Owner().LocalPosition() + kStride); }
};

/// Hides and shows one row of its menu each time the menu is shown, as a menu that picks its rows does.
struct Reshower final : Component {
    void OnEnabled() override {
        if (!row) return;
        row->SetActive(false);
        row->SetActive(true);
    }

    Ref<SceneObject> row;
};

Routine CountFrames() {
    for (int frames = 0;; benchmark::DoNotOptimize(++frames)) {
        co_await NextFrame();
    }
}

/// Times whole frames, after the first have started every component. None of them may allocate.
void MeasureFrames(benchmark::State& state) {
    Loop::Advance(0.1f);
    const std::int64_t allocationsBefore = AllocationCount();
    for (auto _ : state) {
        Loop::Step();
    }
    const auto allocations = static_cast<double>(AllocationCount() - allocationsBefore);
    state.counters["allocations"] = benchmark::Counter(allocations, benchmark::Counter::kAvgIterations);
    if (allocations > 0) state.SkipWithError("a frame allocated");
}

void MovePlainObjects(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainUpdatable>> objects;
    objects.reserve(kCount);
    for (int i = 0; i < kCount; ++i) {
        objects.push_back(std::make_unique<PlainDrifter>());
    }
    for (auto _ : state) {
        for (const auto& object : objects) {
            object->Update();
        }
    }
}

void MoveSceneObjects(benchmark::State& state) {
    const Ref<SceneObject> root = SceneObject::Create("Drifters");
    for (int i = 0; i < kCount; ++i) {
        SceneObject::Create("Drifter", root)->AddComponent<Drifter>();
    }
    MeasureFrames(state);
    root->DestroyNow();
    Loop::Step();
}

void ResumeManyRoutines(benchmark::State& state) {
    std::vector<Ptr<RunningRoutine>> runs;
    runs.reserve(kCount);
    for (int i = 0; i < kCount; ++i) {
        runs.push_back(StartRoutine(CountFrames()));
    }
    MeasureFrames(state);
    for (const Ptr<RunningRoutine>& run : runs) {
        run->Stop();
    }
}

/// Hides and shows again a menu of rows, each with components of its own, whose showing hides and shows a row on the
/// way, once a frame: neither the refresh nor the one nested in it may allocate.
void ShowAndHideAMenu(benchmark::State& state) {
    constexpr int kRows = 40;
    const Ref<SceneObject> menu = SceneObject::Create("Menu");
    Ref<SceneObject> lastRow;
    for (int i = 0; i < kRows; ++i) {
        lastRow = SceneObject::Create("Row", menu);
        lastRow->AddComponent<Drifter>();
        SceneObject::Create("Label", lastRow)->AddComponent<Drifter>();
    }
    menu->AddComponent<Reshower>()->row = lastRow;
    const auto hideAndShow = [&menu] {
        menu->SetActive(false);
        menu->SetActive(true);
        // The frame closes the gaps that signing off leaves in the lists of per-frame hooks, as in play.
        Loop::Step();
    };
    // The first frame starts the components, and the first time round may make the lists that later ones reuse.
    Loop::Step();
    hideAndShow();

    const std::int64_t allocationsBefore = AllocationCount();
    for (auto _ : state) {
        hideAndShow();
    }
    const auto allocations = static_cast<double>(AllocationCount() - allocationsBefore);
    state.counters["allocations"] = benchmark::Counter(allocations, benchmark::Counter::kAvgIterations);
    if (allocations > 0) state.SkipWithError("a show or a hide allocated");
    menu->DestroyNow();
    Loop::Step();
}

BENCHMARK(MovePlainObjects)->Name("Baseline/Move10k");
BENCHMARK(MoveSceneObjects)->Name("Scene/Move10k");
BENCHMARK(ResumeManyRoutines)->Name("Routines/Resume10k");
BENCHMARK(MeasureFrames)->Name("Scene/IdleFrame");
BENCHMARK(ShowAndHideAMenu)->Name("Scene/ShowAndHideMenu");

}  // namespace
}  // namespace Engine
