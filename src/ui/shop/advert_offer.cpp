/*
 * Decides what a press on an advert button leads to. A missing placement ends in a toast, one that
 * can jump opens the card pop-up, and any other goes straight to the video, or to the same toast
 * if none can play. The offer is copied into the callbacks, so a temporary AdvertOffer may start a
 * flow that outlives it.
 */
#include "ui/shop/advert_offer.h"

#include "framework/ui/panels/ui_mgr.h"
#include "game/data/enums/screen_names.h"
#include "game/services/analytics.h"
#include "game/shop/ad_system.h"
#include "ui/character/wz_message.h"

namespace Game::UI {
namespace {

using SDK::E_AdCallBackState;

void Report(std::string_view event, std::string_view position) {
    Analytics::Report(event, {{"ad_type", "rewarded_video"}, {"ad_position", position}});
}

void SayNoAdvert() {
    WzMessage::ShowMsgById("adtips11");
}

void HearReport(const AdvertOffer& offer, E_AdCallBackState state) {
    if (state == E_AdCallBackState::DisplayFailed) SayNoAdvert();
    // The reward is granted before onReport runs, so that callback sees what onRewarded changed.
    if (state == E_AdCallBackState::Rewarded) offer.onRewarded();
    offer.onReport();
}

void PlayVideo(const AdvertOffer& offer, const Ptr<ADItem>& placement) {
    if (!placement->IsCanPlay()) {
        SayNoAdvert();
        offer.onNoVideo();
        return;
    }

    offer.onVideo();
    ADSystem::Instance().PlayRewardedVideoAd(
        offer.type, placement->adData->adPoint,
        Bind(placement, [offer](E_AdCallBackState state) { HearReport(offer, state); }));
}

void OfferCard(const AdvertOffer& offer, const Ptr<ADItem>& placement) {
    const Action watchInstead = Bind(placement, [offer, placement] { PlayVideo(offer, placement); });
    UIMgr::Pop(PopPanel::Create(PopName::PopUseAdItem).AddListener(offer.onCardUsed).AddListener(watchInstead),
               PopType::Now);
}

}  // namespace

void AdvertOffer::ReportShown(std::string_view position) {
    Report("ad_button_show", position);
}

void AdvertOffer::ReportClick(std::string_view position) {
    Report("ad_button_click", position);
}

void AdvertOffer::Press(const Ptr<ADItem>& placement) const {
    if (!placement) {
        SayNoAdvert();
        onNoPlacement();
    } else if (placement->IsCanJump()) {
        OfferCard(*this, placement);
    } else {
        PlayVideo(*this, placement);
    }
    // Reported after the press was handled, whichever way it went, so a press that ended in a
    // toast counts too.
    if (!position.empty()) ReportClick(position);
}

}  // namespace Game::UI
