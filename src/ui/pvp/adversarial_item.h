#pragma once

#include <string>

#include "engine/base/color.h"
#include "engine/scene/component.h"
#include "framework/ui/red_dot/red_dot_tree.h"
#include "game/namespace.h"

namespace Engine {
class Button;
class Image;
class Slider;
class Text;
}  // namespace Engine

namespace Torvex {
class TimeTask;
}  // namespace Torvex

namespace Game {
class PVPChestBox;
}  // namespace Game

namespace Game::UI {

class BattleMode_AdversarialPanelView;

/// One chest slot of the PVP lobby: a slot for rent, an empty slot (the first of which shows the battle points
/// towards the next chest), or a chest that waits, cools down with a live count-down, or is ready to open.
class AdversarialItem final : public Component, public IRedDotKey {
public:
    void Init(Ptr<PVPChestBox> pVPChestBox, Ref<BattleMode_AdversarialPanelView> view, bool isShowSlider);
    /// "{hours}h{minutes}m" of a count-down, in whole hours however many days it spans.
    static std::string CountDownText(float secondsLeft);
    /// The deal-chest id of the chest in the slot, or "" without one.
    std::string redKey() const override;

    Ref<Button> btn;
    Ref<Image> icon;
    Ref<Image> icon2;
    /// The plate of a bought slot that holds a chest.
    Ref<Image> greenIcon;
    Ref<SceneObject> yellowIcon;
    Ref<SceneObject> lockIcon;
    Ref<Text> noneChestText;
    Ref<Text> timeTt;
    Ref<Text> dayText;
    Ref<Image> dayIcon;
    Ref<Text> greenBtnText;
    Ref<SceneObject> goldOb;
    Ref<Text> goldText;
    Ref<SceneObject> sliderObj;
    Ref<Slider> slider;
    Ref<Text> valueText;
    Ref<SceneObject> textEffect;
    Ref<SceneObject> canOpen;
    Ref<SceneObject> getChestObj;
    /// The plate's two looks.
    Color greenSpr = kWhite;
    Color blueSpr = kWhite;
    std::string noneChestSpr;
    Color dayBgYColor = kWhite;
    Color dayBgBColor = kWhite;
    Color dayTextBColor = kWhite;

    Ptr<PVPChestBox> pVPChestBox;
    Ref<BattleMode_AdversarialPanelView> view;
    bool isShowSlider = false;

private:
    void OnCreated() override;
    void SetItem();
    void SetChest();
    void SetEmpty();
    void SetDays();
    void ShowReady();
    void StartCountDown();
    void OnCountDown();
    void OnBtn();
    void OnBuy();
    void OnBuyAnswer(bool isOk);

    Ptr<TimeTask> countDownTask_;
    Ptr<TimeTask> hintTask_;
    int price_ = 0;
    int days_ = 0;
};

}  // namespace Game::UI
