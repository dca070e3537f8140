#include "ui/pvp/pvp_match_widgets.h"

#include "engine/core/reflection.h"

namespace Game::UI {

TORVEX_TYPE(MatchText, Component);     // PENDING(MatchText)
TORVEX_TYPE(CDText, Component);        // PENDING(CDText)
TORVEX_TYPE(RoleModeShow, Component);  // PENDING(RoleModeShow)

}  // namespace Game::UI
