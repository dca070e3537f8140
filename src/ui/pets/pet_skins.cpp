/*
 * Shows the skins of one kind of pet as a list of cells, with the details of the chosen skin and
 * buttons to buy or equip it. PlayerPetSkin::Init loads the rows and InitPrefab hands one to each
 * cell; a cell reports back through SetSelectId, when pressed or when it finds its skin is the
 * worn one. The choice is kept in curSkinData, from which buttons, description and figures are
 * drawn. After a purchase or a change of skin InitPrefab runs again, which moves the choice back
 * to the worn skin if it is listed.
 */
#include "ui/pets/pet_skins.h"

#include "engine/base/text.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/scroll_bar.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/reflection.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/enums/hint.h"
#include "game/data/enums/screen_names.h"
#include "game/items/item_system.h"
#include "game/items/rewards/reward.h"
#include "game/pets/pet_system.h"
#include "ui/character/left_pet_info_show.h"
#include "ui/character/pet_info_view.h"
#include "ui/character/pet_panel.h"
#include "ui/character/ui_cache.h"
#include "ui/character/wz_message.h"
#include "ui/lobby/top_menu_panel.h"
#include "ui/showcase/ui3d_show_pet_system.h"

namespace Game::UI {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

void Toast(std::string_view key, NotifySubType colour) {
    WzMessage::ShowMsgById(key, 1, NotifyType::Top, colour);
}

// The purchase is passed in as the question's callback, so nothing is bought by asking.
void AskToBuy(const Action& onYes) {
    UIMgr::Pop(PopPanel::Create(PopName::PopSelect, {ToLocalizationText("uist02")}).AddListener(onYes).SetBlur(true),
               PopType::Now);
}

void OpenMall() {
    // Goes through the top menu when there is one, and opens the mall directly otherwise.
    if (TopMenuPanelView::topMenuPanelView) return TopMenuPanelView::topMenuPanelView->OpenUI(UIName::Mall);
    UIMgr::OpenUI(UIName::Mall);
}

}  // namespace

TORVEX_TYPE(PetSkinPrefab, Component, nameText, countText, icon, equipedText, selectIcon, buyImage, previewBtn);
TORVEX_TYPE(PlayerPetSkin, Component, prefabTrans, petSkinPrefab, equipBtn, buyBtn, buyText, scrollbar, skinName,
            skinDesc, rewardText, rewardIcon, rewardBtn, images, nameTexts, countTexts);

// A cell

Ref<PetSkinPrefab> PetSkinPrefab::Allocate(std::string_view name) {
    return PoolableUtil::AllocatePrefab<PetSkinPrefab>(name);
}

// A cell that has not been given a skin yet has an empty key; afterwards a skin with ID 12 gives
// "12".
std::string PetSkinPrefab::redKey() const {
    return petSkinData ? std::to_string(petSkinData->ID) : std::string();
}

void PetSkinPrefab::OnCreated() {
    previewBtn->onClick.Add(Bind(this, &PetSkinPrefab::OnPreviewBtn));
}

// Runs again on each redraw of a reused cell, so it sets the whole content. petSkinData and pet
// must not be null.
void PetSkinPrefab::Init(const Ptr<Pet>& pet_, const Ref<SceneObject>& trans, const Ptr<PetSkinData>& petSkinData_,
                         const Ref<PlayerPetSkin>& petSkin_, const Ref<LeftPetInfoShow>& leftPetInfoShow_) {
    if (Owner().Parent() != trans) Owner().SetParent(trans);
    pet = pet_;
    petSkinData = petSkinData_;
    petSkin = petSkin_;
    leftPetInfoShow = leftPetInfoShow_;
    nameText->SetText(ToLocalizationText(petSkinData->name));
    nameText->color = ItemSystem::GetColorByQuality(petSkinData->quality);
    countText->SetText(std::to_string(petSkinData->price));
    icon->sprite = UICache::GetSprite(petSkinData->icon);
    // Has to follow the assignments above: for the worn skin it calls back into petSkin with
    // petSkinData.
    SetIconShow();
    // Needed for a cell that InitPrefab hid while there were fewer skins.
    Show(&Owner());
}

