/*
 * Fills the pop-up for a new level. OnOpen deals the changed figures out to rows that already
 * exist, then ShowRewards adds the combat score, the level's rewards and the advert button.
 * ShowRewards also keeps the reward and the advert item, which OnAdBtn and AdvertGain read later,
 * so it has to run before the button is pressed.
 */
#include "ui/lobby/pop_player_level_up.h"

#include "engine/base/text.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/ui/guide/guide_mgr.h"
#include "game/data/config/common_data.h"
#include "game/data/config/role_data.h"
#include "game/data/config/shop_data.h"
#include "game/items/rewards/reward.h"
#include "game/progression/player_system.h"
#include "game/progression/role/role_property_change.h"
#include "game/progression/role/role_system.h"
#include "game/shop/ad_system.h"
#include "game/startup/audio_system.h"
#include "game/startup/common_system.h"
#include "game/startup/game_entry.h"
#include "ui/character/ui_cache.h"
#include "ui/character/wz_message.h"
#include "ui/shop/advert_offer.h"

namespace Game::UI {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

constexpr int kAdvertGuide = 1901;
constexpr char kAdPosition[] = "upgrade_ad";

// Null when the table has no row for the player's level; ShowRewards then shows a gain of 0 and
// "+0" for the first reward.
Ptr<RoleUpgradData> CurrentLevelRow() {
    const auto& rows = PlayerSystem::Instance().roleUpgradDatas();
    const auto row = std::ranges::find(rows, PlayerSystem::Instance().level(), &RoleUpgradData::level);
    return row == rows.end() ? nullptr : *row;
}

/// A figure as its text: an int has no decimals.
std::string PropertyText(const RoleChangableProperty& properties, std::string_view name) {
    const std::optional<double> value = properties.GetValue(name);
    // A figure that the role does not have leaves its text empty instead of showing 0.
    return value ? Value(static_cast<float>(*value)).ToString() : std::string();
}

int FirstCount(const Ptr<Reward>& reward) {
    if (!reward) return 0;
    const ItemShows rows = reward->GetAllItemShow();
    return rows.empty() ? 0 : rows.front()->count;
}

}  // namespace

TORVEX_TYPE(PlayerLevelUPPrefab, Component, nameText, befoText, endText, icon);
TORVEX_TYPE(PopPlayerLevelUp, PopPanel, rewardCount, levelText, adReward, vigroText, talentText, vigorIcon, talentImage,
            closeBtn, adBtn, grid, roleCombat, playerLevelUPPrefabs, maxShow, levelUPSound);

void PlayerLevelUPPrefab::Init(const std::string& name, const std::string& befoCoun, const std::string& endCount,
                               const std::string& itemIcon, const Ref<SceneObject>& trans) {
    // The parent is set only when it differs, so a row already in the grid is not attached again.
    if (trans && Owner().Parent() != trans) Owner().SetParent(trans);
    nameText->SetText(ToLocalizationText(name));
    befoText->SetText(befoCoun);
    endText->SetText(endCount);
    icon->sprite = UICache::GetSprite(itemIcon);
    Show(&Owner());
}

void PopPlayerLevelUp::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
    closeBtn->onClick.Add(Closer());
    adBtn->onClick.Add(Bind(this, &PopPlayerLevelUp::OnAdBtn));
}

