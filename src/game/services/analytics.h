#pragma once

#include <initializer_list>
#include <string_view>
#include <utility>

#include "device/analytics_bridge.h"
#include "engine/core/value.h"
#include "game/namespace.h"

/// Sends an event to one of the device's analytics services.
namespace Game::Analytics {

void Report(std::string_view event, SDK::E_AnalyticsType service);
/// The attributes travel as a JSON object, in this order.
void Report(std::string_view event, std::initializer_list<std::pair<std::string_view, Value>> attributes,
            SDK::E_AnalyticsType service = SDK::E_AnalyticsType::Zembra);

}  // namespace Game::Analytics
