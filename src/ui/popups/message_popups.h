#pragma once

// The small windows through which the whole game talks to the player. Every answer closes its window before its
// callback runs, so a callback may open the same window again.

#include "engine/base/color.h"
#include "framework/ui/panels/pop_panel.h"
#include "game/data/enums/hint.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace Game::UI {

/// A message: {text, optional Hint}. With `Hint::Setting` it has no button, and its opener closes it. Callback 0 runs
/// whenever it closes.
class PopTip final : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override;

    Ref<Text> contentText;
    Ref<Button> yesBtn;
    Ref<Button> closeBtn;
    Ref<Image> bgIcon;
    Ref<SceneObject> leftObj;
    Color noneColor;

private:
    void OnOpen(const Args& args) override;
    void OnClose() override { CallbackAt(0)(); }
};

/// A question: {text, optional Hint, optional price}, or {text, Hint::Restart, tickets, vigor}. Callback 0 is yes and
/// callback 1 is no; the back key runs neither.
class PopSelect final : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override;

    Ref<Text> contentText;
    Ref<Button> yesBtn;
    Ref<Button> noBtn;
    Ref<Text> yesText;
    Ref<SceneObject> backImage;
    /// The face of the confirm button, with its usual colour and that of an advert offer.
    Ref<Image> icon;
    Color yelSp;
    Color blSp;
    Ref<SceneObject> adObj;
    Ref<SceneObject> divineObj;

    // A sale.
    Ref<SceneObject> sellImage;
    Ref<Text> priceText;
    Ref<Text> hintText;
    /// A second hint line, which no layout shows.
    Ref<Text> popHintText;

    // The costs of a restart.
    Ref<SceneObject> obj;
    Ref<SceneObject> itemIcon;
    Ref<Text> countText;
    Ref<SceneObject> vigorIcon;
    Ref<Text> vigorText;

private:
    void OnOpen(const Args& args) override;

    void ShowPlainLayout();
    void ShowLayout(Hint hint, const Args& args);
    void ShowRestartCosts(int needCount, int needVigor);
    void ShowPrice(const std::string& price);
};

/// A question with two answers: {text, first label, second label}. Callback 0 is the first answer and callback 1 the
/// second; callback 2 runs before them, whenever it closes.
class PopSkipWindow final : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override;

    Ref<Text> skipText;
    Ref<Text> btnText1;
    Ref<Text> btnText2;
    Ref<Button> backBtn;
    Ref<Button> refreshBtn;
    Ref<Button> goOnBtn;

private:
    void OnOpen(const Args& args) override;
    void OnClose() override { CallbackAt(2)(); }
};

/// Two ways to a missing item. Callback 0 goes to the conquer mode, and callback 1 goes to get it.
class PopSkipBuyItem final : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override;

    Ref<Button> backBtn;
    Ref<Button> goConquerBtn;
    Ref<Button> goGetBtn;
};

}  // namespace Game::UI
