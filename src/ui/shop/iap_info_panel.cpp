/*
 * Presents one purchasable pack: its contents fill a set of cells, the chosen item gets a preview,
 * and the buy button starts the purchase. Opening the panel sorts the contents, fills the cells
 * and selects the first row; a click on a cell selects another through the same SetText. SetText
 * stores the selection in itemshow and calls LoadItem, which picks a 3D model, a video or a flat
 * icon by item type. The 3D models live on the stage of UI3DShowSystem, a singleton whose current
 * models outlast a selection, so the loaders hide the other models before they show their own.
 * Model loads finish through callbacks that compare the item they were started for with the
 * current selection.
 */
#include "ui/shop/iap_info_panel.h"

#include <array>

#include "engine/animation/tween_animation.h"
#include "engine/base/text.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "engine/video/video_player.h"
#include "framework/core/collections/sort_util.h"
#include "framework/core/log/game_log.h"
#include "framework/core/net/net_util.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/string_ex.h"
#include "framework/resources/audio/audio.h"
#include "framework/resources/loading/res_kit_const.h"
#include "framework/resources/loading/res_mgr.h"
#include "framework/ui/panels/ui_mgr.h"
#include "framework/ui/pictures/render_texture_mgr.h"
#include "game/data/config/pet_data.h"
#include "game/data/config/shop_data.h"
#include "game/data/config/skin_data.h"
#include "game/data/data_system.h"
#include "game/data/enums/hint.h"
#include "game/data/enums/screen_names.h"
#include "game/items/equipment/equipment_info.h"
#include "game/items/item_info.h"
#include "game/items/item_system.h"
#include "game/items/rewards/reward.h"
#include "game/progression/player_system.h"
#include "game/progression/role/role_system.h"
#include "game/role/skills/role_skill.h"
#include "game/services/net_system.h"
#include "game/shop/iap_gift_package.h"
#include "game/startup/audio_system.h"
#include "game/startup/setting_system.h"
#include "ui/character/ui_cache.h"
#include "ui/character/wz_message.h"
#include "ui/showcase/preview_download.h"
#include "ui/showcase/stage_picture.h"
#include "ui/showcase/ui3d_models.h"
#include "ui/showcase/ui3d_show_system.h"
#include "ui/summary/skin_stage.h"

