/*
 * Presents a rank-up after it has happened, in two pop-ups. PopPlayerRankUp celebrates it with old
 * and new icons, the combat score before and after, and the gains, and holds back its close button
 * with a timer. PopRankUpAgain sets the gains of the way used beside the last value of each config
 * entry and sells a product for the difference. Both take their gains from the top-level row of
 * the rank that was left, not of the rank reached, and share the helpers that prepare rows and
 * labels.
 */
#include "ui/character/rank_promotion_popups.h"

#include <algorithm>

#include "engine/animation/tween_animation.h"
#include "engine/base/text.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/log/game_log.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/time_task.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/config/role_data.h"
#include "game/data/config/shop_data.h"
#include "game/data/enums/item_enums.h"
#include "game/data/enums/screen_names.h"
#include "game/items/equipment/equipment_info.h"
#include "game/progression/player_system.h"
#include "game/progression/role/role_system.h"
#include "game/shop/iap_system.h"
#include "game/startup/audio_system.h"
#include "ui/character/pop_player_up_grade.h"
#include "ui/character/rank_up_properties.h"
#include "ui/character/ui_cache.h"
#include "ui/lobby/pop_player_level_up.h"
#include "ui/shop/store_popups.h"

namespace Game::UI {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

// Longer than kOldIconDelay, so the old icons are already hidden when the close button appears.
constexpr float kCloseDelay = 5;
constexpr float kOldIconDelay = 2.5f;
constexpr char kRankUpSound[] = "us_yingxiong";

template <typename T>
Ref<T> At(const std::vector<Ref<T>>& list, size_t index) {
    return index < list.size() ? list[index] : Ref<T>();
}

// The index is signed because callers subtract 1 from a rank or way: 0 becomes -1 and gives an
// empty string instead of a read before the list.
std::string EntryOf(const std::vector<std::string>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : std::string();
}

// An empty name leaves the image with the sprite it already has.
void ShowSprite(const Ref<Image>& image, const std::string& sprite) {
    if (image && !sprite.empty()) image->sprite = UICache::GetSprite(sprite);
}

// Callers pass the rank that was left, since its highest level holds the gains of leaving it. Null
// when no row has that level.
Ptr<RoleUpgradData> TopLevelRow(RoleRank rank) {
    const PlayerSystem& player = PlayerSystem::Instance();
    const auto& rows = player.roleUpgradDatas();
    const auto row = std::ranges::find(rows, player.GetMaxLevel(rank), &RoleUpgradData::level);
    return row == rows.end() ? nullptr : *row;
}

/// The strings of the row, and its first label set for the rank reached.
std::vector<std::string> PrepareRows(const Ptr<RoleUpgradData>& row, RoleRank reached,
                                     std::vector<std::string>& nameTextStrs) {
    // The caller's list is changed in place, so this has to happen before Label reads the first
    // key. An empty key keeps the old label.
    const std::string key = RankUpProperties::UniqueKey(reached);
    if (!key.empty() && !nameTextStrs.empty()) nameTextStrs.front() = key;
    // Without a row the list is empty, and both callers put an empty string in place of each
    // missing entry.
    return row ? RankUpProperties::Strings(*row) : std::vector<std::string>{};
}

std::string Label(const std::vector<std::string>& keys, size_t i) {
    return Format("{0}:", i < keys.size() ? ToLocalizationText(keys[i]) : std::string());
}

/// The way by which that rank was left, if it was.
std::optional<RankType> WayLeft(RoleRank rank) {
    // A rank without a recorded way is reported by std::out_of_range; it becomes an empty
    // optional, which the callers count as 0 points.
    try {
        return PlayerSystem::Instance().GetPlayerRankTypeByRank(rank);
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

}  // namespace

TORVEX_TYPE(PopPlayerRankUp, PopPanel, animations, countText, rankText, befoRankIcon1, befoRankIcon2, curRankIcon1,
            curRankIcon2, closeBtn, rankList, sprites, coutTextList, objList, nameTextList, nameTextStrs, obj,
            roleCombat);
TORVEX_TYPE(PopRankUpAgain, PopPanel, closeBtn, closeBtn2, upBtn, curRankIcon, befoIcon1, befoIcon2, curRankText,
            moneyText, addText, upAgainObj, upObj, rankList, endRankListText, endRankListText2, nameTextList,
            nameTextList2, curRankListText, nameTextStrs, sprites);

void PopPlayerRankUp::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
    closeBtn->onClick.Add(Closer());
}

void PopPlayerRankUp::OnOpen(const Args& /*args*/) {
    Show(obj);
    PopPlayerUpGrade::isUping = false;
    // closeTask_ brings the button back after kCloseDelay.
    Hide(closeBtn);
    // The player already holds the new rank here, so rank - 1 is the one left. ShowRows reads
    // roleRank and must come after this line.
    roleRank = PlayerSystem::Instance().rank();
    const int rank = static_cast<int>(roleRank);
    rankText->SetText(ToLocalizationTextFormat("exw60", ToLocalizationText(EntryOf(rankList, rank))));
    ShowSprite(befoRankIcon1, EntryOf(sprites, rank - 1));
    ShowSprite(befoRankIcon2, EntryOf(sprites, rank - 1));
    ShowSprite(curRankIcon1, EntryOf(sprites, rank));
    ShowSprite(curRankIcon2, EntryOf(sprites, rank));
    ShowCombat();

    // A second opening for the same rank-up starts the timers again, and closing stops them.
    StopTimers();
    closeTask_ =
        TimeTask::Allocate(kCloseDelay, 1, false)->AddEndListener(Bind(this, [this] { Show(closeBtn); })).Start();
    iconTask_ = TimeTask::Allocate(kOldIconDelay, 1, false)
                    ->AddEndListener(Bind(this,
                                          [this] {
                                              Hide(befoRankIcon1);
                                              Hide(befoRankIcon2);
                                          }))
                    .Start();
    AudioSystem::PlayAudio(kRankUpSound);
    ShowRows();
    for (const Ref<TweenAnimation>& animation : animations)
        animation->Restart();

    // Soldier has no rank before it, so the lookup is skipped and the text reads "+0".
    const std::optional<RankType> way = roleRank == RoleRank::Soldier ? std::nullopt : WayLeft(RoleRank(rank - 1));
    countText->SetText(Format("+{0}", way ? RankUpProperties::DivineSkillPoints(static_cast<int>(*way)) : 0));
}

// The earlier score is rebuilt, not stored: the base score less the gain of the way used, plus the
// equipped weapon and armour core. A base of 120 with a gain of 20, a weapon of 30 and a core of
// 25 gives 155.
void PopPlayerRankUp::ShowCombat() {
    const PlayerSystem& player = PlayerSystem::Instance();
    const RoleSystem& role = RoleSystem::Instance();
    const auto& rows = player.roleUpgradDatas();
    const auto row = std::ranges::find(rows, player.level(), &RoleUpgradData::level);
    const std::string gains = row == rows.end() ? std::string() : (*row)->combatScore;
    float before = player.baseCombatScoreFinally() -
                   RankUpProperties::Number(RankUpProperties::Element(gains, static_cast<int>(player.rankType())));
    for (const Ptr<IItemInfo>& item : role.equippedItems) {
        // Empty slots and other item types are passed over, so their scores are not part of the
        // earlier figure.
        if (!item || (item->type() != ItemType::Weapon && item->type() != ItemType::ArmorCore)) continue;
        if (const Ptr<IEquipmentInfo> equipment = item.As<IEquipmentInfo>()) before += equipment->combatScore;
    }
    roleCombat->nameText->SetText(ToLocalizationText("is09"));
    // This figure comes from RoleSystem directly and is not the earlier score plus the gain.
    roleCombat->endText->SetText(Format("{0:f1}", role.GetRoleCombatScore()));
    roleCombat->befoText->SetText(Format("{0:f1}", before));
}

void PopPlayerRankUp::ShowRows() {
    if (roleRank == RoleRank::Soldier) {
        roleUpData = nullptr;
    } else {
        // For a role that has just reached rank 3, the gains stand in the top-level row of rank 2.
        roleUpData = TopLevelRow(RoleRank(static_cast<int>(roleRank) - 1));
    }
    roleDatas = PrepareRows(roleUpData, roleRank, nameTextStrs);
    const int way = static_cast<int>(PlayerSystem::Instance().rankType());
    for (size_t i = 0; i < coutTextList.size(); ++i) {
        const std::string element = RankUpProperties::Element(i < roleDatas.size() ? roleDatas[i] : "", way);
        coutTextList[i]->SetText(i == 0 ? Format("+{0}", element) : RankUpProperties::GainText(element));
        // Unlike the selection panel, which dims gains of 0, this one hides the whole row; row 0
        // always stays.
        ShowIfOrHide(At(objList, i), i == 0 || RankUpProperties::Number(element) != 0);
        if (const Ref<Text> name = At(nameTextList, i)) name->SetText(Label(nameTextStrs, i));
    }
}

// Callable with no timer running or twice in a row, because the pointers are checked and then
// cleared.
void PopPlayerRankUp::StopTimers() {
    if (closeTask_) closeTask_->Stop();
    if (iconTask_) iconTask_->Stop();
    closeTask_ = nullptr;
    iconTask_ = nullptr;
}

// iconTask_ may have hidden the old icons, and OnOpen does not show them itself, so they are
// restored here for the next opening. The timers stop first, or a late one could hide the icons
// again.
void PopPlayerRankUp::OnClose() {
    StopTimers();
    Hide(obj);
    Show(befoRankIcon1);
    Show(befoRankIcon2);
}

void PopRankUpAgain::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
    closeBtn->onClick.Add(Closer());
    closeBtn2->onClick.Add(Answer(0));
    upBtn->onClick.Add(Bind(this, &PopRankUpAgain::OnUpBtn));
}

