#pragma once

#include <vector>

#include "game/battle/timelines/wz_time_line.h"

namespace Game {

class TLRoleSkin;

TORVEX_ENUM(StoryView, First = 0, Third = 1);
TORVEX_ENUM(WzStoryDo, HideBack = 0, ShowBack = 1, HideHand = 2, ShowHand = 3, HideHandRPG = 4, ShowHandRPG = 5,
            HideBackRPG = 6, ShowBackRPG = 7, HideRole = 8, ShowRole = 9);

/// A show or hide at a moment of the cut-scene.
struct WzStoryDoObject {
    /// Seconds of timeline time.
    float time = 0;
    WzStoryDo dowhat = WzStoryDo::HideBack;
    /// Done in this play.
    bool flag = false;
};

/// Where one figure of the player stands, which track moves it, and how its attachment points sit on it.
struct WzStoryMulPlayer {
    Ref<SceneObject> root;
    /// The track bound to the figure's animator.
    std::string name;
    Vector3 meleePointDir{0};
    Vector3 meleePointPos{0};
    Vector3 rightHandDir{0};
    Vector3 rightHandPos{0};
    Vector3 backWeaponDir{0};
    Vector3 handWeaponDir{0};
    Vector3 cameraPos{0};
    Vector3 cameraAngle{0};
    Vector3 rankPos{0};
    Vector3 rankAngle{0};
};

/// A story cut-scene with figures of the player, dressed as the player is now: skin, melee weapon, rocket launcher and
/// rank circle. The figures are made the first time it leaves its pool, and kept while it rests there.
class WzStoryTimeLine : public WzTimeLine {
public:
    WzStoryTimeLine() { type = TimeLineType::Story; }

    StoryView storyView = StoryView::First;
    std::vector<WzStoryDoObject> dowhats;
    std::vector<WzStoryMulPlayer> players;

    std::vector<Ref<TLRoleSkin>> skins;
    std::vector<Ref<SceneObject>> meleeBack;
    std::vector<Ref<SceneObject>> meleeHand;
    std::vector<Ref<SceneObject>> rpgHand;
    std::vector<Ref<SceneObject>> rpgBack;
    bool isInit = false;
    /// The working copy of `dowhats`, whose flags each play re-arms.
    std::vector<WzStoryDoObject> wzStoryDoObjects;

    void OnAllocate() override;

    void ShowBackMelee() { SetActive(meleeBack, true); }
    void HideBackMelee() { SetActive(meleeBack, false); }
    void ShowHandMelee() { SetActive(meleeHand, true); }
    void HideHandMelee() { SetActive(meleeHand, false); }

protected:
    using WzTimeLine::OnPlay;
    void OnPlay() override;
    void OnRunning(double time, TimeLineObject& timeLine);

private:
    static void SetActive(const std::vector<Ref<SceneObject>>& objects, bool isActive);
    void LoadFigures();
    void Do(WzStoryDo what);
};

}  // namespace Game
