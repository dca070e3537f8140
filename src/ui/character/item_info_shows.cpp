/*
 * Fills the detail cards of backpack items that are neither weapons nor armour cores, and carries
 * out their sell, use, equip and hatch buttons. Each OnInit stores the item first, since FillCard,
 * which writes the common texts and hides the other cards, and the button handlers read it from
 * there. SetButtons then enables or greys the buttons. A sale goes straight through SellAndFly, or
 * first through a question or a count window, depending on quality, kind and number. Callbacks
 * that finish later capture the item, not the card, because the card may show something else by
 * then.
 */
#include "ui/character/item_info_shows.h"

#include "engine/base/text.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/scroll_bar.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/events/event_center.h"
#include "framework/core/net/net_util.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/ui/guide/guide_mgr.h"
#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "framework/ui/red_dot/red_dot_tree.h"
#include "game/data/config/item_data.h"
#include "game/data/data_system.h"
#include "game/data/enums/hint.h"
#include "game/data/enums/screen_names.h"
#include "game/data/event_id.h"
#include "game/items/backpack/backpack_system.h"
#include "game/items/consumables_info.h"
#include "game/items/item_show.h"
#include "game/items/item_system.h"
#include "game/items/plain_items.h"
#include "game/pets/pet_system.h"
#include "game/progression/player_system.h"
#include "game/progression/role/role_system.h"
#include "game/startup/audio_system.h"
#include "ui/character/equipment_sale.h"
#include "ui/character/equipment_show.h"
#include "ui/character/player_panel.h"
#include "ui/character/pop_item_base_info.h"
#include "ui/character/pop_item_info.h"
#include "ui/character/ui_cache.h"
#include "ui/character/wz_message.h"
#include "ui/lobby/top_menu_panel.h"

namespace Game::UI {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

constexpr int kHatchingGuide = 1901;
constexpr char kWarningSound[] = "us_jingshi";

void ClosePopUps() {
    EventCenter::SendEvent(EventType::UI, EventID::OnClosePopBtn);
}

void Toast(std::string_view key, NotifySubType subType) {
    WzMessage::ShowMsgById(key, 1, NotifyType::Top, subType);
}

template <class T>
T At(const std::vector<T>& list, size_t index) {
    // An index past the end gives an empty value. That also covers a type of 0 in FillCard, where
    // subtracting 1 wraps round to the largest size_t.
    return index < list.size() ? list[index] : T();
}

/// The red dot of the backpack tab that a granted row lands in, besides that of the whole backpack.
const char* TabRedDot(ItemShowType type) {
    switch (type) {
        case ItemShowType::Material:
            return "RedDotPlayer4";
        case ItemShowType::ArmorCore:
            return "RedDotPlayer3";
        case ItemShowType::Weapon:
            return "RedDotPlayer2";
        case ItemShowType::DealChest:
        case ItemShowType::PetEgg:
        case ItemShowType::WeaponAcc:
        case ItemShowType::GoldPackage:
        case ItemShowType::Consumables:
            return "RedDotPlayer5";
        default:
            // Null tells DealChestShow::OnUse to update no dot besides that of the whole backpack.
            return nullptr;
    }
}

}  // namespace

TORVEX_TYPE(ItemInfoBody, Component, nameText, descText, priceText, qualityText, typeText, pop);
TORVEX_TYPE(MaterialShow, ItemInfoBody, itemIcon, countText, sellBtn, sellText);
TORVEX_TYPE(OtherShow, ItemInfoBody, itemImage, baseText, priceText2, countText, countIcon2, texts, sellBtn, sellBtn2,
            equipBtn, useBtn, useBtn2);
TORVEX_TYPE(PetShow, ItemInfoBody, petIcon, sellBtn, sellBtnText, incubateBtn, incubateBtnText);
TORVEX_TYPE(BaseItemPrefab, Component, nameText, selectImage, btn);
TORVEX_TYPE(DealChestShow, ItemInfoBody, levelText, conditionText, sellBtn, useBtn, sellBtnText, equipBtnText,
            scrollbar, itemParent, baseItemPrefab, fullRect, fullImageList, fullTextList, scoreRed);

// The card

