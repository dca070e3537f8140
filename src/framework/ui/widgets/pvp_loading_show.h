#pragma once

#include <string>

#include "engine/animation/tween.h"
#include "engine/scene/component.h"
#include "framework/namespace.h"

namespace Engine {
class Image;
class Sprite;
class Text;
}  // namespace Engine

namespace Torvex {

/// One side of the view that shows while a match loads, with a percentage that only pretends to measure anything.
class PvpLoadingFighter final : public Component {
public:
    struct Info {
        std::string name;
        int level = 0;
        Ptr<Sprite> head;
        /// May be empty.
        Ptr<Sprite> frame;
        int rankIndex = 0;
        int cups = 0;
    };

    void Show(const Info& info);

    Ref<Text> nameText;
    Ref<Text> levelText;
    Ref<Text> rankText;
    Ref<Text> cupText;
    Ref<Text> progressText;
    Ref<Image> headIcon;
    Ref<Image> frameIcon;
    /// When the percentage meets its random stop, it holds from so many seconds later until so many.
    float pauseDelay = 0.5f;
    float resumeDelay = 0.8f;

private:
    void ShowProgress(float value);
    Routine Stall();

    float fromValue_ = 0;
    int stopValue_ = 0;
    Ptr<Tween> tweener_;
};

class PvpLoadingShow final : public Component {
public:
    void Init(const PvpLoadingFighter::Info& first, const PvpLoadingFighter::Info& second);

    Ref<PvpLoadingFighter> fighter1;
    Ref<PvpLoadingFighter> fighter2;
};

}  // namespace Torvex