namespace Game::UI {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

TORVEX_TYPE(IapInfoPrefab, Component, itemIcon, itemQualityBg, itemQualityBg2, pinkImage, redImage, textBg, framEffect,
            itemCount, enhanceLevel, btn);
TORVEX_SCREEN(IapInfo, rawImage, iconObj, icon, effect, bgIcon, itemNameText, itemQualityText, itemTypeText,
              itemDescText, descText2, iapNameText, priceText, befoText, offText, offTExt, buyEndText, obj, buyBtn,
              downLoadBtn, skillBtn, skillObj, poplapItems, typeStr, skinTextObj, nameTexts, numText, imageList,
              videoObj, video, defoVideo, ui3DDownLoad, colorList, tweens);

namespace {

// An item with this name is drawn by an effect object instead of its sprite, both in a cell and in
// the large icon view.
constexpr const char* kAnimatedFrame = "hdic1201";
// Added to the number of a quality to form its text key, so quality 2 reads "is20". Pink has a key
// of its own and does not use this base.
constexpr int kQualityKeyBase = 18;
// Opacity of the cell's background tint; the border takes the same quality colour at its own
// opacity.
constexpr float kTileAlpha = 0.2f;
// Applies to weapons, to a weapon's effect object and to pet models alike, so a change here
// resizes pets too.
constexpr float kWeaponScale = 2;
constexpr float kRoleScale = 1.1f;
constexpr float kMeleeScale = 1.4f;
constexpr float kBoothScale = 0.8f;
/// The melee weapon turns to face the camera.
constexpr float kMeleeTurn = 180;
// This bound and the next are inclusive upper limits for the two smaller soul pictures; IconOf
// tests them in ascending order.
constexpr int kFewSouls = 300;
constexpr int kSomeSouls = 679;
// Inclusive limit: 10 skin keys still show the smaller key picture, 11 show the larger one.
constexpr int kFewKeys = 10;

// The groups of the contents, in the order shown: skins, pet skins, heads, weapons, armour cores, the rest by
// quality, and the currencies.
constexpr int kByQualityGroup = 5;
// Also the last group, so the currencies close the list.
constexpr int kCurrencyGroup = 6;
// One more than the highest index that GroupOf returns. A new group has to raise it, because
// SortContents indexes its array with at(), which throws when the index is out of range.
constexpr std::size_t kGroupCount = 7;

// Types without a case of their own, such as MeleeSkin, PetEgg or RoleGarnisher, fall into the
// group sorted by quality. A newly added type lands there too until it gets a case.
int GroupOf(ItemShowType type) {
    switch (type) {
        case ItemShowType::Skin:
            return 0;
        case ItemShowType::PetSkin:
            return 1;
        case ItemShowType::HeadPicture:
        case ItemShowType::HeadBox:
            return 2;
        case ItemShowType::Weapon:
            return 3;
        case ItemShowType::ArmorCore:
            return 4;
        case ItemShowType::Gold:
        case ItemShowType::Soul:
        case ItemShowType::Exp:
        case ItemShowType::VipCount:
        case ItemShowType::MithrilOre:
            return kCurrencyGroup;
        default:
            return kByQualityGroup;
    }
}

// Wider than the isSkin flag in SetText, which covers Skin alone: melee skins count here because
// they load through the same download check.
bool IsSkin(const ItemShow& row) {
    return row.itemShowType == ItemShowType::Skin || row.itemShowType == ItemShowType::MeleeSkin;
}

}  // namespace

// Content cells

void IapInfoPrefab::OnCreated() {
    // The guard covers a click on a cell that Init has not yet given an item and an owner.
    btn->onClick.Add(Bind(this, [this] {
        if (view && itemShow) view->SetText(itemShow);
    }));
}

// Leaves itemCount and textBg alone, so the caller has to follow with SetLevelText or
// SetItemCountText; otherwise a reused cell keeps the label of its former item.
void IapInfoPrefab::Init(const Ptr<ItemShow>& show, Ref<IapInfoPanelView> owner) {
    itemShow = show;
    view = owner;
    itemIcon->sprite = UICache::GetSprite(show->icon);
    SetQuality(show->quality);
    const bool isAnimated = show->name == kAnimatedFrame;
    // For the animated frame the sprite turns fully transparent while framEffect is shown in its
    // place. The other branch restores white, which matters when the cell is filled again with an
    // ordinary item.
    itemIcon->color = isAnimated ? Color{0, 0, 0, 0} : Color{1, 1, 1, 1};
    ShowIfOrHide(framEffect, isAnimated);
    const auto item = show.As<ItemShow_Item>();
    // Only rows of type ItemShow_Item carry itemInfo; the rest count as level 0. Level 3 reads
    // "+3", level 0 leaves the label empty.
    const int level = item ? item->itemInfo->enhanceLevel : 0;
    enhanceLevel->SetText(level >= 1 ? Format("+{0}", level) : "");
}

void IapInfoPrefab::SetQuality(Quality quality) {
    Color tile = ItemSystem::GetColorByQuality(quality);
    // Changes the local copy only; the border below asks for the quality colour again and so keeps
    // the original opacity.
    tile.a = kTileAlpha;
    itemQualityBg->color = tile;
    itemQualityBg2->borderColor = ItemSystem::GetColorByQuality(quality);
    // Gray, the plain quality, gets no border, and the red and pink overlays belong to exactly one
    // quality each.
    ShowIfOrHide(itemQualityBg2, quality != Quality::Gray);
    ShowIfOrHide(redImage, quality == Quality::Red);
    ShowIfOrHide(pinkImage, quality == Quality::Pink);
}

void IapInfoPrefab::SetLevelText(const std::string& level) {
    // The level is put into the localized template "is54". Unlike a count, a level shows its
    // background even when it is 1.
    itemCount->SetText(ToLocalizationTextFormat("is54", level));
    Show(textBg);
}

void IapInfoPrefab::SetItemCountText(const std::string& count) {
    itemCount->SetText(count);
    // A single item needs no count, so "1" hides the background and "5" shows it. The text is
    // parsed back to a number for this test.
    ShowIfOrHide(textBg, ToInt(Value(count)) > 1);
}

// Opening

void IapInfoPanelView::OnInit(const PanelInfo& info) {
    PanelView::OnInit(info);
    const IapInfoPanelViewComponent& view = Widgets();
    view.buyBtn->onClick.Add(Bind(this, &IapInfoPanelView::OnBuyBtn));
    view.skillBtn->onClick.Add(Bind(this, &IapInfoPanelView::OnSkillBtn));
    // LoadMode is handed over as the callback, so the download helper continues there. It takes no
    // item: LoadMode reads the selection as it stands when it is called.
    download_ = New<PreviewSingleDownload>(view.ui3DDownLoad, Bind(this, &IapInfoPanelView::LoadMode));
    view.downLoadBtn->onClick.Add(Bind(this, [this] {
        if (!itemshow) return;
        // Without a connection the click ends in a red notice and no download is started.
        if (!NetUtil::IsNet()) {
            WzMessage::ShowMsgById("uiaccount10", 1, NotifyType::Top, NotifySubType::Red);
            return;
        }
        download_->OnDownLoadBtn();
    }));
    // The listener is registered at initialisation rather than at opening, so it can run while
    // nothing is selected; OnNetChanged checks for that.
    NetSystem::Instance().AddOnNetChangedListener(Bind(this, &IapInfoPanelView::OnNetChanged));
}

void IapInfoPanelView::OnOpen(const Args& args) {
    PanelView::OnOpen(args);
    // Paired with the Remove in OnHideStart. Both have to name the same method, or a reopened
    // panel would handle one settings change several times.
    SettingSystem::Instance().onSetChanged.Add(Bind(this, &IapInfoPanelView::OnSetChanged));
    const IapInfoPanelViewComponent& view = Widgets();
    UI3DShowSystem& stage = UI3DShowSystem::Instance();
    if (stage.infoCamera) {
        // The stage camera renders into a texture that rawImage displays. The name kRenderTexture
        // is also what OnSetChanged passes on, so the two must agree.
        RenderTextureMgr::AllocateRenderTexture(kRenderTexture, stage.infoCamera, StagePicture::kWidth,
                                                StagePicture::kHeight, 0, {view.rawImage});
    }
    // Opening without arguments keeps the pack from an earlier opening; with none held, the check
    // below logs and stops.
    if (!args.empty()) iap = args[0].As<Ptr<Iap_GiftPackage>>();
    if (!iap) {
        GameLog::LogError("UI--->>>IapInfo--->>>没有礼包");
        return;
    }
    // From here on iap is not null. ListOf, SetItems and SetPrices rely on that and do not check
    // it themselves.
    view.iapNameText->SetText(ToLocalizationText(iap->iapData->name));
    const ItemShows rows = ListOf();
    // Sets itemshow to the first row, or to null for an empty pack, so it has to run before the
    // test below.
    SetItems(rows);
    if (itemshow) {
        SetText(itemshow);
    } else {
        // A pack without contents shows its name and price alone.
        GameLog::LogError("UI--->>>IapInfo--->>>礼包没有内容");
        HiderAll();
        Hide(view.iconObj);
        Hide(view.rawImage);
        Hide(view.skinTextObj);
    }
    // Updates iapBuyResult, which ApplyBuyable then reads; the order of the two calls matters.
    iap->IsBuyable(iapBuyResult);
    // priceOff is a fraction: 0.25 becomes 25 before the percent sign.
    view.offText->SetText(Format("{0}%", iap->iapData->priceOff * 100));
    ApplyBuyable();
    SetPrices();
}

ItemShows IapInfoPanelView::ListOf() const {
    return SortContents(iap->GetAllItemShowWithBonus());
}

ItemShows IapInfoPanelView::SortContents(const ItemShows& rows) {
    // Rows are dealt into one bucket per group and the buckets are joined in index order. Within a
    // bucket rows keep their incoming order, except in the one sorted by quality. Gold, a gray
    // consumable, a skin and a red consumable thus come out as skin, red, gray, gold.
    std::array<ItemShows, kGroupCount> groups;
    for (const Ptr<ItemShow>& row : rows) {
        groups.at(GroupOf(row->itemShowType)).push_back(row);
    }
    // The rest go by quality, the best first, in the order in which the framework's sort leaves equal qualities.
    SortUtil::SortFast(groups[kByQualityGroup], 0, SortType::Down);
    ItemShows sorted;
    // Each row lands in exactly one bucket, so the result has as many entries as the input.
    sorted.reserve(rows.size());
    for (const ItemShows& group : groups) {
        sorted.insert(sorted.end(), group.begin(), group.end());
    }
    return sorted;
}

void IapInfoPanelView::SetItems(const ItemShows& rows) {
    // The reward holds decorations by ID, while the preview needs the configuration row with its
    // type. With several decorations the lookup for the last one is what garnish keeps, and
    // SetGarn takes its clip from it.
    if (iap->reward && iap->reward->roleGarnisherReward) {
        garnish = nullptr;
        for (const Ptr<RoleGarnisherData>& decoration : iap->reward->roleGarnisherReward->items) {
            const int id = decoration->ID;
            garnish = DataSystem::GetConfigTable<RoleGarnisherData>()->Where(
                [id](const RoleGarnisherData& row) { return row.ID == id; });
        }
    }
    const std::vector<Ref<IapInfoPrefab>>& cells = Widgets().poplapItems;
    // The cells set the limit, not the rows: with 10 cells and 4 rows, cells 4 to 9 are hidden,
    // and rows beyond the last cell are not shown.
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Ref<IapInfoPrefab>& cell = cells[i];
        if (i >= rows.size()) {
            Hide(cell);
            continue;
        }
        const Ptr<ItemShow>& row = rows[i];
        cell->Init(row, this);
        const auto item = row.As<ItemShow_Item>();
        if (row->itemShowType == ItemShowType::Weapon && item) {
            const auto weapon = item->itemInfo.As<IEquipmentInfo>();
            // An upgradable weapon is labelled with the player's level instead of its own. With
            // the player at 30 and the weapon at 12 the cell says 30, or 12 if the weapon is not
            // upgradable.
            const bool followsPlayer = weapon && weapon->isUpgradable();
            cell->SetLevelText(
                std::to_string(followsPlayer ? PlayerSystem::Instance().level() : item->itemInfo->level()));
        } else if (row->itemShowType == ItemShowType::ArmorCore && item) {
            cell->SetLevelText(std::to_string(item->itemInfo->level()));
        } else {
            // Also reached by a weapon or core row that is not an ItemShow_Item, since it has no
            // itemInfo to take a level from.
            cell->SetItemCountText(std::to_string(row->count));
        }
        Show(cell);
    }
    // Null marks an empty pack; the button and network handlers test for it before they use the
    // selection.
    itemshow = rows.empty() ? nullptr : rows.front();
}