// Hides all the marks, then shows those of one state. A locked skin gets the buy mark, with its
// price if it is sold directly; the worn one gets the worn and selection marks; an owned skin that
// is not worn gets none.
void PetSkinPrefab::SetIconShow() {
    Hide(buyImage);
    Hide(equipedText);
    Hide(countText);
    Hide(selectIcon);
    // A redraw drops the player's choice; the worn cell below takes it over.
    isSelect = false;
    PetSystem& pets = PetSystem::Instance();
    if (!pets.IsUnLockSkin(petSkinData->ID)) {
        Show(buyImage);
        ShowIfOrHide(countText, petSkinData->buySkin == BuySkinType::Buy);
    } else if (pets.IsEquiped(petSkinData->ID, *pet)) {
        Show(equipedText);
        Show(selectIcon);
        isSelect = true;
        // Tells the list about the worn skin, so the details and buttons follow as part of the
        // redraw.
        if (petSkin) petSkin->SetSelectId(petSkinData);
    }
}

void PetSkinPrefab::OnPreviewBtn() {
    // The pet model on show is hidden before the preview asks for the new look.
    UI3DShowPetSystem::Instance().HidePrefab(UIName::Pet);
    if (petSkin) petSkin->Preview(petSkinData);
    OnSelect();
}

// Keeps a single cell selected: the marks of all cells are taken off, this one's included, before
// it is marked. Pressing the selected cell again therefore ends in the same state.
void PetSkinPrefab::OnSelect() {
    if (!petSkin) return;
    petSkinPrefabs = petSkin->GetPrefabList();
    for (const Ref<PetSkinPrefab>& cell : petSkinPrefabs) {
        if (!cell->isSelect) continue;
        cell->isSelect = false;
        Hide(cell->selectIcon);
    }
    // Passes the choice on to the list, which redraws the details and buttons; the marks are
    // handled here.
    petSkin->SetSelectId(petSkinData);
    isSelect = true;
    Show(selectIcon);
}

void PetSkinPrefab::OnBuyBtn() {
    AskToBuy(Bind(this, &PetSkinPrefab::YesBtn));
    // The cell becomes the chosen one whatever the answer to the question will be.
    OnSelect();
}

void PetSkinPrefab::YesBtn() {
    PetSystem::Instance().BuyPetSkin(*pet, petSkinData->ID, Bind(this, &PetSkinPrefab::IsBuy));
}

// Result of a purchase started from the cell. A failure leads on to the currency page of the mall;
// a success previews the skin and redraws the cells, since one lock has gone.
void PetSkinPrefab::IsBuy(bool isOk) {
    if (!isOk) {
        Toast("uish14", NotifySubType::Red);
        UIMgr::OpenUI(UIName::Mall, true, {UISubPage::Iap_Currency});
        return;
    }
    Toast("extips10", NotifySubType::Blue);
    if (petSkin) {
        petSkin->Preview(petSkinData);
        petSkin->InitPrefab();
    }
}

// The list

void PlayerPetSkin::OnCreated() {
    buyBtn->onClick.Add(Bind(this, &PlayerPetSkin::OnBuyBtn));
    equipBtn->onClick.Add(Bind(this, &PlayerPetSkin::OnEquipBtn));
    rewardBtn->onClick.Add(Bind(this, &PlayerPetSkin::OnDNAInfoBtn));
}

// Starts the list for a pet, which must exist, along with its player data. The worn skin is looked
// up by ID among the rows of the given model.
void PlayerPetSkin::Init(const Ptr<Pet>& pet_, PetModel petModel, const Ref<LeftPetInfoShow>& leftPetInfoShow_) {
    pet = pet_;
    leftPetInfoShow = leftPetInfoShow_;
    petSkinDatas = PetSystem::Instance().GetPetDataByMode(petModel);
    const int worn = pet->petInfo->playerPetData->petSkin;
    // Stays null when the worn skin is not in the rows, so a choice from the pet shown before does
    // not survive.
    curSkinData = nullptr;
    for (const Ptr<PetSkinData>& row : petSkinDatas) {
        if (row->ID == worn) {
            curSkinData = row;
            break;
        }
    }
    InitPrefab();
    scrollbar->SetValue(1);
    // Called even though the worn cell has normally filled the details during InitPrefab; with no
    // worn skin in the rows no cell does so, and this call handles the null choice.
    SetInfoShow();
    Show(&Owner());
}

