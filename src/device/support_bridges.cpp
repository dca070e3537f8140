/*
 * Starts a code redemption or a mail: the base method stores the caller's two callbacks, and the
 * Android override then calls the device object. Only the strings go to the device; the results
 * reach the callbacks through the `On...` methods of the base.
 */
#include "device/support_bridges.h"

namespace SDK {

void CDKSDKBase::StartRedeem(const std::string& code, const Answer& success, const Answer& fail) {
    StorePair(RedeemSuccessCallBack_, RedeemFailCallBack_, success, fail);
}

void CDKSDKAndroid::StartRedeem(const std::string& code, const Answer& success, const Answer& fail) {
    // The pair is stored before the device is called, so an answer that comes during the call
    // already finds its callbacks.
    CDKSDKBase::StartRedeem(code, success, fail);
    jo.Call("StartRedeem", {code});
}

void MailSDKBase::SendMail(const std::string& userId, const std::string& channel, const std::string& lang,
                           const Answer& sendMailSuccess, const Answer& sendMailFail) {
    StorePair(SendMailSuccessCallBack_, SendMailFailCallBack_, sendMailSuccess, sendMailFail);
}

void MailSDKAndroid::SendMail(const std::string& userId, const std::string& channel, const std::string& lang,
                              const Answer& sendMailSuccess, const Answer& sendMailFail) {
    MailSDKBase::SendMail(userId, channel, lang, sendMailSuccess, sendMailFail);
    jo.Call("SendMail", {userId, channel, lang});
}

}  // namespace SDK
