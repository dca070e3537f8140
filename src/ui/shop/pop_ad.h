#pragma once

#include "engine/scene/component.h"
#include "framework/ui/panels/pop_panel.h"
#include "game/data/enums/shop_enums.h"
#include "game/namespace.h"
#include "game/shop/iap.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Game {
class ADItem;
class DealShopItem;
}  // namespace Game

namespace Game::UI {

class PopAD;
class RewardList;

/// What the blocks of `PopAD` that offer an advert share: the button, the placement, and whether a showing is awaited.
class PopAdBlock : public Component {
public:
    Ref<PopAD> popAD;
    Ref<Button> adBtn;
    Ptr<ADItem> adItem;
    bool canAd = true;

protected:
    /// The advert button: an advert card, else the video, else a toast.
    void PressAdvert(ADType type, std::string_view position, const Action& onCardUsed, const Action& onRewarded);
    void Hide(bool isCallBack) const;
    /// Soul fragments paid hide the pop-up with its callback; too few lead to the merchant's gold page.
    void PaySoul(int soul) const;
};

/// Gold is short: a gold product, or an advert for gold.
class Pop_AD_NeedGold final : public PopAdBlock {
public:
    void Init();

    Ref<Button> buyBtn;
    Ref<Text> descText;
    Ref<Text> curPrice;
    int iapID = 130502;
    Ptr<Iap> iap;

private:
    void OnCreated() override;
    void OnBuyBtn();
    void OnAdBtn();
    void GrantShown() const;
};

/// Challenge tickets are short: soul fragments for them, or an advert.
class Pop_AD_GetMaterial final : public PopAdBlock {
public:
    void Init(int missing);

    Ref<Button> buyBtn;
    Ref<Text> countText;
    int count = 1;
    Ptr<DealShopItem> fractureFragments;

private:
    void OnCreated() override;
    void OnBuyBtn() const;
    void OnAdBtn();
};

/// Divine-skill points are short: the monster handbook earns them.
class Pop_AD_DivineSkill final : public Component {
public:
    void Init();

    Ref<PopAD> ad;
    Ref<Button> btn;

private:
    void OnCreated() override;
    void OnBtn() const;
};

/// A battle was lost: an advert for the chapter's reward.
class Pop_AD_BattleEndFail final : public PopAdBlock {
public:
    void Init();
    void Clear() const;

    Ref<RewardList> transParent;
    Ref<Button> noBtn;

private:
    void OnCreated() override;
    void OnAdBtn();
    void ShowReward() const;
};

/// A task is to be refreshed: soul fragments, or an advert.
class Pop_AD_TaskRefresh final : public PopAdBlock {
public:
    void Init();

    Ref<Button> soulBtn;
    Ref<Text> soulText;
    int soul = 0;

private:
    void OnCreated() override;
    void OnAdBtn();
};

/// A way past a shortage or a lost battle, chosen by the placement type it opens with: [type, missing count]. Its
/// callback 0 means the offer was taken, and the opener goes on as if the shortage were covered.
class PopAD final : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override;
    void OnHide(bool isCallBack);

    Ref<Button> closeBtn;
    Ref<Button> closeBtn2;
    Ref<SceneObject> bgObj;
    Ref<Text> topText;
    Ref<Pop_AD_NeedGold> aD_NeedGold;
    Ref<Pop_AD_GetMaterial> aD_GetMaterial;
    Ref<Pop_AD_DivineSkill> pop_AD_DivineSkill;
    Ref<Pop_AD_BattleEndFail> pop_AD_BattleEndFail;
    Ref<Pop_AD_TaskRefresh> pop_AD_TaskRefresh;
    ADType adType = ADType::None;
    int count = 1;

private:
    void OnOpen(const Args& args) override;
    void OnClose() override;
};

}  // namespace Game::UI
