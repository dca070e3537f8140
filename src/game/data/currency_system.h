#pragma once

#include "framework/core/services/singleton.h"
#include "framework/data/table.h"
#include "game/data/config/reward_data.h"

namespace Game {

/// Says how each currency is shown. The balances are the player system's.
class CurrencySystem final : public Singleton<CurrencySystem> {
public:
    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override;

    /// Null for a currency without a row.
    Ptr<CurrencyData> GetCurrencyData(CurrencyType type) const;

private:
    Ptr<Table<CurrencyData>> table_;
};

}  // namespace Game
