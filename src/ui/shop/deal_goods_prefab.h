#pragma once

#include <string>

#include "engine/base/date_time.h"
#include "framework/core/pools/prefab_poolable.h"
#include "game/data/enums/item_enums.h"
#include "game/namespace.h"
#include "game/shop/deal_shop_item.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace Torvex {
class TimeTask;
}

namespace Game {
struct DealShopData;
class RoleGarnisher;
}  // namespace Game

namespace Game::UI {

class DealShop;

/// A pooled cell of one merchant good: its name, icon, prices, badges, chapter, limit, and the count-down of a free
/// good. A press opens the pop-up that sells the good, or claims a free one.
class DealGoodsPrefab final : public PrefabPoolable<DealGoodsPrefab> {
public:
    static Ref<DealGoodsPrefab> Allocate(const std::string& name);

    void DealGoodInfo(Ptr<DealShopItem> item, Ref<DealShop> deal);
    void OnGoodBtn();
    /// The purchase pop-up's answer: the prices and the limit are written anew.
    void OnBuySuccess();
    void OnFreeBtn(const Ptr<DealShopData>& data, CurrencyType currency, const DealShopItem::Delivered& items);
    void FreeItem(bool isActive, bool isReady);
    void ShowTimeTask(TimeSpan leftTime);
    /// The count-down to the refresh of a medal good's limit.
    void SetLimiteItemTime();
    void ShowLimiteTask(TimeSpan leftTime);
    void SetIcon();
    void SetGoodsPrefabTrans(const Ref<SceneObject>& trans);

    /// A count-down as "hours:minutes:seconds", the hours counting whole days.
    static std::string CountdownText(TimeSpan left);
    /// A longer count-down as "days:hours".
    static std::string DaysCountdownText(TimeSpan left);
    /// The name of a good, with "*count" for the keys page.
    static std::string GoodName(const DealShopItem& item);

    Ref<Image> goodsImage;
    Ref<Text> goodNameText;
    Ref<SceneObject> gold;
    Ref<Text> goodPriceText;
    Ref<SceneObject> soul;
    Ref<Text> soulPriceText;
    Ref<SceneObject> orText;
    Ref<SceneObject> mithrilore;
    Ref<Text> mithriloreText;
    Ref<SceneObject> medalObj;
    Ref<Text> medalText;
    Ref<SceneObject> vipImage;
    Ref<Text> vipText;
    Ref<SceneObject> priceOffObj;
    Ref<Text> priceOffText;
    Ref<SceneObject> cantImage;
    Ref<SceneObject> chapterImage;
    Ref<Text> chapterText;
    Ref<SceneObject> limiteIcon;
    Ref<Text> limiteText;
    Ref<SceneObject> freeBg;
    Ref<Text> freeText;
    Ref<Text> freeLeft;
    Ref<SceneObject> redDotIcon;
    Ref<Button> goodBtn;

    Ptr<DealShopItem> dealShopItem;
    Ref<DealShop> dealShop;
    Ptr<DealShopItem_Free> dealFree;
    Ptr<TimeTask> timeTask;

private:
    void OnCreate() override;
    int BoughtCount() const;
    /// The time left to the refresh of the good's kind; zero for a good without one.
    TimeSpan LimiteLeftTime() const;
    void SetLimiteText();
};

/// A pooled cell of one role decoration not bought yet: its name, soul price and icon. A press opens the pop-up
/// that sells it; the cell hides itself once it is bought.
class DealGoods_RoleGarnisher final : public PrefabPoolable<DealGoods_RoleGarnisher> {
public:
    static Ref<DealGoods_RoleGarnisher> Allocate(const std::string& name);

    void Init(Ptr<RoleGarnisher> decoration);
    void OnBuyBtn();
    /// The purchase pop-up's answer.
    void BuyRoleGarnisher();

    Ref<Text> nameText;
    Ref<Text> countText;
    Ref<Image> icon;
    Ref<Button> btn;

    Ptr<RoleGarnisher> roleGarnisher;

private:
    void OnCreate() override;
};

}  // namespace Game::UI