void ItemInfoBody::FillCard(const Ref<Image>& icon) {
    // The icon may be null: a deal chest passes none.
    if (icon) icon->sprite = UICache::GetSprite(itemInfo->icon());
    nameText->SetText(Localized(itemInfo->name()));
    nameText->color = ItemSystem::GetColorByQuality(itemInfo->quality());
    descText->SetText(Localized(itemInfo->describe()));
    // The two lists count differently: quality 0 reads entry 0, while type 1 reads entry 0 of its
    // list. Without `pop` both texts keep what they had.
    if (pop) {
        qualityText->SetText(Localized(At(pop->qualityList, static_cast<size_t>(itemInfo->quality()))));
        typeText->SetText(Localized(At(pop->typeLIst, static_cast<size_t>(itemInfo->type()) - 1)));
    }
    Show(&Owner());
    // The cards share one place, so showing this one hides the others.
    for (const Ref<SceneObject>& other : otherItemInfo) {
        Hide(other);
    }
}

void ItemInfoBody::SetButtons(const std::vector<Ref<Button>>& buttons, const std::vector<Ref<Text>>& labels,
                              bool isSelect) {
    // Remembered once, before the first tint. Read on a later call, the label could already have
    // the greyed colour, which would then pass for the normal one.
    if (!labelColor_ && !labels.empty() && labels.front()) labelColor_ = labels.front()->color;
    for (const Ref<Button>& button : buttons) {
        if (button) button->interactable = isSelect;
    }
    // The greyed colour belongs to `pop`; without it the labels keep their normal colour even
    // while the buttons are disabled.
    const Color color = isSelect || !pop ? labelColor_.value_or(Color(1, 1, 1, 1)) : pop->cantSelectBtnColor;
    for (const Ref<Text>& label : labels) {
        if (label) label->color = color;
    }
}

// Where the sale's flight begins when a question or count window comes in between. DirectFlyStart
// serves a sale made at once; without `pop` both give a default Vector2.
Vector2 ItemInfoBody::ConfirmedFlyStart() const {
    return pop ? pop->beginTrans1 : Vector2();
}

Vector2 ItemInfoBody::DirectFlyStart() const {
    return pop ? pop->beginTrans2 : Vector2();
}

void ItemInfoBody::SellOne() {
    const Ptr<IItemInfo> item = itemInfo;
    // From Purple upwards the player is asked before the item goes; below that one piece is sold
    // at once. Either way a single piece is sold, whatever the stack holds.
    if (item->quality() >= Quality::Purple) {
        const Vector2 start = ConfirmedFlyStart();
        AskBeforeSale("uib16", std::to_string(item->price()), Unowned([item, start] { SellAndFly(item, 1, start); }));
    } else {
        SellAndFly(item, 1, DirectFlyStart());
    }
}

// Materials

void MaterialShow::OnCreated() {
    sellBtn->onClick.Add(Bind(this, &MaterialShow::OnSell));
}

void MaterialShow::OnInit(const Ptr<IItemInfo>& info, bool isSelect) {
    itemInfo = info;
    materialInfo = info.As<MaterialInfo>();
    FillCard(itemIcon);
    curCount = BackPackSystem::Instance().GetItemCountById(info->id);
    // Widened before the multiplication, because a product such as 3,000,000 × 1,000 no longer
    // fits in 32 bits.
    priceText->SetText(std::to_string(static_cast<std::int64_t>(info->price()) * curCount));
    // An item that is not a MaterialInfo leaves the pointer null and is treated as an ordinary
    // material.
    const bool isLitter = materialInfo && materialInfo->basicData->type == MaterialType::Litter;
    sellText->SetKey(isLitter ? "is62" : "is25");
    countText->SetText(ToLocalizationTextFormat("exw97", curCount));
    SetButtons({sellBtn}, {sellText}, isSelect);
}

// Litter goes as a whole stack without a question. Of other materials, more than one opens the
// count window and a single one asks for confirmation.
void MaterialShow::OnSell() {
    const Ptr<IItemInfo> item = itemInfo;
    const Vector2 start = ConfirmedFlyStart();
    if (materialInfo && materialInfo->basicData->type == MaterialType::Litter) {
        SellAndFly(item, curCount, start);
    } else if (curCount > 1) {
        UIMgr::Pop(PopPanel::Create(PopName::PopCountSelect, {false, item}).AddListener(Unowned([start] {
            // The panel is looked up when the listener runs, not when it is added, as it may be
            // gone by then.
            if (const Ref<PlayerPanelView> panel = PlayerPanelView::staticView) panel->SetFlyIconBrganTrans(start);
        })),
                   PopType::Now);
    } else {
        AskBeforeSale("uib23", std::to_string(item->price()), Unowned([item, start] { SellAndFly(item, 1, start); }));
    }
    ClosePopUps();
}

