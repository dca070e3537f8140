/*
 * Keeps one queue of events and two mode flags in variables shared by all callers, with no lock,
 * so the calls belong on one thread.
 */
#include "engine/host/window_events.h"

#include <utility>

namespace Engine::WindowEvents {
namespace {

std::vector<WindowEvent> posted;
bool mouseCaptured = false;
bool textInput = false;

}  // namespace

void Post(WindowEvent event) {
    posted.push_back(std::move(event));
}

// Swapping in an empty list hands each event out once.
std::vector<WindowEvent> Take() {
    return std::exchange(posted, {});
}

void SetMouseCaptured(bool captured) {
    mouseCaptured = captured;
}

bool IsMouseCaptured() {
    return mouseCaptured;
}

void SetTextInput(bool enabled) {
    textInput = enabled;
}

bool IsTextInput() {
    return textInput;
}

void Reset() {
    posted.clear();
    mouseCaptured = false;
    textInput = false;
}

}  // namespace Engine::WindowEvents
