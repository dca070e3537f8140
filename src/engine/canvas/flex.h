#pragma once

#include <span>
#include <utility>
#include <vector>

#include "engine/core/enumeration.h"

namespace Engine {

/// How a row or column spends the room that its children leave along its own direction.
TORVEX_ENUM(Justify, Start, Center, End, Between, Evenly);

/// What one child of a row or column asks for along that direction.
struct FlexItem {
    float size = 0;
    /// Above 0, the child ignores `size` and takes this share of the room that the others leave.
    float grow = 0;
    /// Gives way, in proportion to its size, when the line is too short.
    bool canShrink = false;
};

struct FlexSpan {
    float start = 0;
    float size = 0;
};

/// A list for the length of a call that borrows its memory from a pool of lists of its kind and gives it back, so
/// that layouts that run every frame allocate nothing once the pool has grown. For the main thread.
template <class T>
class ScratchList {
public:
    ScratchList() {
        std::vector<std::vector<T>>& pool = Pool();
        if (!pool.empty()) {
            items_ = std::move(pool.back());
            pool.pop_back();
        }
        items_.clear();
    }
    ScratchList(ScratchList&& other) noexcept : items_(std::move(other.items_)) {}
    ScratchList(const ScratchList&) = delete;
    ScratchList& operator=(const ScratchList&) = delete;
    ~ScratchList() {
        if (items_.capacity() > 0) Pool().push_back(std::move(items_));
    }

    std::vector<T>& operator*() { return items_; }
    const std::vector<T>& operator*() const { return items_; }
    std::vector<T>* operator->() { return &items_; }
    const std::vector<T>* operator->() const { return &items_; }
    operator std::span<const T>() const { return items_; }

private:
    static std::vector<std::vector<T>>& Pool() {
        static std::vector<std::vector<T>> pool;
        return pool;
    }

    std::vector<T> items_;
};

/// The shortest line in which every item gets at least its size.
float FlexLength(std::span<const FlexItem> items, float gap);

std::vector<FlexSpan> DistributeFlex(std::span<const FlexItem> items, float length, float gap, Justify justify);
/// Into `spans`, which is emptied first.
void DistributeFlex(std::span<const FlexItem> items, float length, float gap, Justify justify,
                    std::vector<FlexSpan>& spans);

}  // namespace Engine
