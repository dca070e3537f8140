#pragma once

#include <string>

#include "engine/scene/component.h"
#include "framework/ui/red_dot/red_dot_tree.h"
#include "game/namespace.h"

namespace Game {

/// The base of every badge condition of the game: no badge shows before the home tutorial is done. A condition
/// only reads the game's state; its click marks what the player has now seen.
class WzRedDotObj : public RedDotObj {
public:
    /// The home tutorial, until which every badge stays dark.
    static constexpr int kFirstHomeGuide = 201;

    bool baseCondition() const override;
    /// Every condition gives its own rule.
    bool IsRed() override;

protected:
    /// The text of the key component beside the badge, fetched on first use and kept. Empty when the badge's object
    /// carries none, so that a keyed condition stays dark.
    std::string RedKey();
    /// Whether a key component was found.
    bool HasKey();
};

/// On a day's cell of the new player's calendar, names the day for its badge.
class RedDotRecruitTaskIndex final : public Component, public IRedDotKey {
public:
    std::string redKey() const override { return std::to_string(day); }

    int day = 0;
};

}  // namespace Game
