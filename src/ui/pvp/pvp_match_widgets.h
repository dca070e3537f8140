#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "framework/core/pools/prefab_poolable.h"
#include "game/namespace.h"

namespace Engine {
class Text;
}  // namespace Engine

namespace Torvex {
class TimeTask;
}  // namespace Torvex

namespace Game {
struct SkinData;
}  // namespace Game

namespace Game::UI {

/// The search line of the PVP waiting screen: a made-up number of players searching, which drifts at random, and the
/// seconds spent searching.
class MatchText final : public Component {
public:
    void ShowSelf();
    void HideSelf();

    Ref<Text> playerCountTitle;
    Ref<Text> playerCount;
    Ref<Text> matchTitle;
    Ref<Text> matchTime;
    /// The first count is drawn from `playerCountMin` up to but excluding `playerCountMax`.
    int playerCountMin = 800;
    int playerCountMax = 1200;
    float playerCountChangeInterval = 2;
    /// Each change adds from -range up to but excluding +range; the count has no bounds.
    int playerCountChangeRange = 20;
    int curPlayerCount = 0;

private:
    void ShowTexts(bool show);
    void OnCountChange();
    void OnSecond();

    Ptr<TimeTask> timeTask;
    Ptr<TimeTask> matchTimeTask;
    int matchSeconds_ = 0;
};

/// The count-down before a PVP battle: `count` steps of `time` seconds; runs its callback on the last step.
class CDText final : public Component {
public:
    void ShowSelf(Action callBack);
    void HideSelf();

    Ref<Text> title;
    Ref<Text> cdValue;
    float time = 1;
    int count = 3;
    float curTime = 0;

private:
    void OnStep();

    Ptr<TimeTask> timeTask;
    Action callBack_;
    int stepsLeft_ = 0;
};

/// A role model of the show, from its pool: shown while handed out, hidden while it rests.
class RoleUI3DMode final : public PrefabPoolable<RoleUI3DMode> {};

/// The show between the search and the count-down; it reports its end after a time drawn between `randomTime1` and
/// `randomTime2` seconds.
class RoleModeShow final : public Component {
public:
    void StartShow(Action callBack);
    void HideSelf();
    /// The anchor for the next model: the second one the first time after a start or a stop, the third after that.
    Ref<SceneObject> GetParent();

    Ref<SceneObject> firstCam;
    Ref<SceneObject> secondCam;
    Ref<SceneObject> thirdCam;
    float cameraDistanceY = 0;
    float cameraDistanceZ = 0;
    float randomTime1 = 1;
    float randomTime2 = 2;
    std::vector<Action> OnShowComplete;
    std::vector<Ptr<SkinData>> roleSkinDatas;
    /// The role models taken from the pool for the show.
    std::vector<Ref<RoleUI3DMode>> roleUI3DModes;
    bool isSecond = true;

private:
    void OnShowEnd();

    Ptr<TimeTask> timeTask;
};

}  // namespace Game::UI
