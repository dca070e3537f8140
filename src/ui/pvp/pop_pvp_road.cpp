/*
 * Builds and drives a popup that sells two road tickets. Init gathers the reward2 rewards of every
 * road step into one merged list and creates the extra bundle that goes with the second ticket.
 * OnOpen then looks up both products and fills the slots and prices from those lists, so Init has
 * to run first. A click passes through Buy to OnBuyResult, which shows a message and closes the
 * popup only on success.
 */
#include "ui/pvp/pop_pvp_road.h"

#include <string>

#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "game/data/config/shop_data.h"
#include "game/engagement/pvp_road_system.h"
#include "game/items/rewards/reward.h"
#include "game/items/rewards/reward_rows.h"
#include "game/shop/iap_system.h"
#include "game/startup/common_system.h"
#include "ui/character/wz_message.h"

namespace Game::UI {

using GameObjectEx::ShowIfOrHide;

TORVEX_TYPE(PopPVPRoad, PopPanel, hightTextlist, iap1Counts, iap2Counts, iap2RewardCounts, iap1Icons, iap2Icons,
            iap2RewardIcons, iapBtn1, iapBtn2, closeBtn, iap1Price, iap2Price);

namespace {

constexpr int kNormalTicket = 150101;
constexpr int kBestTicket = 150102;

/// Fills the slots, each an icon in a frame of its own, with the rows in order; a slot without a row is hidden, and a
/// count of one is left unwritten.
void ShowRows(const ItemShows& rows, const std::vector<Ref<Image>>& icons, const std::vector<Ref<Text>>& counts) {
    // The icon slots set the limit: with 6 icons and 8 rows the last 2 rows are not drawn, and
    // with 4 rows the last 2 frames are hidden. The count list may be shorter than the icon list.
    for (std::size_t i = 0; i < icons.size(); ++i) {
        const bool has = i < rows.size();
        ShowIfOrHide(icons[i]->Owner().Parent(), has);
        if (!has) continue;
        icons[i]->sprite = rows[i]->GetSprite();
        if (i < counts.size()) counts[i]->SetText(rows[i]->count == 1 ? std::string() : std::to_string(rows[i]->count));
    }
}

// Prefers the price text from the product's iapInfo and falls back to the configured dollar price.
// A missing product, or one with neither source, gives an empty text.
std::string PriceOf(const Ptr<Iap>& product) {
    if (!product) return {};
    if (const std::optional<IapInfo> info = product->iapInfo()) return info->priceCurrency;
    return product->iapData ? Format("US${0}", product->iapData->usPrice) : std::string();
}

}  // namespace

void PopPVPRoad::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
    const Ptr<CommonData> common = CommonSystem::Instance().commonData;
    specialRewardId = common ? common->pvpRoadHighReward : 0;
    reward = Reward::CreateReward(specialRewardId, RewardFrom::Other);
    for (const Ptr<PVPRoad>& road : PVPRoadSystem::Instance().roadList) {
        // Steps without a second reward add nothing to the list.
        if (!road->reward2 || !road->reward2->reward) continue;
        const ItemShows rows = road->reward2->reward->GetAllItemShow();
        // Rows are only appended here, never cleared, so Init must run once per popup or the
        // merged counts would grow.
        hightItemShow.insert(hightItemShow.end(), rows.begin(), rows.end());
    }
    using enum ItemShowType;
    hightShowList = RewardRows::Merge(hightItemShow, {Skin, HeadBox, Consumables, Soul, Gold, Material});
    closeBtn->onClick.Add(Answer(0));
    // The lambda reads iap1 at click time, which matters because the member is not filled until
    // OnOpen.
    iapBtn1->onClick.Add(Bind(this, [this] { Buy(iap1); }));
    iapBtn2->onClick.Add(Bind(this, [this] { Buy(iap2); }));
}

void PopPVPRoad::OnOpen(const Args& /*args*/) {
    const IapSystem& store = IapSystem::Instance();
    iap1 = store.GetIapById(kNormalTicket);
    iap2 = store.GetIapById(kBestTicket);
    ShowRows(hightShowList, iap1Icons, iap1Counts);
    ShowRows(hightShowList, iap2Icons, iap2Counts);
    const ItemShows special = reward ? reward->GetAllItemShow() : ItemShows{};
    ShowRows(special, iap2RewardIcons, iap2RewardCounts);
    for (std::size_t i = 0; i < hightTextlist.size(); ++i) {
        ShowIfOrHide(hightTextlist[i], i < special.size());
        if (i < special.size()) hightTextlist[i]->SetText(ToLocalizationText(special[i]->name));
    }
    iap1Price->SetText(PriceOf(iap1));
    iap2Price->SetText(PriceOf(iap2));
}

void PopPVPRoad::Buy(const Ptr<Iap>& product) {
    // A product that was not found takes the same path as a failed purchase, so the player still
    // gets a message.
    if (!product) return OnBuyResult(IapBuyResult::SdkReturnFailed, nullptr);
    product->Buy(Bind(this, &PopPVPRoad::OnBuyResult));
}

void PopPVPRoad::OnBuyResult(IapBuyResult result, Ptr<Iap> /*product*/) {
    if (result != IapBuyResult::Success) {
        WzMessage::ShowMsgById("extips11", 1.5f, NotifyType::Top, NotifySubType::Red);
        return;
    }
    WzMessage::ShowMsgById("extips10", 1.5f, NotifyType::Top, NotifySubType::Blue);
    // Gives the same answer as the close button, so the popup's result does not tell a purchase
    // from a dismissal.
    Answer(0)();
}

}  // namespace Game::UI
