/*
 * Picks entries at random by weight. Most picks draw a number up to the summed weights and let
 * `IndexAt` find the entry whose share holds it; repeated picks set used weights to 0.
 * `GetRandomIndices` instead ranks randomised scores. Everything draws on the shared generator, so
 * changing the number or order of draws changes a seeded game.
 */
#include "framework/core/collections/random_choice.h"

#include <numeric>

#include "engine/base/random.h"
#include "framework/core/log/game_log.h"

namespace Torvex {
namespace {

int DrawByWeight(std::span<const float> weights) {
    const float total = std::accumulate(weights.begin(), weights.end(), 0.0f);
    return WeightUtil::IndexAt(weights, Random::Shared().Range(0.0f, total));
}

}  // namespace

int WeightUtil::IndexAt(std::span<const float> weights, float draw) {
    int lastPositive = -1;
    float sum = 0;
    for (int i = 0; i < std::ssize(weights); ++i) {
        // Weights 2, 0, 3 own the draws 0 to 2, none, and 2 to 5, so a draw of exactly 2 gives
        // index 2. A zero weight can never match.
        if (sum <= draw && draw < sum + weights[i]) return i;
        if (weights[i] > 0) lastPositive = i;
        sum += weights[i];
    }
    return lastPositive;
}

int WeightUtil::RandomIndex(std::size_t size) {
    if (size == 0) throw std::out_of_range("Cannot pick from an empty list");
    return Random::Shared().Range(0, static_cast<int>(size));
}

std::vector<int> WeightUtil::GetRandomIndices(std::span<const int> weights, int count) {
    // Starting from the size keeps the range above zero when all weights are 0. Weights 1 and 3
    // give 6, so their scores span 2 to 7 and 4 to 9, and the lighter one can win.
    const int total = std::accumulate(weights.begin(), weights.end(), static_cast<int>(weights.size()));
    // Costs the shared source one draw, however long the list is.
    Random generator(static_cast<std::uint32_t>(GetRandomSeed()));
    std::vector<int> scores;
    for (const int weight : weights) {
        scores.push_back(weight + generator.Range(0, total) + 1);
    }

    std::vector<int> indices(weights.size());
    std::iota(indices.begin(), indices.end(), 0);
    // Sorts positions by descending score; equal scores keep the list's order.
    std::ranges::stable_sort(indices, std::greater(), [&](int index) { return scores[index]; });
    return ListEx::RemoveExcessItems(indices, count);
}

// Drawn from the engine's source, so that a seeded game stays repeatable.
int WeightUtil::GetRandomSeed() {
    return static_cast<int>(Random::Shared().NextBits());
}

bool FloatEx::RandomSuccess(float value) {
    if (value == 1) return true;
    // Needed because a draw of exactly 0 would pass the comparison below.
    if (value == 0) return false;
    return value >= Random::Shared().Range(0.0f, 1.0f);
}

int FloatEx::RandomWeight(std::span<const float> weight) {
    const int index = DrawByWeight(weight);
    if (index < 0) GameLog::Log("默认返回index=0");
    return std::max(index, 0);
}

std::vector<int> FloatEx::RandomWeight(std::span<float> weight, int count) {
    // The single pick answers 0 even for an empty list, which would then be written out of bounds.
    if (weight.empty() && count > 0) throw std::out_of_range("Cannot pick from an empty list");
    std::vector<int> picks;
    for (int i = 0; i < count; ++i) {
        // Once no positive weight is left, index 0 repeats: weights 0, 4 with a count of 3 give 1,
        // 0, 0.
        picks.push_back(RandomWeight(weight));
        weight[picks.back()] = 0;
    }
    return picks;
}

int FloatEx::MaxWeight(std::span<const float> weight) {
    const auto largest = std::ranges::max_element(weight);
    return largest != weight.end() && *largest > 0 ? static_cast<int>(largest - weight.begin()) : 0;
}

int IntEx::RandomWeight(std::span<const int> weight) {
    return DrawByWeight(std::vector<float>(weight.begin(), weight.end()));
}

std::vector<int> IntEx::RandomWeight(std::span<int> weight, int count) {
    std::vector<int> picks;
    for (int i = 0; i < count; ++i) {
        const int index = RandomWeight(weight);
        // Here the same weights give just 1.
        if (index < 0) break;
        picks.push_back(index);
        weight[index] = 0;
    }
    return picks;
}

}  // namespace Torvex
