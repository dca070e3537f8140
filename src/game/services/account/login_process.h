#pragma once

#include <string>

#include "engine/core/routine.h"
#include "game/services/html_helper.h"

namespace Game {

enum class LoginResult { Success = 0, Failed = 1 };

/// One way of logging in at the start.
class LoginProcess : public Object {
public:
    /// Tries it and waits for the result. A way that gives no answer in time has failed.
    Routine Run();

    bool isResult = false;
    LoginResult result = LoginResult::Failed;
    /// The `LoginSuccessInfo` text, or the failure's.
    std::string resultMsg;

protected:
    virtual void TryLogin() = 0;

    /// An answer handler, which logs the answer by `logFormat`.
    ReplyCallBack Finishing(LoginResult outcome, const char* logFormat);
};

/// With the player id of the save.
class Login_Uid final : public LoginProcess {
    void TryLogin() override;
};

/// With the platform account that the device can sign in without asking.
class Login_Platform final : public LoginProcess {
    void TryLogin() override;
};

/// As a new user.
class Login_Visitor final : public LoginProcess {
    void TryLogin() override;
};

}  // namespace Game