// Accessories, gold packages and consumables

void OtherShow::OnCreated() {
    for (const Ref<Button>& sell : {sellBtn, sellBtn2}) {
        sell->onClick.Add(Bind(this, &OtherShow::OnSell));
    }
    equipBtn->onClick.Add(Bind(this, &OtherShow::OnEquip));
    for (const Ref<Button>& use : {useBtn, useBtn2}) {
        use->onClick.Add(Bind(this, &OtherShow::OnUseBtn));
    }
}

void OtherShow::OnInit(const Ptr<IItemInfo>& info, bool /*fromRight*/, bool isSelect) {
    itemInfo = info;
    consumableInfo = info.As<ConsumablesInfo>();
    // Empty for an item that is not a consumable. ShowButtons relies on this to offer the equip
    // button, and OnUseBtn to do nothing.
    consumableType = consumableInfo ? std::optional(consumableInfo->basicData->type) : std::nullopt;
    SetButtons({sellBtn, sellBtn2, useBtn, useBtn2}, texts, isSelect);
    FillCard(itemImage);
    // An item that does not stack counts as one here, however many pieces with its id the backpack
    // holds.
    curCount = info->stackMax() < 2 ? 1 : BackPackSystem::Instance().GetItemCountById(info->id);
    baseText->SetText(EnumName(info->quality()));
    // Consumables show the value of the stack, others that of one piece: a price of 50 with 4 held
    // reads 200 for a consumable and 50 otherwise.
    const std::int64_t price =
        info->type() == ItemType::Consumables ? static_cast<std::int64_t>(info->price()) * curCount : info->price();
    priceText->SetText(std::to_string(price));
    priceText2->SetText(std::to_string(price));
    countText->SetText(ToLocalizationTextFormat("exw97", curCount));
    ShowButtons();
}

// Sets the usual layout first and then changes it for a gift ticket, which uses the second pair of
// sell and use buttons. Comparing an empty consumableType with a kind gives false, so an item that
// is not a consumable gets no use button.
void OtherShow::ShowButtons() {
    Show(sellBtn);
    ShowIfOrHide(equipBtn, !consumableType);
    Show(countText);
    Show(countIcon2);
    Hide(sellBtn2);
    Hide(useBtn2);
    ShowIfOrHide(useBtn,
                 consumableType == ConsumablesType::PropertyDNA || consumableType == ConsumablesType::SkinSecretKey);
    if (consumableType == ConsumablesType::GiftTicket) {
        Show(sellBtn2);
        Show(useBtn2);
        Hide(sellBtn);
        Hide(useBtn);
    }
}

void OtherShow::OnSell() {
    const Ptr<IItemInfo> item = itemInfo;
    const Vector2 start = ConfirmedFlyStart();
    // Asks the backpack instead of using curCount, which stays 1 for items that do not stack. When
    // a single piece is left, the shown price is that of one piece and can go into the question as
    // it stands.
    if (BackPackSystem::Instance().GetItemCountById(item->id) > 1) {
        UIMgr::Pop(PopPanel::Create(PopName::PopCountSelect, {false, item}).AddListener(Unowned([start] {
            if (const Ref<PlayerPanelView> panel = PlayerPanelView::staticView) panel->SetFlyIconBrganTrans(start);
        })),
                   PopType::Now);
    } else {
        AskBeforeSale("uib16", priceText->GetText(), Unowned([item, start] { SellAndFly(item, 1, start); }));
    }
    ClosePopUps();
}

void OtherShow::OnEquip() {
    // The player's screen shows the effect of what was put on.
    EventCenter::SendEvent(EventType::UI, EventID::OnEquipBtn, itemInfo);
    RoleSystem::Instance().LoadItem(itemInfo);
    ClosePopUps();
}

