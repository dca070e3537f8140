#pragma once

namespace Game::UI {

/// When a list that fills itself in batches as it scrolls starts its next one, from its scroll bar's value: the first
/// below 0.8, the later ones below thresholds that close in on 0 by ever smaller steps (with the defaults about
/// 0.0778, 0.0691, 0.0637, 0.0598 ...).
struct ScrollBatches {
    /// True when a batch is due at this value.
    bool IsDue(float value);

    int intCount = 1;
    float first = 0.1f;
    float firstValue = 0.03f;
    /// The last threshold step.
    float subValue = 0;
};

}  // namespace Game::UI
