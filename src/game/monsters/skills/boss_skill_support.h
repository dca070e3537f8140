#pragma once

namespace Game {

/// How near the walkable mesh a monster brought back from out of sight must stand for its movement to go on again.
inline constexpr float kBackOnMesh = 2;

/// Shakes the main camera and the role's current weapon, as the bosses' heavy blows do.
void ShakeCameraAndWeapon();

}  // namespace Game
