/*
 * Holds one unowned pointer to the game's link, which must outlive its installation.
 */
#include "device/game_link.h"

#include <utility>

namespace SDK {
namespace {

constinit GameLink* link_ = nullptr;

}  // namespace

GameLink* GameLink::Get() {
    return link_;
}

GameLink* GameLink::Set(GameLink* link) {
    return std::exchange(link_, link);
}

}  // namespace SDK
