#pragma once

#include <string>

#include "engine/scene/component.h"
#include "game/battle/model_name.h"
#include "game/namespace.h"

namespace Engine {
class Text;
}

namespace Game::UI {

/// A name over a companion or the PVP opponent that follows it on screen. A pet's name shrinks as the pet strays.
class BattleModeName final : public Component {
public:
    /// The farthest a pet's label can be seen from the player.
    static constexpr float kMaxDistance = 100;

    /// `name` is a text key, or a name as it stands.
    void ShowPetName(const Ref<SceneObject>& parent, const Ref<SceneObject>& followed, const std::string& name);
    void OnHide();

    Ref<Text> nameText;
    Battle3DModleName modleName = Battle3DModleName::Pet;
    Ref<SceneObject> trans;
    float dis = 0;

private:
    void OnLateFrame() override;
    void Follow();
};

}  // namespace Game::UI
