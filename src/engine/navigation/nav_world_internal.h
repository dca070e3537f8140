#pragma once

#include <recastnavigation/DetourCrowd.h>

#include "engine/navigation/nav_builder_internal.h"
#include "engine/navigation/nav_query_internal.h"
#include "engine/navigation/nav_surface.h"

namespace Engine {

void GatherGeometry(const NavSurface& surface, NavGeometry& geometry);

/// The mesh of the shown surfaces, and the crowd that walks on it.
class NavWorld {
public:
    static NavWorld& Get();

    void Add(NavSurface& surface);
    void Remove(NavSurface& surface);

    /// Builds the mesh if a surface has come or gone. Null when there is nothing to walk on.
    const NavQuery* Query();
    /// Null until `Query` has found a mesh.
    dtCrowd* Crowd() { return crowd_.get(); }
    /// Changes whenever the crowd is dropped, and every place in it with it.
    int Edition() const { return edition_; }

private:
    void Discard();
    void Build();

    std::vector<Ref<NavSurface>> surfaces_;
    std::unique_ptr<NavQuery> query_;
    std::unique_ptr<dtCrowd> crowd_;
    bool isStale_ = false;
    int edition_ = 1;
};

}  // namespace Engine
