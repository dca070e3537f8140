/*
 * Declares the login, cloud save and push bridges, each as a base class with a final class for iOS
 * and one for Android. The bases hold the callbacks and give harmless defaults, so a platform
 * overrides only what its device can do. Callbacks belong to the object, so an answer must be
 * passed to the same object that took the request.
 */
#pragma once

#include <string>

#include "device/device_link.h"

// The bridges that carry the account's traffic. A success and a fail callback are stored only when both are given, and
// stay until the next pair.
namespace SDK {

// The save requests send these names to the game server, so renaming one changes what the server
// receives.
TORVEX_ENUM(E_Channel, google = 0, facebook = 1, apple = 2, visitor = 3);

class LoginSDKBase : public Object {
public:
    virtual void InitializeLoginSDK() {}
    virtual void SilentLogin(E_Channel channel, const Answer& success, const Answer& fail);
    virtual void ManualLogin(E_Channel channel, const Answer& success, const Answer& fail);
    // Without a platform login nobody counts as logged in.
    virtual bool IsLogin(E_Channel channel) { return false; }
    virtual void LoginOut(E_Channel channel, const Answer& loginOut);

    /// Goes to the game server directly. An empty id asks for a new visitor.
    void VisitorLogin(const std::string& userId, const Answer& success, const Answer& fail);

    // Nothing in these classes calls the `On...CallBack` methods: they are the way in for answers
    // from outside.
    void OnLoginSuccessCallBack(const std::string& info);
    void OnLoginFailCallBack(const std::string& info);
    void OnLoginOutCallBack(const std::string& result) { LoginOutAction_(result); }
    void OnVisitorLoginSuccessCallBack(const std::string& result);
    void OnVisitorLoginFailCallBack(const std::string& result);

private:
    // One pair for both the silent and the manual login.
    Answer LoginSuccessAction_;
    Answer LoginFailAction_;
    // Has no fail partner, so it is stored by itself.
    Answer LoginOutAction_;
    // Kept apart from the pair above, so that a visitor's answer cannot replace or reach the
    // callbacks of a channel login.
    Answer VisitorLoginSuccessAction_;
    Answer VisitorLoginFailAction_;
};

// Overrides nothing: a channel login only stores its callbacks, while the visitor login still
// reaches the game server.
class LoginSDKIOS final : public LoginSDKBase {};

class LoginSDKAndroid final : public LoginSDKBase {
public:
    void SilentLogin(E_Channel channel, const Answer& success, const Answer& fail) override;
    void ManualLogin(E_Channel channel, const Answer& success, const Answer& fail) override;
    bool IsLogin(E_Channel channel) override;
    void LoginOut(E_Channel channel, const Answer& loginOut) override;

private:
    static constexpr DeviceObject jo{DeviceClass::LoginManager};
};

/// The cloud save, which is the game server's on every platform.
class ArchivedSDKBase : public Object {
public:
    virtual void InitializeArchivedSDK() {}
    virtual void UploadData(const std::string& data, E_Channel channel, const Answer& uploadDataSuccess,
                            const Answer& uploadDataFail);
    virtual void GetAllData(E_Channel channel, const Answer& getAllDataSuccess, const Answer& getAllDataFail);

    void OnUploadDataSuccessCallBack(const std::string& result) { UploadDataSuccessCallBack_(result); }
    void OnUploadDataFailCallBack(const std::string& result) { UploadDataFailCallBack_(result); }
    void OnGetAllDataSuccessCallBack(const std::string& result) { GetAllDataSuccessCallBack_(result); }
    void OnGetAllDataFailCallBack(const std::string& result) { GetAllDataFailCallBack_(result); }

private:
    // Uploading and loading have separate pairs, so one of each may be under way at once. Of two
    // uploads, the later one's callbacks get both answers.
    Answer UploadDataSuccessCallBack_;
    Answer UploadDataFailCallBack_;
    Answer GetAllDataSuccessCallBack_;
    Answer GetAllDataFailCallBack_;
};

class ArchivedSDKIOS final : public ArchivedSDKBase {};
class ArchivedSDKAndroid final : public ArchivedSDKBase {};

class PushSDKBase : public Object {
public:
    virtual void InitializePushSDK() {}
    // An empty text means that there is no token.
    virtual std::string GetToken() { return {}; }
};

class PushSDKIOS final : public PushSDKBase {};

class PushSDKAndroid final : public PushSDKBase {
public:
    std::string GetToken() override;

private:
    // The token comes from the activity, not from a manager class as the login does.
    static constexpr DeviceObject jo{DeviceClass::Activity};
};

}  // namespace SDK
