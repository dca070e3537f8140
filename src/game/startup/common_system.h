#pragma once

#include "framework/core/services/singleton.h"
#include "game/data/config/common_data.h"

namespace Game {

/// Holds the one row of global tuning values.
class CommonSystem final : public Singleton<CommonSystem> {
public:
    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override;

    /// Null before `Init`, and when the table is empty.
    Ptr<CommonData> commonData;
};

}  // namespace Game
