/*
 * Runs the alloy chest page, from paying for one or ten draws to presenting each red piece. Draw
 * sends the request, a good answer fills items and itemQueues, and SetTimeLine waits for the stage
 * animation before LoadItem makes a hidden icon for each piece. ShowItem and RevealNext then call
 * each other through timeTask, taking one entry from itemQueues and one from itemPrefabs at each
 * step, so the two must keep the same order. A red piece halts that loop until OnGoOnBtn resumes
 * it, and OnJumpBtn brings the page's buttons back.
 */
#include "ui/shop/mall_equp_chest.h"

#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/log/game_log.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/time/time_task.h"
#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "framework/ui/pictures/render_texture_mgr.h"
#include "framework/ui/red_dot/red_dot_tree.h"
#include "game/data/config/common_data.h"
#include "game/data/enums/screen_names.h"
#include "game/items/item_info.h"
#include "game/progression/player_system.h"
#include "game/shop/deal_shop_system.h"
#include "game/startup/audio_system.h"
#include "game/startup/common_system.h"
#include "ui/character/gift_pack_queue.h"
#include "ui/character/item_prefab.h"
#include "ui/character/reward_list.h"
#include "ui/character/ui_cache.h"
#include "ui/character/wz_message.h"
#include "ui/lobby/top_menu_panel.h"
#include "ui/shop/mall_panel.h"
#include "ui/showcase/ui3d_show_chest_drop_system.h"

