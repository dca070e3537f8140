/*
 * Joins strings, finds repeated integers and locates minima, without keeping any state.
 */
#include "framework/core/collections/list_ex.h"

#include "engine/base/text.h"

namespace Torvex {

std::string ListEx::ConvertListToString(const std::vector<std::string>& inputList, char separator) {
    return ToStringWithSeparator(inputList, {&separator, 1});
}

std::string ListEx::ToStringWithSeparator(const std::vector<std::string>& list, std::string_view separator) {
    return Join(list, separator);
}

bool ListEx::FindDuplicates(std::span<const int> list, int count, int& duplicateElement) {
    // Counts the whole list for each candidate, so the time grows with the square of the length.
    // For 3, 5, 5, 3 and a count of 2 it finds 3.
    const auto found = std::ranges::find_if(list, [&](int value) { return std::ranges::count(list, value) >= count; });
    // 0 may also be a real duplicate; only the return value tells them apart.
    duplicateElement = found == list.end() ? 0 : *found;
    return found != list.end();
}

void ArrayEx::Reverse(std::span<int> array) {
    std::ranges::reverse(array);
}

std::vector<int> ArrayEx::GetMinIndex(std::span<const float> array) {
    if (array.empty()) throw std::out_of_range("ArrayEx::GetMinIndex: the array is empty");

    const float smallest = std::ranges::min(array);
    std::vector<int> indices;
    for (int i = 0; i < std::ssize(array); ++i) {
        // Exact comparison works because `smallest` is copied from the array: 2, 1, 1 gives
        // positions 1 and 2.
        if (array[i] == smallest) indices.push_back(i);
    }
    return indices;
}

}  // namespace Torvex
