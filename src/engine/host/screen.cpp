/*
 * Holds the screen's properties in one state of the process, which the setters change and the
 * getters read. Nothing here calls the window; it has to read and write these values itself.
 */
#include "engine/host/screen.h"

#include <algorithm>

namespace Engine::Screen {
namespace {

struct State {
    int width = kDefaultWidth;
    int height = kDefaultHeight;
    // While empty, SafeArea is worked out from the present size at each call, so it follows a
    // resize.
    std::optional<Rect> safeArea;
    float dpi = 96;
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    bool neverSleeps = false;
};

State state;

}  // namespace

int Width() {
    return state.width;
}

int Height() {
    return state.height;
}

Vector2 Size() {
    return {state.width, state.height};
}

void SetSize(int width, int height) {
    // A size of 0 by -5 is kept as 1 by 1.
    state.width = std::max(width, 1);
    state.height = std::max(height, 1);
}

Rect SafeArea() {
    return state.safeArea.value_or(Rect{.size = Size()});
}

void SetSafeArea(std::optional<Rect> area) {
    state.safeArea = area;
}

float Dpi() {
    return state.dpi;
}

void SetDpi(float dpi) {
    state.dpi = dpi;
}

ScreenOrientation Orientation() {
    return state.orientation;
}

void SetOrientation(ScreenOrientation orientation) {
    state.orientation = orientation;
}

bool NeverSleeps() {
    return state.neverSleeps;
}

void SetNeverSleep(bool value) {
    state.neverSleeps = value;
}

void Reset() {
    // Also lets the device sleep again.
    state = {};
}

}  // namespace Engine::Screen
