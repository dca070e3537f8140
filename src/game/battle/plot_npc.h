#pragma once

#include "engine/scene/component.h"
#include "game/battle/level/level_info.h"

namespace Game {

/// The story character of a level.
class PlotNpc : public Component {
public:
    void Init(Ptr<PlotInfo> plotInfo) {}  // PENDING(PlotNpc)
    void Restart() {}                     // PENDING(PlotNpc)
};

}  // namespace Game
