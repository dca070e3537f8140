/*
 * Builds solid boxes for test scenes, each a `BoxCollider` on an object of its own.
 */
#include "support/scenery.h"

namespace Testing {

using namespace Engine;

Ref<BoxCollider> AddBlock(Vector3 position, Vector3 size, Ref<SceneObject> parent) {
    const Ref<BoxCollider> block = Spawn<BoxCollider>(position, parent);
    block->SetSize(size);
    return block;
}

// The block is 1 high and centred at -0.5, so it spans heights -1 to 0.
Ref<BoxCollider> AddFloor(float width, Ref<SceneObject> parent) {
    return AddBlock({0, -0.5f, 0}, {width, 1, width}, parent);
}

}  // namespace Testing
