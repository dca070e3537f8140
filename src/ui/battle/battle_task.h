#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "framework/core/time/timer_slot.h"
#include "game/namespace.h"

namespace Engine {
class FadeGroup;
class Text;
class Tween;
class TweenAnimation;
class UIRect;
}  // namespace Engine

namespace Game::UI {

/// The line that says what the current node asks for. A new task slides in from the right; the one it replaces is
/// marked done first and slides out to the left.
class BattleTask final : public Component {
public:
    /// A description is a text key, optionally followed by "/" and the arguments of its placeholders joined by "_";
    /// an empty one means no task.
    static std::string Localize(const std::string& description);

    /// `isLastExit`: the last node has been left, and the task is done.
    void Refreash(bool isLastExit, const std::string& content);
    /// After a change of language.
    void SetContent();
    void SetEmpty();

    Ref<UIRect> taskItem;
    Ref<Text> taskContent;
    Ref<SceneObject> tip;
    Ref<FadeGroup> canvasGroup;
    Ref<FadeGroup> finishCG;
    std::vector<Ref<TweenAnimation>> animations;
    float enterTime = 0.4f;
    float exitTime = 0.3f;

    std::string tempStr;
    /// No replacement is under way.
    bool isShow = true;

private:
    static constexpr float kReplaceDelay = 0.6f;

    void OnDestroyed() override;
    void SlideIn(const std::string& text);
    void KillTweens();

    float wid_ = 0;
    TimerSlot task_;
    std::vector<Ptr<Tween>> tweens_;
};

}  // namespace Game::UI