void PopRankUpAgain::OnOpen(const Args& args) {
    // The first argument is the way that was used, the second the rank left by it. With fewer than
    // two, the values of the previous opening stay in force.
    if (args.size() >= 2) {
        curRankType = args[0].As<RankType>();
        roleRank = args[1].As<RoleRank>();
    }
    roleUpData = TopLevelRow(roleRank);
    // roleRank is the rank left, so the label is chosen for the one above it.
    roleDatas = PrepareRows(roleUpData, RoleRank(static_cast<int>(roleRank) + 1), nameTextStrs);

    const int used = static_cast<int>(curRankType);
    for (size_t i = 0; i < curRankListText.size(); ++i) {
        const std::string entry = i < roleDatas.size() ? roleDatas[i] : std::string();
        const auto text = [i](const std::string& element) {
            if (i == 0) return element;
            if (RankUpProperties::IsAmmunitionRow(static_cast<int>(i))) return Format("+{0}", element);
            return RankUpProperties::GainText(element);
        };
        const std::vector<std::string> parts = Split(entry, '_');
        // The last part of an entry is taken as the best: "5_10_20" gives "20". A missing or empty
        // last part gives "0".
        const std::string best = parts.empty() || parts.back().empty() ? std::string("0") : parts.back();
        curRankListText[i]->SetText(text(RankUpProperties::Element(entry, used)));
        if (const Ref<Text> value = At(endRankListText, i)) value->SetText(text(best));
        if (const Ref<Text> value = At(endRankListText2, i)) value->SetText(text(best));
        if (const Ref<Text> name = At(nameTextList, i)) name->SetText(Label(nameTextStrs, i));
        if (const Ref<Text> name = At(nameTextList2, i)) name->SetText(Label(nameTextStrs, i));
    }

    // Cleared first, so that a product found for another rank cannot be sold when this rank has
    // none. Among several matches the last one wins.
    iap = nullptr;
    for (const Ptr<Iap>& product : IapSystem::Instance().GetIapByType(IapType::Iap_RankUpCompensate)) {
        if (product->iapData && product->iapData->roleRank == roleRank) iap = product;
    }
    // Here sprites and rankList are indexed by way, not by rank as in PopPlayerRankUp; a way with
    // value 1 takes the first entry.
    const std::string sprite = EntryOf(sprites, used - 1);
    ShowSprite(curRankIcon, sprite);
    ShowSprite(befoIcon1, sprite);
    ShowSprite(befoIcon2, sprite);
    const std::string name = EntryOf(rankList, used - 1);
    curRankText->SetText(name.empty() ? std::string() : ToLocalizationText(name));
    Show(upAgainObj);
    Hide(upObj);

    // Without a product the price is left empty, not the previous rank's.
    moneyText->SetText(iap && iap->iapData ? StorePriceText(*iap) : std::string());
    // The way comes from the player's record for roleRank, not from curRankType. If King gives 30
    // points and the recorded way 10, the text is "+20"; without a record it shows all of King's
    // points.
    const std::optional<RankType> way = WayLeft(roleRank);
    const int extra = RankUpProperties::DivineSkillPoints(static_cast<int>(RankType::King)) -
                      (way ? RankUpProperties::DivineSkillPoints(static_cast<int>(*way)) : 0);
    addText->SetText(Format("+{0}", extra));
}

void PopRankUpAgain::OnUpBtn() {
    // The button can still be pressed when no product was found; the press is then only logged and
    // the offer stays open.
    if (!iap) {
        GameLog::LogError("进阶商品未配置！！！");
        return;
    }
    iap->Buy(Bind(this, &PopRankUpAgain::OnBuyResult));
}

// Only the display is handled here: no item or point is granted in this callback. The change to
// upObj waits for the tip's listener, so the offer remains behind the tip until then.
void PopRankUpAgain::OnBuyResult(IapBuyResult result, Ptr<Iap> /*product*/) {
    if (result == IapBuyResult::Success) {
        UIMgr::Pop(PopPanel::Create(PopName::PopTip, {ToLocalizationText("extips10")})
                       .AddListener(Bind(this,
                                         [this] {
                                             Show(upObj);
                                             Hide(upAgainObj);
                                         })),
                   PopType::Now);
        return;
    }
    // Every result other than success gets this one message, and upAgainObj stays shown, so the
    // purchase can be tried again.
    UIMgr::Pop(PopPanel::Create(PopName::PopTip, {ToLocalizationText("extips11")}), PopType::Now);
}

}  // namespace Game::UI
