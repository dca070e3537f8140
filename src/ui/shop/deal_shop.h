#pragma once

#include <string>

#include "engine/scene/component.h"
#include "game/namespace.h"

namespace Game {

/// The merchant's page of the shop screen.
class DealShop final : public Component {
public:
    /// The page while it is open.
    static inline Ref<DealShop> dealShop;  // PENDING(DealShop)

    /// The merchant's speech bubble: a text key, "_" and the seconds it stays.
    void SetTalkText(const std::string& talk) {}  // PENDING(DealShop)
};

}  // namespace Game
