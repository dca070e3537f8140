#include "game/screens/showcase.h"

#include <utility>

namespace Game::Showcase {
namespace {

constinit ShowcaseService* service_ = nullptr;

}  // namespace

void OnPlayerUseDNA() {
    if (service_) service_->OnPlayerUseDNA();
}

ShowcaseService* SetService(ShowcaseService* service) {
    return std::exchange(service_, service);
}

}  // namespace Game::Showcase
