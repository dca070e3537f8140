#pragma once

#include <algorithm>
#include <span>
#include <vector>

#include "framework/namespace.h"

namespace Torvex {

/// Something with several integer sort keys, of which the caller picks one by index.
class ISortable {
public:
    virtual std::vector<int> sortBy() const = 0;

protected:
    ~ISortable() = default;
};

enum class SortType { Up = 0, Down = 1 };

/// A quick sort whose partition scheme is fixed, because the order in which it leaves equal keys shows on screen.
namespace SortUtil {

struct Keyed {
    int key = 0;
    int position = 0;
};

/// Sorts from `low` to `high`, both included.
void SortFast(std::span<int> array, int low, int high);
void SortFast(std::span<Keyed> array, int low, int high);

/// One partition step; returns where the pivot ends.
int SortUnit(std::span<int> array, int low, int high);
int SortUnit(std::span<Keyed> array, int low, int high);

/// Lets `reorder` work on the elements' keys, then puts the elements in the order that it left.
template <class T>
void ReorderByKey(std::vector<T>& list, int sortByIndex, auto reorder) {
    std::vector<Keyed> keys;
    keys.reserve(list.size());
    for (const T& element : list) {
        keys.push_back({element->sortBy().at(sortByIndex), static_cast<int>(keys.size())});
    }
    reorder(std::span(keys));

    std::vector<T> ordered;
    ordered.reserve(keys.size());
    for (const Keyed& keyed : keys) {
        ordered.push_back(std::move(list[keyed.position]));
    }
    list = std::move(ordered);
}

/// The list forms take pointers of any kind to an ISortable.
template <class T>
void SortFast(std::vector<T>& list, int low, int high, int sortByIndex) {
    ReorderByKey(list, sortByIndex, [&](std::span<Keyed> keys) { SortFast(keys, low, high); });
}

template <class T>
int SortUnit(std::vector<T>& list, int low, int high, int sortByIndex) {
    int pivot = low;
    ReorderByKey(list, sortByIndex, [&](std::span<Keyed> keys) { pivot = SortUnit(keys, low, high); });
    return pivot;
}

template <class T>
void SortFast(std::vector<T>& list, int sortByIndex, SortType sortType) {
    SortFast(list, 0, static_cast<int>(list.size()) - 1, sortByIndex);
    if (sortType == SortType::Down) std::reverse(list.begin(), list.end());
}

}  // namespace SortUtil
}  // namespace Torvex
