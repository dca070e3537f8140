#pragma once

#include "game/data/enums/shop_enums.h"
#include "game/namespace.h"

namespace Game::UI {

/// Asks whether `pushTime` offers a gift pack for `count` and, if it does, queues its window behind the open ones.
void QueuePushedGiftPack(PushTime pushTime, int count);

}  // namespace Game::UI
