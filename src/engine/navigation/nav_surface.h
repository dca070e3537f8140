#pragma once

#include "engine/navigation/nav_mesh.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace Engine {

/// Makes the static colliders on and below its object the ground and the walls of the navigation mesh: those that are
/// shown, solid, on `layers` and part of no body, mover or agent. They are read once, when the mesh is first needed.
class NavSurface : public Component {
public:
    LayerMask layers = LayerMask::All();

protected:
    void OnEnabled() override;
    void OnStarted() override;
    void OnDisabled() override;
};

/// Says what the colliders on and below its object are to the navigation mesh. The nearest one counts.
class NavModifier : public Component {
public:
    NavArea area = NavArea::Walkable;
    /// False makes them obstacles that nobody stands on.
    bool walkable = true;
    /// Leaves them out, as suits a door or a lift.
    bool ignore = false;
};

}  // namespace Engine
