#pragma once

#include <string_view>

#include "engine/core/callback.h"
#include "game/data/enums/shop_enums.h"

namespace Game {
class ADItem;
}

namespace Game::UI {

/// What an advert button does: a player with an advert card may spend that, and anyone else watches the video. When
/// neither is possible, a toast says so.
///
///     AdvertOffer{.type = ADType::AD_Sign, .position = "sign_ad", .onCardUsed = grant, .onRewarded =
///     grant}.Press(item);
struct AdvertOffer {
    /// Tells analytics that the button of that position is on the screen.
    static void ReportShown(std::string_view position);
    /// Tells analytics that the button was pressed, for a press that goes no further.
    static void ReportClick(std::string_view position);

    /// `placement` may be null.
    void Press(const Ptr<ADItem>& placement) const;

    ADType type = ADType::None;
    /// The button's name in analytics. Without one, the press is not reported.
    std::string_view position = {};
    Action onCardUsed = {};
    Action onRewarded = {};
    /// Just before the video starts.
    Action onVideo = {};
    /// After each report of the advert service, whatever it says.
    Action onReport = {};
    // These two follow the toast.
    Action onNoPlacement = {};
    Action onNoVideo = {};
};

}  // namespace Game::UI