void IapInfoPanelView::ApplyBuyable() {
    const IapInfoPanelViewComponent& view = Widgets();
    // Reads the result stored by the latest IsBuyable call, so that call has to come first. The
    // buy controls and buyEndText exclude each other.
    const bool isBuyable = iapBuyResult == IapBuyResult::Success;
    ShowIfOrHide(view.buyBtn, isBuyable);
    ShowIfOrHide(view.offTExt, isBuyable);
    ShowIfOrHide(view.offText, isBuyable);
    ShowIfOrHide(view.befoText, isBuyable);
    ShowIfOrHide(view.obj, isBuyable);
    ShowIfOrHide(view.buyEndText, !isBuyable);
}

void IapInfoPanelView::SetPrices() {
    const IapInfoPanelViewComponent& view = Widgets();
    const std::optional<IapInfo> info = iap->iapInfo();
    // Without product information from the store, both prices come from the configuration, in US
    // dollars.
    if (!info) {
        view.befoText->SetText(Format("US${0}", iap->iapData->originalPrice));
        view.priceText->SetText(Format("US${0}", iap->iapData->usPrice));
        return;
    }
    // priceCurrency is shown as it stands and serves as the price text itself, not just as a
    // currency code.
    view.priceText->SetText(info->priceCurrency);
    // The price before the discount is derived from the store's price and priceOff, so it matches
    // the currency shown; originalPrice from the configuration is not used here.
    view.befoText->SetText(StringEx::GetOrignalPrice(info->priceCurrency, info->price, iap->iapData->priceOff));
}

