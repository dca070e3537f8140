#pragma once

#include <optional>

#include "engine/base/math.h"

namespace Engine {

enum class ScreenOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

/// The surface the game is shown on, with or without a window. Screen pixels count from the bottom left corner.
namespace Screen {

constexpr int kDefaultWidth = 1280;
constexpr int kDefaultHeight = 576;

int Width();
int Height();
Vector2 Size();
/// The window calls this when it is resized; without one, anybody may. Neither side goes below one pixel.
void SetSize(int width, int height);

/// The part that no notch covers: the whole screen unless it has been set.
Rect SafeArea();
void SetSafeArea(std::optional<Rect> area);

float Dpi();
void SetDpi(float dpi);

ScreenOrientation Orientation();
void SetOrientation(ScreenOrientation orientation);

/// Whether the device is kept from dimming and locking the screen while the game runs. The window applies it.
bool NeverSleeps();
void SetNeverSleep(bool value);

/// Puts the size, the safe area, the density and the orientation back as a new process has them.
void Reset();

}  // namespace Screen
}  // namespace Engine
