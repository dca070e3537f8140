#pragma once

#include "framework/core/services/singleton.h"
#include "game/data/config/common_data.h"

namespace Game {

/// Holds the one row of global tuning values.
class CommonSystem final : public Singleton<CommonSystem> {
public:
    Ptr<CommonData> commonData;  // PENDING(CommonSystem)
};

}  // namespace Game
