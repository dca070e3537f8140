#pragma once

#include <cstdint>

#include "engine/base/date_time.h"
#include "framework/core/services/mono_singleton.h"

namespace Engine {
class Text;
}

namespace Torvex {

/// Counts the frames that are drawn against the wall clock; the simulation's own rate never varies.
class FrameRateMeter {
public:
    /// The rate since the last answer, once `seconds` have passed.
    std::optional<float> Measure(float seconds);

private:
    std::optional<DateTime> start_;
    std::int64_t framesAtStart_ = 0;
};

/// Shows the frame rate in the top-left corner of the screen.
class MFPS final : public MonoSingleton<MFPS> {
public:
    void OnSingletonInit() override { Owner().KeepAcrossScenes(); }

    Ref<Text> text;
    bool OnMemoryGUI = true;
    float updateInterval = 0.5f;

private:
    void OnFrame() override;

    FrameRateMeter meter_;
};

/// Writes the frame rate into the text of its object, once a second.
class FpsShow final : public Component {
public:
    static inline std::int64_t mLastFps = 0;

private:
    void OnFrame() override;

    FrameRateMeter meter_;
};

}  // namespace Torvex
