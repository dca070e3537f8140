/*
 * Forwards each call to the one installed service and drops it when the pointer is null.
 */
#include "game/screens/showcase.h"

#include <utility>

namespace Game::Showcase {
namespace {

// Not owned here: whoever installs the service must take it out before destroying it.
constinit ShowcaseService* service_ = nullptr;

}  // namespace

void OnPlayerUseDNA() {
    if (service_) service_->OnPlayerUseDNA();
}

void OnPetAdded(const Ptr<Pet>& pet, const Ptr<PetSkinData>& secondLook) {
    if (service_) service_->OnPetAdded(pet, secondLook);
}

ShowcaseService* SetService(ShowcaseService* service) {
    return std::exchange(service_, service);
}

}  // namespace Game::Showcase
