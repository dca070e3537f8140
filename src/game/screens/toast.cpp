/*
 * Passes messages with all their options unchanged to the one installed service, which SetService
 * swaps, and drops them while there is none.
 */
#include "game/screens/toast.h"

#include <utility>

namespace Game::Toast {
namespace {

// constinit gives the null at compile time, so a service set by another file's static initializer
// is not overwritten later.
constinit ToastService* service_ = nullptr;

}  // namespace

void ShowMsg(const std::string& msg, float duration, NotifyType notifyType, NotifySubType subType,
             const Predicate& condition) {
    if (service_) service_->ShowMsg(msg, duration, notifyType, subType, condition);
}

void ShowMsgById(std::string_view id, float duration, NotifyType notifyType, NotifySubType subType,
                 const Predicate& condition) {
    if (service_) service_->ShowMsgById(id, duration, notifyType, subType, condition);
}

ToastService* SetService(ToastService* service) {
    return std::exchange(service_, service);
}

}  // namespace Game::Toast
