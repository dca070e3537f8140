/*
 * Draws item tiles and turns a tap on one into a pop-up with the item's details. The standard tile
 * is pooled, so an init method must follow Allocate: the three of them pass through Reset, which
 * undoes the taken state and recolours the tile, and they store either an item or a show row. A
 * tap then goes from btn to ShowItemInfo, which picks the pop-up from what was stored and from the
 * hint. The drop tile works the same way with a single pop-up, while the experience tile unfolds a
 * description in place.
 */
#include "ui/character/item_prefab.h"

#include "engine/animation/tweens.h"
#include "engine/base/number_text.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/reflection.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/resources/loading/res_mgr.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/items/equipment/equipment_info.h"
#include "game/items/item_system.h"
#include "game/startup/audio_system.h"
#include "ui/character/ui_cache.h"
#include "ui/character/wz_message.h"

namespace Game::UI {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

/// The decoration whose picture is an animated frame.
constexpr std::string_view kAnimatedFrame = "hdic1201";
constexpr float kOvershoot = 1.1f;
constexpr float kDescriptionSeconds = 2;
constexpr float kTileAlpha = 0.2f;

// Replaces the alpha with 0.2, so the tile is a faint wash of the colour that the border shows in
// full.
Color TileColor(Quality quality) {
    Color color = ItemSystem::GetColorByQuality(quality);
    color.a = kTileAlpha;
    return color;
}

// An item that is not equipment fails the cast and counts as no alloy, so other kinds may be
// passed in.
bool IsAlloy(const Ptr<IItemInfo>& item) {
    const auto equipment = item.As<IEquipmentInfo>();
    return equipment && equipment->equipmentData().isAlloy;
}

/// These show their icons in a pop-up, which has blurred the screen already.
bool IsOverBlur(Hint hint) {
    return hint == Hint::Sign || hint == Hint::PopNone || hint == Hint::DivineSkill || hint == Hint::HellWay;
}

void OpenInfo(PopName name, Args args, bool isBlurred) {
    UIMgr::Pop(PopPanel::Create(name, std::move(args)).SetBlur(isBlurred), PopType::Now);
}

}  // namespace

TORVEX_TYPE(ItemPrefab, Component, itemIcon, itemCount, btn, getBtn, itemQualityBg, itemQualityBg2, nameText, textBg,
            redImage, pinkImage, getImage, grayImage, framEffect, endEffect, enhanceLevel, alloy, bigTime, bigAnimat,
            nomorAnimat);
TORVEX_TYPE(DropItemPrefab, Component, itemCount, btn, itemQualityBg, textBg, purpleImage, orangeImage, redImage);
TORVEX_TYPE(ExpItemPrefab, Component, count, btn, descObj);

Ref<ItemPrefab> ItemPrefab::Allocate(std::string_view name) {
    return PoolableUtil::AllocatePrefab<ItemPrefab>(name);
}

// Kills the appearance before the object goes back to the pool, or the tween would go on scaling a
// tile that is idle or in use elsewhere. The end effect and the name are hidden here because Reset
// leaves them alone.
bool ItemPrefab::DoRecycle() {
    Tweens::Kill(appearance_);
    Hide(endEffect);
    Hide(nameText);
    return PrefabPoolable::DoRecycle();
}

void ItemPrefab::OnCreated() {
    btn->onClick.Add(Bind(this, &ItemPrefab::SetItemInfo));
    getBtn->onClick.Add(Bind(this, &ItemPrefab::OnGetBtn));
}

void ItemPrefab::InitItem(const Ptr<IItemInfo>& data, Hint hint) {
    Reset(hint, data->quality());
    item = data;
    itemShow = nullptr;
    itemIcon->sprite = UICache::GetSprite(data->icon());
    ShowIfOrHide(alloy, IsAlloy(data));
}

void ItemPrefab::InitItemShow(const Ptr<ItemShow>& show, Hint hint) {
    SetItmeInfoWithNoIcon(show, hint);
    itemIcon->sprite = UICache::GetSprite(show->icon);

    const bool isAnimated = show->name == kAnimatedFrame;
    // The animated decoration is drawn by framEffect, so the still icon turns transparent; other
    // rows set it back to white, which a reused tile needs.
    itemIcon->color = isAnimated ? Color{0, 0, 0, 0} : kWhite;
    ShowIfOrHide(framEffect, isAnimated);

    const auto itemRow = show.As<ItemShow_Item>();
    // Only an ItemShow_Item row carries an item with an enhance level; other rows count as 0 and
    // leave the text empty, while level 3 gives "+3".
    const int level = itemRow ? itemRow->itemInfo->enhanceLevel : 0;
    enhanceLevel->SetText(level >= 1 ? Format("+{0}", level) : "");
    ShowIfOrHide(alloy, itemRow && IsAlloy(itemRow->itemInfo));
}

void ItemPrefab::SetItmeInfoWithNoIcon(const Ptr<ItemShow>& show, Hint hint) {
    Reset(hint, show->quality);
    itemShow = show;
    item = nullptr;
    // Cleared at each set-up from a show row, so SetSubType has to come after it for the sub-page
    // to reach the drop pop-up.
    uISub = UISubPage::None;
}

void ItemPrefab::Reset(Hint hint, Quality quality) {
    hintName = hint;
    btn->interactable = true;
    Hide(getBtn);
    Hide(getImage);
    Hide(grayImage);
    SetQuality(quality);
}

