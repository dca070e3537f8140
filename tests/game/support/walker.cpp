#include "game/support/walker.h"

#include "engine/physics/character_mover.h"
#include "engine/scene/layers.h"
#include "game/data/game_const.h"

namespace Testing {

using namespace Engine;

Ref<SceneObject> AddWalker() {
    const Ref<SceneObject> walker = SceneObject::Create("Walker");
    // `SetLayer` takes an index, so the name is looked up first.
    walker->SetLayer(Layers::IndexOf(Game::GameConst::Layer_Player));
    walker->SetTag(Game::GameConst::Tag_Player);
    walker->AddComponent<CharacterMover>();
    return walker;
}

}  // namespace Testing
