#pragma once

#include <cstdint>

#include "engine/animation/tween.h"
#include "engine/canvas/text.h"
#include "game/namespace.h"

namespace Game::UI {

/// A count that rolls from the amount shown before to the new one, and swells briefly for a gain.
class NumChange final : public Component {
public:
    /// Only the sign of `change` matters: above 0 is a gain.
    void Init(std::int64_t befoCount, std::int64_t curCount, int change);

    /// Shown while a gain rolls; may be unbound.
    Ref<SceneObject> effect;
    Ref<Text> countText;
    /// Seconds that the roll lasts.
    float time = 1;

private:
    void Swell();
    void OnRolled(std::int64_t curCount);

    Ptr<Tween> numTween_;
    Ptr<Tween> sizeTween_;
};

/// An amount as the lobby shows it: its digits, or "99999999" above that.
std::string CappedCount(std::int64_t count);

}  // namespace Game::UI
