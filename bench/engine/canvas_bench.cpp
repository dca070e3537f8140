/*
 * Measures a frame of a canvas of about 1,000 widgets, once with nothing changing and once with a
 * single label changing. Idle is also a test: it compares counters from before and after the timed
 * loop and reports an error if the canvas was laid out or drawn again, or takes too many draw
 * calls. Allocations are only reported. ChangeOneText times the text change and the loop step,
 * without showing a frame.
 */
#include <benchmark/benchmark.h>

#include "allocation_count.h"
#include "show_frame.h"

#include "engine/assets/template.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/text.h"
#include "engine/core/loop.h"
#include "engine/render/graphics.h"

namespace Engine {
namespace {

constexpr int kMostDrawCalls = 20;

/// 1,000 widgets that fill the screen.
constexpr const char* kCards = R"(
<Canvas>
  <Image color="#0E1116"/>
  <Grid columns="25" gap="8" padding="8">
    <Panel repeat="250" color="#232A36" radius="12" padding="8" align="center">
      <Icon sprite="sword" size="40"/>
      <Text literal="Lv.{index}" fontSize="22"/>
      <Image height="8" color="#4CC38A" radius="4" fillAmount="0.6"/>
    </Panel>
  </Grid>
</Canvas>)";

void Idle(benchmark::State& state) {
    const Ref<SceneObject> canvas = Template::FromText(kCards)->Instantiate();
    // The first layout and drawing have to happen before the counters are read, or that work would
    // be charged to the unchanged canvas.
    Loop::Step();
    ShowFrame();
    const int layoutsBefore = UIRect::LayoutCount();
    const std::int64_t allocationsBefore = AllocationCount();
    int drawn = 0;
    for (auto _ : state) {
        Loop::Step();
        drawn += ShowFrame();
    }
    const auto allocations = static_cast<double>(AllocationCount() - allocationsBefore);
    state.counters["allocations"] = benchmark::Counter(allocations, benchmark::Counter::kAvgIterations);
    state.counters["layouts"] = UIRect::LayoutCount() - layoutsBefore;
    state.counters["drawn"] = drawn;
    state.counters["drawCalls"] = Graphics::Stats().overlayDrawCalls;
    if (UIRect::LayoutCount() != layoutsBefore) state.SkipWithError("an unchanged canvas was laid out");
    if (drawn > 0) state.SkipWithError("an unchanged canvas was drawn again");
    if (Graphics::Stats().overlayDrawCalls > kMostDrawCalls) state.SkipWithError("too many draw calls");
    canvas->DestroyNow();
}
BENCHMARK(Idle)->Name("Canvas/Idle")->Unit(benchmark::kMillisecond)->UseRealTime();

void ChangeOneText(benchmark::State& state) {
    const Ref<SceneObject> canvas = Template::FromText(kCards)->Instantiate();
    const Ref<Text> label = canvas->GetComponentInChildren<Text>();
    int level = 0;
    for (auto _ : state) {
        // The number runs from 1 to 99 and then on to 0, so no pass sets the text that the label
        // already has.
        label->SetText(std::to_string(++level % 100));
        Loop::Step();
    }
    canvas->DestroyNow();
}
BENCHMARK(ChangeOneText)->Name("Canvas/ChangeOneText")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Engine
