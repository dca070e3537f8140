#pragma once

#include "engine/core/object.h"
#include "game/namespace.h"

namespace Game {

class Pet;
struct PetSkinData;

/// What the game tells the lobby's 3D stage of the role, which lies with the screens above it.
class ShowcaseService {
public:
    /// The player used a property DNA: the shown role plays its effect and sound.
    virtual void OnPlayerUseDNA() = 0;
    /// A pet joined the player: the pet stage loads its model, and its second look when it has one.
    virtual void OnPetAdded(const Ptr<Pet>& pet, const Ptr<PetSkinData>& secondLook) = 0;

protected:
    ~ShowcaseService() = default;
};

/// The game's way to the stage. Until the screens set their service, and in a program without screens, nothing is
/// shown.
namespace Showcase {

void OnPlayerUseDNA();
void OnPetAdded(const Ptr<Pet>& pet, const Ptr<PetSkinData>& secondLook);

/// Puts `service` in place, or none for null, and returns the one it replaces.
ShowcaseService* SetService(ShowcaseService* service);

}  // namespace Showcase

}  // namespace Game