// Selection

void IapInfoPanelView::SetText(const Ptr<ItemShow>& itemShow) {
    const IapInfoPanelViewComponent& view = Widgets();
    // A clip from the previous selection has to go first; LoadItem below shows videoObj again if
    // the new item needs it.
    Hide(view.videoObj);
    // Must be set before LoadItem, which reads this field instead of taking a parameter, and whose
    // callbacks are checked against it.
    itemshow = itemShow;
    const Quality quality = itemShow->quality;
    view.itemNameText->SetText(ToLocalizationText(itemShow->name));
    view.itemQualityText->SetText(
        ToLocalizationText(quality == Quality::Pink ? std::string("is241")
                                                    : Format("is{0}", static_cast<int>(quality) + kQualityKeyBase)));
    // Both description texts are filled for every item; further down itemDescText is hidden for
    // skins, which show skillObj instead.
    view.itemDescText->SetText(ToLocalizationText(itemShow->describe));
    view.descText2->SetText(ToLocalizationText(itemShow->describe));
    const auto type = static_cast<std::size_t>(itemShow->itemShowType);
    // typeStr is indexed by the number of the enum value, so its entries have to follow the order
    // of ItemShowType. A type beyond its end gets an empty label.
    view.itemTypeText->SetText(type < view.typeStr.size() ? ToLocalizationText(view.typeStr[type]) : "");
    view.itemNameText->color = ItemSystem::GetColorByQuality(quality);
    view.itemQualityText->color = ItemSystem::GetColorByQuality(quality);
    LoadItem();
    const auto qualityIndex = static_cast<std::size_t>(quality);
    // A quality without an entry in colorList leaves the background in its former colour.
    if (qualityIndex < view.colorList.size()) view.bgIcon->color = view.colorList[qualityIndex];

    const bool isSkin = itemShow->itemShowType == ItemShowType::Skin;
    bool hasSkill = false;
    if (isSkin) {
        const auto skin = itemShow->itemShowData.As<SkinData>();
        // Finds the skill whose ID the skin names and takes the button's picture from it. With no
        // skin data or no match, hasSkill stays false and the button is hidden.
        for (const Ptr<RoleSkill>& skill : RoleSystem::Instance().roleSkills) {
            if (!skin || !skill->skillData || skill->skillData->ID != skin->skinSkillId) continue;
            view.skillBtn->Owner().GetComponent<Image>()->sprite = UICache::GetSprite(skill->skillData->icon);
            hasSkill = true;
            break;
        }
    }
    ShowIfOrHide(view.skillBtn, hasSkill);
    ShowIfOrHide(view.skillObj, isSkin);
    ShowIfOrHide(view.itemDescText, !isSkin);
}

void IapInfoPanelView::OnSkillBtn() {
    if (!itemshow) return;
    // SetText shows the button only for a Skin row whose SkinData named a known skill, so the cast
    // has data to deliver when the button is pressed.
    UIMgr::Pop(PopPanel::Create(PopName::PopSkillPreviewInMall, {itemshow->itemShowData.As<SkinData>()}).SetBlur(true),
               PopType::Now);
}

// Preview

