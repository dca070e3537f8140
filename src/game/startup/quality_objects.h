#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "game/startup/game_setting_data.h"

namespace Engine {
class PostEffects;
class Tween;
}  // namespace Engine

// Components that follow the quality settings.
namespace Game {

/// Shows its object only under the listed presets. Under `Custom`, the effect quality stands for a preset.
class QualityObject : public Component {
public:
    std::vector<GameQuality> gameQuality;

protected:
    virtual Game::SettingItem SettingItem() const { return Game::SettingItem::Quality; }
    virtual bool IsShow() const;
    bool IsListed(GameQuality preset) const;

    void OnCreated() override;

private:
    void OnSetChanged(Game::SettingItem item);
};

/// Under `Custom`, the switch for real-time lights stands for `High` or `Performance`.
class PlayerLight final : public QualityObject {
protected:
    Game::SettingItem SettingItem() const override { return Game::SettingItem::RealTimeLight; }
    bool IsShow() const override;
};

class QualitySetingObject : public Component {};

/// The battle's bloom, and the depth of field of its close-ups.
class QualitySetingInBattle final : public QualitySetingObject {
public:
    void OpenDepthOfField();
    void CloseDepthOfField();

private:
    void OnCreated() override;
    void OnSetChanged(SettingItem item);

    Ref<PostEffects> volume_;
    Ptr<Tween> closing_;
};

/// Has no effect: the renderer does no occlusion culling.
class OcclusionDynamic final : public Component {
public:
    bool isAllowOcclusionWhenDynamic = false;
};

}  // namespace Game