// Refills the cells and keeps those already allocated. With two cells and five skins, cells 0 and
// 1 are refilled and three are added; with five cells and three skins, cells 3 and 4 are hidden.
void PlayerPetSkin::InitPrefab() {
    const Ref<PlayerPetSkin> self = this;
    if (petSkinPrefabs.size() < petSkinDatas.size()) {
        for (size_t i = 0; i < petSkinDatas.size(); ++i) {
            if (i >= petSkinPrefabs.size()) {
                const Ref<PetSkinPrefab> cell = PetSkinPrefab::Allocate(petSkinPrefab);
                // Named by their place, as the pet cards are.
                cell->Owner().SetName(std::to_string(i));
                petSkinPrefabs.push_back(cell);
                cell->Init(pet, prefabTrans, petSkinDatas[i], self, leftPetInfoShow);
                cell->Owner().SetLocalScale(Vector3(1, 1, 0));
                continue;
            }
            petSkinPrefabs[i]->Init(pet, prefabTrans, petSkinDatas[i], self, leftPetInfoShow);
        }
        return;
    }
    for (size_t i = 0; i < petSkinPrefabs.size(); ++i) {
        const Ref<PetSkinPrefab>& cell = petSkinPrefabs[i];
        if (i >= petSkinDatas.size()) {
            Hide(cell);
            continue;
        }
        cell->Init(pet, prefabTrans, petSkinDatas[i], self, leftPetInfoShow);
        cell->Owner().SetLocalScale(Vector3(1, 1, 0));
    }
}

// Takes the new choice and redraws all that depends on it. It leaves the selection marks alone, as
// the cells set them before or after calling.
void PlayerPetSkin::SetSelectId(const Ptr<PetSkinData>& selectData) {
    curSkinData = selectData;
    SetItemShow();
    SetInfoShow();
    SetText();
}

// Shows at most one button: buy for a locked skin, equip for an owned one that is not worn,
// neither for the worn one. Both are hidden first, so a null choice shows none.
void PlayerPetSkin::SetItemShow() {
    Hide(equipBtn);
    Hide(buyBtn);
    if (!curSkinData) return;
    PetSystem& pets = PetSystem::Instance();
    if (!pets.IsUnLockSkin(curSkinData->ID)) return Show(buyBtn);
    ShowIfOrHide(equipBtn, !pets.IsEquiped(curSkinData->ID, *pet));
}

void PlayerPetSkin::SetInfoShow() {
    // A pet whose skin is not among its kind's rows has nothing chosen to describe.
    if (!curSkinData) {
        Hide(rewardText);
        return;
    }
    skinName->SetText(ToLocalizationText(curSkinData->name));
    skinName->color = ItemSystem::GetColorByQuality(curSkinData->quality);
    skinDesc->SetText(ToLocalizationText(curSkinData->describe));
    // Cleared before the early return below; otherwise the gift button's handler would still hold
    // the item of the skin chosen before.
    itemInfo = nullptr;
    // Reward IDs start at 1; 0 or less means the skin brings no gift, and the gift's text, icon
    // and button are all hidden.
    if (curSkinData->rewardId < 1) {
        Hide(rewardText);
        Hide(rewardIcon);
        Hide(rewardBtn);
        return;
    }
    const Ptr<Reward> reward = Reward::CreateReward(curSkinData->rewardId, RewardFrom::Other);
    const ItemShows rows = reward ? reward->GetAllItemShow() : ItemShows{};
    // The first consumable row decides and the search ends there, even if that row turns out not
    // to be an ItemShow_Item and itemInfo stays null.
    for (const Ptr<ItemShow>& row : rows) {
        if (row->itemShowType != ItemShowType::Consumables) continue;
        if (const auto item = row.As<ItemShow_Item>()) itemInfo = item->itemInfo;
        break;
    }
    // A gift without a consumable row shows no gift item.
    if (itemInfo) rewardIcon->sprite = UICache::GetSprite(itemInfo->icon());
    ShowIfOrHide(rewardIcon, static_cast<bool>(itemInfo));
    ShowIfOrHide(rewardBtn, static_cast<bool>(itemInfo));
    rewardText->SetText(ToLocalizationText(curSkinData->giftDesc));
    Show(rewardText);
}

