#pragma once

#include <string>
#include <vector>

#include "engine/base/ordered_map.h"
#include "game/items/plain_items.h"

namespace Game {

class Reward;

/// Rewards that are drawn with one weight.
struct SkinChestGroup {
    void Reset() { rewardsRandom = rewards; }

    int index = 0;
    int weight = 0;
    std::vector<Ptr<Reward>> rewards;
    /// Those not yet drawn in this opening.
    std::vector<Ptr<Reward>> rewardsRandom = rewards;
};

/// One draw from a skin chest.
struct SkinChestGroupResult {
    explicit SkinChestGroupResult(Ptr<Reward> reward);

    Ptr<Reward> reward;
    /// The compensation shown for a skin that the player owned before the opening, and else 0.
    float price = 0;
};

/// The chest that a skin key opens. After enough openings without it, the first draw falls on the first group.
class SkinChestInfo final : public DealChestInfo {
public:
    /// A chest whose row gives it nothing to draw is refused, with an error: it has no groups.
    explicit SkinChestInfo(int id);

    /// Whether the row gave the chest groups to draw from.
    bool IsOpenable() const { return !groups.empty(); }

    /// Draws and grants; the caller takes the key. No reward comes twice, so a chest that runs empty gives fewer. A
    /// refused chest gives nothing and counts no opening.
    std::vector<SkinChestGroupResult> TryUse();
    /// Counts, by group index, where the draws of one opening would fall.
    void TryUseSimulation(OrderedMap<int, int>& dic) const;

    /// Draws in one opening.
    int count = 0;
    std::vector<SkinChestGroup> groups;

private:
    /// Why the row cannot be opened, or nothing.
    std::string ReadGroups();
    /// Among those with rewards left; -1 when there is none.
    int PickGroup() const;
    bool IsFirstGroupDue() const;
};

}  // namespace Game
