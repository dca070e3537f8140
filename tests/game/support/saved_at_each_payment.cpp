#include "game/support/saved_at_each_payment.h"

#include <cstdint>
#include <utility>

#include "framework/core/events/event_center.h"
#include "game/data/enums/item_enums.h"
#include "game/data/event_id.h"
#include "game/items/currency_info.h"
#include "game/support/game_data.h"

using namespace Game;

namespace Testing {

SavedAtEachPayment::SavedAtEachPayment(std::vector<std::string> queries) : queries_(std::move(queries)) {
    EventCenter::AddListener(EventType::UI, EventID::CurrencyCost,
                             Bind(this, [this](Ptr<CurrencyInfo>, CurrencyType, std::int64_t) { Look(); }));
    EventCenter::AddListener(
        EventType::UI, EventID::CurrencyAdd,
        Bind(this, [this](Ptr<CurrencyInfo>, std::int64_t, std::int64_t, std::int64_t, std::int64_t) { Look(); }));
}

void SavedAtEachPayment::Look() {
    // Letting the writes in runs their callbacks, which may pay again and so look again before this look is kept.
    std::vector<long> moment;
    moment.reserve(queries_.size());
    for (const std::string& query : queries_) {
        moment.push_back(SavedNumber(query));
    }
    moments.push_back(std::move(moment));
}

}  // namespace Testing
