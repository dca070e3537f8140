/*
 * Declares the game's analytics interface and its versions for iOS and Android. Callers send
 * events through the virtual OnEvent and OnProgressionEvent, and user properties through
 * TrackUser, which dispatches to one of three virtual methods.
 */
#pragma once

#include <string_view>

#include "device/device_link.h"

namespace SDK {

/// The analytics services.
TORVEX_ENUM(E_AnalyticsType, GA = 0, FireBase = 1, Adjust = 2, Zembra = 3, AppsFlyer = 4);
// TrackUser has one case per value, so a value added here is silently dropped until it gets a case
// there.
TORVEX_ENUM(TrackUserType, user_setonce = 0, user_set = 1, user_add = 2);

/// Events go to the one service that the call names, and user properties to Zembra. Attributes and properties are JSON
/// objects; see `DictionaryUtil::AppendPairJson`.
class AnalyticsSDKBase : public Object {
public:
    virtual void InitializeAnalyticsSDK() {}
    virtual void OnEvent(std::string_view eventId, E_AnalyticsType analyticsType);
    virtual void OnEvent(std::string_view eventId, std::string_view attributesId, E_AnalyticsType analyticsType);
    virtual void OnEvent(std::string_view eventId, std::string_view attributesKey, std::string_view attributesValue,
                         E_AnalyticsType analyticsType);
    virtual void OnProgressionEvent(int status, std::string_view progression01, std::string_view progression02,
                                    std::string_view progression03, E_AnalyticsType analyticsType);
    // Empty rather than pure, so a platform may leave out all three of these methods, and
    // TrackUser then drops its properties.
    virtual void TrackUserSetOnceEvent(std::string_view jsonStr) {}
    virtual void TrackUserSetEvent(std::string_view jsonStr) {}
    virtual void TrackUserAdd(std::string_view jsonStr) {}
    void TrackUser(TrackUserType type, std::string_view jsonStr);
};

// Overrides nothing, so with this class events are only logged and user properties go nowhere.
class AnalyticsSDKIOS final : public AnalyticsSDKBase {};

class AnalyticsSDKAndroid final : public AnalyticsSDKBase {
public:
    void InitializeAnalyticsSDK() override;
    // The three overloads are declared together because a derived class that declares a name hides
    // the base's other overloads of it from calls made through the derived type.
    void OnEvent(std::string_view eventId, E_AnalyticsType analyticsType) override;
    void OnEvent(std::string_view eventId, std::string_view attributesId, E_AnalyticsType analyticsType) override;
    void OnEvent(std::string_view eventId, std::string_view attributesKey, std::string_view attributesValue,
                 E_AnalyticsType analyticsType) override;
    void OnProgressionEvent(int status, std::string_view progression01, std::string_view progression02,
                            std::string_view progression03, E_AnalyticsType analyticsType) override;
    void TrackUserSetOnceEvent(std::string_view jsonStr) override;
    void TrackUserSetEvent(std::string_view jsonStr) override;
    void TrackUserAdd(std::string_view jsonStr) override;

private:
    static constexpr DeviceObject jo{DeviceClass::AnalyticsManager};
};

}  // namespace SDK
