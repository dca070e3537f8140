#pragma once

// Rewards that lie in a scene and are taken once in a player's life.

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/data/enums/level_enums.h"

namespace Game {

/// A one-time reward, gone from every later battle once it is taken.
class SceneTriggerItem_GetReward final : public Component {
public:
    void OnTriggerEnter(Collider& other) override;

    int rewardId = 0;
    std::string sound;

private:
    void OnCreated() override;
    bool IsTaken() const;
};

/// A hidden collectible, which stays behind opened.
class SceneTriggerItem_ItemReward final : public Component {
public:
    void OnTriggerEnter(Collider& other) override;

    /// The modes in which it exists.
    std::vector<BattleMode> showMode;
    int gameEggId = 0;
    Ref<SceneObject> effect;
    std::string sound;
    Ref<SceneObject> closedObj;
    Ref<SceneObject> openedObj;

private:
    void OnCreated() override;
    bool IsFound() const;
    void ShowOpened(bool isOpened);
};

}  // namespace Game