// Gift tickets and skin keys are not used up here: their button leads to the shop page where they
// count. PropertyDNA is used on the spot.
void OtherShow::OnUseBtn() {
    if (!consumableType) return;
    const Ref<TopMenuPanelView> top = TopMenuPanelView::topMenuPanelView;
    switch (*consumableType) {
        case ConsumablesType::GiftTicket:
            if (top) top->OpenDealShop(UISubPage::Gift, 0);
            return;
        case ConsumablesType::SkinSecretKey:
            if (top) top->OpenUI(UIName::Mall);
            return;
        case ConsumablesType::PropertyDNA:
            // Hands over the whole counted stack. The pop-ups close on success and stay open on
            // failure.
            if (itemInfo->Use(curCount)) {
                ClosePopUps();
                Toast("extips14", NotifySubType::Blue);
            } else {
                Toast("extips38", NotifySubType::Red);
                AudioSystem::PlayAudio(kWarningSound);
            }
            // Sent after a failed use as well, so a listener cannot take it as proof of success.
            EventCenter::SendEvent(EventType::UI, EventID::OnUseDNA);
            return;
        default:
            return;
    }
}

// Pet eggs

void PetShow::OnCreated() {
    sellBtn->onClick.Add(Bind(this, &PetShow::OnSell));
    incubateBtn->onClick.Add(Bind(this, &PetShow::OnIncubate));
}

void PetShow::OnInit(const Ptr<IItemInfo>& info, bool isSelect) {
    itemInfo = info;
    FillCard(petIcon);
    priceText->SetText(std::to_string(info->price()));
    SetButtons({sellBtn, incubateBtn}, {sellBtnText, incubateBtnText}, isSelect);
}

void PetShow::OnSell() {
    SellOne();
    ClosePopUps();
}

// The checks for network and guide leave the pop-ups open when they refuse. The one for a free
// place comes after closing, so its message appears once the close event has been sent.
void PetShow::OnIncubate() {
    if (!NetUtil::IsNet()) return Toast("uip117", NotifySubType::Red);
    if (!GuideMgr::IsGuideDone(kHatchingGuide)) return Toast("recuittips129", NotifySubType::Red);
    ClosePopUps();
    PetSystem& pets = PetSystem::Instance();
    // A full bar refuses: with a petBarCount of 5, a player with 4 pets may hatch another and one
    // with 5 may not.
    if (static_cast<int>(pets.ownedPets.size()) >= PlayerSystem::Instance().playerData()->petBarCount) {
        return Toast("uip75", NotifySubType::Red);
    }
    // The egg hatches, and goes, only once the pet is there.
    const Ptr<IItemInfo> egg = itemInfo;
    // The callback keeps its own reference to the egg, because itemInfo may name another item when
    // the answer arrives.
    pets.AddPet(egg->id, Unowned([egg](bool isAdded) {
                    if (!isAdded) return;
                    BackPackSystem::Instance().RemoveItem(egg);
                    Toast("uip34", NotifySubType::Blue);
                }),
                true);
}

// Deal chests

Ref<BaseItemPrefab> BaseItemPrefab::Allocate(const std::string& name) {
    return PoolableUtil::AllocatePrefab<BaseItemPrefab>(name);
}

void BaseItemPrefab::OnCreated() {
    btn->onClick.Add(Bind(this, &BaseItemPrefab::OnBtn));
}

void BaseItemPrefab::SetTrans(const Ref<SceneObject>& parent) {
    Owner().SetParent(parent, Keep::Local);
}

void BaseItemPrefab::Init(const Ptr<IItemInfo>& info) {
    itemInfo = info;
    SetText();
}

void BaseItemPrefab::SetText() {
    nameText->SetText(Localized(itemInfo->name()));
    nameText->color = ItemSystem::GetColorByQuality(itemInfo->quality());
}

void BaseItemPrefab::SetSelect() {
    // Only ever hides the mark; showing it is left to OnSelect.
    if (!isSelect) Hide(selectImage);
}

void BaseItemPrefab::OnSelect() {
    // Reaches the neighbouring rows through the chest card, so that one row at most stays marked.
    // Without a card this row is marked and no other is cleared.
    if (dealShow) {
        for (const Ref<BaseItemPrefab>& row : dealShow->prefabs) {
            if (!row->isSelect) continue;
            row->isSelect = false;
            Hide(row->selectImage);
        }
    }
    isSelect = true;
    Show(selectImage);
}

void BaseItemPrefab::OnBtn() {
    UIMgr::Pop(PopPanel::Create(PopName::PopItemBaseInfo, {Value(), itemInfo}).SetBlur(true), PopType::Now);
    OnSelect();
}

void DealChestShow::OnCreated() {
    sellBtn->onClick.Add(Bind(this, &DealChestShow::OnSell));
    useBtn->onClick.Add(Bind(this, &DealChestShow::OnUse));
}

