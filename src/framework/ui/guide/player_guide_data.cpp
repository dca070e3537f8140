/*
 * Registers the finished-guide record with its `guideId` for reflection.
 */
#include "framework/ui/guide/player_guide_data.h"

#include "engine/core/reflection.h"

namespace Torvex {

TORVEX_TYPE(PlayerGuideData, SQLData, guideId);

}  // namespace Torvex
