#pragma once

#include "framework/core/services/singleton.h"
#include "framework/ui/guide/guide_mgr.h"
#include "game/namespace.h"

namespace Game {

/// Runs the tutorials.
class GuideSystem final : public Singleton<GuideSystem> {
public:
    // PENDING(GuideSystem)
    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override { return GuideMgr::Init(process); }

    void StartUp() {}            // PENDING(GuideSystem)
    bool isenhanceFree = false;  // PENDING(GuideSystem)
    bool isExcuteGuide = false;  // PENDING(GuideSystem)
    /// A guide of the first stars is running.
    bool isStarGuid = false;  // PENDING(GuideSystem)
};

}  // namespace Game
