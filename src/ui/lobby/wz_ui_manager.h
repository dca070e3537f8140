#pragma once

#include <optional>

#include "engine/core/object.h"
#include "game/namespace.h"
#include "game/progression/role/role_property_change.h"

namespace Game::UI {
class RolePropertyChangedTips;
}

namespace Game {

/// Holds the overlay that lists changed properties.
namespace WzUIManager {

/// The overlay, once it is loaded.
Ref<UI::RolePropertyChangedTips> rolePropertyChangedTips();
/// Loads the overlay onto the constant layer, once a run.
void PreLoadRolePropertyChangedTips();
void ShowRolePropertyChangedTips(RolePropertyChangedType type, const std::optional<RolePropertyChange>& properties,
                                 const std::optional<CombatScoreChange>& combat);
void HideRolePropertyChangedTips();

}  // namespace WzUIManager

}  // namespace Game