void IapInfoPanelView::LoadItem() {
    const IapInfoPanelViewComponent& view = Widgets();
    UI3DShowSystem& stage = UI3DShowSystem::Instance();
    // Clears the previous item's models before a new load starts. HiderAll hides infoObj as well,
    // so the Show below has to come after it.
    HiderAll();
    Show(stage.infoObj);
    // The callbacks capture this copy, because itemshow may point to another item by the time a
    // load finishes.
    const Ptr<ItemShow> shown = itemshow;
    switch (itemshow->itemShowType) {
        case ItemShowType::Skin:
        case ItemShowType::MeleeSkin:
            // Sets skinData and then loads the model, directly or through the download helper; the
            // attribute rows below do not wait for it.
            IsDownLoadItem();
            Hide(view.iconObj);
            FillSkinRows();
            break;
        case ItemShowType::PetSkin:
            Hide(view.skinTextObj);
            Hide(view.iconObj);
            LoadMode();
            break;
        case ItemShowType::Weapon:
            Hide(view.skinTextObj);
            // A randomly drawn weapon is presented by its icon rather than by a 3D model.
            if (itemshow->isRandomGet) {
                ShowIcon(false);
                break;
            }
            Hide(view.iconObj);
            if (const auto item = itemshow.As<ItemShow_Item>()) {
                stage.LoadWeapon(item->itemInfo->id, Bind(this, [this, shown] {
                                     // A load that finishes after another item was chosen shows nothing.
                                     if (!IsCurrent(shown)) return;
                                     UI3DShowSystem& loaded = UI3DShowSystem::Instance();
                                     Show(Widgets().rawImage);
                                     if (!loaded.cur3DWeapon) return;
                                     if (loaded.cur3DWeapon->effectObj)
                                         loaded.cur3DWeapon->effectObj->SetLocalScale(Vector3(kWeaponScale));
                                     // These models may still be on the stage from earlier loads,
                                     // and they share its picture with the weapon.
                                     if (loaded.cur3DPlayer) Hide(loaded.cur3DPlayer);
                                     if (loaded.cur3DMeleeWeapon) Hide(loaded.cur3DMeleeWeapon);
                                     if (loaded.cur3DPet) Hide(loaded.cur3DPet);
                                     if (loaded.curBooth) Hide(loaded.curBooth);
                                     SceneObject& weapon = loaded.cur3DWeapon->Owner();
                                     // The model is attached to its anchor with its local
                                     // transform kept, then position and scale are overwritten so
                                     // that it sits exactly on the anchor whatever its former
                                     // parent was.
                                     weapon.SetParent(loaded.weaponTrans, Keep::Local);
                                     weapon.SetLocalPosition(Vector3(0));
                                     weapon.SetLocalScale(Vector3(kWeaponScale));
                                     Show(loaded.cur3DWeapon);
                                 }));
            }
            break;
        case ItemShowType::PetEgg:
            Hide(view.skinTextObj);
            stage.LoadEgg(itemshow, Bind(this, [this, shown] {
                              if (IsCurrent(shown)) Show(Widgets().rawImage);
                          }));
            Hide(view.iconObj);
            break;
        case ItemShowType::RoleGarnisher:
            Hide(view.skinTextObj);
            SetGarn();
            break;
        case ItemShowType::RankListScore:
        case ItemShowType::MonthCard_Week:
            break;
        default:
            // Types without a preview of their own, currencies and consumables among them, show a
            // flat icon with the special pictures allowed.
            ShowIcon(true);
            break;
    }
    // The tweens replay on each selection, not just at opening. Empty slots in the list are
    // skipped.
    for (const Ref<TweenAnimation>& tween : view.tweens) {
        if (tween) tween->Restart();
    }
}

std::string IapInfoPanelView::IconOf(const ItemShow& row) {
    // Souls get a bigger picture for a bigger amount: 300 takes the first, 301 to 679 the second,
    // 680 and more the third. Other types use their own icon.
    if (row.itemShowType == ItemShowType::Soul) {
        if (row.count <= kFewSouls) return "linghunshi_2";
        return row.count <= kSomeSouls ? "linhunshi_3" : "linghunshi_4";
    }
    return row.icon;
}

void IapInfoPanelView::ShowIcon(bool withSpecials) {
    const IapInfoPanelViewComponent& view = Widgets();
    // A flat icon needs no download, so the helper's display from an earlier item is put away.
    view.ui3DDownLoad->HideSelf();
    // With withSpecials false, as for random weapons, the row's icon is used untouched; with true,
    // souls, skin keys and the animated frame may replace it.
    std::string sprite = withSpecials ? IconOf(*itemshow) : itemshow->icon;
    if (withSpecials && itemshow->itemShowType == ItemShowType::Consumables) {
        const auto item = itemshow.As<ItemShow_Item>();
        if (item && item->itemInfo->subTypeString() == "SkinSecretKey")
            sprite = itemshow->count <= kFewKeys ? "skinkey_icon2" : "skinkey_icon3";
    }
    view.icon->sprite = UICache::GetSprite(sprite);
    Hide(view.rawImage);
    Show(view.iconObj);
    const bool isAnimated = withSpecials && itemshow->name == kAnimatedFrame;
    // Exactly one of icon and effect is visible, so an ordinary item chosen after the animated
    // frame gets its sprite back.
    ShowIfOrHide(view.icon, !isAnimated);
    ShowIfOrHide(view.effect, isAnimated);
    Hide(view.skinTextObj);
}

void IapInfoPanelView::FillSkinRows() {
    const IapInfoPanelViewComponent& view = Widgets();
    Show(view.skinTextObj);
    const auto skin = itemshow->itemShowData.As<SkinData>();
    const int skinId = skin ? skin->ID : 0;
    // The attributes come from the skin's row at level 0, its state before any enhancement.
    const Ptr<SkinEnhanceData> row = DataSystem::GetConfigTable<SkinEnhanceData>()->Where(
        [skinId](const SkinEnhanceData& data) { return data.skinId == skinId && data.level == 0; });
    // Entries are separated by '@', and key and value within an entry by '|'. "atk|12@hp|30" fills
    // two rows, atk with 12 and hp with 30. A missing row gives an empty list, which hides all the
    // labels.
    const std::vector<std::string> entries = row ? Split(row->propertyConfigOnUI, '@') : std::vector<std::string>{};
    for (std::size_t i = 0; i < view.nameTexts.size(); ++i) {
        if (i >= entries.size()) {
            Hide(view.nameTexts[i]);
            continue;
        }
        const std::vector<std::string> pair = Split(entries[i], '|');
        const std::string key = pair.empty() ? std::string() : pair[0];
        // The key serves twice: as the text key of the label and, below, as the name of its
        // sprite.
        view.nameTexts[i]->SetText(ToLocalizationText(key));
        // numText and imageList may be shorter than nameTexts, so each is checked on its own. An
        // entry without '|' shows an empty value.
        if (i < view.numText.size()) view.numText[i]->SetText(pair.size() > 1 ? pair[1] : "");
        if (i < view.imageList.size()) view.imageList[i]->sprite = UICache::GetSprite(key);
        Show(view.nameTexts[i]);
    }
}

