/*
 * Asks AudioSystem for one scene track when a collider that passes IsRole enters the trigger, and
 * for the default track when such a collider leaves.
 */
#include "engine/core/reflection.h"
#include "engine/physics/collider.h"
#include "game/battle/battle_mediation.h"
#include "game/scene/machines/interactive_object.h"
#include "game/scene/triggers/role_contact.h"
#include "game/startup/audio_system.h"

namespace Game {

/// Switches the scene's music while the role stands inside it.
class SceneMusicTrigger final : public InteractiveObject {
public:
    InteractiveObjectType interactiveObjectType() const override { return InteractiveObjectType::SceneMusicTrigger; }
    void OnGameEnd() override { Owner().SetActive(false); }

    std::string musicName = "bg_shi_huanjing";
    std::string musicNameDefault = "bg_huanjing";

protected:
    void OnTriggerEnter(Collider& other) override {
        // The end of the battle is tested on entry but not on exit, so a late entry leaves the
        // music alone while an exit still asks for musicNameDefault.
        if (IsRole(other) && !BattleMediation::isGameEnd) AudioSystem::PlayMusic(MusicType::Scene, musicName);
    }

    void OnTriggerExit(Collider& other) override {
        if (IsRole(other)) AudioSystem::PlayMusic(MusicType::Scene, musicNameDefault);
    }
};

TORVEX_TYPE(SceneMusicTrigger, InteractiveObject, musicName, musicNameDefault);

}  // namespace Game
