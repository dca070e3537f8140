/*
 * Registers the two transition types with reflection, adding no fields.
 */
#include "ui/showcase/wz_ui_transition.h"

#include "engine/core/reflection.h"

namespace Game {

TORVEX_TYPE(WzUITransition, CustomTransition);
TORVEX_TYPE(UITransitionHelper, Component);

}  // namespace Game
