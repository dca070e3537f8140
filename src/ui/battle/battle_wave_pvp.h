#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "framework/core/time/timer_slot.h"
#include "game/battle/battle_states.h"
#include "game/namespace.h"

namespace Engine {
class Button;
class FadeGroup;
class Image;
class Text;
class Tween;
class TweenAnimation;
class UIRect;
}  // namespace Engine

namespace Game {
class BattleMode_Tower;
struct PVPMatchData;
}  // namespace Game

namespace Game::UI {

/// The score strip of a PVP race: both racers with their scores and last gains, two cards that swap places when the
/// lead changes, and the time left with a warning in the last seconds.
class BattleWave_PvP final : public Component {
public:
    /// Seconds left of the running race; the revive offer reads it.
    static inline int timeLong = 60;

    void Init();
    void StopTt();
    /// Follows the race's clock from the start of its time limit.
    void ShowPVPTimeDown();
    void OnScoreChange(int value);
    void AiScore(int value);
    /// Puts the leader's card first; ties go to the player.
    void SetObj();
    void HideAllText();
    void SetHandAndFramIcon();

    Ref<Text> nameText1;
    Ref<Text> nameText2;
    Ref<Text> scoreText1;
    Ref<Text> scoreText2;
    Ref<Text> addText1;
    Ref<Text> addText2;
    Ref<Image> headIcon1;
    Ref<Image> headIcon2;
    Ref<Image> frameIcon1;
    Ref<Image> frameIcon2;
    Ref<SceneObject> framEffect1;
    Ref<SceneObject> framEffect2;
    Ref<UIRect> playerObj;
    Ref<UIRect> aiObj;
    Ref<UIRect> obj1;
    Ref<UIRect> obj2;
    Ref<Text> timeTt;
    Ref<SceneObject> backIcon;
    Ref<SceneObject> endIcon;
    Ref<SceneObject> endIcon2;
    Ref<TweenAnimation> plAnimation;
    Ref<TweenAnimation> plAnimation2;
    Ref<TweenAnimation> aiAnimation;
    Ref<TweenAnimation> aiAnimation2;
    Ref<TweenAnimation> playerAddTween;
    Ref<TweenAnimation> aiAddTween;

    float scal = 1.2f;
    int playerObjTrans = 1;
    int aiObjTrans = 2;
    int playerScore = 0;
    int aiScore = 0;
    bool isInTweening = false;
    Ptr<PVPMatchData> curMatchPlayer;

private:
    /// The side that a score belongs to: its texts, its shown score and its own gain timer.
    void OnSideScore(bool isPlayer, int value);
    void PollScores();
    void OnTimeSecond();
    void OnTimeEnd();
    void SwapCards(bool playerLeads);
    void KillSwapTweens();

    TimerSlot timeTask_;
    TimerSlot playerAddTask_;
    TimerSlot aiAddTask_;
    TimerSlot task1_;
    TimerSlot task2_;
    TimerSlot noticeTask_;
    Ptr<Tween> moveTween1_;
    Ptr<Tween> moveTween2_;
    Ptr<Tween> scalTween1_;
    Ptr<Tween> scalTween2_;
    bool isWarned_ = false;
};

/// The board of a tower run: growth points held, the score so far, and a pop for each scored kill of a streak.
class BattleWave_Tower final : public Component {
public:
    /// Growth points shown; the pause menu reads them.
    static inline int curCount = 0;

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

    void SetTowerShow(bool isShow);
    void Reset();
    /// Hides the streak pop while a count-down runs.
    void HideScorePop();
    void OnSpDescBtn();
    void OnBtn();

    void OnGrowthCountChanged(int count);
    void OnScoreChanged(int added);
    void OnTempScoreChanged(DeadMode deadMode, int killScore, float factor, int streakScore, int streakCount);

    Ref<Text> grothCount;
    Ref<Text> scoreCount;
    Ref<FadeGroup> parentObjCG;
    Ref<FadeGroup> objsCG;
    Ref<FadeGroup> cg0;
    Ref<FadeGroup> cg1;
    Ref<FadeGroup> cg2;
    Ref<FadeGroup> cg3;
    Ref<FadeGroup> cg4;
    std::vector<Ref<TweenAnimation>> anims0;
    std::vector<Ref<TweenAnimation>> anims1;
    std::vector<Ref<TweenAnimation>> anims2;
    std::vector<Ref<TweenAnimation>> anims3;
    std::vector<Ref<TweenAnimation>> anims4;
    std::vector<Ref<TweenAnimation>> achieveTw;
    std::vector<Ref<Text>> curCountTexts;
    std::vector<Ref<Text>> multiples;
    Ref<Text> befoTypeText;
    Ref<Text> damageTypeText;
    Ref<Button> spDescBtn;
    Ref<Button> btn;

    DeadMode befoDeamode = DeadMode::Normal;
    int befoCount = 0;
    float textTweenTime = 1;
    int befoTempScore = 0;
    float serialKillInterval = 0;
    Ref<BattleMode_Tower> towerMode;
    int score = 0;

private:
    void Follow(bool follows);
    void ShowTier(int streakCount, Ref<Text>& countText);
    void CountUp(const Ref<Text>& countText, int streakCount, int streakScore);
    std::vector<Ref<FadeGroup>> Tiers() const { return {cg0, cg1, cg2, cg3, cg4}; }

    TimerSlot specialTask_;
    Ptr<Tween> numTween_;
};

}  // namespace Game::UI
