#pragma once

#include <vector>

#include "engine/base/color.h"
#include "framework/ui/panels/pop_panel.h"
#include "game/data/enums/item_enums.h"
#include "game/namespace.h"
#include "game/shop/deal_shop_item.h"

namespace Engine {
class Button;
class Image;
class Sprite;
class Text;
}  // namespace Engine

namespace Game {
struct ChapterData;
class RoleGarnisher;
}  // namespace Game

namespace Game::UI {

/// Sells one merchant good: {the good}. Each currency that the good accepts has its button; callback 0 runs after a
/// purchase, and when a good that offers an advert is closed. Or sells one role decoration for soul:
/// {the decoration, false}; callback 0 runs after the purchase.
class PopGoodsInfoShow final : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override;

    /// Buys the good's count in that currency.
    void Buy(CurrencyType currency);

    Ref<Image> goodsImage;
    Ref<SceneObject> vipImage;
    Ref<Text> vipText;
    Ref<Text> nameText;
    Ref<Text> describeText;
    Ref<Text> priceText;
    Ref<Text> soulText;
    Ref<Text> mithriloreText;
    Ref<Text> medalText;
    Ref<Button> buyBtn;
    Ref<Button> useSoulBuy;
    Ref<Button> mithriloreBtn;
    Ref<Button> medalBtn;
    Ref<Button> closeBtn;
    Color cantBuyColor;

    Ptr<DealShopItem> dealShopItem;
    Ptr<RoleGarnisher> roleGarnisher;
    bool isdealItem = false;

private:
    void OnOpen(const Args& args) override;
    void OnCloseBtn();
    void ShowRoleGarnisher();
    void OnRoleGarnisherBought(bool isPaid);
    void OnBought(const Ptr<DealShopData>& data, CurrencyType currency, const DealShopItem::Delivered& items);
    void ShowPrice(const Ref<Text>& text, const Ref<Button>& button, int unitPrice, int rowPrice,
                   std::int64_t held) const;
};

/// Sells the advanced reward track of one hell-way chapter: {the chapter}. Callback 0 runs after the purchase.
class PopHigherPriceShow final : public PopPanel {
public:
    static constexpr int kLastChapter = 7;

    void Init(const PopPanelInfo& info) override;

    /// The chapter of the sprites and rows for a chapter asked for.
    static int ClampChapter(int chapter);

    Ref<Text> nameText;
    Ref<Text> unlockPrice;
    Ref<SceneObject> unLockImage;
    Ref<Image> image1;
    Ref<Image> image2;
    Ref<Button> buyBtn;
    Ref<Button> closeBtn1;
    Ref<Button> closeBtn2;
    std::vector<Ptr<Sprite>> chapterSprite1;
    std::vector<Ptr<Sprite>> chapterSprite2;

    int chapterId = 1;
    bool isClose = false;
    Ptr<ChapterData> data;

private:
    void OnOpen(const Args& args) override;
    void OnBuyBtn();
    void OnCloseBtn();
};

}  // namespace Game::UI
