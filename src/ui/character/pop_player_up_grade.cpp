/*
 * Lets the player compare three ways to rank up, see what each costs and gives, and confirm one.
 * OnSelectRankBtn is the central refresh: it stores the way, reads the config row again, then
 * rewrites costs, gains and labels, and it is run anew by the listeners of the advertisement and
 * gift pop-ups. Two roots alternate, upObj for the comparison and selectObj for the confirmation,
 * with the stage gate between them. The confirmation asks PlayerSystem for the rank-up, and its
 * result either closes the panel and starts the show, returns to upObj, or offers an advertisement
 * for gold.
 */
#include "ui/character/pop_player_up_grade.h"

#include <algorithm>

#include "engine/animation/tween_animation.h"
#include "engine/base/text.h"
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/time_task.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/config/level_data.h"
#include "game/data/config/role_data.h"
#include "game/data/config/shop_data.h"
#include "game/data/data_system.h"
#include "game/data/enums/hint.h"
#include "game/data/enums/screen_names.h"
#include "game/items/item_info.h"
#include "game/items/need_consumed_items.h"
#include "game/progression/level_system.h"
#include "game/shop/iap.h"
#include "game/shop/iap_system.h"
#include "ui/character/growth_rows.h"
#include "ui/character/rank_up_properties.h"
#include "ui/character/wz_message.h"
#include "ui/showcase/ui3d_show_system.h"

namespace Game::UI {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

// These are values of LevelData::index, not level IDs; IsRequiredStagePassed finds the matching
// row first and takes the ID from it.
constexpr int kFirstChapterGateIndex = 7;
constexpr int kGateIndex = 13;
constexpr float kFlashTime = 1;
// Cost rows are filled in this order, so a quality left out of the list would get no row at all.
constexpr Quality kCostOrder[] = {Quality::Gray,   Quality::White,  Quality::Green, Quality::Blue,
                                  Quality::Purple, Quality::Orange, Quality::Red};

// An index past the end gives an empty Ref, which lets the parallel widget lists differ in length
// without reading out of bounds.
template <typename T>
Ref<T> At(const std::vector<Ref<T>>& list, size_t index) {
    return index < list.size() ? list[index] : Ref<T>();
}

void Red(std::string_view key) {
    WzMessage::ShowMsgById(key, 1, NotifyType::Top, NotifySubType::Red);
}

// The gains of a rank-up are read from the row of the current rank's highest level, whatever level
// the player has now. Null when no row has that level.
Ptr<RoleUpgradData> TopLevelRow() {
    const PlayerSystem& player = PlayerSystem::Instance();
    const auto& rows = player.roleUpgradDatas();
    const auto row = std::ranges::find(rows, player.GetMaxLevel(player.rank()), &RoleUpgradData::level);
    return row == rows.end() ? nullptr : *row;
}

}  // namespace

TORVEX_TYPE(PopPlayerUpGrade, PopPanel, goldAdvanceBtn, diamondAdvanceBtn, kingAdvanceBtn, upBtn, promoteBtn,
            selectCloseBtn, closeBtn, closeBtn2, buyBtn, upObj, selectObj, promoteText, countText, currencyText,
            currencyText2, needLevelText, needLevelText2, showText, nameTextList, coutTextList, nameTextList2,
            countTextList2, showImageList, canvas, nameTextStrs, gold, diamond, king, lackTypes, advanceImageList,
            animations, playerUpGradeItemPrefabs, cantHaveValue);

void PopPlayerUpGrade::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
    goldAdvanceBtn->onClick.Add(Bind(this, [this] { OnSelectRankBtn(RankType::Gold); }));
    diamondAdvanceBtn->onClick.Add(Bind(this, [this] { OnSelectRankBtn(RankType::Diamond); }));
    kingAdvanceBtn->onClick.Add(Bind(this, [this] { OnSelectRankBtn(RankType::King); }));
    upBtn->onClick.Add(Bind(this, &PopPlayerUpGrade::OnUpBtn));
    promoteBtn->onClick.Add(Bind(this, &PopPlayerUpGrade::Upgrade));
    selectCloseBtn->onClick.Add(Bind(this, &PopPlayerUpGrade::OnSelectCloseBtn));
    closeBtn->onClick.Add(Bind(this, &PopPlayerUpGrade::OnHide));
    closeBtn2->onClick.Add(Bind(this, &PopPlayerUpGrade::OnHide));
    buyBtn->onClick.Add(Bind(this, &PopPlayerUpGrade::OnBuyBtn));
}

void PopPlayerUpGrade::OnOpen(const Args& args) {
    // Without an argument the stored way is used, which starts as Gold.
    if (!args.empty()) rank = args[0].As<RankType>();
    OnSelectRankBtn(rank);

    const PlayerSystem& player = PlayerSystem::Instance();
    const std::string needLevel = ToLocalizationTextFormat("uir22", player.GetMaxLevel(player.rank()));
    needLevelText->SetText(needLevel);
    needLevelText2->SetText(needLevel);
    // Both texts carry the same sentence and exactly one is visible: needLevelText at the level
    // cap, needLevelText2 below it.
    const bool atCap = player.level() == player.maxLevel();
    ShowIfOrHide(needLevelText, atCap);
    ShowIfOrHide(needLevelText2, !atCap);

    // A successful rank-up closes the panel while selectObj is still shown, so each opening puts
    // both roots back.
    Show(upObj);
    Hide(selectObj);
    ShowBuyBtn();
}

