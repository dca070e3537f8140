#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "framework/core/pools/prefab_poolable.h"
#include "game/battle/battle_listeners.h"
#include "game/namespace.h"

namespace Engine {
class FadeGroup;
class Image;
class Text;
class Tween;
}  // namespace Engine

namespace Game::UI {

TORVEX_ENUM(MonsterTipsName, MonsterTipsNormal = 0);

/// An arrow over a monster that the player should look for; the first hit of the player's weapon takes it away.
class MonsterTips final : public PrefabPoolable<MonsterTips>,
                          public IMonsterAddStateListener,
                          public IMainCameraAddStateListener {
public:
    static Ref<MonsterTips> Allocate(MonsterTipsName name);
    static const std::vector<Ref<MonsterTips>>& List() { return list; }

    void Init(Ref<FrameMonster> followed, Ref<SceneObject> parent);

    void OnAllocate() override;
    void OnRecycled() override;
    void OnRemoved() override;
    void OnMonsterAddState(FrameMonster& hurt, MonsterState state, const Args& args) override;
    void OnMainCameraAddState(MainCameraState state, const Args& args) override;

    Ref<Image> tipIcon;
    Ref<FadeGroup> cv;
    /// Dogs, spiders and tentacles; every other kind; the gold goblin.
    std::vector<std::string> spList;
    Ref<FrameMonster> monster;

private:
    void OnFrame() override;
    void Leave();
    bool FollowsGoblin() const;

    static inline std::vector<Ref<MonsterTips>> list;
    Ptr<Tween> tw;
};

/// A marker over the node's first monster, smaller the farther it is.
class MonsterSelect final : public Component {
public:
    Ref<SceneObject> shoottips;
    Ref<FrameMonster> monster;

protected:
    void OnEnabled() override;

private:
    void OnFrame() override;
};

/// The distance to the nearest of some points, written above it.
class DistanceItem final : public Component {
public:
    void Init(std::vector<Ref<SceneObject>> targets) { transforms = std::move(targets); }

    Ref<Text> disTanceText;
    bool isShow = false;
    std::vector<Ref<SceneObject>> transforms;

private:
    void OnFrame() override;
};

/// A marker that bobs over an interactive object.
class InteractiveItemTips final : public Component {
public:
    void Show(Ref<SceneObject> target);
    void Hide();

    Ref<SceneObject> tipsPos;
    float t = 0;
    bool isAdd = true;

private:
    void OnFrame() override;
};

}  // namespace Game::UI
