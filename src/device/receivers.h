#pragma once

#include <string>

#include "device/namespace.h"
#include "engine/scene/component.h"

// Where answers arrive. The device addresses a component's methods by name; the game-server client calls the static
// ones.
namespace SDK {

class AdUACommunication final : public Component {
public:
    void InterstitialAdState(const std::string& adState);
    void RewardedVideoAdState(const std::string& adState);
    void AdRevenueState(const std::string& revenue);
};

class IAPUACommunication final : public Component {
public:
    void QueryGoodsDetailsCallBack(const std::string& detials);
    void PurchaseCallBack(const std::string& purchaseResult);
    void QueryPurchasesInAppCallBack(const std::string& result);
    void QueryPurchasesSubsCallBack(const std::string& result);
    void ConsumeOrderCallBack(const std::string& result);
    void ValidateResultCallBack(const std::string& result);
};

class ArchivedUACommunication {
public:
    static void UploadDataSuccessCallBack(const std::string& result);
    static void UploadDataFailCallBack(const std::string& result);
    static void GetAllDataSuccessCallBack(const std::string& result);
    static void GetAllDataFailCallBack(const std::string& result);
};

class CDKUACommunication final : public Component {
public:
    void RedeemSuccessCallBack(const std::string& result);
    void RedeemFailCallBack(const std::string& result);
};

class MailUACommunication final : public Component {
public:
    void SendMailSuccessCallBack(const std::string& result);
    void SendMailFailCallBack(const std::string& result);
};

/// Also renews each login to the game server at the moment its token expires.
class LoginUACommunication final : public Component {
public:
    void LoginSuccessCallBack(const std::string& result);
    void LoginFailCallBack(const std::string& result);

    static void LoginBindSuccessCallBack(const std::string& result);
    static void LoginBindFailCallBack(const std::string& result);
    static void LoginOutCallBack(const std::string& result);

private:
    void OnFrame() override;
};

class PushUACommunication {
public:
    /// Registers the device's push token with the game server, if the player is logged in.
    static void GetFirebaseToken(const std::string& token);
};

}  // namespace SDK
