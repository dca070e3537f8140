#pragma once

#include <deque>
#include <string>
#include <vector>

#include "framework/core/pools/prefab_poolable.h"
#include "framework/core/time/timer_slot.h"
#include "game/namespace.h"

namespace Engine {
class Button;
class FadeGroup;
class Image;
class Sprite;
class Text;
class Tween;
class TweenAnimation;
}  // namespace Engine

namespace Game {
struct PlotSequence;
}

namespace Game::UI {

/// The dialogue box of a story NPC: it types a step out and offers up to two answers, and tells the NPC how the step
/// ended.
class BattleNpcTalk final : public Component {
public:
    static constexpr int kNoAnswer = -1;

    void Init(const Ptr<PlotSequence>& sequence, const std::string& npcName);
    void OnClose();
    void ShowTypewriterText(const std::string& showStr);
    void ShowText();
    void ShowFinishText();
    void SetInfoShow();
    void OnBtn(int index);

    std::vector<Ref<Button>> btnList;
    std::vector<Ref<Text>> btnText;
    Ref<Button> finishBtn;
    Ref<Text> npcNameText;
    Ref<Text> showText;
    /// Hidden with the box.
    Ref<SceneObject> other;
    /// Seconds for each letter.
    float space = 0.1f;

    bool isStop = false;
    bool isPlayAudio = false;
    int currentPos = 1;
    std::string showStrLoc;
    Ptr<PlotSequence> plotSequence;

private:
    static constexpr float kWaitSeconds = 4;

    void OnCreated() override;
    void OnDisabled() override { timeTask_.Stop(); }
    void OnFinishBtn();
    void Complete();
    bool HasAnswers() const;

    TimerSlot timeTask_;
    TimerSlot weatTask_;
};

TORVEX_ENUM(BattleMessageType, Exp = 0, SoulFragment = 1, DemonGold = 2, ConquerCount = 3, GrowthCount = 4,
            MedalCount = 5);

/// A notice of what the last kills earned. It slides in from the right, stays and slides out to the left; an amount of
/// a kind already on screen is added to it.
class BattleMessage final : public PrefabPoolable<BattleMessage> {
public:
    /// None when the amount went to a notice on screen.
    static Ref<BattleMessage> Allocate(BattleMessageType type, int count, const Ref<SceneObject>& parent);
    static std::string GetContentString(BattleMessageType type);
    /// Every notice back to its pool and the shared queue emptied, when a battle starts again or is left.
    static void RecycleAll();
    static size_t waitingCount() { return messages_.size(); }
    static const std::vector<Ref<BattleMessage>>& messageList() { return messageList_; }

    void Run();
    void SetBg(BattleMessageType type);
    void OnRecycled() override;
    void OnRemoved() override;

    Ref<Image> bg;
    Ref<FadeGroup> content;
    Ref<Text> contentText1;
    Ref<Text> contentText2;
    Ref<SceneObject> effect;
    std::vector<Ref<TweenAnimation>> tweens;
    std::vector<Ptr<Sprite>> bgList;
    float stayTime = 1.5f;
    float durationEnter = 0.3f;
    float durationExit = 0.3f;
    float fadeEnterTime = 0.2f;
    float fadeExitTime = 0.3f;

    bool isStayOrIn = false;
    BattleMessageType messageType = BattleMessageType::Exp;

private:
    static constexpr float kDistanceX = 1000;
    static inline const Vector3 firstPosition{1000, 100, 0};
    static inline const Vector3 downPosition{0, -50, 0};
    static inline std::deque<Ref<BattleMessage>> messages_;
    static inline std::vector<Ref<BattleMessage>> messageList_;
    static inline bool isOk_ = true;

    static void RunNext();
    void Stay();
    void Leave();
    void Halt();

    TimerSlot timeTask_;
    Ptr<Tween> bgTween_;
    Ptr<Tween> contentTt_;
    Ptr<Tween> tranTt_;
};

/// In a PVP race: the energy balls picked up, three to a set, and a word about the colours of a full set.
class Battle_PvpEnergyBall final : public Component {
public:
    static constexpr int kRed = 1;

    void Init(int color, int index);
    void OnHide();

    std::vector<Ref<SceneObject>> blueballs;
    std::vector<Ref<SceneObject>> redballs;
    int curIndex = 0;
    int blueCount = 0;
    int redCount = 0;

private:
    static constexpr int kSetSize = 3;
    static constexpr float kShowSeconds = 2.5f;

    void HideBalls();

    TimerSlot task_;
};

}  // namespace Game::UI
