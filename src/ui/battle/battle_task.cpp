/*
 * Runs the task line as a short sequence: Refreash slides in a first task at once, and replaces a
 * later one by waiting 0.6 s, sliding the old text out and then the new one in. The delay timer
 * and tweens_ carry that sequence, so SetEmpty stops both before it clears the line. The raw
 * description stays in tempStr, from which SetContent builds the text again.
 */
#include "ui/battle/battle_task.h"

#include "engine/animation/tween_animation.h"
#include "engine/animation/tweens.h"
#include "engine/animation/widget_tweens.h"
#include "engine/base/text.h"
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_rect.h"
#include "engine/core/reflection.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"

namespace Game::UI {

using GameObjectEx::Hide;
using GameObjectEx::Show;

TORVEX_TYPE(BattleTask, Component, taskItem, taskContent, tip, canvasGroup, finishCG, animations, enterTime, exitTime);

std::string BattleTask::Localize(const std::string& description) {
    if (description.empty()) return "";
    // For "key/3_5" the text of "key" is looked up and 3 and 5 become its format arguments;
    // without "/" the text is returned unformatted.
    const std::vector<std::string> parts = Split(description, '/');
    std::string text = ToLocalizationText(parts.at(0));
    if (parts.size() < 2) return text;

    Args arguments;
    for (const std::string& argument : Split(parts[1], '_'))
        arguments.push_back(argument);
    return FormatArgs(text, arguments);
}

void BattleTask::Refreash(bool isLastExit, const std::string& content) {
    tempStr = content;
    const std::string text = Localize(content);
    if (isLastExit) {
        Show(tip);
        return;
    }

    Show(Owner());
    wid_ = taskItem->Size().x;
    // Empty text marks the first task, or the first after SetEmpty: there is nothing to slide out.
    if (taskContent->GetText().empty()) {
        Hide(tip);
        SlideIn(text);
        return;
    }

    finishCG->alpha = 1;
    if (isShow) {
        for (const Ref<TweenAnimation>& animation : animations) {
            if (animation) animation->Restart();
        }
        isShow = false;
    }
    task_.Start(kReplaceDelay, Bind(this, [this, text] {
                    finishCG->alpha = 0;
                    Show(tip);
                    KillTweens();
                    tweens_.push_back(Tweens::Fade(canvasGroup, 0, exitTime));
                    tweens_.push_back(Tweens::AnchoredMove(taskItem, Vector2(-wid_, 0), exitTime));
                    // Both exit tweens last exitTime, so the end of the move also ends the fade,
                    // and the text can change unseen.
                    tweens_.back()->OnComplete(Bind(this, [this, text] {
                        Hide(tip);
                        SlideIn(text);
                        isShow = true;
                    }));
                }));
}

void BattleTask::SlideIn(const std::string& text) {
    KillTweens();
    taskContent->SetText(text);
    taskItem->SetAnchoredPosition(Vector2(wid_, 0));
    canvasGroup->alpha = 0;
    tweens_.push_back(Tweens::Fade(canvasGroup, 1, enterTime));
    tweens_.push_back(Tweens::AnchoredMove(taskItem, Vector2(0), enterTime));
}

void BattleTask::SetContent() {
    taskContent->SetText(Localize(tempStr));
}

void BattleTask::SetEmpty() {
    Hide(tip);
    task_.Stop();
    KillTweens();
    finishCG->alpha = 0;
    taskContent->SetText("");
    // A replacement cut off here never reaches the callback that sets this flag again.
    isShow = true;
    Hide(Owner());
}

void BattleTask::KillTweens() {
    for (Ptr<Tween>& tween : tweens_)
        Tweens::Kill(tween);
    tweens_.clear();
}

void BattleTask::OnDestroyed() {
    KillTweens();
}

}  // namespace Game::UI