// Fills the buy button's text and the figure lines. The configuration separates lines with '@' and
// the two halves of a line with '|': "a|5@b|10" puts 5 beside a and 10 beside b, and hides a third
// slot.
void PlayerPetSkin::SetText() {
    if (!curSkinData) return;
    buyText->SetText(ToLocalizationText(curSkinData->buySkin == BuySkinType::Buy ? "uist18" : "uip05"));
    const std::vector<std::string> lines = curSkinData->propertyConfigOnUi.empty()
                                               ? std::vector<std::string>{}
                                               : Split(curSkinData->propertyConfigOnUi, '@');
    // countTexts sets the number of slots. Lines beyond it are not shown, while images and
    // nameTexts may be shorter and are then left out for that slot.
    for (size_t i = 0; i < countTexts.size(); ++i) {
        const Ref<Image> image = i < images.size() ? images[i] : Ref<Image>();
        const Ref<Text> name = i < nameTexts.size() ? nameTexts[i] : Ref<Text>();
        const std::vector<std::string> parts = i < lines.size() ? Split(lines[i], '|') : std::vector<std::string>{};
        // A line without '|' has one part and hides its slot; parts after the second are ignored.
        const bool hasLine = parts.size() >= 2;
        ShowIfOrHide(countTexts[i], hasLine);
        ShowIfOrHide(name, hasLine);
        ShowIfOrHide(image, hasLine);
        if (!hasLine) continue;
        if (name) name->SetText(ToLocalizationText(parts[0]));
        countTexts[i]->SetText(parts[1]);
        // The first half of the line serves twice, as the text key of the name and as the name of
        // the sprite.
        if (image) image->sprite = UICache::GetSprite(parts[0]);
    }
}

// Changes the picture on the left side; the pet itself keeps the skin it wears.
void PlayerPetSkin::Preview(const Ptr<PetSkinData>& skin) const {
    if (leftPetInfoShow) leftPetInfoShow->RefareshSkinShow(skin);
}

void PlayerPetSkin::OnBuyBtn() {
    if (!curSkinData) return;
    // A skin that is not sold directly sends the player to the mall, with no question asked.
    if (curSkinData->buySkin != BuySkinType::Buy) return OpenMall();
    // Held separately because the choice can move on before the answers arrive, and the purchase,
    // preview and question must concern the same skin.
    const Ptr<PetSkinData> skin = curSkinData;
    AskToBuy(Bind(this, [this, skin] {
        PetSystem::Instance().BuyPetSkin(*pet, skin->ID, Bind(this, [this, skin](bool isOk) {
            if (!isOk) return Toast("uish14", NotifySubType::Red);
            Toast("extips10", NotifySubType::Blue);
            // Uses the held skin: InitPrefab moves curSkinData to the worn skin, while the bought
            // one stays in the preview.
            Preview(skin);
            InitPrefab();
        }));
    }));
}

void PlayerPetSkin::OnEquipBtn() {
    if (!curSkinData) return;
    // Comes before InitPrefab, whose cells ask PetSystem which skin is worn when they set their
    // marks.
    pet->ChangePetSkin(curSkinData->ID);
    InitPrefab();
    Preview(curSkinData);
    // The skin changes the pet's figures, which the information view shows.
    if (const Ref<PetPanelView>& panel = PetPanelView::staticPet) {
        if (const Ref<Pet_PetInfo>& information = panel->Widgets().petInfo) information->Init(pet);
    }
    Toast("extips06", NotifySubType::Blue);
}

void PlayerPetSkin::OnDNAInfoBtn() {
    // The item is null when the chosen skin has no gift or the gift has no usable consumable row,
    // and the press then does nothing.
    if (!itemInfo) return;
    UIMgr::Pop(PopPanel::Create(PopName::PopItemBaseInfo, {Value(), itemInfo, Hint::Setting}), PopType::Now);
}

}  // namespace Game::UI
