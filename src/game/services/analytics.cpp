/*
 * Hands each event straight to the SDK system's analytics object along with the chosen service;
 * attributes are first turned into JSON, and nothing is queued or reported back here.
 */
#include "game/services/analytics.h"

#include "device/sdk_system.h"
#include "framework/core/files/json_extends.h"

namespace Game::Analytics {

void Report(std::string_view event, SDK::E_AnalyticsType service) {
    SDK::SdkSystem::Instance().MyAnalyticsSDK->OnEvent(event, service);
}

void Report(std::string_view event, std::initializer_list<std::pair<std::string_view, Value>> attributes,
            SDK::E_AnalyticsType service) {
    SDK::SdkSystem::Instance().MyAnalyticsSDK->OnEvent(event, DictionaryUtil::AppendPairJson(attributes), service);
}

}  // namespace Game::Analytics
