/*
 * Finds the configuration row of a currency in the table that Init fetches beforehand.
 */
#include "game/data/currency_system.h"

#include "game/data/data_system.h"

namespace Game {

// The configuration database must be open by now, or GetConfigTable throws.
Ptr<AsyncProcess> CurrencySystem::Init(Ptr<AsyncProcess> process) {
    process->SetCompelete(false);
    table_ = DataSystem::GetConfigTable<CurrencyData>();
    process->SetCompelete(true);
    return process;
}

Ptr<CurrencyData> CurrencySystem::GetCurrencyData(CurrencyType type) const {
    return table_->Where([type](const CurrencyData& row) { return row.type == type; });
}

}  // namespace Game
