/*
 * Shows one advert placement and pays out its reward, free at a view count of zero and by card or
 * advert after that. OnEnabled looks up the placement, SetItem turns its count into the free or
 * the advert look, and OnTap goes by the same count to choose the way to pay.
 */
#include "ui/shop/deal_free_item.h"

#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/reflection.h"
#include "framework/core/log/game_log.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/data/table.h"
#include "framework/ui/panels/ui_mgr.h"
#include "framework/ui/red_dot/red_dot_tree.h"
#include "game/data/enums/screen_names.h"
#include "game/data/player/player_shop_data.h"
#include "game/items/rewards/reward.h"
#include "game/shop/ad_system.h"
#include "game/startup/game_entry.h"
#include "ui/character/wz_message.h"
#include "ui/shop/advert_offer.h"

namespace Game::UI {

using GameObjectEx::ShowIfOrHide;

TORVEX_TYPE(Deal_FreeItem, Component, aDType, btn, firstObj, adIcon, adText, getText);

void Deal_FreeItem::OnCreated() {
    btn->onClick.Add(Bind(this, &Deal_FreeItem::OnTap));
}

void Deal_FreeItem::OnEnabled() {
    // Until the flag is set the lookup is skipped, and adItem keeps its earlier value, at first
    // null, which hides the row.
    if (GameEntry::isInitOtherSystem3) adItem = ADSystem::Instance().GetItemBuyType(aDType);
    SetItem();
    ShowIfOrHide(&Owner(), adItem != nullptr);
}

void Deal_FreeItem::SetItem() {
    if (!adItem) return;
    playerAD = ADSystem::Instance().GetPlayerAdData(adItem->adData->adPoint);
    // No player record counts as no views, so the placement starts out free.
    watchCount = playerAD ? playerAD->count : 0;
    const bool isFree = watchCount == 0;
    ShowIfOrHide(firstObj, isFree);
    ShowIfOrHide(getText, isFree);
    ShowIfOrHide(adIcon, !isFree);
    ShowIfOrHide(adText, !isFree);
}

void Deal_FreeItem::OnTap() {
    OnAdBtn();
    RedDotTree::UpdateRedDot("RedDotShopSoul");
    RedDotTree::UpdateRedDot("RedDotShopGold");
}

void Deal_FreeItem::OnAdBtn() {
    if (!adItem) return;
    if (watchCount == 0) {
        // The free claim and the view that uses it up reach the save together.
        const TableWriteGroup paidWithTheView;
        if (adItem->reward) adItem->reward->GetReward();
        ADSystem::Instance().UpDataGoldAndSoul(aDType, adItem->adData->adPoint);
        // Rereads watchCount; a stale zero would let the next tap claim for free again.
        SetItem();
        return;
    }
    // Past the placement's limit an advert would pay nothing, so none is offered.
    if (!adItem->IsCanReward()) return WzMessage::ShowMsgById("adtips11");

    const Action grant = Bind(this, &Deal_FreeItem::GrantByAdvert);
    // Card and advert pay through the same grant. No position is given, so this press is not
    // reported.
    AdvertOffer{.type = ADType::AD_Main, .onCardUsed = grant, .onRewarded = grant}.Press(adItem);
}

void Deal_FreeItem::GrantByAdvert() {
    WzMessage::ShowMsgById("adtips102", 1, NotifyType::Top, NotifySubType::Blue);
    // The items pop up only if GetReward succeeds, but the count is reread either way.
    if (adItem->GetReward()) {
        UIMgr::Pop(PopPanel::Create(PopName::PopGetItems, {adItem->reward->GetAllItemShow()}), PopType::Now);
    }
    SetItem();
}

}  // namespace Game::UI
