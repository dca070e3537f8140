#pragma once

/// The back key and the state of the touch screen.
namespace Torvex::TouchUtil {
inline bool IsTouchOnScreen() {
    return false;
}  // PENDING(TouchUtil)

// PENDING(TouchUtil)
inline void ResetTouch() {}

}  // namespace Torvex::TouchUtil
