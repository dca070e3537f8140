#pragma once

#include "framework/data/sql_data.h"

namespace Torvex {

/// A guide that the player has finished.
struct PlayerGuideData : SQLData {
    int guideId = 0;
};

}  // namespace Torvex
