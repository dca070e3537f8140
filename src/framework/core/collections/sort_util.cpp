/*
 * Sorts integers or keyed records in place: each partition step puts one pivot in its final place,
 * and QuickSort recurses on both sides of it.
 */
#include "framework/core/collections/sort_util.h"

#include <stdexcept>

namespace Torvex::SortUtil {
namespace {

int KeyOf(int value) {
    return value;
}

int KeyOf(const Keyed& keyed) {
    return keyed.key;
}

template <class T>
int Partition(std::span<T> array, int low, int high) {
    if (low < 0 || low > high || high >= std::ssize(array)) throw std::out_of_range("SortUtil: no such range");

    const T pivot = array[low];
    while (low < high) {
        while (low < high && KeyOf(array[high]) > KeyOf(pivot)) {
            --high;
        }
        array[low] = array[high];
        // Keys equal to the pivot must pass here but stop the scan above, or equal keys would keep
        // the loop from ending. Keys 3, 5, 3, 1 become 1, 3, 3, 5 and 2 is returned; the first 3
        // ends behind the second.
        while (low < high && KeyOf(array[low]) <= KeyOf(pivot)) {
            ++low;
        }
        array[high] = array[low];
    }
    array[low] = pivot;
    return high;
}

template <class T>
void QuickSort(std::span<T> array, int low, int high) {
    // An empty list comes as 0 to -1 and ends here, before Partition would throw.
    if (low >= high) return;
    const int pivot = Partition(array, low, high);
    QuickSort(array, low, pivot - 1);
    QuickSort(array, pivot + 1, high);
}

}  // namespace

void SortFast(std::span<int> array, int low, int high) {
    QuickSort(array, low, high);
}

void SortFast(std::span<Keyed> array, int low, int high) {
    QuickSort(array, low, high);
}

int SortUnit(std::span<int> array, int low, int high) {
    return Partition(array, low, high);
}

int SortUnit(std::span<Keyed> array, int low, int high) {
    return Partition(array, low, high);
}

}  // namespace Torvex::SortUtil