void DealChestShow::OnInit(const Ptr<IItemInfo>& info, bool isSelect) {
    itemInfo = info;
    OnShow();
    // Reset after the list is rebuilt, so that the position scrolled to in an earlier chest does
    // not carry over.
    if (scrollbar) scrollbar->SetValue(1);
    SetButtons({sellBtn, useBtn}, {sellBtnText, equipBtnText}, isSelect);
}

void DealChestShow::OnShow() {
    priceText->SetText(std::to_string(itemInfo->price()));
    const int level = itemInfo->level();
    // Reaching the level is enough: a chest of level 10 shows red at level 9 and white at 10.
    // OnUse applies the same comparison.
    const bool isShort = PlayerSystem::Instance().level() < level;
    levelText->SetText(ToLocalizationTextFormat("is60", level));
    conditionText->SetText(ToLocalizationTextFormat("is61", level));
    levelText->color = isShort ? scoreRed : Color(1, 1, 1, 1);
    conditionText->color = levelText->color;
    FillCard(nullptr);
    ShowItemList();
    // Has to follow ShowItemList, which refills both infoList and probability.
    ShowChanceBars(infoList, probability, fullRect, fullImageList, fullTextList);
}

void DealChestShow::ShowItemList() {
    infoList.clear();
    probability.clear();
    const auto data = DataSystem::GetConfigTable<DealChestData>()->Where(
        [&](const DealChestData& row) { return row.ID == itemInfo->id; });
    std::vector<std::string> entries;
    if (data && !data->describe.empty()) {
        probability = data->probability;
        // Entries are parted by '@', and the item id stands before the first '_': "101_2@205_1"
        // lists items 101 and 205. An id that yields no item is left out.
        entries = Split(data->describe, '@');
    }
    for (const std::string& entry : entries) {
        const Ptr<IItemInfo> item = ItemSystem::Instance().CreateItemInfo(TypeCastEx::ToInt(Split(entry, '_').front()));
        if (item) infoList.push_back(item);
    }
    // A chest without contents shows none, also where an earlier chest listed some.
    for (size_t i = 0; i < infoList.size(); ++i) {
        // Rows are kept from chest to chest and refilled. Going from 5 items to 3 refills the
        // first three and hides the last two further down; going from 3 to 5 allocates two more.
        if (i < prefabs.size()) {
            ShowRow(prefabs[i], infoList[i]);
            continue;
        }
        const Ref<BaseItemPrefab> row = BaseItemPrefab::Allocate(baseItemPrefab);
        // The remaining items would ask for the same prefab, so a failed allocation ends the
        // listing with the rows made so far.
        if (!row) break;
        row->SetTrans(itemParent);
        row->Owner().SetLocalScale(Vector3(1, 1, 0));
        prefabs.push_back(row);
        ShowRow(row, infoList[i]);
    }
    for (size_t i = infoList.size(); i < prefabs.size(); ++i) {
        Hide(prefabs[i]);
    }
}

void DealChestShow::ShowRow(const Ref<BaseItemPrefab>& row, const Ptr<IItemInfo>& item) {
    row->Init(item);
    row->SetSelect();
    // Gives the row its way back to `prefabs`, which OnSelect needs to clear the other marks.
    row->SetView(this);
    Show(row);
}

void DealChestShow::OnUse() {
    // Checked at the click, because SetButtons enables the button by isSelect alone and a level
    // too low merely colours the texts.
    if (PlayerSystem::Instance().level() < itemInfo->level()) return Toast("exw114", NotifySubType::Red);
    const auto chest = itemInfo.As<DealChestInfo>();
    if (!chest) return;
    ItemSystem::Instance().OpenDealChest(
        chest, Unowned([chest](const ItemShows& rows) {
            // The window receives the chest together with what it granted, so it does not depend
            // on this card, whose pop-ups are told to close right after the request.
            UIMgr::Pop(PopPanel::Create(PopName::PopOpenBackChest, {Ptr<IItemInfo>(chest), rows}).SetBlur(true),
                       PopType::Now);
            // Updates run once per granted row: two weapons update the backpack's dot twice and
            // the weapon tab's dot twice.
            for (const Ptr<ItemShow>& row : rows) {
                RedDotTree::UpdateRedDot("RedDotPlayer1");
                if (const char* tab = TabRedDot(row->itemShowType)) RedDotTree::UpdateRedDot(tab);
            }
        }));
    ClosePopUps();
}

void DealChestShow::OnSell() {
    SellOne();
    ClosePopUps();
}

}  // namespace Game::UI