void IapInfoPanelView::IsDownLoadItem() {
    // Despite its name this answers nothing: it stores the skin for LoadMode and
    // ShowBattleEndAnimation, then hands the skin's key to the download helper.
    skinData = itemshow->itemShowData.As<SkinData>();
    // A row whose data is not a SkinData has no key to build here and goes straight to LoadMode.
    if (!skinData) return LoadMode();
    download_->SetLoadItem(PreviewDownload::SetKey(skinData->type, skinData->ID));
}

void IapInfoPanelView::LoadMode() {
    UI3DShowSystem& stage = UI3DShowSystem::Instance();
    Hide(stage.lightObj);
    // This method is called directly and as the callback of download_, so it works from the
    // current selection and returns when there is none.
    const Ptr<ItemShow> shown = itemshow;
    if (!shown) return;
    // Pet skins and decorations branch off before skinData is read, because that field may still
    // hold the skin chosen before them.
    if (shown->itemShowType == ItemShowType::PetSkin) return LoadPetSkinModel(shown);
    if (shown->itemShowType == ItemShowType::RoleGarnisher) return SetGarn();
    if (!skinData) return;
    const int id = skinData->ID;
    switch (skinData->type) {
        case SkinType::Role:
            stage.LoadRoleMode(id, Bind(this, [this, shown] {
                                   ShowLoadedRole(shown, UI3DShowSystem::Instance().infoPlayerTrans, kRoleScale);
                               }));
            break;
        case SkinType::MeleeWeapon:
            stage.LoadMeleeWeapon(id, Bind(this, [this, shown] { ShowLoadedMeleeWeapon(shown); }));
            break;
        case SkinType::Booth:
            stage.LoadBooth(id, Bind(this, [this, shown] { ShowLoadedBooth(shown); }));
            break;
        case SkinType::BattleEndAnimation:
            ShowBattleEndAnimation();
            break;
    }
}

void IapInfoPanelView::LoadPetSkinModel(const Ptr<ItemShow>& shown) {
    UI3DShowSystem& stage = UI3DShowSystem::Instance();
    // Booth and weapon are hidden before the load; the player model is hidden in the callback, and
    // only if the pet skin is still the selection.
    if (stage.curBooth) Hide(stage.curBooth);
    if (stage.cur3DWeapon) Hide(stage.cur3DWeapon);
    stage.LoadPetSkin(shown->itemShowData.As<PetSkinData>(), Bind(this, [this, shown] {
                          if (!IsCurrent(shown)) return;
                          UI3DShowSystem& loaded = UI3DShowSystem::Instance();
                          if (loaded.cur3DPlayer) Hide(loaded.cur3DPlayer);
                          // HiderAll resets cur3DPet to null, so a pet found here was set after
                          // that reset.
                          if (!loaded.cur3DPet) return;
                          SceneObject& pet = loaded.cur3DPet->Owner();
                          pet.SetParent(loaded.petTrans, Keep::Local);
                          pet.SetLocalPosition(Vector3(0));
                          pet.SetLocalScale(Vector3(kWeaponScale));
                          Show(loaded.cur3DPet);
                          Show(Widgets().rawImage);
                      }));
}

void IapInfoPanelView::ShowLoadedRole(const Ptr<ItemShow>& shown, Ref<SceneObject> anchor, float scale) {
    // Protects the stage from a late load: if skin A finishes after skin B was chosen, A's
    // callback leaves the models as they are.
    if (!IsCurrent(shown)) return;
    UI3DShowSystem& loaded = UI3DShowSystem::Instance();
    if (!loaded.cur3DPlayer) return;
    SceneObject& role = loaded.cur3DPlayer->Owner();
    role.SetParent(anchor, Keep::Local);
    role.SetLocalPosition(Vector3(0));
    role.SetLocalScale(Vector3(scale));
    Show(loaded.cur3DPlayer);
    if (loaded.cur3DWeapon) Hide(loaded.cur3DWeapon);
    if (loaded.cur3DMeleeWeapon) Hide(loaded.cur3DMeleeWeapon);
    if (loaded.cur3DPet) Hide(loaded.cur3DPet);
    if (loaded.curBooth) Hide(loaded.curBooth);
    loaded.cur3DPlayer->DoPlayerUpGradeIdle();
    loaded.cur3DPlayer->EnableIk(false);
    // Comes last, so the picture appears once the role is in place and the other models are
    // hidden.
    Show(Widgets().rawImage);
}

void IapInfoPanelView::ShowLoadedMeleeWeapon(const Ptr<ItemShow>& shown) {
    if (!IsCurrent(shown)) return;
    UI3DShowSystem& loaded = UI3DShowSystem::Instance();
    if (!loaded.cur3DMeleeWeapon) return;
    loaded.cur3DMeleeWeapon->SetTrans(loaded.infoMeleeTrans);
    // HiderAll turns this node back to zero at every selection, so the half turn has to be applied
    // again each time a melee weapon is shown.
    if (loaded.meleeRoatTrans) loaded.meleeRoatTrans->SetLocalEulerAngles(Vector3(0, kMeleeTurn, 0));
    loaded.cur3DMeleeWeapon->Owner().SetLocalScale(Vector3(kMeleeScale));
    if (loaded.cur3DPlayer) Hide(loaded.cur3DPlayer);
    if (loaded.cur3DWeapon) Hide(loaded.cur3DWeapon);
    if (loaded.curBooth) Hide(loaded.curBooth);
    Show(loaded.cur3DMeleeWeapon);
    Show(Widgets().rawImage);
}

