#pragma once

#include <string>
#include <string_view>

#include "framework/ui/overlays/system_notify.h"
#include "game/namespace.h"

namespace Game {

/// Shows the short on-screen messages of the game, each with its sound. The screens provide it: the game below them
/// reaches it only through `Toast`.
class ToastService {
public:
    virtual void ShowMsg(const std::string& msg, float duration, NotifyType notifyType, NotifySubType subType,
                         const Predicate& condition) = 0;
    virtual void ShowMsgById(std::string_view id, float duration, NotifyType notifyType, NotifySubType subType,
                             const Predicate& condition) = 0;

protected:
    ~ToastService() = default;
};

/// The game's toasts: `Toast::ShowMsgById("uib12", 1)`. Until the screens set their service, and in a program without
/// screens, a message goes nowhere. A condition that is false suppresses the text and its sound.
namespace Toast {

void ShowMsg(const std::string& msg, float duration = 1, NotifyType notifyType = NotifyType::Top,
             NotifySubType subType = NotifySubType::Red, const Predicate& condition = nullptr);
/// Shows the text of a key.
void ShowMsgById(std::string_view id, float duration = 1, NotifyType notifyType = NotifyType::Top,
                 NotifySubType subType = NotifySubType::Red, const Predicate& condition = nullptr);

/// Puts `service` in place, or none for null, and returns the one it replaces.
ToastService* SetService(ToastService* service);

}  // namespace Toast

}  // namespace Game
