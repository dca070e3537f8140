#pragma once

#include "engine/core/value.h"
#include "game/data/enums/shop_enums.h"
#include "game/namespace.h"

namespace Game::UI {

/// Asks whether `pushTime` offers a gift pack for `count` and, if it does, queues its window behind the open ones.
void QueuePushedGiftPack(PushTime pushTime, int count);
/// The same with the rule's own arguments; true when a pack was queued.
bool QueuePushedGiftPack(PushTime pushTime, const Args& args);

}  // namespace Game::UI
