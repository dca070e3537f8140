/*
 * Measures the rate of drawn frames and writes it into text. Both displays ask their own meter in
 * every frame and change the number only when it gives an answer.
 */
#include "framework/ui/widgets/frame_rate_displays.h"

#include "engine/base/number_text.h"
#include "engine/canvas/text.h"
#include "engine/core/clock.h"
#include "engine/core/reflection.h"
#include "engine/render/graphics.h"

namespace Torvex {

TORVEX_TYPE(MFPS, Component, text, updateInterval);
TORVEX_TYPE(FpsShow, Component);

std::optional<float> FrameRateMeter::Measure(float seconds) {
    const DateTime now = Clock::UtcNow();
    const double elapsed = start_ ? (now - *start_).TotalSeconds() : 0;
    if (start_ && elapsed < seconds) return std::nullopt;

    // Takes the frames since the last answer and starts the next count in one step: 30 frames in
    // 0.5 seconds give 60.
    const std::int64_t frames =
        Graphics::DrawnFrameCount() - std::exchange(framesAtStart_, Graphics::DrawnFrameCount());
    start_ = now;
    // The first call only sets the starting point.
    if (elapsed == 0) return std::nullopt;
    return static_cast<float>(static_cast<double>(frames) / elapsed);
}

void MFPS::OnFrame() {
    text->SetEnabled(OnMemoryGUI);
    if (const std::optional<float> fps = meter_.Measure(updateInterval)) {
        // Capped at the target rate, so 60.7 against a target of 60 shows as 60.
        text->SetText(FormatNumber(std::min(*fps, static_cast<float>(Graphics::Settings().targetFrameRate)), "0.#"));
    }
}

void FpsShow::OnFrame() {
    const std::optional<float> fps = meter_.Measure(1);
    if (!fps) return;

    // The fraction is cut off, not rounded: 59.9 becomes 59.
    mLastFps = static_cast<std::int64_t>(*fps);
    Owner().GetComponent<Text>()->SetText(std::to_string(mLastFps));
}

}  // namespace Torvex