void ItemPrefab::ShowItems(const Ref<SceneObject>& parent) {
    GameObjectEx::SetParentZero(&Owner(), parent);
    Owner().MoveToLastSibling();
}

void ItemPrefab::SetQuality(Quality quality) {
    itemQualityBg->color = TileColor(quality);
    itemQualityBg2->borderColor = ItemSystem::GetColorByQuality(quality);
    ShowIfOrHide(itemQualityBg2, quality != Quality::Gray);
    ShowIfOrHide(redImage, quality == Quality::Red);
    ShowIfOrHide(pinkImage, quality == Quality::Pink);
}

void ItemPrefab::SetItemCountText(const std::string& count) {
    itemCount->SetText(count);
    ShowIfOrHide(textBg, ParseInt(count).value_or(0) > 1);
}

void ItemPrefab::SetLevelText(const std::string& level) {
    itemCount->SetText(ToLocalizationTextFormat("is54", level));
}

void ItemPrefab::SetItemNameText(const std::string& nameKey) {
    nameText->SetKey(nameKey);
    Show(nameText);
}

void ItemPrefab::SetColor(Color color) {
    itemIcon->color = color;
    itemCount->color = color;
    // The tile keeps a fifth of the given alpha: 1 becomes 0.2 and 0.5 becomes 0.1.
    itemQualityBg->color = {color.r, color.g, color.b, color.a * kTileAlpha};
    itemQualityBg2->borderColor = color;
}

void ItemPrefab::SetGetItem() {
    btn->interactable = false;
    Show(getBtn);
}

void ItemPrefab::SetGetImage(bool isShown) {
    ShowIfOrHide(getImage, isShown);
}

void ItemPrefab::SetPop(const Ref<PopPanel>& holder) {
    pop = holder;
}

// With the default bigTime of 0.5 the tile stays at scale 0 for 0.5 s, reaches 1.1 at 1 s, and
// Settle brings it to 1 at 1.5 s. appearance_ holds whichever step is running, so Kill can stop
// either.
void ItemPrefab::Run() {
    Tweens::Kill(appearance_);
    Owner().SetLocalScale(Vector3(0));
    appearance_ = Tweens::Scale(&Owner(), kOvershoot, bigTime)
                      ->SetDelay(bigTime)
                      .SetEase(bigAnimat)
                      .OnComplete(Bind(this, &ItemPrefab::Settle));
}

void ItemPrefab::Settle() {
    appearance_ = Tweens::Scale(&Owner(), 1, bigTime)->SetEase(nomorAnimat);
}

void ItemPrefab::ShowEndEffect() {
    Show(endEffect);
}

// The branches are tried in order, so a random reward gets the drop pop-up whatever its hint. A
// tile set up by InitItem has no show row and goes straight to the item part below.
void ItemPrefab::ShowItemInfo(const Ptr<ItemShow>& show) {
    if (show && show->isRandomGet) {
        OpenInfo(PopName::PopDropItemInfo, {show, uISub}, true);
    } else if (show && IsOverBlur(hintName)) {
        OpenInfo(PopName::PopItemBaseInfo, {show, hintName}, false);
    } else if (show) {
        OpenInfo(PopName::PopItemBaseInfo, {show}, true);
    }
    if (!item) return;

    Args args = {show, item, hintName};
    // The holder given to SetPop travels as a fourth argument for this hint alone.
    if (hintName == Hint::PlayerUpGrade) args.emplace_back(pop);
    OpenInfo(PopName::PopItemBaseInfo, std::move(args), false);
}

void ItemPrefab::OnGetBtn() {
    WzMessage::ShowMsgById("uih29");
}

Ref<DropItemPrefab> DropItemPrefab::Allocate(std::string_view name) {
    return PoolableUtil::AllocatePrefab<DropItemPrefab>(name);
}

void DropItemPrefab::OnCreated() {
    btn->onClick.Add(Bind(this, &DropItemPrefab::OnBtn));
}

void DropItemPrefab::Init(const Ptr<ItemShow>& show, const Ref<SceneObject>& parent) {
    itemShow = show;
    GameObjectEx::SetParentZero(&Owner(), parent);
    SetQuality(show->quality);
    itemCount->SetText(std::to_string(show->count));
    ShowIfOrHide(textBg, show->count > 1);
}

void DropItemPrefab::SetQuality(Quality quality) {
    itemQualityBg->color = TileColor(quality);
    itemQualityBg->borderColor = ItemSystem::GetColorByQuality(quality);
    ShowIfOrHide(purpleImage, quality == Quality::Purple);
    ShowIfOrHide(orangeImage, quality == Quality::Orange);
    ShowIfOrHide(redImage, quality == Quality::Red);
}

void DropItemPrefab::OnBtn() {
    AudioSystem::PlayAudio("us_anjian");
    OpenInfo(PopName::PopDropItemInfo, {itemShow}, true);
}

void ExpItemPrefab::OnCreated() {
    btn->onClick.Add(Bind(this, &ExpItemPrefab::OnBtn));
}

void ExpItemPrefab::Init(const std::string& expCount) {
    count->SetText(expCount);
}

void ExpItemPrefab::OnBtn() {
    // A tap while the description is open closes it at once and without a sound; otherwise the
    // timer closes it after 2 seconds.
    if (descObj->IsActive()) return Hide(descObj);

    AudioSystem::PlayAudio("us_tanwu");
    Show(descObj);
    descShowTT_.Start(kDescriptionSeconds, Bind(this, [this] { Hide(descObj); }));
}

}  // namespace Game::UI
