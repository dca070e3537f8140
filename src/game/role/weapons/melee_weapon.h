#pragma once

#include "engine/scene/component.h"
#include "game/namespace.h"

namespace Game {

class Skin;

/// The blade with which the role executes monsters.
class MeleeWeapon final : public Component {
public:
    /// The one of that skin, made when it is first asked for. Throws for an unknown skin.
    static Ref<MeleeWeapon> Get(int id);
    /// Forgets them; the objects go with the battle's scene.
    static void Clear();

    Ptr<Skin> curSkin;
};

}  // namespace Game
