/*
 * Sizes and places items along one line. DemandOf sums up what they claim, SizeOf hands out the
 * room left or shrinks the willing ones, and SpacingOf turns what is still unused into offsets.
 * FlexLength goes the other way, from the items to the length they need.
 */
#include "engine/canvas/flex.h"

#include <algorithm>

namespace Engine {
namespace {

struct Demand {
    float fixed = 0;  ///< The gaps and the items that do not grow.
    float shrinkable = 0;
    float grow = 0;
};

Demand DemandOf(std::span<const FlexItem> items, float gap) {
    // Without the check, the unsigned size less 1 would wrap around for an empty list.
    Demand demand{.fixed = items.empty() ? 0 : gap * (items.size() - 1)};
    for (const FlexItem& item : items) {
        if (item.grow > 0) {
            demand.grow += item.grow;
            continue;
        }
        demand.fixed += item.size;
        if (item.canShrink) demand.shrinkable += item.size;
    }
    return demand;
}

float SizeOf(const FlexItem& item, const Demand& demand, float spare) {
    if (item.grow > 0) return std::max(spare, 0.0f) * item.grow / demand.grow;
    if (spare >= 0 || !item.canShrink || demand.shrinkable <= 0) return item.size;
    // Items of 100 and 50 that shrink beside a fixed 60, in a line of 180 without gaps: the spare
    // is -30, the factor 1 - 30 / 150 = 0.8, and 80, 40 and 60 fill the line.
    return item.size * std::max(1 + spare / demand.shrinkable, 0.0f);
}

struct Spacing {
    float before = 0;
    float between = 0;
};

Spacing SpacingOf(Justify justify, float spare, size_t count) {
    // Center and End use the signed spare, so items that are too long stick out at both sides or
    // at the start; the other cases let them run over the end.
    const float room = std::max(spare, 0.0f);
    switch (justify) {
        case Justify::Start:
            return {};
        case Justify::Center:
            return {.before = spare / 2};
        case Justify::End:
            return {.before = spare};
        case Justify::Between:
            return {.between = count > 1 ? room / (count - 1) : 0};
        case Justify::Evenly:
            return {.before = room / (count + 1), .between = room / (count + 1)};
    }
    return {};
}

}  // namespace

float FlexLength(std::span<const FlexItem> items, float gap) {
    const Demand demand = DemandOf(items, gap);
    float share = 0;
    for (const FlexItem& item : items) {
        // Grow 1 with size 30 and grow 2 with size 100 need 50 a share, so 150 in all.
        if (item.grow > 0) share = std::max(share, item.size / item.grow);
    }
    return demand.fixed + share * demand.grow;
}

std::vector<FlexSpan> DistributeFlex(std::span<const FlexItem> items, float length, float gap, Justify justify) {
    std::vector<FlexSpan> spans;
    DistributeFlex(items, length, gap, justify, spans);
    return spans;
}

void DistributeFlex(std::span<const FlexItem> items, float length, float gap, Justify justify,
                    std::vector<FlexSpan>& spans) {
    const Demand demand = DemandOf(items, gap);
    spans.clear();
    // The loop takes off a gap after the last item too, which the extra gap makes up for.
    float spare = length + gap;
    for (const FlexItem& item : items) {
        spans.push_back({.size = SizeOf(item, demand, length - demand.fixed)});
        spare -= spans.back().size + gap;
    }

    const Spacing spacing = SpacingOf(justify, spare, items.size());
    float cursor = spacing.before;
    for (FlexSpan& span : spans) {
        span.start = cursor;
        cursor += span.size + gap + spacing.between;
    }
}

}  // namespace Engine
