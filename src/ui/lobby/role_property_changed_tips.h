#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "framework/core/pools/prefab_poolable.h"
#include "game/namespace.h"
#include "game/progression/role/role_property_change.h"

namespace Engine {
class FadeGroup;
class Image;
class Text;
class Tween;
template <class T>
class ValueTween;
}  // namespace Engine

namespace Torvex {
class TimeTask;
}

namespace Game::UI {

/// One floating line of a property change: it waits its turn, rises, fades and goes back to its pool.
class RoleProPertyPrefab final : public PrefabPoolable<RoleProPertyPrefab> {
public:
    static Ref<RoleProPertyPrefab> Allocate(const std::string& name);

    /// `name` is shown as it is; `showCount` is the amount as the caller wrote it; `index` 0 shows the line at once.
    void Init(const std::string& name, float count, const std::string& showCount, int index, Ref<SceneObject> trans);
    /// Stops the line where it is and hides it. A line that still counts in the tips' queue leaves it.
    void StopAll();
    void OnRecycled() override;

    Color upColor{0.45f, 1, 0.45f, 1};
    Color downColor{1, 0.35f, 0.3f, 1};
    Ref<FadeGroup> infoGroup;
    Ref<Text> infoText;
    float waitTime = 0.1f;
    float flayTime = 0.5f;
    float hideTime = 0.05f;
    /// The line holds an entry of `RolePropertyChangedTips::res` until it has flown or is withdrawn.
    bool isCounted = false;

private:
    void WaitShow(int index);
    void ShowLine();
    void DoUp();
    void Release();

    Ptr<TimeTask> waitShow;
    Ptr<Tween> moveTween;
    Ptr<ValueTween<float>> fadeTween;
};

/// The column of lines that rises over the lobby when the role's properties change.
class RolePropertyChangedTips final : public Component {
public:
    /// Starts a batch, or replaces the one that still waits for the lines in flight.
    void OnOpen(RolePropertyChangedType type, const std::optional<RolePropertyChange>& properties,
                const std::optional<CombatScoreChange>& combat);
    void ShowEffect();
    /// Withdraws every line at once.
    void Close();

    /// The text of a change: a percentage for the rates, two decimals for the others.
    static std::string ValueText(const std::string& name, float change);

    /// One entry per line in flight, across batches.
    static std::deque<std::string>& res();

    Ref<SceneObject> trans;
    /// Where the combat-score line starts, so that it does not cover the first property; `trans` when unset.
    Ref<SceneObject> combatTrans;
    /// The template of a line; its name is the pool's key.
    std::string roleProPertyPrefab = "RoleProPertyPrefab";

    RolePropertyChangedType changedType = RolePropertyChangedType::Base;
    std::optional<RolePropertyChange> propertyResult;
    std::optional<CombatScoreChange> combatResult;
    std::vector<Ref<RoleProPertyPrefab>> roleProPertyPrefabs;
    std::vector<std::string> nameList;
    std::vector<float> numList;
    Ptr<TimeTask> propertyTask;
    Ptr<TimeTask> timeTask;

private:
    Ref<RoleProPertyPrefab> AddLine();
    void EndBatch();
};

/// A row of dots that light one after another, round and round, while the widget is active.
class LoadingColorImage final : public Component {
public:
    void OnEnabled() override;
    void OnDisabled() override;

    /// In the order in which they light.
    std::vector<Ref<Image>> dots;
    Color targetColor{1, 1, 1, 1};
    Color defaultColor{0, 0, 0, 1};
    /// Seconds to light a dot, and between one dot and the next.
    float tweenInterval = 0.5f;
    /// Seconds for a lit dot to go back to rest.
    float backTime = 0.3f;

private:
    void LightDot(size_t index);
    void Stop();

    Ptr<TimeTask> next_;
    std::vector<Ptr<Tween>> tints_;
};

}  // namespace Game::UI
