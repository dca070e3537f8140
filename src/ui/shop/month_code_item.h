#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "game/data/enums/shop_enums.h"
#include "game/namespace.h"
#include "game/shop/iap.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace Torvex {
class TimeTask;
}

namespace Game {
class Iap_MonthCard;
}

namespace Game::UI {

/// One month-card product with its rewards, price, days left and buy button. The gold card's widget also shows its
/// free trial and sells the discount offer in its place while there is one.
class MonthCodeItem final : public Component {
public:
    void Init(Ptr<Iap_MonthCard> card);
    void OnBuyBtn();
    void IsSuccess(IapBuyResult result, Ptr<Iap> product);

    std::vector<Ref<Image>> iconList;
    /// Either may be missing from a template.
    Ref<SceneObject> offImage;
    Ref<Text> offText;
    Ref<Text> nameText;
    Ref<Text> leftText;
    Ref<Text> btnText;
    Ref<Text> funDestext;
    Ref<Button> buyBtn;
    std::vector<Ref<Image>> imagelist;
    std::vector<Ref<Text>> countTexts;
    std::vector<Ref<Text>> textlist;
    std::vector<Ref<SceneObject>> objList;
    /// The card whose activity and days left this widget shows.
    MonthCardType cardType = MonthCardType::Gold;

    bool isActiveMonthCard = false;
    /// The discount offer sold in place of the gold card, while there is one.
    Ptr<Iap> iapData;
    Ptr<Iap_MonthCard> monthCard;

private:
    void OnCreated() override;
    void ShowRewards(const std::string& rewards);
    void ShowPerks(const std::string& perks);
    void ShowGoldCardOffers();
    void ShowTrialLeft();
    void SetOffImage(bool visible);

    Ptr<TimeTask> leftTask_;
};

/// A row of month-card widgets, one for each month-card product in the order of the products.
class MonthCodeShow final : public Component {
public:
    void Init();

    std::vector<Ref<MonthCodeItem>> monthCodes;
};

}  // namespace Game::UI
