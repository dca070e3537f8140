#pragma once

/// The back key and the state of the touch screen.
namespace Torvex::TouchUtil {

// PENDING(TouchUtil)
inline void ResetTouch() {}

}  // namespace Torvex::TouchUtil