void IapInfoPanelView::ShowLoadedBooth(const Ptr<ItemShow>& shown) {
    if (!IsCurrent(shown)) return;
    UI3DShowSystem& loaded = UI3DShowSystem::Instance();
    if (!loaded.curBooth) return;
    // Unlike roles and weapons, which are parented by hand, the booth is placed through its own
    // SetTrans; only the scale is set here.
    loaded.curBooth->SetTrans(loaded.infoBoothTrans);
    loaded.curBooth->Owner().SetLocalScale(Vector3(kBoothScale));
    if (loaded.cur3DPlayer) Hide(loaded.cur3DPlayer);
    if (loaded.cur3DWeapon) Hide(loaded.cur3DWeapon);
    Show(loaded.curBooth);
    Show(Widgets().rawImage);
}

void IapInfoPanelView::ShowBattleEndAnimation() {
    UI3DShowSystem& stage = UI3DShowSystem::Instance();
    const PlayerSystem& player = PlayerSystem::Instance();
    const Ptr<ItemShow> shown = itemshow;
    // Copied now, because skinData may belong to another skin when the callback runs.
    const std::string animation = skinData->skin;
    // The animation is previewed on the player's own figure: the current skin is loaded first,
    // then the equipped melee skin, rank circle and weapon are added, and only then is the
    // animation started.
    stage.LoadRoleMode(player.curSkin(), Bind(this, [this, shown, animation] {
                           if (!IsCurrent(shown)) return;
                           UI3DShowSystem& loaded = UI3DShowSystem::Instance();
                           const PlayerSystem& owner = PlayerSystem::Instance();
                           if (loaded.cur3DPlayer) {
                               SceneObject& role = loaded.cur3DPlayer->Owner();
                               role.SetParent(loaded.infoPlayerTrans, Keep::Local);
                               role.SetLocalPosition(Vector3(0));
                               Show(loaded.cur3DPlayer);
                           }
                           if (loaded.curBooth) Hide(loaded.curBooth);
                           loaded.LoadMeleeWeapon(owner.curMeleeWeaponSkin());
                           loaded.LoadRankCircle(owner.rank());
                           loaded.LoadWeapon(loaded.GetWeaponId());
                           loaded.SetAll3DModeTrans();
                           loaded.OnPlayerChangeOtherWeapon();
                           loaded.ShowAnimation(animation);
                           if (loaded.cur3DPlayer) loaded.cur3DPlayer->EnableIk(false);
                           if (loaded.cur3DPet) loaded.Cur3DPetIsShow(false);
                           Show(Widgets().rawImage);
                       }));
    stage.Set3DModeRotation();
    // This stands outside the callback, so the sound does not depend on the role's load having
    // finished. An empty name means that the animation has no sound.
    if (const std::string sound = BattleEndSound(skinData->ID); !sound.empty()) audio = AudioSystem::PlayAudio(sound);
}

std::string IapInfoPanelView::BattleEndSound(int skinId) {
    // The mapping from skin to sound is kept in SkinStage, so this panel has no table of its own
    // to maintain.
    return SkinStage::VoiceOfAnimation(skinId);
}

void IapInfoPanelView::SetGarn() {
    const IapInfoPanelViewComponent& view = Widgets();
    // A decoration is previewed as a video, so both the 3D picture and the flat icon give way.
    Hide(view.rawImage);
    Hide(view.iconObj);
    if (!garnish) {
        // Without the decoration's row the default clip stands in.
        view.ui3DDownLoad->HideSelf();
        view.video->SetClip(ResMgr::LoadSync<VideoClip>(view.defoVideo, ResSuffix::mp4));
        Show(view.videoObj);
        return;
    }
    // Clip and download label are both built from the name of the type. For a type named Ring the
    // label is "DownloadRoleGarnisherRing" and the clip is fireName followed by "Ring".
    const std::string clip = Format("{0}{1}", fireName, EnumName(garnish->type));
    const std::string key = Format("DownloadRoleGarnisher{0}", EnumName(garnish->type));
    // Whether the label is fetched arrives through a callback, so clip and key are captured by
    // value.
    PreviewDownload::WhenKnownIfFetched(
        key, Bind(this, [this, clip, key](bool isFetched) { ShowGarnishClip(clip, key, isFetched); }));
}

void IapInfoPanelView::ShowGarnishClip(const std::string& clip, const std::string& key, bool isFetched) {
    const IapInfoPanelViewComponent& view = Widgets();
    // A clip of a label that is not fetched yet is listed, but cannot be loaded.
    if (ResMgr::Has(clip, ResSuffix::mp4) && isFetched) {
        view.ui3DDownLoad->HideSelf();
        view.video->SetClip(ResMgr::LoadSync<VideoClip>(clip, ResSuffix::mp4));
        Show(view.videoObj);
        return;
    }
    // The clip's label is fetched through the same download as a skin's, and the clip plays once it is there.
    GameLog::LogFormat("UI--->>>视频下载：key:{0}", key);
    // Until the download is done no video is visible. The helper then continues in LoadMode, which
    // for a decoration returns to SetGarn and asks again.
    Hide(view.videoObj);
    download_->SetLoadItem(key);
}

