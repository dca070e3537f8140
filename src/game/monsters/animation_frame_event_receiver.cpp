/*
 * Turns an attack clip's release frame into a battle event, with a separate event ID for each kind
 * of owner. The Pet and Monster events carry their sender, while the NpcPet event carries none.
 */
#include "engine/core/reflection.h"
#include "game/data/event_id.h"
#include "game/monsters/frame_monster.h"
#include "game/pets/battle_pet.h"
#include "game/pets/battle_pet_view.h"

namespace Game {

TORVEX_ENUM(AFERType, Monster = 0, Pet = 1, NpcPet = 2);

/// Sits beside a model's animator, and turns the release frame of an attack clip into a battle event.
class AnimationFrameEventReceiver final : public Component {
public:
    /// Called by the clip's event.
    void SkillReleaseOut() {
        if (type == AFERType::NpcPet) {
            EventCenter::SendEvent(EventType::Battle, EventID::NpcPetSkillReleaseOut);
            return;
        }
        if (type == AFERType::Pet) {
            // Looked up at each release, so a pet given to the view after creation is found too; a
            // view without a pet sends nothing.
            const Ref<BattlePetView> view = Owner().GetComponentInParent<BattlePetView>();
            if (view && view->pet) EventCenter::SendEvent(EventType::Battle, EventID::PetSkillReleaseOut, view->pet);
            return;
        }
        if (type == AFERType::Monster && monsterComponent && monsterComponent->Monster) {
            EventCenter::SendEvent(EventType::Battle, EventID::SkillReleaseOut, monsterComponent->Monster);
        }
    }

    AFERType type = AFERType::Monster;

private:
    void OnCreated() override {
        // Reads `type` once, at creation. Switched to Monster later, the receiver has no component
        // and its release frames send nothing.
        if (type == AFERType::Monster) monsterComponent = Owner().GetComponentInParent<MonsterComponent>();
    }

    Ref<MonsterComponent> monsterComponent;
};

TORVEX_TYPE(AnimationFrameEventReceiver, Component, type);
TORVEX_METHODS(AnimationFrameEventReceiver, SkillReleaseOut);

}  // namespace Game
