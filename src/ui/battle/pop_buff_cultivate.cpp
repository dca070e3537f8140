/*
 * Runs the shop pop-up in which buffs are picked and paid for with the points held. OnOpen reads
 * the offer, the countdown and the points from positional arguments, and deals the buffs to the
 * cards only for a new offer. Each change of the choice passes through SetLIst to SetPriceText,
 * which alone decides whether the buy button shows after a pick. A purchase runs callback 0 before
 * the cards are settled, so that they are judged by the points left. The countdown has its own
 * timer and only changes the display.
 */
#include "ui/battle/pop_buff_cultivate.h"

#include <algorithm>

#include "engine/canvas/canvas_element.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/events/event_center.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "game/battle/battle_mediation.h"
#include "game/data/config/entry_data.h"
#include "game/data/event_id.h"
#include "game/modes/battle_mode_system.h"
#include "game/modes/battle_mode_tower.h"
#include "game/role/controls/touch_pad.h"
#include "ui/character/growth_rows.h"
#include "ui/character/wz_message.h"

namespace Game::UI {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

/// From here the large count shows the seconds left.
constexpr int kLastSeconds = 5;

}  // namespace

TORVEX_TYPE(PopBuffCultivate, PopPanel, buffCultivatePrefabs, itemTrans, buyBtn, closeBtn, priceText, curSp, cdText,
            cdText2, cdCG, buyColor);

void PopBuffCultivate::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
    buyBtn->onClick.Add(Bind(this, &PopBuffCultivate::OnBuyBtn));
    closeBtn->onClick.Add(Closer());

    tower = BattleModeSystem::Instance().curBattleMode.As<BattleMode_Tower>();
    EventCenter::AddListener(EventType::Battle, EventID::SwitchLanguage,
                             Bind(this, &PopBuffCultivate::OnSwitchLanguage));
    // In another mode there is no tower to follow, and the points then stay as OnOpen set them
    // unless OnGrowthCountChanged is called directly.
    if (tower) tower->onGrowthCountChanged.Add(Bind(this, &PopBuffCultivate::OnGrowthCountChanged));
}

// Arguments go by position and each may be left out: the fallbacks are an empty offer, 0 seconds,
// 0 points and an offer that is not new.
void PopBuffCultivate::OnOpen(const Args& args) {
    Hide(cdText2);
    isSelfeOpen = args.size() > 3 && args[3].As<bool>();
    if (isSelfeOpen) curBuffList.clear();

    selectBuffList.clear();
    price = 0;
    curBuffList = args.size() > 0 ? args[0].As<std::vector<Ptr<BuffData>>>() : std::vector<Ptr<BuffData>>{};
    cd = args.size() > 1 ? args[1].As<int>() : 0;
    curSpCount = args.size() > 2 ? args[2].As<int>() : 0;
    curSp->SetText(ToLocalizationTextFormat("uic27", curSpCount));

    if (isSelfeOpen) {
        // Only a new offer deals the cards again. For one opened before, the cards keep the bought
        // marks and disabled buttons that OnBuyBtnOn gave them.
        InitPrefab();
    } else {
        // The pick list starts empty, so no card may still look picked: the next purchase would mark it bought
        // without paying for it.
        for (const Ref<BuffCultivatePrefab>& card : buffCultivatePrefabs) {
            if (!card->isSelect) continue;
            card->isSelect = false;
            Hide(card->selectImage);
        }
    }

    Hide(buyBtn);
    SetPriceText();
    ShowCd();
    if (const Ref<TouchPad> pad = BattleMediation::touchPad) pad->OnOverrideByOtherPanel();
}

// Two passes put the fixed buffs before the random ones and keep the offer's order within each
// group: random A, fixed B, random C, fixed D become B, D, A, C. Rows are read unchecked, so none
// may be null.
void PopBuffCultivate::InitPrefab() {
    std::vector<Ptr<BuffData>> ordered;
    std::ranges::copy_if(curBuffList, std::back_inserter(ordered),
                         [](const Ptr<BuffData>& row) { return !row->isRandom; });
    std::ranges::copy_if(curBuffList, std::back_inserter(ordered),
                         [](const Ptr<BuffData>& row) { return row->isRandom; });

    const Ref<PopBuffCultivate> self(this);
    for (size_t i = 0; i < buffCultivatePrefabs.size(); ++i) {
        const Ref<BuffCultivatePrefab>& card = buffCultivatePrefabs[i];
        if (i < ordered.size()) {
            card->Init(ordered[i], itemTrans, self, curSpCount);
            Show(card);
        } else {
            Hide(card);
        }
    }
}

