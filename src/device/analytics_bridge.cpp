/*
 * Logs each analytics event and, on Android, hands it on to the device's library. The base
 * versions of OnEvent and OnProgressionEvent only write a log line; the Android ones call them
 * first and then forward the same arguments through jo, so the log line comes before the device
 * call. User properties take another path: TrackUser picks a virtual method by type, and on
 * Android that method sends the JSON with Zembra as the service, without a log line here.
 */
#include "device/analytics_bridge.h"

#include "framework/core/log/game_log.h"

namespace SDK {

void AnalyticsSDKBase::OnEvent(std::string_view eventId, E_AnalyticsType analyticsType) {
    GameLog::LogFormat("AnalyticsSDKBase--->>>{0} {1}", eventId, analyticsType);
}

void AnalyticsSDKBase::OnEvent(std::string_view eventId, std::string_view attributesId, E_AnalyticsType analyticsType) {
    GameLog::LogFormat("AnalyticsSDKBase--->>>{0},{1},{2}", eventId, attributesId, analyticsType);
}

void AnalyticsSDKBase::OnEvent(std::string_view eventId, std::string_view attributesKey,
                               std::string_view attributesValue, E_AnalyticsType analyticsType) {
    GameLog::LogFormat("AnalyticsSDKBase--->>>{0},{1},{2},{3}", eventId, attributesKey, attributesValue, analyticsType);
}

void AnalyticsSDKBase::OnProgressionEvent(int status, std::string_view progression01, std::string_view progression02,
                                          std::string_view progression03, E_AnalyticsType analyticsType) {
    GameLog::LogFormat("AnalyticsSDKBase--->>>{0},{1},{2},{3},{4}", status, progression01, progression02, progression03,
                       analyticsType);
}

// The platforms differ only in the three virtual methods that this one picks from, so it needs no
// override. For example, TrackUser(user_add, json) on Android runs TrackUserAdd, which sends the
// JSON and Zembra, while on the base class it reaches an empty body. There is no default case, so
// a value outside the enum does nothing and a new one needs its own case here.
void AnalyticsSDKBase::TrackUser(TrackUserType type, std::string_view jsonStr) {
    switch (type) {
        case TrackUserType::user_setonce:
            return TrackUserSetOnceEvent(jsonStr);
        case TrackUserType::user_set:
            return TrackUserSetEvent(jsonStr);
        case TrackUserType::user_add:
            return TrackUserAdd(jsonStr);
    }
}

void AnalyticsSDKAndroid::InitializeAnalyticsSDK() {
    jo.Call("InitAnalytics");
}

void AnalyticsSDKAndroid::OnEvent(std::string_view eventId, E_AnalyticsType analyticsType) {
    AnalyticsSDKBase::OnEvent(eventId, analyticsType);
    // The three OnEvent overloads go out under one name, so the receiver can tell them apart only
    // by their arguments: two, three or four, with the service last.
    jo.Call("OnEvent", {eventId, analyticsType});
}

void AnalyticsSDKAndroid::OnEvent(std::string_view eventId, std::string_view attributesId,
                                  E_AnalyticsType analyticsType) {
    AnalyticsSDKBase::OnEvent(eventId, attributesId, analyticsType);
    jo.Call("OnEvent", {eventId, attributesId, analyticsType});
}

void AnalyticsSDKAndroid::OnEvent(std::string_view eventId, std::string_view attributesKey,
                                  std::string_view attributesValue, E_AnalyticsType analyticsType) {
    AnalyticsSDKBase::OnEvent(eventId, attributesKey, attributesValue, analyticsType);
    jo.Call("OnEvent", {eventId, attributesKey, attributesValue, analyticsType});
}

void AnalyticsSDKAndroid::OnProgressionEvent(int status, std::string_view progression01, std::string_view progression02,
                                             std::string_view progression03, E_AnalyticsType analyticsType) {
    AnalyticsSDKBase::OnProgressionEvent(status, progression01, progression02, progression03, analyticsType);
    jo.Call("OnProgressionEvent", {status, progression01, progression02, progression03, analyticsType});
}

void AnalyticsSDKAndroid::TrackUserSetOnceEvent(std::string_view jsonStr) {
    jo.Call("TrackUserSetOnceEvent", {jsonStr, E_AnalyticsType::Zembra});
}

void AnalyticsSDKAndroid::TrackUserSetEvent(std::string_view jsonStr) {
    jo.Call("TrackUserSetEvent", {jsonStr, E_AnalyticsType::Zembra});
}

void AnalyticsSDKAndroid::TrackUserAdd(std::string_view jsonStr) {
    jo.Call("TrackUserAdd", {jsonStr, E_AnalyticsType::Zembra});
}

}  // namespace SDK
