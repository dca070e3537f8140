#pragma once

#include "engine/core/object.h"
#include "game/namespace.h"

namespace Game {

/// The monster whose imprisonment is shown as a web.
class Spider : public Object {};  // PENDING(Spider)

}  // namespace Game