// Each pick must be reported once, since a buff added twice is also charged twice. Taking out one
// that is not in the list changes nothing.
void PopBuffCultivate::SetLIst(bool isSelect, const Ptr<BuffData>& data) {
    if (isSelect) {
        selectBuffList.push_back(data);
    } else if (const auto it = std::ranges::find(selectBuffList, data); it != selectBuffList.end()) {
        selectBuffList.erase(it);
    }
    SetPriceText();
}

// Summing afresh keeps the total in step with the list: costs 3 and 5 give "SP8", and an empty
// choice gives "SP0" and no button.
void PopBuffCultivate::SetPriceText() {
    price = 0;
    for (const Ptr<BuffData>& row : selectBuffList) {
        price += row->costGrowthCount;
    }
    priceText->SetText(Format("{0}{1}", "SP", price));
    ShowIfOrHide(buyBtn, price != 0);
}

void PopBuffCultivate::OnBuyBtn() {
    // Points equal to the price are enough. A refusal leaves the choice as it is, so the player
    // can drop a buff and try again.
    if (curSpCount < price) {
        WzMessage::ShowMsgById("extips44", 1, NotifyType::Top, NotifySubType::Red);
        return;
    }
    // The tower applies them and tells the points left, which lowers `curSpCount` before the cards settle.
    if (popPanelInfo.callbacksWithArgs.size() > 0 && popPanelInfo.callbacksWithArgs[0]) {
        popPanelInfo.callbacksWithArgs[0]({selectBuffList});
    }
    // Has to follow the callback, because it empties the list the callback is given.
    OnBuyBtnOn();
    price = 0;
    Hide(buyBtn);
    priceText->SetText("0");
}

void PopBuffCultivate::OnBuyBtnOn() {
    selectBuffList.clear();
    for (const Ref<BuffCultivatePrefab>& card : buffCultivatePrefabs) {
        if (!card->buffData) continue;
        if (card->isSelect) {
            card->isSelect = false;
            // This also marks the card as bought: later purchases skip it in the branch below, so
            // its lock images are not touched again.
            card->selectBtn->interactable = false;
            Show(card->getImage);
            Hide(card->spBg);
            card->SetColor(buyColor);
        } else if (card->selectBtn->interactable) {
            // With 10 points and 6 spent, a card costing 5 gets locked while one costing 4 stays
            // open.
            const bool cantBuy = curSpCount < card->buffData->costGrowthCount;
            ShowIfOrHide(card->cantBuyImage, cantBuy);
            ShowIfOrHide(card->lockImage, cantBuy);
        }
    }
}

void PopBuffCultivate::OnGrowthCountChanged(int count) {
    curSpCount = count;
    curSp->SetText(Format("{0}{1}", ToLocalizationText("uic34"), count));
}

void PopBuffCultivate::OnSwitchLanguage() {
    for (const Ref<BuffCultivatePrefab>& card : buffCultivatePrefabs) {
        if (card->buffData && card->buffData->ID != 0) card->SetNameAndDesc();
    }
}

void PopBuffCultivate::ShowCd() {
    // A countdown from an earlier opening would otherwise tick along with the new one.
    cdTask_.Stop();
    cdText->SetText(std::to_string(cd));
    ShowIfOrHide(cdText, cd > kLastSeconds);
    cdCG->alpha = cd > kLastSeconds ? 0.0f : 1.0f;
    if (cd <= kLastSeconds) {
        cdText2->SetText(std::to_string(cd));
        Show(cdText2);
    }
    if (cd > 0) cdTask_.Repeat(1, Bind(this, &PopBuffCultivate::OnCdTick));
}

void PopBuffCultivate::OnCdTick() {
    --cd;
    // At 0 the pop-up stays: the tower closes it when the floor starts.
    if (cd <= 0) {
        // Returning before the texts are written leaves the large count at 1.
        cdTask_.Stop();
        return;
    }
    cdText->SetText(std::to_string(cd));
    cdText2->SetText(std::to_string(cd));
    const bool isLast = cd <= kLastSeconds;
    ShowIfOrHide(cdText, !isLast);
    cdCG->alpha = isLast ? 1.0f : 0.0f;
    ShowIfOrHide(cdText2, isLast);
}

void PopBuffCultivate::OnClose() {
    price = 0;
    cdTask_.Stop();
    if (const Ref<TouchPad> pad = BattleMediation::touchPad) pad->OnOtherPanelClose();
}

}  // namespace Game::UI
