#include "ui/popups/pop_count_select.h"

#include <algorithm>

#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/reflection.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/enums/hint.h"
#include "game/data/enums/screen_names.h"
#include "game/items/backpack/backpack_system.h"
#include "game/items/item_info.h"
#include "game/items/item_system.h"
#include "ui/character/ui_cache.h"
#include "ui/popups/pop_arguments.h"

namespace Game::UI {
namespace {

using GameObjectEx::ShowIfOrHide;

constexpr Color kWhite{1, 1, 1, 1};

Ptr<Sprite> SpriteAt(const std::vector<Ptr<Sprite>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : nullptr;
}

}  // namespace

TORVEX_TYPE(PopCountSelect, PopPanel, numText, maxText, nameText, describeText, icon, qulity, qulity2, spriteList,
            qualitySprs, goldTotalPrice, goldSum, soulSum, medalSum, decreaseOneBtn, decreaseTenBtn, addOneBtn,
            addTenBtn, goldBtn, closeBtn, slider, cantBuyColor);

void PopCountSelect::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
    decreaseOneBtn->onClick.Add(Bind(this, [this] { Decrease(1); }));
    decreaseTenBtn->onClick.Add(Bind(this, [this] { Decrease(10); }));
    addOneBtn->onClick.Add(Bind(this, [this] { Increase(1); }));
    addTenBtn->onClick.Add(Bind(this, [this] { Increase(10); }));
    slider->onValueChanged.Add(Bind(this, &PopCountSelect::OnSliderChanged));
    goldBtn->onClick.Add(Bind(this, &PopCountSelect::OnSell));
    closeBtn->onClick.Add(Closer());
}

void PopCountSelect::OnOpen(const Args& args) {
    // PENDING(DealShopItem): the merchant's goods open it to buy, with the good as argument 2.
    isBuy = ArgumentAt(args, 0).Is<bool>() && ArgumentAt(args, 0).As<bool>();
    if (const auto item = ArgumentAt(args, 1).As<Ptr<IItemInfo>>()) itemInfo = item;
    count = 1;
    curCount = itemInfo ? BackPackSystem::Instance().GetItemCountById(itemInfo->id) : 0;
    ShowNumbers();
    if (itemInfo) {
        const Quality quality = itemInfo->quality();
        nameText->SetText(ToLocalizationText(itemInfo->name()));
        nameText->color = ItemSystem::GetColorByQuality(quality);
        icon->sprite = UICache::GetSprite(itemInfo->icon());
        qulity->sprite = SpriteAt(spriteList, static_cast<int>(quality));
        if (spriteList.empty()) qulity->color = ItemSystem::GetColorByQuality(quality);
        ShowIfOrHide(qulity2, quality > Quality::Gray);
        qulity2->sprite = SpriteAt(qualitySprs, static_cast<int>(quality) - 1);
        describeText->SetText(ToLocalizationText(itemInfo->describe()));
    }
    GameObjectEx::Show(goldBtn);
    slider->SetValue(slider->MinValue());
    SetAddable(true);
    SetDecreasable(false);
}

void PopCountSelect::ShowNumbers() {
    numText->SetText(std::to_string(count));
    goldTotalPrice->SetText(std::to_string(itemInfo ? itemInfo->price() : 0));
    ShowTotals();
    maxText->SetText(std::to_string(Bound()));
    slider->SetMaxValue(static_cast<float>(std::max(Bound(), 1)));
}

void PopCountSelect::ShowTotals() {
    const int total = (itemInfo ? itemInfo->price() : 0) * count;
    // In a sale every total is the gold that it pays, and none is out of reach.
    for (const Ref<Text>& sum : {goldSum, soulSum, medalSum}) {
        if (!sum) continue;
        sum->SetText(sum == medalSum ? "0" : std::to_string(total));
        sum->color = kWhite;
    }
}

void PopCountSelect::SetAddable(bool addable) {
    addOneBtn->interactable = addable;
    addTenBtn->interactable = addable;
}

void PopCountSelect::SetDecreasable(bool decreasable) {
    decreaseOneBtn->interactable = decreasable;
    decreaseTenBtn->interactable = decreasable;
}

void PopCountSelect::Decrease(int step) {
    SetAddable(true);
    if (count - step < 1) {
        SetDecreasable(false);
        count = 1;
        slider->SetValue(slider->MinValue());
    } else {
        count -= step;
        SetDecreasable(true);
        slider->SetValue(static_cast<float>(count));
    }
    numText->SetText(std::to_string(count));
    ShowTotals();
}

void PopCountSelect::Increase(int step) {
    SetDecreasable(true);
    const bool roomLeft = count + step < Bound();
    count = std::max(1, std::min(count + step, Bound()));
    SetAddable(roomLeft);
    slider->SetValue(static_cast<float>(count));
    numText->SetText(std::to_string(count));
    ShowTotals();
}

void PopCountSelect::OnSliderChanged(float value) {
    count = std::clamp(static_cast<int>(value), 1, std::max(Bound(), 1));
    numText->SetText(std::to_string(count));
    ShowTotals();
    SetDecreasable(count != 1);
    SetAddable(std::to_string(count) != maxText->GetText());
}

void PopCountSelect::OnSell() {
    if (!itemInfo) return;
    if (itemInfo->quality() < Quality::Purple) {
        Sell();
        return;
    }
    Close();
    UIMgr::Pop(PopPanel::Create(PopName::PopSelect, {ToLocalizationText("uib16"), Hint::Sell})
                   .AddListener(Bind(this, &PopCountSelect::Sell))
                   .SetBlur(true),
               PopType::Now);
}

void PopCountSelect::Sell() {
    const Action done = CallbackAt(0);
    BackPackSystem::Instance().SellItem(itemInfo, count);
    done();
    if (isOpen()) Close();
}

}  // namespace Game::UI