void IapInfoPanelView::HiderAll() {
    UI3DShowSystem& stage = UI3DShowSystem::Instance();
    // The stage may be missing any of these models, so each is tested first. The pointers are
    // kept, except the pet's, which is cleared below.
    if (stage.cur3DPlayer) Hide(stage.cur3DPlayer);
    if (stage.cur3DWeapon) Hide(stage.cur3DWeapon);
    if (stage.cur3DMeleeWeapon) Hide(stage.cur3DMeleeWeapon);
    if (stage.curBooth) Hide(stage.curBooth);
    if (stage.infoObj) Hide(stage.infoObj);
    if (stage.curEgg) Hide(stage.curEgg);
    if (stage.cur3DPet) Hide(stage.cur3DPet);
    // Clearing it makes later code see no current pet until another is loaded; the hidden models
    // themselves stay reachable through petDic.
    stage.cur3DPet = nullptr;
    // The stage's turning nodes return to rest.
    for (const Ref<SceneObject>& node :
         {stage.infoPlayerTrans, stage.weaponRoatTrans, stage.petTrans, stage.meleeRoatTrans}) {
        if (node) node->SetLocalEulerAngles(Vector3(0));
    }
    // The egg rests at a 45 degree turn, not at zero like the nodes above.
    if (stage.infoEggTrans) stage.infoEggTrans->SetLocalEulerAngles(Vector3(0, 45, 0));
    // Hides every pet in the stage's dictionary, including those that were not the current one.
    for (const auto& [key, pet] : stage.petDic) {
        if (pet) Hide(pet);
    }
}

// Buying

void IapInfoPanelView::OnBuyBtn() {
    if (!iap) return;
    // The loading window is kept in popPanel so that IsSuccess can close it. It is opened before
    // Buy, so it already exists whenever the result arrives.
    popPanel = UIMgr::Pop(PopPanel::Create(PopName::PopLoading, {false, true}), PopType::Now);
    iap->Buy(Bind(this, &IapInfoPanelView::IsSuccess));
}

void IapInfoPanelView::IsSuccess(IapBuyResult result, Ptr<Iap> /*product*/) {
    // Runs for a failed purchase as well as a successful one, so the loading window closes either
    // way.
    if (popPanel) popPanel->Close();
    popPanel = nullptr;
    // Kept in a field because the reward window is built later, when the tip's listener runs.
    // These rows are unsorted, unlike those in the cells.
    giftItmes = iap->GetAllItemShowWithBonus();
    if (result != IapBuyResult::Success) {
        UIMgr::Pop(PopPanel::Create(PopName::PopTip, {ToLocalizationText("extips11")}), PopType::Now);
        return;
    }
    // The purchase may have changed whether the pack can be bought again, so the state is asked
    // for anew and the controls follow it.
    iap->IsBuyable(iapBuyResult);
    ApplyBuyable();
    UIMgr::Pop(PopPanel::Create(PopName::PopTip, {ToLocalizationText("extips10")})
                   .AddListener(Bind(this,
                                     [this] {
                                         // A copy, so appending the gift ticket rows leaves
                                         // giftItmes unchanged. The reward window opens from the
                                         // tip's listener, not together with the tip.
                                         ItemShows rows = giftItmes;
                                         rows.insert(rows.end(), iap->giftTicketItemShowList.begin(),
                                                     iap->giftTicketItemShowList.end());
                                         UIMgr::Pop(PopPanel::Create(PopName::PopGetItems, {rows}), PopType::Now);
                                     })),
               PopType::Now);
}

// Settings, network and hiding

void IapInfoPanelView::OnSetChanged(SettingItem item) {
    StagePicture::OnSetChanged(kRenderTexture, item);
}

void IapInfoPanelView::OnNetChanged(bool isConnected) {
    // Only a regained connection matters, and only with an item selected. Previews that depend on
    // a download then repeat their check, so one that could not be fetched offline gets another
    // chance; other items need nothing.
    if (!isConnected || !itemshow) return;
    if (IsSkin(*itemshow) || itemshow->itemShowType == ItemShowType::PetSkin) {
        IsDownLoadItem();
    } else if (itemshow->itemShowType == ItemShowType::RoleGarnisher) {
        SetGarn();
    }
}

void IapInfoPanelView::OnHideStart(TransitionType transitionType, UICloseMode mode) {
    PanelView::OnHideStart(transitionType, mode);
    // Matches the Add in OnOpen, so a hidden panel no longer reacts to settings.
    SettingSystem::Instance().onSetChanged.Remove(Bind(this, &IapInfoPanelView::OnSetChanged));
    Hide(Widgets().rawImage);
    // The stage is shared and outlives this panel, so its models are hidden here instead of being
    // left for the next user of the stage.
    HiderAll();
}

void IapInfoPanelView::OnHideComplete(UICloseMode mode) {
    PanelView::OnHideComplete(mode);
    // Hidden a second time because itemshow is not cleared: a model load that finishes during the
    // closing transition still counts as current and would show the picture again.
    Hide(Widgets().rawImage);
}

}  // namespace Game::UI