void PopPlayerUpGrade::ShowBuyBtn() {
    const std::string chapter = std::to_string(PlayerSystem::Instance().maxChapter());
    for (const Ptr<Iap>& product : IapSystem::Instance().iaps) {
        if (!product->iapData || !product->iapData->canBuyOnUpPanel) continue;
        // Only the first part of the rule counts and it is compared as text: with chapter 3
        // reached, "3_1" matches and "13_1" does not. A later match replaces an earlier one.
        const std::vector<std::string> rule = Split(product->iapData->unlockRule, '_');
        if (!rule.empty() && rule.front() == chapter) iap = product;
    }
    // OnBuyBtn passes iap on without checking it, so the button has to stay hidden while there is
    // no product.
    ShowIfOrHide(buyBtn, iap && iap->IsBuyable() && iap->IsActive());
}

// The order matters: SetData reads roleDatas and the first label key, so both must be replaced
// before it runs.
void PopPlayerUpGrade::OnSelectRankBtn(RankType rankType) {
    rank = rankType;
    roleUpData = TopLevelRow();
    roleDatas = roleUpData ? RankUpProperties::Strings(*roleUpData) : std::vector<std::string>{};
    // The first row's label depends on the rank to be reached; an empty key leaves the label as it
    // was.
    const std::string uniqueKey = RankUpProperties::UniqueKey(PlayerSystem::Instance().nextRank());
    if (!uniqueKey.empty() && !nameTextStrs.empty()) nameTextStrs.front() = uniqueKey;
    ShowRankUpInfo(rank);

    const char* way = rank == RankType::Gold ? "uir14" : rank == RankType::Diamond ? "uir15" : "uir16";
    const std::string& name = rank == RankType::Gold ? gold : rank == RankType::Diamond ? diamond : king;
    promoteText->SetText(ToLocalizationTextFormat("uir12", ToLocalizationText(name), ToLocalizationText(way)));
    // The highlight is matched by the scene object's name, which must equal the enum name of the
    // way. Renaming either one alone leaves the image hidden.
    for (const Ref<Image>& image : advanceImageList)
        ShowIfOrHide(image, image->Owner().Name() == EnumName(rank));
    for (const Ref<TweenAnimation>& animation : animations)
        animation->Restart();
    SetData(rank);
    countText->SetText(Format("+{0}", RankUpProperties::DivineSkillPoints(static_cast<int>(rank))));
}

// Items are placed by quality, by scanning the whole map once per quality. The first unit stands
// for its entry's quality, and the vector's length is passed on as the number needed.
void PopPlayerUpGrade::ShowRankUpInfo(RankType type) {
    const Ptr<NeedConsumedItems> cost = PlayerSystem::Instance().GetRankUpNeedItemInfos(type);
    const OrderedMap<int, std::vector<Ptr<IItemInfo>>> items = cost->GetItemInfosDic();
    size_t next = 0;
    for (const Quality quality : kCostOrder) {
        for (const auto& [id, units] : items) {
            if (units.empty() || units.front()->quality() != quality) continue;
            // The counter moves on even when no row is left, so surplus items are dropped without
            // disturbing the others.
            const Ref<PlayerUpGradeItemPrefab> row = At(playerUpGradeItemPrefabs, next++);
            if (!row) continue;
            row->Init(units.front(), static_cast<int>(units.size()), id, PopName::PopPlayerUpGrade, this,
                      Hint::PlayerUpGrade);
            Show(row);
        }
    }
    // Rows filled for the way shown before are hidden here: with 3 items and 5 rows, rows 3 and 4.
    // With more items than rows the loop does not run.
    for (size_t i = next; i < playerUpGradeItemPrefabs.size(); ++i)
        Hide(playerUpGradeItemPrefabs[i]);
    currencyText->SetText(std::to_string(cost->gold));
    currencyText2->SetText(std::to_string(cost->gold));
}

