#pragma once

#include "engine/base/math.h"
#include "framework/namespace.h"

namespace Engine {
class UIRect;
}

namespace Torvex {

enum class TouchArea { Left = 0, Right = 1, FullScreen = 2 };

/// The back key and the state of the touch screen.
namespace TouchUtil {

/// Forgets the touch and enables the back key, which is off when the process starts.
void Reset();
/// Forgets the touch and disables the back key, as a new process has them.
void Forget();
void EnableEscape(bool value);
bool isEscapeEnable();
/// In the frame in which the back key goes down, unless a guide is waiting for a button or a window.
bool IsKeyDownEscape();

/// By the first touch; with none, the last answer.
bool IsTouchOnScreen();
void ResetTouch();
int GetTouchCount();
/// The first touch is ending outside the area.
bool IsFingerLeavingArea(const Rect& area);

/// Whether a moving touch is over that half of the canvas; the two positions are then its own.
bool IsTouchOnScreen(Vector2& localPosition, Vector2& screenPosition, TouchArea touchArea, UIRect& canvasTransform);
bool IsScreenPointOverArea(Vector2 screenPosition, Vector2& localPosition, TouchArea touchArea,
                           UIRect& canvasTransform);

}  // namespace TouchUtil
}  // namespace Torvex
