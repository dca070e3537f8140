#pragma once

#include <span>
#include <vector>

#include "framework/core/collections/list_ex.h"

namespace Torvex {

/// Something that can be picked by weight. A plain record with a `weight` field can be picked as well.
class IWeight {
public:
    virtual int weight() const = 0;

protected:
    ~IWeight() = default;
};

namespace WeightUtil {

/// The entry whose share of the summed weights holds `draw`; a draw at the very total goes to the last positive
/// weight. -1 when no weight is positive.
int IndexAt(std::span<const float> weights, float draw);

/// A random position below `size`; throws std::out_of_range when there is none.
int RandomIndex(std::size_t size);

/// The positions of the `count` highest scores, each score being a weight plus a random draw.
std::vector<int> GetRandomIndices(std::span<const int> weights, int count);

int GetRandomSeed();

template <class T>
int WeightOf(const T& element) {
    if constexpr (requires { *element; }) {
        return WeightOf(*element);
    } else if constexpr (requires { element.weight(); }) {
        return element.weight();
    } else {
        return element.weight;
    }
}

template <class T>
std::vector<int> WeightsOf(const std::vector<T>& list) {
    std::vector<int> weights;
    weights.reserve(list.size());
    for (const T& element : list) {
        weights.push_back(WeightOf(element));
    }
    return weights;
}

/// The first element of the largest positive weight, else the first element.
template <class T>
const T& GetMaxWeight(const std::vector<T>& list) {
    const T* best = &ListEx::First(list);
    for (const T& element : list) {
        if (WeightOf(element) > std::max(WeightOf(*best), 0)) best = &element;
    }
    return *best;
}

/// `count` elements, the heavier ones being likelier; the whole list unless `count` is between 0 and its length.
template <class T>
std::vector<T> GetRandomList(const std::vector<T>& list, int count) {
    if (count <= 0 || count >= ListEx::GetLen(list)) return list;
    std::vector<T> chosen;
    for (const int index : GetRandomIndices(WeightsOf(list), count)) {
        chosen.push_back(list[index]);
    }
    return chosen;
}

}  // namespace WeightUtil

namespace FloatEx {

/// A chance roll. Exactly 0 and exactly 1 take no draw.
bool RandomSuccess(float value);

/// An index picked by weight; 0 when no weight is positive.
int RandomWeight(std::span<const float> weight);

/// `count` picks; the weight of each pick is set to 0 in the caller's list.
std::vector<int> RandomWeight(std::span<float> weight, int count);

/// The first index of the largest positive weight, else 0.
int MaxWeight(std::span<const float> weight);

}  // namespace FloatEx

namespace IntEx {

/// An index picked by weight; -1 when no weight is positive.
int RandomWeight(std::span<const int> weight);

/// Up to `count` picks, fewer when the positive weights run out; the weight of each is set to 0 in the caller's list.
std::vector<int> RandomWeight(std::span<int> weight, int count);

}  // namespace IntEx

namespace ObjectEx {

/// An element picked by its weight; the zero value when no weight is positive.
template <class T>
T RandomWeight(const std::vector<T>& list) {
    const int index = IntEx::RandomWeight(WeightUtil::WeightsOf(list));
    return index < 0 ? T{} : list[index];
}

}  // namespace ObjectEx

namespace ListEx {

template <class T>
T Random(const std::vector<T>& list) {
    return list[WeightUtil::RandomIndex(list.size())];
}

/// Makes as many attempts as there are elements, so it may give the zero value although a match exists.
template <class T>
T Random(const std::vector<T>& list, std::predicate<const T&> auto predicate) {
    for (std::size_t attempt = 0; attempt < list.size(); ++attempt) {
        T drawn = Random(list);
        if (predicate(drawn)) return drawn;
    }
    return T{};
}

/// `count` draws. With `remove` no element repeats, and the draws stop when the list is used up.
template <class T>
std::vector<T> Random(std::vector<T> list, int count, bool remove) {
    std::vector<T> drawn;
    while (GetLen(drawn) < count) {
        drawn.push_back(Random(list));
        if (remove) RemoveFirst(list, drawn.back());
        if (list.empty()) break;
    }
    return drawn;
}

/// Every element leaves its place: a list of two always swaps.
template <class T>
void Shuffle(std::vector<T>& list) {
    for (std::size_t i = list.size(); i-- > 1;) {
        std::swap(list[i], list[WeightUtil::RandomIndex(i)]);
    }
}

}  // namespace ListEx

namespace ArrayEx {

template <class T>
T Random(const std::vector<T>& array) {
    return ListEx::Random(array);
}

template <class T>
T Random(const std::vector<T>& array, int& index) {
    index = WeightUtil::RandomIndex(array.size());
    return array[index];
}

/// `count` distinct candidates in the order drawn; `accept` may turn down a draw for a position of the result.
template <class T>
std::vector<T> DrawDistinct(const std::vector<T>& candidates, int count, auto accept) {
    if (count >= ListEx::GetLen(candidates)) return candidates;

    std::vector<T> distinct = candidates;
    ListEx::ClearSame(distinct);
    std::vector<T> drawn;
    while (ListEx::GetLen(drawn) < std::min(count, ListEx::GetLen(distinct))) {
        T candidate = Random(candidates);
        if (ListEx::IndexOf(drawn, candidate) < 0 && accept(drawn.size())) drawn.push_back(std::move(candidate));
    }
    return drawn;
}

/// `count` distinct elements among those that match; all of those, in order, when they are no more than that.
template <class T>
std::vector<T> Random(const std::vector<T>& array, int count, std::predicate<const T&> auto predicate) {
    return DrawDistinct(FindAll(array, predicate), count, [](std::size_t) { return true; });
}

/// The same, with the draw for position k of the result repeated until it passes the chance `rate[k]`.
template <class T>
std::vector<T> RandomRate(const std::vector<T>& array, int count, std::predicate<const T&> auto predicate,
                          const std::vector<float>& rate) {
    return DrawDistinct(FindAll(array, predicate), count, [&](std::size_t position) {
        if (!(rate.at(position) > 0)) throw std::invalid_argument("ArrayEx::RandomRate: a rate must be above 0");
        return FloatEx::RandomSuccess(rate[position]);
    });
}

}  // namespace ArrayEx
}  // namespace Torvex
