/*
 * Runs three small pop-ups: a star rating, a waiting layer and a list of needed materials. The
 * rating keeps the chosen number in `starCount`, which the star buttons write through ChooseStars
 * and the done and decline handlers read; those two handlers each set a cached flag of their own.
 * The other two windows take their content from the opening arguments. The waiting layer has no
 * button, while the material list refills a fixed set of icons and can send the player on to the
 * shop.
 */
#include "ui/popups/service_popups.h"

#include "device/sdk_system.h"
#include "engine/base/log.h"
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/data/cache_data_mgr.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/config/item_data.h"
#include "game/data/enums/screen_names.h"
#include "game/data/player/player_cache_data.h"
#include "game/items/item_system.h"
#include "ui/character/item_prefab.h"
#include "ui/lobby/top_menu_panel.h"

namespace Game::UI {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

/// Four stars and more ask for a review in the store.
constexpr int kReviewStars = 4;
constexpr int kShopMaterialIndex = 3;

// A missing argument counts as false, so an opener may pass fewer flags than the window reads.
bool FlagAt(const Args& args, size_t index) {
    return index < args.size() && ToBool(args[index]);
}

}  // namespace

TORVEX_TYPE(PopGrade, PopPanel, btn1, btn2, btn3, btn4, btn5, btnList, doneBtn, closeBtn, selectColor, concelColor);
TORVEX_TYPE(PopLoading, PopPanel, loadingText, loadingText2, canvasGroup);
TORVEX_TYPE(PopNeedMaterial, PopPanel, items, descText, closeBtn, goShopBtn);

void PopGrade::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
    int stars = 0;
    // `++stars` runs as each lambda is made, so every button keeps its own number: btn1 gets 1,
    // btn5 gets 5. The order here must match that of `btnList`.
    for (const Ref<Button>& star : {btn1, btn2, btn3, btn4, btn5}) {
        star->onClick.Add(Bind(this, [this, count = ++stars] { ChooseStars(count); }));
    }
    doneBtn->onClick.Add(Bind(this, &PopGrade::OnDone));
    closeBtn->onClick.Add(Bind(this, &PopGrade::OnDecline));
}

void PopGrade::OnOpen(const Args& args) {
    Log::Info("UI--->>>评分弹窗打开");
    ChooseStars(0);
}

// Paints the first `count` stars as selected: 3 colours indexes 0 to 2, and 0 clears them all,
// which is how OnOpen starts.
void PopGrade::ChooseStars(int count) {
    starCount = count;
    for (size_t i = 0; i < btnList.size(); ++i) {
        btnList[i]->color = static_cast<int>(i) < count ? selectColor : concelColor;
    }
}

void PopGrade::OnDone() {
    const Ptr<PlayerCacheData> record =
        PlayerCacheData::GetItem([](const PlayerCacheData& row) { return row.type == PlayerCacheType::PopGradeCache; });
    if (record && starCount > 0) {
        record->value2 = "1";
        PlayerCacheData::Update(record);
    }
    CacheDataMgr::SetBool(IsDoneGradeBtn, true);
    Log::Info("UI--->>>评分弹窗按下跳转按钮");
    if (starCount >= kReviewStars) SDK::SdkSystem::Instance().MyCommonSDK->Review();
    // The callback captures nothing, so opening PopThank does not depend on this window.
    Close(Unowned([] { UIMgr::Pop(PopPanel::Create(PopName::PopThank).SetBlur(true), PopType::Now); }));
}

void PopGrade::OnDecline() {
    Close();
    Log::Info(Format("UI--->>>评分弹窗关闭，当前星数{0}", starCount));
    CacheDataMgr::SetBool(IsCloseBtn, true);
}

// Without arguments the first text is chosen at alpha 0, so nothing is seen; {true, true} shows
// the second text at full alpha.
void PopLoading::OnOpen(const Args& args) {
    const bool isSecondText = FlagAt(args, 0);
    ShowIfOrHide(loadingText, !isSecondText);
    ShowIfOrHide(loadingText2, isSecondText);
    canvasGroup->alpha = FlagAt(args, 1) ? 1 : 0;
}

void PopNeedMaterial::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
    closeBtn->onClick.Add(Closer());
    goShopBtn->onClick.Add(Bind(this, &PopNeedMaterial::OnGoShop));
}

void PopNeedMaterial::OnOpen(const Args& args) {
    const auto type = ToEnum<ItemType>(args.at(0));
    const auto quality = ToEnum<Quality>(args.at(1));
    itemDatas = ItemSystem::Instance().GetItemDataByTypeAndQuality(type, quality);
    // The icons limit the list: with 4 icons and 6 materials the last 2 materials are left out,
    // and with 2 materials the last 2 icons are hidden.
    for (size_t i = 0; i < items.size(); ++i) {
        if (i >= itemDatas.size()) {
            Hide(items[i]);
            continue;
        }
        items[i]->InitItem(ItemSystem::Instance().CreateItemInfo(itemDatas[i]->ID), Hint::PopNone);
        items[i]->SetItemNameText(itemDatas[i]->name);
        Show(items[i]);
    }
    // The key ends in the number of the quality: 3 gives "materialshow03".
    descText->SetText(ToLocalizationText(Format("materialshow0{0}", static_cast<int>(quality))));
}

void PopNeedMaterial::OnGoShop() {
    Close();
    if (const Ref<TopMenuPanelView> topMenu = TopMenuPanelView::topMenuPanelView) {
        topMenu->OpenDealShop(UISubPage::Material, kShopMaterialIndex);
    }
}

void PopNeedMaterial::OnClose() {
    for (const Ref<ItemPrefab>& icon : items) {
        Hide(icon);
    }
    descText->SetText("");
}

}  // namespace Game::UI
