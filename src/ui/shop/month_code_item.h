#pragma once

#include "engine/scene/component.h"
#include "game/namespace.h"

namespace Game {
class Iap_MonthCard;
}

namespace Game::UI {

/// One month-card product with its rewards, price, days left and buy button.
class MonthCodeItem final : public Component {
public:
    /// Shows that product.
    void Init(Ptr<Iap_MonthCard>) {}  // PENDING(MonthCodeItem)
};

}  // namespace Game::UI
