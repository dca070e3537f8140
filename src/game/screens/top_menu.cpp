/*
 * Hands the close request to the installed service, a pointer that is not owned and may be null.
 */
#include "game/screens/top_menu.h"

#include <utility>

namespace Game::TopMenu {
namespace {

constinit TopMenuService* service_ = nullptr;

}  // namespace

void CloseTopPanel() {
    if (service_) service_->CloseTopPanel();
}

TopMenuService* SetService(TopMenuService* service) {
    return std::exchange(service_, service);
}

}  // namespace Game::TopMenu