namespace Game::UI {

TORVEX_TYPE(MallEqupChest, Component, rawImage, rawImage2, lastText, haveText, oneText, tenText, oneBtn, tenBtn,
            allayBtn, leftObj, showGetItemObj, itemTrans, jumpBtn, mallGetEquip, goOnBtn, equipTypeText, equipNameText,
            descText, armorIcon, armorIcon2, itemPrefab, pinkEffect, weatTime);

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

namespace {

constexpr char kRenderTexture[] = "MallPanelView_EquipChest";
constexpr int kTextureWidth = 2400;
constexpr int kTextureHeight = 1080;
constexpr int kTenDraws = 10;
constexpr float kTimeLineStart = 0.93f;
constexpr float kOneDrawWait = 2;
constexpr float kTenDrawsWait = 2.5f;

UI3DShowChestDropSystem& Stage() {
    return UI3DShowChestDropSystem::Instance();
}

int CostOfOne() {
    return CommonSystem::Instance().commonData->costAlloyCount;
}

// Only an ItemShow_Item row carries an item. For another kind of row the result is null, and
// IsWeapon then answers false.
Ptr<IItemInfo> ItemOf(const ItemShow& show) {
    const auto* row = dynamic_cast<const ItemShow_Item*>(&show);
    return row ? row->itemInfo : nullptr;
}

bool IsWeapon(const ItemShow& show) {
    const Ptr<IItemInfo> item = ItemOf(show);
    return item && item->type() == ItemType::Weapon;
}

}  // namespace

void MallEqupChest::OnCreated() {
    allayItemShow = ItemShow::CreateItemShowByAlloyCount(1);
    oneBtn->onClick.Add(Bind(this, &MallEqupChest::OnOneBtn));
    tenBtn->onClick.Add(Bind(this, &MallEqupChest::OnTenBtn));
    goOnBtn->onClick.Add(Bind(this, &MallEqupChest::OnGoOnBtn));
    jumpBtn->onClick.Add(Bind(this, &MallEqupChest::OnJumpBtn));
    allayBtn->onClick.Add(Bind(this, &MallEqupChest::OnAllayBtn));
}

void MallEqupChest::Init() {
    isFirst = false;
    SetText();
    // Without a stage camera no texture is allocated, yet the chest on the stage is still opened.
    if (const Ref<Camera> camera = Stage().equipCamera) {
        RenderTextureMgr::AllocateRenderTexture(kRenderTexture, camera, kTextureWidth, kTextureHeight, 0,
                                                {rawImage, rawImage2});
    }
    Stage().OnEquipChesOpen();
}

void MallEqupChest::SetText() {
    leftCount = DealShopSystem::Instance().GetAlloyChestLeftCount();
    lastText->SetText(Format(ToLocalizationText("rank13"), leftCount));
    haveText->SetText(std::to_string(PlayerSystem::Instance().alloyCount()));
    // Ten draws cost exactly ten times one draw: a cost of 30 reads -30 and -300.
    oneText->SetText(Format("-{0}", CostOfOne()));
    tenText->SetText(Format("-{0}", CostOfOne() * kTenDraws));
}

void MallEqupChest::OnOneBtn() {
    Draw(1);
}

void MallEqupChest::OnTenBtn() {
    Draw(kTenDraws);
}

void MallEqupChest::Draw(int count) {
    // Only the icons of this page go back to the pool.
    itemTrans->Clear();
    itemPrefabs.clear();
    // Set before the request, because SetTimeLine reads it once the answer is there: true waits 2
    // seconds, false 2.5.
    isFirst = count == 1;
    DealShopSystem::Instance().TryOpenEquipmentChest(Bind(this, &MallEqupChest::TryOpenEquipmentChest), count);
    RedDotTree::UpdateRedDot("RedDotAlloy");
}

void MallEqupChest::TryOpenEquipmentChest(bool isOk, const ItemShows& results) {
    if (isOk) {
        OpenSuccess(results);
    } else {
        WzMessage::ShowMsgById("rank12", 1, NotifyType::Top, NotifySubType::Red);
        if (QueuePushedGiftPack(PushTime::P7, Args{})) GameLog::Log("推送神性技能礼包");
    }
    // Runs after success and failure alike, so the alloy owned and the draws left are shown as
    // they stand after the answer.
    SetText();
}

void MallEqupChest::OpenSuccess(const ItemShows& itemShows) {
    // items is the list the icons are made from and stays whole, while itemQueues shrinks by one
    // with each reveal.
    items = itemShows;
    itemQueues.insert(itemQueues.end(), itemShows.begin(), itemShows.end());
    SetTimeLine();
    HideUIBtn(true);
}

void MallEqupChest::SetTimeLine() {
    Stage().UnPushEquipPd(kTimeLineStart);
    // The same field holds the wait for the animation and the wait between reveals, so the earlier
    // timer has to end before another takes its place.
    StopTimeTask();
    timeTask = TimeTask::Allocate(isFirst ? kOneDrawWait : kTenDrawsWait, 1)
                   ->AddEndListener(Bind(this,
                                         [this] {
                                             Show(showGetItemObj);
                                             HideUIBtn(true);
                                             LoadItem();
                                         }))
                   .Start();
}

void MallEqupChest::LoadItem() {
    for (const Ptr<ItemShow>& row : items) {
        ItemPrefab& icon = itemTrans->Add(row, Hint::PopNone);
        Hide(icon.textBg);
        // Each icon starts hidden; RevealNext shows it when its turn comes.
        Hide(icon.Owner());
        icon.ShowEndEffect();
    }
    // Queued in the order of items, so that the front icon belongs to the front entry of
    // itemQueues.
    for (const Ref<ItemPrefab>& icon : itemTrans->Icons())
        itemPrefabs.push_back(icon);
    ShowItem();
}

// One step of the reveal: waits weatTime seconds, then RevealNext takes the next piece. At the
// default 0.3, ten pieces without a red one take about 3 seconds.
void MallEqupChest::ShowItem() {
    StopTimeTask();
    AudioSystem::PlayAudio("us_wupin");
    timeTask = TimeTask::Allocate(weatTime, 1)->AddEndListener(Bind(this, &MallEqupChest::RevealNext)).Start();
    Show(showGetItemObj);
    // The button stays hidden while pieces wait, since OnJumpBtn does not empty itemQueues and
    // they would be left in it.
    ShowIfOrHide(jumpBtn, itemQueues.empty());
    HideUIBtn(true);
}

// Shows one piece and decides how the loop goes on. For plain, red, plain the first calls ShowItem
// again, the second opens mallGetEquip and returns, and after OnGoOnBtn the third finds the queue
// empty and shows jumpBtn.
void MallEqupChest::RevealNext() {
    if (itemQueues.empty() || itemPrefabs.empty()) return;

    curItemShow = itemQueues.front();
    itemQueues.pop_front();
    curItemPrefab = itemPrefabs.front();
    itemPrefabs.pop_front();
    if (curItemPrefab) Show(curItemPrefab->Owner());

    if (curItemShow->quality == Quality::Red) {
        equipTypeText->SetText(ToLocalizationText(IsWeapon(*curItemShow) ? "is43" : "is42"));
        equipNameText->SetText(ToLocalizationText(curItemShow->name));
        descText->SetText(ToLocalizationText(curItemShow->describe));
        SetItemshow(curItemShow);
        Show(mallGetEquip);
        return;
    }
    if (!itemQueues.empty()) return ShowItem();
    Show(jumpBtn);
}

void MallEqupChest::SetItemshow(const Ptr<ItemShow>& itemShow) {
    if (!IsWeapon(*itemShow)) {
        Hide(rawImage2);
        ShowIfOrHide(pinkEffect, itemShow->quality == Quality::Pink);
        AudioSystem::PlayAudio("us_hejin_honghe");
        armorIcon->sprite = UICache::GetSprite(itemShow->icon);
        armorIcon2->sprite = UICache::GetSprite(itemShow->icon);
        Show(armorIcon);
        Show(armorIcon2);
        itemPrefab->InitItemShow(itemShow, Hint::PopNone);
        Show(itemPrefab);
        return;
    }

    AudioSystem::PlayAudio("us_hejin_hongwu");
    Hide(armorIcon);
    Hide(armorIcon2);
    // The model stands for the weapon, as the icons do for a core.
    Hide(itemPrefab);
    const Ptr<IItemInfo> item = ItemOf(*itemShow);
    // The picture and its effect are shown in the callback and not here, so they wait until
    // LoadChestWeapon calls back.
    Stage().LoadChestWeapon(item->id, Bind(this, [this] {
                                Show(rawImage2);
                                Show(Stage().equipEffect);
                            }));
    GameLog::LogFormat("加载模型!!id={0},品质={1},等级={2},类型={3}", item->id, EnumName(item->quality()),
                       item->level(), item->subTypeString());
}

// Ends the presentation of a red piece and resumes the reveal. If that piece was the last, jumpBtn
// has to be shown here, because RevealNext returned before reaching it.
void MallEqupChest::OnGoOnBtn() {
    Stage().HideAllWeapon();
    Hide(Stage().equipEffect);
    if (!itemQueues.empty()) ShowItem();
    Hide(mallGetEquip);
    ShowIfOrHide(jumpBtn, itemQueues.empty());
}

void MallEqupChest::OnJumpBtn() {
    Hide(showGetItemObj);
    HideUIBtn(false);
    SetText();
    Stage().UnPushEquipPd(0);
    Stage().OnEquipChesOpen();
}

// Mind the direction of the argument: true hides the page's controls and the top menu's back
// button, false shows them.
void MallEqupChest::HideUIBtn(bool isHide) {
    if (const Ref<TopMenuPanelView> topMenu = TopMenuPanelView::topMenuPanelView) {
        ShowIfOrHide(topMenu->Widgets().backBtn, !isHide);
    }
    ShowIfOrHide(lastText, !isHide);
    ShowIfOrHide(haveText, !isHide);
    ShowIfOrHide(leftObj, !isHide);
    ShowIfOrHide(tenBtn, !isHide);
    ShowIfOrHide(oneBtn, !isHide);
}

void MallEqupChest::OnAllayBtn() {
    UIMgr::Pop(PopPanel::Create(PopName::PopItemBaseInfo, {allayItemShow, Hint::Deal}), PopType::Now);
}

void MallEqupChest::StopTimeTask() {
    // The field is emptied before Stop is called, so timeTask is already null if stopping should
    // call back into the page.
    if (const Ptr<TimeTask> running = std::exchange(timeTask, nullptr)) running->Stop();
}

}  // namespace Game::UI
