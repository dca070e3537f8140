/*
 * Takes in the answers of the device and the game server and hands them to the bridges.
 * DeviceLink::SendMessage finds an object and then a method by name, so the methods that answer
 * the device are registered with reflection, while the static ones are called directly. A platform
 * login takes two steps: the device's success goes on to the game server, and the login bridge
 * hears of a success only from LoginBindSuccessCallBack.
 */
#include "device/receivers.h"

#include "device/game_link.h"
#include "device/sdk_log.h"
#include "device/sdk_system.h"
#include "engine/base/number_text.h"
#include "engine/core/reflection.h"
#include "engine/io/json.h"

namespace SDK {
namespace {

// Bridges are fetched through this at each answer and not kept, since SdkSystem::Init replaces
// them.
SdkSystem& Bridges() {
    return SdkSystem::Instance();
}

}  // namespace

TORVEX_TYPE(AdUACommunication, Component);
// Messages carry these names as text, so a renamed method no longer matches what the device sends.
TORVEX_METHODS(AdUACommunication, InterstitialAdState, RewardedVideoAdState, AdRevenueState);

void AdUACommunication::InterstitialAdState(const std::string& adState) {
    SdkSystem::Log("AdUACommunication --- InterstitialAdState  adState: " + adState);
    Bridges().MyAdSDK->OnInterstitialAdCallBackState(adState);
}

void AdUACommunication::RewardedVideoAdState(const std::string& adState) {
    SdkSystem::Log("AdUACommunication --- RewardedVideoAdState  adState: " + adState);
    Bridges().MyAdSDK->OnRewardedVideoAdCallBackState(adState);
}

void AdUACommunication::AdRevenueState(const std::string& revenue) {
    SdkSystem::Log("AdUACommunication --- AdRevenueState  revenue: " + revenue);
    // A text that is not a number leaves the last revenue in place: after "0.02", a text of "abc"
    // still leaves 0.02.
    if (const std::optional<double> value = ParseDouble(revenue)) Bridges().MyAdSDK->adRevenue = *value;
}

TORVEX_TYPE(IAPUACommunication, Component);
TORVEX_METHODS(IAPUACommunication, QueryGoodsDetailsCallBack, PurchaseCallBack, QueryPurchasesInAppCallBack,
               QueryPurchasesSubsCallBack, ConsumeOrderCallBack, ValidateResultCallBack);

void IAPUACommunication::QueryGoodsDetailsCallBack(const std::string& detials) {
    SdkSystem::Log("IAPUACommunication --- QueryGoodsDetailsCallBack  detials = " + detials);
    Bridges().MyIAPSDK->OnGoodsDetailsCallBack(detials);
}

// The bridge gives up its listener with this answer, so the next purchase needs a new
// AddPurchaseListener first.
void IAPUACommunication::PurchaseCallBack(const std::string& purchaseResult) {
    SdkSystem::Log("IAPUACommunication --- PurchaseCallBack  purchaseResult = " + purchaseResult);
    Bridges().MyIAPSDK->OnPurchaseCallBack(purchaseResult);
}

void IAPUACommunication::QueryPurchasesInAppCallBack(const std::string& result) {
    SdkSystem::Log("IAPUACommunication --- QueryPurchasesInAppCallBack  result = " + result);
    Bridges().MyIAPSDK->OnQueryPurchasesInappCallBack(result);
}

void IAPUACommunication::QueryPurchasesSubsCallBack(const std::string& result) {
    SdkSystem::Log("IAPUACommunication --- QueryPurchasesSubsCallBack  result = " + result);
    Bridges().MyIAPSDK->OnQueryPurchasesSubsCallBack(result);
}

void IAPUACommunication::ConsumeOrderCallBack(const std::string& result) {
    SdkSystem::Log("IAPUACommunication --- ConsumeOrderCallBack  result = " + result);
    Bridges().MyIAPSDK->OnConsumeOrderCallBack(result);
}

void IAPUACommunication::ValidateResultCallBack(const std::string& result) {
    SdkSystem::Log("IAPUACommunication --- ValidateResultCallBack  result = " + result);
    Bridges().MyIAPSDK->OnValidateResultCallBack(result);
}

// Not a component: no object carries this class, so SendMessage cannot reach it and its methods
// are called directly.
void ArchivedUACommunication::UploadDataSuccessCallBack(const std::string& result) {
    SdkSystem::Log("ArchivedUACommunication --- UploadDataSuccessCallBack  result = " + result);
    Bridges().MyArchivedSDK->OnUploadDataSuccessCallBack(result);
}

void ArchivedUACommunication::UploadDataFailCallBack(const std::string& result) {
    SdkSystem::Log("ArchivedUACommunication --- UploadDataFailCallBack  result = " + result);
    Bridges().MyArchivedSDK->OnUploadDataFailCallBack(result);
}

void ArchivedUACommunication::GetAllDataSuccessCallBack(const std::string& result) {
    SdkSystem::Log("ArchivedUACommunication --- GetAllDataSuccessCallBack  result = " + result);
    Bridges().MyArchivedSDK->OnGetAllDataSuccessCallBack(result);
}

void ArchivedUACommunication::GetAllDataFailCallBack(const std::string& result) {
    SdkSystem::Log("ArchivedUACommunication --- GetAllDataFailCallBack  result = " + result);
    Bridges().MyArchivedSDK->OnGetAllDataFailCallBack(result);
}

TORVEX_TYPE(CDKUACommunication, Component);
TORVEX_METHODS(CDKUACommunication, RedeemSuccessCallBack, RedeemFailCallBack);

void CDKUACommunication::RedeemSuccessCallBack(const std::string& result) {
    Bridges().MyCDKSDK->OnRedeemSuccessCallBack(result);
}

void CDKUACommunication::RedeemFailCallBack(const std::string& result) {
    Bridges().MyCDKSDK->OnRedeemFailCallBack(result);
}

TORVEX_TYPE(MailUACommunication, Component);
TORVEX_METHODS(MailUACommunication, SendMailSuccessCallBack, SendMailFailCallBack);

void MailUACommunication::SendMailSuccessCallBack(const std::string& result) {
    Bridges().MyMailSDK->OnSendMailSuccessCallBack(result);
}

void MailUACommunication::SendMailFailCallBack(const std::string& result) {
    Bridges().MyMailSDK->OnSendMailFailCallBack(result);
}

TORVEX_TYPE(LoginUACommunication, Component);
// Lists only the platform's two answers; the bind and logout answers are static and need no lookup
// by name.
TORVEX_METHODS(LoginUACommunication, LoginSuccessCallBack, LoginFailCallBack);

// A platform's success does not yet complete the login. Its "type" becomes the channel, and the
// whole text goes to the game server with it: {"type":3,"id":"a"} is sent on in full, with channel
// 3.
void LoginUACommunication::LoginSuccessCallBack(const std::string& result) {
    Log::D("LoginUACommunication --- LoginSuccessCallBack  result = " + result);
    const std::optional<Json> login = Json::TryParse(result);
    const Json* channel = login ? login->Find("type") : nullptr;
    // Without a channel the server cannot be asked, so text that is not JSON or lacks "type" ends
    // as a failed login instead of leaving the login bridge without an answer.
    if (!channel) return LoginFailCallBack(result);
    if (GameLink* const link = GameLink::Get()) link->RequestServerLogin(result, channel->ToText());
}

void LoginUACommunication::LoginFailCallBack(const std::string& result) {
    Log::D("LoginUACommunication --- LoginFailCallBack  result = " + result);
    Bridges().MyLoginSDK->OnLoginFailCallBack(result);
}

void LoginUACommunication::LoginBindSuccessCallBack(const std::string& result) {
    Log::D("LoginUACommunication --- LoginBindSuccessCallBack result: " + result);
    Bridges().MyLoginSDK->OnLoginSuccessCallBack(result);
    // Sent only now, after the login bridge has been told, because the server needs a logged-in
    // player to tie the push token to.
    PushUACommunication::GetFirebaseToken(Bridges().MyPushSDK->GetToken());
}

// Ends in the same bridge method as a platform's failure, so only the text can tell the two apart.
void LoginUACommunication::LoginBindFailCallBack(const std::string& result) {
    Log::D("LoginUACommunication --- LoginBindFailCallBack result: " + result);
    Bridges().MyLoginSDK->OnLoginFailCallBack(result);
}

void LoginUACommunication::LoginOutCallBack(const std::string& result) {
    Log::D("LoginUACommunication --- LoginOutCallBack result: " + result);
    Bridges().MyLoginSDK->OnLoginOutCallBack(result);
}

// Asks at each frame, so the link itself has to decide whether a token has expired and must return
// quickly when none has.
void LoginUACommunication::OnFrame() {
    if (GameLink* const link = GameLink::Get()) link->RenewExpiredLogins();
}

void PushUACommunication::GetFirebaseToken(const std::string& token) {
    Log::D("PushUACommunication --- GetFirebaseToken 请求服务器推送  token: " + token);
    // Without a link the token is dropped, not kept for later.
    if (GameLink* const link = GameLink::Get()) link->SendPushToken(token);
}

}  // namespace SDK
