/*
 * Keeps the frame's touches in one list shared by the whole program, each found by its id.
 * BeginFrame has to run before the frame's other calls, for it clears the movement and phases they
 * left in the frame before.
 */
#include "engine/input/touch_list.h"

#include <algorithm>

namespace Engine {

TouchList& TouchList::Shared() {
    static TouchList list;
    return list;
}

void TouchList::BeginFrame() {
    std::erase_if(touches_, [](const Touch& touch) { return touch.IsOver(); });
    for (Touch& touch : touches_) {
        touch.phase = TouchPhase::Stationary;
        touch.delta = {};
    }
}

// Takes the lowest id not in use: with 0 and 2 on the list, the new touch is 1. A touch that is
// over keeps its id until the next BeginFrame.
int TouchList::Begin(Vector2 position, bool isVirtual) {
    int id = 0;
    while (IndexOf(id) < touches_.size())
        ++id;
    touches_.push_back({.id = id, .startPosition = position, .position = position, .isVirtual = isVirtual});
    ++begunCount_;
    return id;
}

void TouchList::MoveTo(int id, Vector2 position) {
    Touch& touch = touches_.at(IndexOf(id));
    Slip(id, position - touch.position);
    touch.position = position;
}

void TouchList::Slip(int id, Vector2 delta) {
    if (delta == Vector2()) return;

    Touch& touch = touches_.at(IndexOf(id));
    touch.delta += delta;
    // Any other phase, such as an ending, outlasts a movement in the same frame.
    if (touch.phase == TouchPhase::Stationary) touch.phase = TouchPhase::Moved;
}

void TouchList::End(int id, TouchPhase ending) {
    touches_.at(IndexOf(id)).phase = ending;
}

// An unknown id gives the list's size, which makes `at` throw and ends the search in Begin.
size_t TouchList::IndexOf(int id) const {
    return static_cast<size_t>(std::ranges::find(touches_, id, &Touch::id) - touches_.begin());
}

}  // namespace Engine