void PopPlayerLevelUp::OnOpen(const Args& args) {
    AudioSystem::PlayAudio(levelUPSound);
    // Opened without a change, the pop-up hides every row and leaves the grid's columns as they
    // were.
    const bool hasChange = !args.empty() && args[0].Is<RolePropertyChange>();
    const RolePropertyChange change = hasChange ? args[0].As<RolePropertyChange>() : RolePropertyChange{};
    levelText->SetText(std::to_string(PlayerSystem::Instance().level()));
    // With the default maxShow of 5, five changes stay in one column and six take two.
    if (hasChange) grid->SetColumns(change.differences.size() > static_cast<size_t>(maxShow) ? 2 : 1);

    // Rows and changes advance together: with 3 changes and 8 rows, the first 3 are filled and the
    // other 5 hidden. Changes beyond the last row are not shown.
    auto difference = change.differences.begin();
    for (const Ref<PlayerLevelUPPrefab>& row : playerLevelUPPrefabs) {
        if (difference == change.differences.end()) {
            Hide(row);
            continue;
        }
        const std::string& key = difference->first;
        // The property's key serves twice, as the localization key of the name and as the name of
        // the icon's sprite.
        row->Init(key, PropertyText(change.before, key), PropertyText(change.after, key), key, &grid->Owner());
        row->Owner().SetLocalScale(Vector3(1, 1, 0));
        ++difference;
    }
    ShowRewards();
}

void PopPlayerLevelUp::ShowRewards() {
    const float score = RoleSystem::Instance().GetRoleCombatScore();
    const Ptr<RoleUpgradData> row = CurrentLevelRow();
    // The score has already risen, so the old one is worked back from it. Only the part before the
    // first '_' counts: a score of 200 with "12.5_3" shows 187.5 before and 200.0 after.
    const std::vector<std::string> gains = row ? Split(row->combatScore, '_') : std::vector<std::string>{};
    const float gain = gains.empty() ? 0.f : TypeCastEx::ToFloat(gains.front());
    roleCombat->nameText->SetText(ToLocalizationText("is09"));
    roleCombat->endText->SetText(Format("{0:f1}", score));
    roleCombat->befoText->SetText(Format("{0:f1}", score - gain));

    reward = row ? Reward::CreateReward(row->rewardID, RewardFrom::Other) : nullptr;
    rewardCount->SetText(Format("+{0}", FirstCount(reward)));
    // A rewardID2 of 0 means that the level has no second reward, and its text and image are
    // hidden together.
    const bool hasSecond = row && row->rewardID2 != 0;
    if (hasSecond) {
        talentText->SetText(Format("+{0}", FirstCount(Reward::CreateReward(row->rewardID2, RewardFrom::Other))));
    }
    ShowIfOrHide(talentText, hasSecond);
    ShowIfOrHide(talentImage, hasSecond);

    // Until this flag is set, aditem keeps its earlier value, null at first, and AdvertGain gives
    // 0 for a null item.
    if (GameEntry::isInitOtherSystem3) aditem = ADSystem::Instance().GetItemBuyType(ADType::AD_LevelUp);
    const CommonData& common = *CommonSystem::Instance().commonData;
    vigroText->SetText(Format("+{0}", common.levelUpVigorAddCount));
    ShowIfOrHide(vigorIcon, common.isCostVigor);
    ShowIfOrHide(adBtn, GuideMgr::IsGuideDone(kAdvertGuide));
    // A press clears canAd and the offer's onReport sets it again; while it is clear, opening does
    // not report the placement as shown.
    if (canAd) AdvertOffer::ReportShown(kAdPosition);
}

int PopPlayerLevelUp::AdvertGain() const {
    // A first reward of 20 with a placement count of 3 gives 60.
    return FirstCount(reward) * (aditem && aditem->adData ? aditem->adData->rewardCount : 0);
}

void PopPlayerLevelUp::OnAdBtn() {
    // A used card and a watched advert share this ending. GetReward does the paying, while
    // AdvertGain only supplies the figure in the message. Close comes last and runs the opener's
    // callback 0 through OnClose.
    const auto grant = Bind(this, [this] {
        aditem->GetReward();
        WzMessage::ShowMsg(ToLocalizationTextFormat("adtips12", AdvertGain()), 1, NotifyType::Top, NotifySubType::Blue);
        Close();
    });
    const AdvertOffer offer{
        .type = ADType::AD_LevelUp,
        .position = kAdPosition,
        .onCardUsed = grant,
        .onRewarded = grant,
        .onReport = Bind(this, [this] { canAd = true; }),
        .onNoPlacement = Closer(),
    };
    offer.Press(aditem);
    canAd = false;
}

}  // namespace Game::UI
