#pragma once

#include <stdexcept>
#include <string>

#include "engine/scene/component.h"
#include "framework/ui/red_dot/red_dot_tree.h"
#include "game/namespace.h"

namespace Game::UI {

/// A level row of a chapter's hell way, with its free and its advanced reward.
class HellWayRewardPrefab final : public Component, public IRedDotKey {  // PENDING(HellWayRewardPrefab)
public:
    /// The row's badges read `chapter` and `index` instead.
    std::string redKey() const override { throw std::logic_error("a hell-way row has no badge key"); }

    int chapter = 0;  // PENDING(HellWayRewardPrefab)
    /// The level's place on the road, from 0.
    int index = 0;  // PENDING(HellWayRewardPrefab)
};

}  // namespace Game::UI
