/*
 * Runs two separate widgets: a picture strip that a repeating timer moves by tweens, and a
 * two-finger pinch that scales its own object. The strip is built by Init, then AddImage for each
 * picture, then Play, as the running count sets where a picture goes. The pinch is polled each
 * frame and borrows the scroll view's axis switches while it lasts.
 */
#include "ui/levels/feature_widgets.h"

#include <algorithm>

#include "engine/animation/tween.h"
#include "engine/animation/tweens.h"
#include "engine/canvas/controls/scroll_view.h"
#include "engine/canvas/image.h"
#include "engine/canvas/ui_rect.h"
#include "engine/core/reflection.h"
#include "engine/input/input.h"
#include "framework/core/log/game_log.h"
#include "framework/core/scene/transform_ex.h"
#include "framework/core/time/time_task.h"
#include "ui/character/ui_cache.h"

namespace Game::UI {

TORVEX_TYPE(PictruePlayer, Component, width, height, delay, moveDuration, content);
TORVEX_TYPE(ScaleByTwoFinger, Component, minScale, maxScale, scrollRect);
TORVEX_TYPE(MenuJoystick, Joystick);

namespace {

/// Fewer pictures than this never come back to the first, so they are not played.
constexpr int kLeastPlayed = 2;
constexpr int kPinchFingers = 2;

}  // namespace

// The picture player

PictruePlayer& PictruePlayer::Init() {
    count = 0;
    // The first picture is already in view, so the first slide goes to index 1.
    nowIndex = 1;
    flag = false;
    if (timeTask) timeTask->Stop();
    Tweens::Kill(slide_);
    TransformEx::ClearChild(content);
    content->SetLocalPosition(Vector3(0, 0, 0));
    return *this;
}

PictruePlayer& PictruePlayer::AddImage(const std::string& imageName) {
    const Ref<SceneObject> picture = SceneObject::Create("Image", content);
    picture->AddComponent<Image>()->sprite = UICache::GetSprite(imageName);
    UIRect::Of(*picture).SetSize(Vector2(width, height));
    picture->SetLocalScale(Vector3(1));
    // With a width of 500 the pictures stand at 0, 500, 1000 and so on; width must not change
    // between calls.
    picture->SetLocalPosition(Vector3(static_cast<float>(count * width), 0, 0));
    ++count;
    return *this;
}

void PictruePlayer::Play() {
    if (timeTask) timeTask->Stop();
    if (count < kLeastPlayed) return;
    timeTask = TimeTask::Allocate(delay, TimeTask::kForever);
    timeTask->AddEndListener(Bind(this, &PictruePlayer::NextPictrue)).Start();
}

void PictruePlayer::NextPictrue() {
    const auto step = static_cast<float>(width * nowIndex);
    // A slide still running, as when moveDuration exceeds delay, would pull the content towards
    // its old target.
    Tweens::Kill(slide_);
    if (!flag) {
        slide_ = Tweens::LocalMoveX(content, -step, moveDuration);
        ++nowIndex;
        // With three pictures 500 wide the targets are -500 and then -1000, after which the index
        // is set to 0 and the next tick returns the strip to 0 in one slide.
        if (nowIndex == count) {
            flag = true;
            nowIndex = 0;
        }
    } else {
        slide_ = Tweens::LocalMoveX(content, step, moveDuration);
        --nowIndex;
        if (nowIndex <= 0) {
            flag = false;
            nowIndex = 0;
        }
    }
}

// The pinch

void ScaleByTwoFinger::OnCreated() {
    rectTransform = &Owner();
    initialScale = Owner().LocalScale();
}

// Scrolling comes back on the axes that the scroll view scrolled before the pinch.
void ScaleByTwoFinger::SetScrolling(bool isOn) {
    if (!scrollRect) return;
    if (!isOn) {
        // This runs on each frame of a pinch. Without the check the second frame would save the
        // axes already switched off, and scrolling would never return.
        if (!isHeld_) {
            isHorizontal_ = scrollRect->horizontal;
            isVertical_ = scrollRect->vertical;
            isHeld_ = true;
        }
        scrollRect->horizontal = false;
        scrollRect->vertical = false;
    } else if (isHeld_) {
        scrollRect->horizontal = isHorizontal_;
        scrollRect->vertical = isVertical_;
        isHeld_ = false;
    }
}

void ScaleByTwoFinger::OnFrame() {
    const std::span<const Touch> touches = Input::Touches();
    if (touches.size() != kPinchFingers) return SetScrolling(true);

    const float distance = glm::distance(touches[0].position, touches[1].position);
    if (touches[1].phase == TouchPhase::Began) {
        initialPinchDistance = distance;
        return SetScrolling(true);
    }
    SetScrolling(false);
    // A pinch that began before the area was there has no start to compare with.
    if (distance == initialPinchDistance || initialPinchDistance <= 0 || initialScale.x == 0) return;

    // The limits count from the scale at creation: an area created at scale 2 with a maximum of
    // 1.5 stops at 3. minScale must not exceed maxScale, as std::clamp requires.
    const float factor = std::clamp(rectTransform->LocalScale().x / initialScale.x * (distance / initialPinchDistance),
                                    minScale, maxScale);
    rectTransform->SetLocalScale(initialScale * factor);
    GameLog::LogFormat("缩放：{0}", factor);
}

}  // namespace Game::UI
