#pragma once

#include <vector>

#include "framework/ui/panels/pop_panel.h"
#include "game/items/item_show.h"
#include "game/shop/iap.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace Game {
class Reward;
}

namespace Game::UI {

/// Sells the season road's paid track: the normal ticket, and the best one, which adds a bundle of its own.
class PopPVPRoad final : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override;

    std::vector<Ref<Text>> hightTextlist;
    std::vector<Ref<Text>> iap1Counts;
    std::vector<Ref<Text>> iap2Counts;
    std::vector<Ref<Text>> iap2RewardCounts;
    std::vector<Ref<Image>> iap1Icons;
    std::vector<Ref<Image>> iap2Icons;
    std::vector<Ref<Image>> iap2RewardIcons;
    Ref<Button> iapBtn1;
    Ref<Button> iapBtn2;
    Ref<Button> closeBtn;
    Ref<Text> iap1Price;
    Ref<Text> iap2Price;

    /// The paid rewards of the whole road, merged by kind and item.
    ItemShows hightShowList;
    ItemShows hightItemShow;
    Ptr<Iap> iap1;
    Ptr<Iap> iap2;
    int specialRewardId = 0;
    Ptr<Reward> reward;

private:
    void OnOpen(const Args& args) override;
    void Buy(const Ptr<Iap>& product);
    void OnBuyResult(IapBuyResult result, Ptr<Iap> product);
};

}  // namespace Game::UI
