#pragma once

#include <vector>

#include "framework/ui/panels/pop_panel.h"
#include "game/data/enums/screen_names.h"
#include "game/namespace.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Torvex {
class TimeTask;
}

namespace Game {
class Iap;
}

namespace Game::UI {

class VipInfoShow;
class VipItem;

/// The daily month-card greeting: the active cards one after another, year, superior and gold, with their days left,
/// then a button to go on.
class PopMonthCode final : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override;

    Ref<SceneObject> yearObj;
    Ref<SceneObject> objSupre;
    Ref<SceneObject> objGold;
    Ref<Text> yearDayText;
    Ref<Text> superDayText;
    Ref<Text> goldDayText;
    Ref<Button> goOnBtn;
    float yearTime = 1;
    float superTime = 1;
    float goldTime = 1;

    bool isBuyYear = false;
    bool isBuySuperior = false;
    bool isBuyGold = false;

private:
    void OnOpen(const Args& args) override;
    void OnClose() override;
    void StartStage(const Ref<SceneObject>& image, float duration, void (PopMonthCode::*onEnd)());
    void OnYearEnd();
    void OnSuperiorEnd();
    void OnGoldEnd();
    void StopStages();

    Ptr<TimeTask> yearTask_;
    Ptr<TimeTask> superTask_;
    Ptr<TimeTask> goldTask_;
};

/// Fills vigor to its maximum for soul fragments, and leads to the month cards.
class PopBuyVigorShow final : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override;

    Ref<Button> buyBtn;
    Ref<Button> jumpBtn;
    Ref<Button> closeBtn;
    Ref<Button> fullBtn;
    Ref<Text> goldText;

    /// Soul fragments for each point of vigor.
    int price = 0;
    int needBuyCount = 0;

private:
    void OnOpen(const Args& args) override;
    void OnBuy();
    void OnBought(bool isBought);
    void OnFull();
    void OnJump();
};

/// How to gain VIP levels, with the ways to the two places that give VIP points: the merchant's gold packs and the
/// tasks. Callback 0 runs before either opens.
class PopVipLevelUp final : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override;

    Ref<Button> shopBtn;
    Ref<Button> closeBtn;
    Ref<Button> tastBtn;

private:
    void OnShopBtn(UIName uiName);
    /// `leave` is callback 0, taken before the window closed.
    void OnTastBtn(const Action& leave);
};

/// The VIP subscription products, one row each; a row buys its product and, once bought, closes the window.
class PopVipShow final : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override;
    /// Gives each row its product and makes it pressable.
    void PrefabInit();
    /// Closes the window: its close button, and a row whose product was bought.
    void OnHideUI();

    Ref<Button> closeBtn;
    /// One row for each product slot.
    std::vector<Ref<VipItem>> itemList;

    std::vector<Ptr<Iap>> iaps;
    /// The page that opened the window; an opening without it keeps the one before.
    Ref<VipInfoShow> infoShow;

private:
    void OnOpen(const Args& args) override;
};

}  // namespace Game::UI
