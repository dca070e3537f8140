/*
 * Keeps a pair of callbacks for each service and passes the device's result strings on to them.
 * The base classes only store and invoke; the Android classes override the start to add the device
 * call. The iOS classes inherit the base as it is, so a start there stores the callbacks and calls
 * nothing on the device.
 */
#pragma once

#include <string>

#include "device/device_link.h"

// Redeem codes and mail. A success and a fail callback are stored only when both are given.
namespace SDK {

class CDKSDKBase : public Object {
public:
    virtual void InitializeCDKSDK() {}
    virtual void StartRedeem(const std::string& code, const Answer& success, const Answer& fail);

    void OnRedeemSuccessCallBack(const std::string& result) { RedeemSuccessCallBack_(result); }
    void OnRedeemFailCallBack(const std::string& result) { RedeemFailCallBack_(result); }

private:
    // One pair belongs to the whole object and not to a single request, so an answer goes to the
    // pair that was stored last.
    Answer RedeemSuccessCallBack_;
    Answer RedeemFailCallBack_;
};

class CDKSDKIOS final : public CDKSDKBase {};

class CDKSDKAndroid final : public CDKSDKBase {
public:
    void StartRedeem(const std::string& code, const Answer& success, const Answer& fail) override;

private:
    // A compile-time constant shared by all instances; it selects the device class that receives
    // the calls.
    static constexpr DeviceObject jo{DeviceClass::CDKManager};
};

class MailSDKBase : public Object {
public:
    virtual void InitializeMailSDK() {}
    virtual void SendMail(const std::string& userId, const std::string& channel, const std::string& lang,
                          const Answer& sendMailSuccess, const Answer& sendMailFail);

    void OnSendMailSuccessCallBack(const std::string& result) { SendMailSuccessCallBack_(result); }
    void OnSendMailFailCallBack(const std::string& result) { SendMailFailCallBack_(result); }

private:
    Answer SendMailSuccessCallBack_;
    Answer SendMailFailCallBack_;
};

class MailSDKIOS final : public MailSDKBase {};

class MailSDKAndroid final : public MailSDKBase {
public:
    void SendMail(const std::string& userId, const std::string& channel, const std::string& lang,
                  const Answer& sendMailSuccess, const Answer& sendMailFail) override;

private:
    static constexpr DeviceObject jo{DeviceClass::MailManager};
};

}  // namespace SDK
