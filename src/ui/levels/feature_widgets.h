#pragma once

// Widgets that screens place in their templates: a strip of pictures that slides by itself, a pinch that scales a
// scroll view's content, and the menu's joystick.

#include <string>

#include "engine/scene/component.h"
#include "game/namespace.h"
#include "game/role/controls/joystick.h"

namespace Engine {
class ScrollView;
class Tween;
}  // namespace Engine

namespace Torvex {
class TimeTask;
}

namespace Game::UI {

/// A row of pictures under `content` that slides one picture on every `delay` seconds, and back again at the end.
class PictruePlayer final : public Component {
public:
    PictruePlayer& Init();
    PictruePlayer& AddImage(const std::string& imageName);
    void Play();
    void NextPictrue();

    int width = 500;
    int height = 500;
    float delay = 1;
    float moveDuration = 0.2f;
    Ref<SceneObject> content;

    int count = 0;
    int nowIndex = 1;
    /// The strip is sliding back.
    bool flag = false;
    Ptr<TimeTask> timeTask;

private:
    Ptr<Tween> slide_;
};

/// Scales its own area with a two-finger pinch, within `minScale` and `maxScale`, and stops `scrollRect` scrolling
/// while two fingers are down.
class ScaleByTwoFinger final : public Component {
public:
    float minScale = 0.5f;
    float maxScale = 1.5f;
    Ref<ScrollView> scrollRect;

    Ref<SceneObject> rectTransform;
    float initialPinchDistance = 0;
    Vector3 initialScale{1};

private:
    void OnCreated() override;
    void OnFrame() override;
    void SetScrolling(bool isOn);

    bool isHeld_ = false;
    bool isHorizontal_ = false;
    bool isVertical_ = false;
};

/// The joystick of the developer tools' joystick scene.
class MenuJoystick final : public Joystick {};

}  // namespace Game::UI
