#pragma once

#include "framework/ui/panels/pop_panel.h"
#include "game/namespace.h"

namespace Engine {
class Button;
class Image;
class Slider;
class Text;
class Tween;
}  // namespace Engine

namespace Game {
class Skin;
}

namespace Game::UI {

/// Turns general fragments of a skin's quality into that skin's own: {the skin, its own count, the general count}.
/// Callback 0 runs after a confirmation, whether or not anything was exchanged.
class PopSkinFragmentExchange final : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override;
    void OnOpen(const Args& args) override;
    /// Adds a step, which may be negative, to the chosen count.
    void OnBtn(int delta);
    void OnYesBtn();

    Ref<Text> remainCountText;
    Ref<Text> haveCountText;
    Ref<Text> skinName;
    Ref<Button> addBtn;
    Ref<Button> reduceBtn;
    Ref<Button> closeBtn;
    Ref<Button> closeBtn2;
    Ref<Button> yesBtn;
    int addCount = 1;
    int reduceCount = -1;
    Ref<Slider> slider;
    Ref<Image> skinIcon;
    Ref<Image> icon;

    Ptr<Skin> skin;
    int changeCount = 0;
    int haveCount = 0;
    int remainCount = 0;

private:
    void TweenBar(float to);

    Ptr<Tween> tween_;
};

}  // namespace Game::UI