// Row i of each widget list shows roleDatas[i], from which the way picks one element. Row 0 is
// shown as it stands and is treated as present even when its number is 0.
void PopPlayerUpGrade::SetData(RankType type) {
    const int way = static_cast<int>(type);
    for (size_t i = 0; i < nameTextList.size(); ++i) {
        const std::string entry = i < roleDatas.size() ? roleDatas[i] : std::string();
        const std::string element = RankUpProperties::Element(entry, way);
        const bool isZero = RankUpProperties::Number(element) == 0;
        std::string value;
        if (i == 0) {
            value = element;
        } else if (RankUpProperties::IsAmmunitionRow(static_cast<int>(i))) {
            value = Format("+{0}", element);
        } else {
            value = RankUpProperties::GainText(element);
        }
        const std::string label = Format("{0}:", ToLocalizationText(i < nameTextStrs.size() ? nameTextStrs[i] : ""));
        // coutTextList is used unchecked, so it must be at least as long as nameTextList; the
        // lists read through a null check may be shorter.
        At(coutTextList, i)->SetText(value);
        if (const Ref<Text> text = At(countTextList2, i)) text->SetText(value);
        if (const Ref<FadeGroup> group = At(canvas, i)) group->alpha = i != 0 && isZero ? cantHaveValue : 1.f;
        nameTextList[i]->SetText(label);
        if (const Ref<Text> text = At(nameTextList2, i)) text->SetText(label);
        // For gains of 5, 0 and 2 the second set appears on rows 0 and 2, while row 1 is only
        // dimmed in the first set.
        if (!isZero || i == 0) {
            Show(At(nameTextList2, i));
            Show(At(countTextList2, i));
            Show(At(showImageList, i));
        }
    }
    // Changing the way during a flash would otherwise leave the older timer running, and it would
    // hide the new flash too early.
    if (flashTask_) flashTask_->Stop();
    flashTask_ = TimeTask::Allocate(kFlashTime, 1, false)
                     ->AddEndListener(Bind(this,
                                           [this] {
                                               for (const Ref<Text>& text : nameTextList2)
                                                   Hide(text);
                                               for (const Ref<Text>& text : countTextList2)
                                                   Hide(text);
                                               for (const Ref<Image>& image : showImageList)
                                                   Hide(image);
                                           }))
                     .Start();
}

bool PopPlayerUpGrade::IsRequiredStagePassed() {
    const int chapter = PlayerSystem::Instance().maxChapter();
    const int index = chapter == 1 ? kFirstChapterGateIndex : kGateIndex;
    const auto gate = DataSystem::GetConfigTable<LevelData>()->Where(
        [=](const LevelData& row) { return row.chapter == chapter && row.index == index; });
    // A missing config row and a missing player record both count as not passed, so the rank-up
    // stays blocked.
    if (!gate) return false;
    const Ptr<PlayerLevelData> record = LevelSystem::Instance().GetPlayerLevelData(gate->ID);
    return record && record->isPass;
}

// The stage is checked on this press rather than on opening, so gains and costs can be viewed
// before it is passed. The cost is not checked until Upgrade.
void PopPlayerUpGrade::OnUpBtn() {
    if (!IsRequiredStagePassed()) {
        Red(PlayerSystem::Instance().maxChapter() == 1 ? "uir39" : "uir32");
        return;
    }
    const char* key = rank == RankType::Gold ? "uir24" : rank == RankType::Diamond ? "uir25" : "uir26";
    showText->SetText(ToLocalizationText(key));
    Hide(upObj);
    Show(selectObj);
}

void PopPlayerUpGrade::OnSelectCloseBtn() {
    Hide(selectObj);
    Show(upObj);
}

void PopPlayerUpGrade::Upgrade() {
    PlayerSystem::Instance().TryRankUp(rank, Bind(this, &PopPlayerUpGrade::OnUpgradeResult));
}

void PopPlayerUpGrade::OnUpgradeResult(RankUpResult result, RankUpFailedReason reason) {
    if (result == RankUpResult::Success) {
        // Raised before Close, whose callback starts the show; PopPlayerRankUp::OnOpen lowers it
        // again.
        isUping = true;
        Close([] { UI3DShowSystem::Instance().OnPlayerUpGrade(); });
        return;
    }
    // The reason passed in is replaced by one asked for again with the way now selected.
    reason = PlayerSystem::Instance().GetRankUpFailedReason(rank);
    if (reason != RankUpFailedReason::Gold) {
        // The enum's value is the index, so lackTypes must follow the order of RankUpFailedReason.
        // A value past its end shows no message but still returns to upObj.
        const auto index = static_cast<size_t>(reason);
        if (index < lackTypes.size()) Red(lackTypes[index]);
        Hide(selectObj);
        Show(upObj);
        return;
    }
    // Lack of gold is the one failure that keeps selectObj open, so promoteBtn can be pressed
    // again afterwards. The listener refreshes the display for the same way.
    UIMgr::Pop(PopPanel::Create(PopName::PopAD, {ADType::AD_NeedGold})
                   .AddListener(Bind(this, [this] { OnSelectRankBtn(rank); })),
               PopType::Now);
}

void PopPlayerUpGrade::OnHide() {
    Close();
}

void PopPlayerUpGrade::OnBuyBtn() {
    UIMgr::Pop(PopPanel::Create(PopName::PopBuyGiftShow, {iap})
                   .AddListener(Bind(this,
                                     [this] {
                                         // A purchase can change what the player owns and whether
                                         // the product may be bought again, so both the rows and
                                         // the button are refreshed.
                                         OnSelectRankBtn(rank);
                                         ShowBuyBtn();
                                     })),
               PopType::Now);
}

}  // namespace Game::UI
