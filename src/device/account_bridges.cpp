/*
 * Sends login, cloud save and push token requests out, and hands the answers that come back to the
 * callbacks stored for them. The base classes store the callbacks; the Android classes do that
 * first and then call the device. Visitor logins and saves go through `GameLink` instead. A
 * request returns without its answer, which arrives later through one of the `On...CallBack`
 * methods.
 */
#include "device/account_bridges.h"

#include "device/game_link.h"
#include "device/sdk_log.h"
#include "device/sdk_system.h"
#include "engine/core/format.h"

namespace SDK {

// Only stores the pair; a platform that has a login of its own overrides this and calls it first.
void LoginSDKBase::SilentLogin(E_Channel channel, const Answer& success, const Answer& fail) {
    Log::D("登录--------------");
    StorePair(LoginSuccessAction_, LoginFailAction_, success, fail);
}

// Shares its pair with the silent login, so an answer goes to whichever of the two stored its
// callbacks last.
void LoginSDKBase::ManualLogin(E_Channel channel, const Answer& success, const Answer& fail) {
    StorePair(LoginSuccessAction_, LoginFailAction_, success, fail);
}

// An empty callback leaves the earlier one in place.
void LoginSDKBase::LoginOut(E_Channel channel, const Answer& loginOut) {
    if (loginOut) LoginOutAction_ = loginOut;
}

void LoginSDKBase::VisitorLogin(const std::string& userId, const Answer& success, const Answer& fail) {
    Log::D("VisitorLogin --- 登录");
    StorePair(VisitorLoginSuccessAction_, VisitorLoginFailAction_, success, fail);
    // With no link the pair is still stored, but no request goes out.
    if (GameLink* const link = GameLink::Get()) link->RequestServerLogin(userId);
}

// The callback is not cleared after the call, so a second answer would call it again.
void LoginSDKBase::OnLoginSuccessCallBack(const std::string& info) {
    Log::D("LoginSDKBase --- 登录成功  loginSuccessInfo: " + info);
    LoginSuccessAction_(info);
}

void LoginSDKBase::OnLoginFailCallBack(const std::string& info) {
    Log::D("LoginSDKBase --- 登录失败  loginFailInfo: " + info);
    LoginFailAction_(info);
}

void LoginSDKBase::OnVisitorLoginSuccessCallBack(const std::string& result) {
    Log::D("LoginSDKBase --- OnVisitorLoginSuccessCallBack   result: " + result);
    VisitorLoginSuccessAction_(result);
}

void LoginSDKBase::OnVisitorLoginFailCallBack(const std::string& result) {
    Log::D("LoginSDKBase --- OnVisitorLoginFailCallBack   result: " + result);
    VisitorLoginFailAction_(result);
}

void LoginSDKAndroid::SilentLogin(E_Channel channel, const Answer& success, const Answer& fail) {
    LoginSDKBase::SilentLogin(channel, success, fail);
    // Comes after the callbacks are stored, so that even an answer given during this call finds
    // the new pair.
    jo.Call("SilentLogin", {channel});
}

void LoginSDKAndroid::ManualLogin(E_Channel channel, const Answer& success, const Answer& fail) {
    LoginSDKBase::ManualLogin(channel, success, fail);
    jo.Call("ManualLogin", {channel});
}

// Asks the device anew each time and waits for the result; nothing is remembered here.
bool LoginSDKAndroid::IsLogin(E_Channel channel) {
    const bool isLogin = jo.Call("IsLogin", {channel}).As<bool>();
    SdkSystem::Log(Format("LoginSDKAndroid --- IsLogin  isLogin: {0}, channel: {1}", isLogin, channel));
    return isLogin;
}

void LoginSDKAndroid::LoginOut(E_Channel channel, const Answer& loginOut) {
    LoginSDKBase::LoginOut(channel, loginOut);
    jo.Call("LoginOut", {channel});
}

void ArchivedSDKBase::UploadData(const std::string& data, E_Channel channel, const Answer& uploadDataSuccess,
                                 const Answer& uploadDataFail) {
    StorePair(UploadDataSuccessCallBack_, UploadDataFailCallBack_, uploadDataSuccess, uploadDataFail);
    // The server gets the channel by its name, not its number.
    if (GameLink* const link = GameLink::Get()) link->RequestUploadData(data, EnumName(channel));
}

void ArchivedSDKBase::GetAllData(E_Channel channel, const Answer& getAllDataSuccess, const Answer& getAllDataFail) {
    StorePair(GetAllDataSuccessCallBack_, GetAllDataFailCallBack_, getAllDataSuccess, getAllDataFail);
    if (GameLink* const link = GameLink::Get()) link->RequestGetAllData(EnumName(channel));
}

std::string PushSDKAndroid::GetToken() {
    return jo.Call("GetFirebaseToken").As<std::string>();
}

}  // namespace SDK
