#pragma once

#include <algorithm>
#include <list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/namespace.h"

/// What the standard containers lack. Whatever needs an element throws std::out_of_range on an empty list.
/// Random picks and shuffling are in random_choice.h.
namespace Torvex::ListEx {

bool IsNullOrEmpty(const auto& list) {
    return list.empty();
}

template <class T>
const T& First(const std::vector<T>& list) {
    return list.at(0);
}

template <class T>
const T& Last(const std::vector<T>& list) {
    return list.at(list.size() - 1);
}

template <class T>
const T& GetLast(const std::vector<T>& list) {
    return Last(list);
}

template <class T>
int GetLen(const std::vector<T>& list) {
    return static_cast<int>(list.size());
}

template <class T>
int GetLen(const std::vector<T>& list, std::predicate<const T&> auto condition) {
    return static_cast<int>(std::count_if(list.begin(), list.end(), condition));
}

/// The position of the first element equal to `value`, or -1.
template <class T>
int IndexOf(const std::vector<T>& list, const auto& value) {
    const auto found = std::find(list.begin(), list.end(), value);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

/// `target` is a value to look for or a predicate.
template <class T, class Target>
bool Contains(const std::vector<T>& list, const Target& target) {
    if constexpr (std::predicate<const Target&, const T&>) {
        return std::any_of(list.begin(), list.end(), target);
    } else {
        return IndexOf(list, target) >= 0;
    }
}

/// The first element for which the predicate holds, else the zero value.
template <class T>
T Find(const std::vector<T>& list, std::predicate<const T&> auto predicate) {
    const auto found = std::find_if(list.begin(), list.end(), predicate);
    return found == list.end() ? T{} : *found;
}

template <class T>
std::vector<T> FindAll(const std::vector<T>& list, std::predicate<const T&> auto predicate) {
    std::vector<T> found;
    for (const T& element : list) {
        if (predicate(element)) found.push_back(element);
    }
    return found;
}

/// Without `loop` the last element is its own successor. An absent value is followed by the first element.
template <class T>
const T& GetNext(const std::vector<T>& list, const auto& value, bool loop) {
    const int next = IndexOf(list, value) + 1;
    if (next < GetLen(list)) return list[next];
    return loop ? First(list) : Last(list);
}

/// Without `loop` the first element is its own predecessor.
template <class T>
const T& GetPrevious(const std::vector<T>& list, const auto& value, bool loop) {
    const int previous = IndexOf(list, value) - 1;
    if (previous >= 0) return list[previous];
    return loop ? Last(list) : First(list);
}

/// Moves the first element equal to `value`, if there is one, so that it ends at `index`.
template <class T>
void Move(std::vector<T>& list, const auto& value, int index) {
    const int from = IndexOf(list, value);
    if (from < 0) return;
    if (index < 0 || index >= GetLen(list)) throw std::out_of_range("ListEx::Move: the index is outside the list");

    T moved = std::move(list[from]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + index, std::move(moved));
}

/// Removes the first element equal to `value`; false when there is none.
template <class T>
bool RemoveFirst(std::vector<T>& list, const auto& value) {
    const int index = IndexOf(list, value);
    if (index >= 0) list.erase(list.begin() + index);
    return index >= 0;
}

/// Removes the last element equal to `value`; false when there is none.
template <class T>
bool RemoveBack(std::vector<T>& list, const auto& value) {
    const auto found = std::find(list.rbegin(), list.rend(), value);
    if (found == list.rend()) return false;
    list.erase(std::next(found).base());
    return true;
}

template <class T>
std::vector<T>& RemoveExcessItems(std::vector<T>& list, int count) {
    if (GetLen(list) > count) list.erase(list.begin() + std::max(count, 0), list.end());
    return list;
}

/// Keeps the first occurrence of every value, in order.
template <class T>
void ClearSame(std::vector<T>& list) {
    std::vector<T> distinct;
    for (T& element : list) {
        if (IndexOf(distinct, element) < 0) distinct.push_back(std::move(element));
    }
    list = std::move(distinct);
}

template <class T>
std::vector<T> Clone(const std::vector<T>& list) {
    return list;
}

void RemoveNullElements(auto& list) {
    std::erase_if(list, [](const auto& element) { return !element; });
}

template <class T>
void RemoveFromLinkedList(std::list<T>& list, const T& valueToRemove) {
    list.remove(valueToRemove);
}

/// Drops the nulls at the front and returns the first value.
template <class T>
const T& GetNotNullElements(std::list<T>& list) {
    while (!list.empty() && !list.front()) {
        list.pop_front();
    }
    if (list.empty()) throw std::out_of_range("ListEx::GetNotNullElements: the list holds no value");
    return list.front();
}

std::string ConvertListToString(const std::vector<std::string>& inputList, char separator);
std::string ToStringWithSeparator(const std::vector<std::string>& list, std::string_view separator);

/// Finds the first value, in order of appearance, that occurs at least `count` times; 0 and false when none does.
bool FindDuplicates(std::span<const int> list, int count, int& duplicateElement);

}  // namespace Torvex::ListEx

/// Arrays are vectors too, so they share the list helpers.
namespace Torvex::ArrayEx {

using ListEx::Contains;
using ListEx::Find;
using ListEx::FindAll;
using ListEx::GetLast;
using ListEx::GetNext;
using ListEx::GetPrevious;
using ListEx::IsNullOrEmpty;

bool IsAllNull(const auto& array) {
    return std::none_of(array.begin(), array.end(), [](const auto& element) { return static_cast<bool>(element); });
}

/// Sets every element to its zero value; the length stays.
void Clear(auto& array) {
    for (auto& element : array) {
        element = {};
    }
}

void ForEach(const auto& array, auto action) {
    std::for_each(array.begin(), array.end(), action);
}

/// A copy without the element at `index`.
template <class T>
std::vector<T> Remove(std::vector<T> array, int index) {
    if (index < 0 || index >= ListEx::GetLen(array)) throw std::out_of_range("ArrayEx::Remove: no such index");
    array.erase(array.begin() + index);
    return array;
}

void Reverse(std::span<int> array);

/// The positions of the smallest value.
std::vector<int> GetMinIndex(std::span<const float> array);

template <class T>
struct ListDifference {
    std::vector<T> onlyInResource;
    std::vector<T> inBoth;  ///< One entry for each matching pair.
    std::vector<T> onlyInTarget;
};

template <class T>
ListDifference<T> Comparision(const std::vector<T>& resource, const std::vector<T>& target) {
    ListDifference<T> difference{resource, {}, target};
    for (const T& left : resource) {
        for (const T& right : target) {
            if (!(left == right)) continue;
            difference.inBoth.push_back(left);
            ListEx::RemoveFirst(difference.onlyInResource, left);
            ListEx::RemoveFirst(difference.onlyInTarget, right);
        }
    }
    return difference;
}

}  // namespace Torvex::ArrayEx
