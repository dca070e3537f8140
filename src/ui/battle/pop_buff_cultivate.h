#pragma once

#include "framework/ui/panels/pop_panel.h"
#include "game/namespace.h"

namespace Engine {
class Button;
}

namespace Game {
struct BuffData;
}

namespace Game::UI {

/// The tower's buffs on offer between two floors, bought with the growth points of the climb.
class PopBuffCultivate final : public PopPanel {
public:
    /// Adds the buff to the choice or takes it out, and sums the cost of what is chosen into `price`.
    void SetLIst(bool add, const Ptr<BuffData>& buff) {}  // PENDING(PopBuffCultivate)

    /// The growth points held.
    int curSpCount = 0;  // PENDING(PopBuffCultivate)
    /// What the buffs chosen cost together.
    int price = 0;       // PENDING(PopBuffCultivate)
    Ref<Button> buyBtn;  // PENDING(PopBuffCultivate)
};

}  // namespace Game::UI
