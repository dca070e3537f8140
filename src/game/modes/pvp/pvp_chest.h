#pragma once

#include <string>

#include "game/namespace.h"

namespace Torvex {
class TimeTask;
}

namespace Game {

class Reward;

/// What kind of PVP chest it is, as it was when it was awarded.
struct PVPChestInfo : Object {
    /// Both the sprite and the text key of its name.
    std::string icon;  // PENDING(PVPChest)
    int costSoul = 0;  // PENDING(PVPChest)
};

/// A PVP chest in its box, which opens after a countdown.
class PVPChest : public Object {
public:
    /// 0 when none of the player's chests counts down, 2 when this one does, 1 when another one does.
    int CoolingState() const { return 0; }  // PENDING(PVPChest)
    /// Grants the reward, frees the box and stops the countdown.
    void GetRewards() {}      // PENDING(PVPChest)
    void GetRewardsFast() {}  // PENDING(PVPChest)
    void StartCooling() {}    // PENDING(PVPChest)

    Ptr<PVPChestInfo> Info = New<PVPChestInfo>();  // PENDING(PVPChest)
    Ptr<Reward> reward;                            // PENDING(PVPChest)
    /// The countdown is over, and the chest opens normally.
    bool timeEnd = false;  // PENDING(PVPChest)
    /// The running countdown, or none; its `currentTime` is the seconds left.
    Ptr<TimeTask> timeTask;  // PENDING(PVPChest)
};

/// One of the player's PVP chest slots.
class PVPChestBox : public Object {
public:
    Ptr<PVPChest> chest;  // PENDING(PVPChestBox)
};

}  // namespace Game
