/*
 * Measures how long a frame takes while a recycling list scrolls, and reports an error if those
 * frames allocate, add rows or go undrawn. Two markup templates describe the canvas and a row, and
 * BenchRow::UpdateView writes an entry's texts into a row. The benchmark moves the list's content
 * itself, steps the loop and shows the frame. The warm-up has to finish before the baselines are
 * taken, or first-time work would count against the scrolling.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "allocation_count.h"
#include "show_frame.h"

#include "engine/assets/template.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/text.h"
#include "engine/core/loop.h"
#include "engine/core/reflection.h"
#include "engine/host/screen.h"
#include "engine/render/graphics.h"
#include "framework/ui/widgets/m_scroll_view.h"

namespace Torvex {
namespace {

constexpr int kRows = 1'000;
constexpr float kRowHeight = 100;
/// Frames that scroll it down to the end and back before the counting starts, so that every row has been made and
/// every entry shown once.
constexpr int kWarmUpFrames = 2 * kRows;

/// A row of a list: an icon, a name, a line below it and a badge with a number.
class BenchRow final : public Component, public IScrollViewItem {
public:
    // The three texts are looked up on the first call and kept, so later calls only set strings.
    // Index 123 shows 123, 861 and 3.
    void UpdateView(int index) override {
        if (!name) {
            name = Owner().FindDescendant("name")->GetComponent<Text>();
            detail = Owner().FindDescendant("detail")->GetComponent<Text>();
            count = Owner().FindDescendant("count")->GetComponent<Text>();
        }
        name->SetText(std::to_string(index));
        detail->SetText(std::to_string(index * 7 % 1000));
        count->SetText(std::to_string(index % 10));
    }

    Ref<Text> name;
    Ref<Text> detail;
    Ref<Text> count;
};
TORVEX_TYPE(BenchRow, Component);

constexpr const char* kRow = R"(
<Row script="BenchRow" size="1000 100" padding="12" gap="16">
  <Icon sprite="sword" size="64"/>
  <Column grow="1" gap="4">
    <Text id="name" fontSize="30"/>
    <Text id="detail" fontSize="22" color="#9AA4B2"/>
  </Column>
  <Image id="badge" size="44" radius="22" color="#E5484D"><Text id="count" fontSize="22" align="center"/></Image>
</Row>)";

// The view's height of 1000 is what `end` subtracts in the benchmark, and itemHeight has to agree
// with kRowHeight and with the height in kRow.
constexpr const char* kList = R"(
<Canvas>
  <Image color="#0E1116"/>
  <Widget script="ScrollView" size="1000 1000" inertia="false" elastic="false" clip="true">
    <Component type="MScrollViewComponent" itemWidth="1000" itemHeight="100" mScrollRect="."/>
    <Grid id="grid" columns="1" anchor="top" width="1000"/>
  </Widget>
</Canvas>)";

/// A recycling list of a thousand rows, scrolled by a row each frame, down to the end and back.
void ScrollList1000(benchmark::State& state) {
    const Ref<SceneObject> canvas = Template::FromText(kList)->Instantiate();
    const Ref<MScrollViewComponent> view = canvas->GetComponentInChildren<MScrollViewComponent>();
    view->backItemObj = Template::FromText(kRow, "BenchRow");
    // Taken by position: a child placed before the grid in kList would be scrolled in its stead.
    const Ref<SceneObject> content = view->Owner().Child(0);
    MScrollView<int> list(12, view, content);
    list.UpdateData(std::vector<int>(kRows));
    Loop::Step();
    ShowFrame();

    UIRect& scrolled = UIRect::Of(*content);
    // 1000 * 100 - 1000 = 99000, the offset at which the last row meets the bottom of the view.
    const float end = kRows * kRowHeight - 1000;
    float position = 0;
    float step = kRowHeight;
    int drawn = 0;
    const auto scrollARow = [&] {
        // Turning before the move keeps the position between 0 and `end` and leaves no frame
        // without movement: after 99000 comes 98900. Down and back takes 1980 frames, which the
        // 2000 of the warm-up cover.
        if (position + step > end || position + step < 0) step = -step;
        position += step;
        scrolled.SetAnchoredPosition({0, position});
        Loop::Step();
        drawn += ShowFrame();
    };
    for (int i = 0; i < kWarmUpFrames; ++i) {
        scrollARow();
    }
    const int childrenBefore = content->ChildCount();
    drawn = 0;
    const std::int64_t allocationsBefore = AllocationCount();
    for (auto _ : state) {
        scrollARow();
    }
    // Read before the counters are filled in, since adding entries to that map allocates.
    const auto allocations = static_cast<double>(AllocationCount() - allocationsBefore);
    state.counters["allocations"] = benchmark::Counter(allocations, benchmark::Counter::kAvgIterations);
    state.counters["rows"] = content->ChildCount();
    state.counters["drawn"] = benchmark::Counter(drawn, benchmark::Counter::kAvgIterations);
    if (content->ChildCount() != childrenBefore) state.SkipWithError("the list made rows while it scrolled");
    if (allocations > 0) state.SkipWithError("a frame of scrolling allocated");
    if (drawn != state.iterations()) state.SkipWithError("a frame that scrolled was not drawn");
    // The library may call this function several times, and each call builds a canvas of its own.
    canvas->DestroyNow();
}
BENCHMARK(ScrollList1000)->Name("Canvas/ScrollList1000")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace Torvex
