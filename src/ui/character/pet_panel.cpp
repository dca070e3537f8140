/*
 * Runs the pet screen around one selected pet, petInfo_. Opening it reads the owned pets, fills a
 * strip of cards that is built once and then reused, and selects the first card; after that a
 * press on a card comes back through SetPet. The buttons act on the selected pet and then refill
 * the strip and the pane, since a change of state alters both. SetInfoShow switches between the
 * strip and the detail view. Hiding the screen drops the selection and stops the card timers, but
 * the cards themselves stay for the next opening.
 */
#include "ui/character/pet_panel.h"

#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/scroll_bar.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_rect.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/events/event_center.h"
#include "framework/core/net/net_util.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/time/time_task.h"
#include "framework/ui/guide/guide_mgr.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/enums/screen_names.h"
#include "game/data/event_id.h"
#include "game/items/item_system.h"
#include "game/pets/pet.h"
#include "game/pets/pet_system.h"
#include "game/progression/player_system.h"
#include "game/startup/audio_system.h"
#include "game/startup/setting_system.h"
#include "ui/character/left_pet_info_show.h"
#include "ui/character/pet_enhanced.h"
#include "ui/character/pet_info_view.h"
#include "ui/character/pet_prefab.h"
#include "ui/character/ui_cache.h"
#include "ui/character/wz_message.h"
#include "ui/lobby/lobby_ui.h"
#include "ui/showcase/stage_picture.h"
#include "ui/showcase/ui3d_show_pet_system.h"

namespace Game::UI {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

constexpr char kWarningSound[] = "us_jingshi";
constexpr char kOverview[] = "pets";
constexpr char kDetail[] = "petInfo";
constexpr float kCardScale = 0.8f;
constexpr int kEggShopTab = 3;

void Warn(std::string_view key) {
    LobbyUI::Toast(key);
}

void Confirm(std::string_view key) {
    LobbyUI::Toast(key, NotifySubType::Blue);
}

}  // namespace

TORVEX_SCREEN(Pet, petPrefab, petPrefabTrans, horizontalScrollbar, pageImages, leftPetInfo, seekBtn, incubatBtn,
              petUpGradBtn, upGradIcon, upLockIcon, graySpr, greenSpr, buyBtn, closePetInfoBtn, modeObj, baseInfoObj,
              downObj, topObj, petsObj, petInfo, enhanced, canSeekPetCountText, skillQualitys);

void PetPanelView::OnInit(const PanelInfo& info) {
    PanelView::OnInit(info);
    staticPet = this;
    PetPanelViewComponent& view = Widgets();
    view.seekBtn->onClick.Add(Bind(this, &PetPanelView::OnPetBattle));
    view.petUpGradBtn->onClick.Add(Bind(this, &PetPanelView::PetUpGroud));
    view.closePetInfoBtn->onClick.Add(Bind(this, &PetPanelView::OnCloseInfoBtn));
    view.buyBtn->onClick.Add(Bind(this, &PetPanelView::OnBuyBtn));
    view.incubatBtn->onClick.Add(Bind(this, &PetPanelView::OnIncubatBtn));
    view.horizontalScrollbar->onValueChanged.Add(Bind(this, &PetPanelView::OnValueChange));
    // Two different counts: petBarCount is the number of slots open now and is read again at each
    // refill, while petBarMaxCount is read only here and fixes how many cards the strip gets.
    maxPetCount_ = PlayerSystem::Instance().petBarCount();
    maxPosCount_ = PlayerSystem::Instance().playerData()->petBarMaxCount;
    SettingSystem::Instance().onSetChanged.Add(Bind(this, &PetPanelView::OnSetChanged));
}

void PetPanelView::OnSetChanged(SettingItem item) {
    // Each card's pet has a picture of its own, which the pane shares.
    for (const Ref<PetPrefab>& card : petPrefabs_) {
        // Empty and locked cards have no guid and therefore no picture to update.
        if (!card || !card->petItem) continue;
        // The name has to be built exactly as PetPrefab::BindPicture builds it when it asks for
        // the texture, or the setting would not reach the picture.
        StagePicture::OnSquareSetChanged(PetPrefab::kTexturePre + card->petItem->petInfo->playerPetData->guid, item);
    }
}

void PetPanelView::OnOpen(const Args& args) {
    UIMgr::OpenUI(UIName::TopMenu, true);
    petItemList_ = PetSystem::Instance().GetPlayerOwnedPet();
    // The order matters: the cards must exist before they are filled, and must be filled before
    // OnFirstOpenShow reads the pet of the first one.
    InitPetPrefab();
    PetPrefabUpdate(true, true);
    OnFirstOpenShow();
    ShowText();
    PetPanelViewComponent& view = Widgets();
    if (view.horizontalScrollbar->GetValue() != 0) view.horizontalScrollbar->SetValue(0);
    view.leftPetInfo->SetView(this);
    // With no pet the stage has no current model.
    if (const Ref<UI3DPet> current = UI3DShowPetSystem::Instance().cur3DPet) current->isOpen = true;
    SetInfoShow(kOverview);
}

void PetPanelView::InitPetPrefab() {
    // The cards survive the closing of the screen, so a later opening finds them and makes no
    // second set.
    if (!petPrefabs_.empty()) return;
    const PetPanelViewComponent& view = Widgets();
    for (int i = 0; i < maxPosCount_; ++i) {
        const Ref<PetPrefab> card = PetPrefab::Allocate(view.petPrefab);
        // A card that cannot be allocated ends the strip early. The other methods go by the length
        // of petPrefabs_, so a shorter strip still works.
        if (!card) return;
        card->Owner().SetName(std::to_string(i));
        petPrefabs_.push_back(card);
        card->ShowPrefab(&view.petPrefabTrans->Owner());
        card->Owner().SetLocalScale(Vector3(kCardScale));
        // Cards stay hidden until PetPrefabUpdate has given them content.
        Hide(card);
    }
}

void PetPanelView::PetPrefabUpdate(bool isDoPetShow, bool isNeedGetlist) {
    // With isNeedGetlist false the strip is refilled from the list already held, which is enough
    // when only a pet's state has changed. The other flag is passed on to the cards and decides
    // whether they also put the pet's skin on its model.
    if (isNeedGetlist) petItemList_ = PetSystem::Instance().GetPlayerOwnedPet();
    maxPetCount_ = PlayerSystem::Instance().petBarCount();
    for (std::size_t i = 0; i < petPrefabs_.size(); ++i) {
        const Ref<PetPrefab>& card = petPrefabs_[i];
        if (!card) continue;
        card->SetView(this);
        // The index alone decides what a card shows. With 2 pets, 4 open slots and 6 cards, cards
        // 0 and 1 hold pets, 2 and 3 are free, and 4 and 5 are locked.
        if (i < petItemList_.size()) {
            card->PetInit(petItemList_[i], Widgets().leftPetInfo, isDoPetShow);
            Hide(card->nullText);
        } else {
            // NoPet does not clear the pet itself. Left in place, the old pet would still be
            // selected by a press and would keep the card's patrol clock running.
            card->petItem = nullptr;
            card->NoPet();
            if (static_cast<int>(i) < maxPetCount_) {
                Hide(card->clockBtn);
            } else {
                // This must follow NoPet, which hides the lock and shows the text of an empty
                // slot; a locked slot needs the opposite of both.
                Show(card->clock);
                Hide(card->nullText);
            }
        }
        Show(card);
    }
}

Color PetPanelView::QualityColor(int quality) const {
    const std::vector<Color>& colors = Widgets().skillQualitys;
    // The quality is an index from game data while the colours come with the screen, so an index
    // outside the list falls back to white.
    if (quality < 0 || quality >= static_cast<int>(colors.size())) return {1, 1, 1, 1};
    return colors[static_cast<std::size_t>(quality)];
}

// Selection.

void PetPanelView::OnFirstOpenShow() {
    // With no pet or no card the method changes nothing. Past this point the first card is
    // expected to hold a pet, which is why the strip must be filled beforehand.
    if (petItemList_.empty() || petPrefabs_.empty()) return;
    PetPanelViewComponent& view = Widgets();
    const Ref<PetPrefab>& first = petPrefabs_.front();
    // Clears the selection on every card, this one included, so the marking of the first card has
    // to come after it.
    first->OnFirstOnpenShow();
    Hide(view.buyBtn);
    view.leftPetInfo->PetInfoUpdate(first->petItem, this, false);
    view.leftPetInfo->LoadRoleMode();
    view.leftPetInfo->SetView(this);
    Show(first->selectImage);
    // The flag goes with the frame: a refill hides the frame of a card whose flag is off, and a
    // later selection only clears cards whose flag is on.
    first->boxIsShow = true;
    // Filling the strip passes the pane's image along with each card's picture. Binding the first
    // card again puts its request after those of the other cards.
    first->SetRawTexture();
    petInfo_ = first->petItem;
    ShowEnhanceControls(*petInfo_);
    ShowIfOrHide(view.seekBtn, petInfo_->curState() == PetState::Idle);
    ShowSkinOf(*petInfo_);
}

void PetPanelView::ShowEnhanceControls(const Pet& pet) {
    PetPanelViewComponent& view = Widgets();
    // The guide decides how the button looks, the pet's state whether it is there at all. Before
    // the guide is done a hatched pet still has the button, with the lock and the grey sprite, and
    // a press is answered by a warning in PetUpGroud.
    const bool isOpen = GuideMgr::IsGuideDone(kEnhanceGuide);
    ShowIfOrHide(view.upLockIcon, !isOpen);
    if (const Ptr<Sprite> sprite = UICache::GetSprite(isOpen ? view.greenSpr : view.graySpr); sprite && view.upGradIcon)
        view.upGradIcon->sprite = sprite;
    const PetState state = pet.curState();
    ShowIfOrHide(view.petUpGradBtn, state != PetState::Egg && state != PetState::Incubating);
}

void PetPanelView::ShowSkinOf(const Pet& pet) {
    Widgets().leftPetInfo->SetItem(PetSystem::Instance().GetPetSkinDataById(pet.petInfo->playerPetData->petSkin));
}

void PetPanelView::SetPet(Ptr<Pet> pet) {
    // Reached when a card with a pet is pressed. The pet must not be null, as it is dereferenced
    // at once.
    petInfo_ = std::move(pet);
    PetPanelViewComponent& view = Widgets();
    // The way to the egg shop belongs to an empty slot; PetPrefab::OnSlect shows it there.
    Hide(view.buyBtn);
    ShowEnhanceControls(*petInfo_);
    ShowIfOrHide(view.incubatBtn, petInfo_->curState() == PetState::Egg);
    ShowIfOrHide(view.seekBtn, petInfo_->curState() == PetState::Idle);
    view.leftPetInfo->PetInfoUpdate(petInfo_, this, true);
    Show(view.modeObj);
}

// The battle button.

void PetPanelView::OnPetBattle() {
    if (petItemList_.empty() || !petInfo_) return;
    const PetState state = petInfo_->curState();
    // The sound covers all states but Idle, so an egg or an incubating pet answers with the sound
    // alone and no message.
    if (state != PetState::Idle) AudioSystem::PlayAudio(kWarningSound);
    switch (state) {
        case PetState::Idle:
            // Patrol rewards that are due are collected before the pet leaves for battle. In that
            // case Battle is not called here but handed to the reward pop-up as its listener.
            if (GuideMgr::IsGuideDone(kSeekGuide) && petInfo_->CanGetSeekReward()) {
                petInfo_->GetSeekReward(Bind(this, [this](const ItemShows& shows) {
                    UIMgr::Pop(PopPanel::Create(PopName::PopGetItems, {ItemSystem::SetSpecialList(shows)})
                                   .AddListener(Bind(this, &PetPanelView::Battle)),
                               PopType::Now);
                }));
            } else {
                Battle();
            }
            break;
        case PetState::Battle:
            Warn("uip40");
            break;
        case PetState::Seeking:
            Warn("uip39");
            break;
        case PetState::SeekDone:
            Warn("uip41");
            break;
        case PetState::Egg:
        case PetState::Incubating:
            break;
    }
}

void PetPanelView::Battle() {
    // As a pop-up's listener this may run after the screen was hidden, and OnHideComplete has
    // cleared the selection by then.
    if (!petInfo_) return;
    petInfo_->Battle();
    PetPanelViewComponent& view = Widgets();
    view.leftPetInfo->LoadRoleMode();
    // The list is read again and the whole strip refilled, because the battle state shows on the
    // cards as well as in the pane.
    PetPrefabUpdate(true, true);
    OnBtattleBtn();
    view.leftPetInfo->PetInfoUpdate(petInfo_, this, true);
    Confirm("uip24");
    Show(view.modeObj);
    // Hidden by hand, because the refresh through ShowEnhanceControls does not touch this button.
    Hide(view.seekBtn);
}

// Bound to no button: Battle calls it to bring the enhance controls and the skin entry in line
// with the pet's new state.
void PetPanelView::OnBtattleBtn() {
    Widgets().leftPetInfo->SetView(this);
    ShowEnhanceControls(*petInfo_);
    ShowSkinOf(*petInfo_);
}

// The incubation button.

void PetPanelView::OnIncubatBtn() {
    if (petItemList_.empty() || !petInfo_ || petInfo_->curState() != PetState::Egg) return;
    PetPanelViewComponent& view = Widgets();
    // Once the guide is done, incubation takes time and is refused without a network.
    if (GuideMgr::IsGuideDone(kSeekGuide)) {
        if (NetUtil::IsNet()) {
            petInfo_->Incubate();
            PetPrefabUpdate(true, true);
            Show(view.modeObj);
            Confirm("uip118");
        } else {
            Warn("uip117");
        }
    } else {
        // The tutorial's first egg hatches at once.
        petInfo_->Idle();
        view.leftPetInfo->LoadRoleMode();
        PetPrefabUpdate(true, true);
        // Selects the first card anew, which also takes the pet's new state into the pane.
        OnFirstOpenShow();
        Show(view.modeObj);
        Show(view.seekBtn);
    }
    Hide(view.incubatBtn);
}

void PetPanelView::PetUpGroud() {
    if (!GuideMgr::IsGuideDone(kEnhanceGuide)) return Warn("lead54");
    // With no pet there is nothing to enhance.
    if (!petInfo_) return;
    // The enhancing view takes the place of the base layout. SetInfoShow is what shows that layout
    // again.
    Hide(Widgets().baseInfoObj);
    Widgets().enhanced->Init(petInfo_, this);
}

void PetPanelView::OnCloseInfoBtn() {
    for (const Ref<PetPrefab>& card : petPrefabs_) {
        // PetPrefab::OnSkillBtn sets isShow when it opens a tip, which is how the card to close is
        // found.
        if (!card || !card->isShow) continue;
        Hide(card->skillInfo);
        Hide(Widgets().closePetInfoBtn);
        card->isShow = false;
        return;
    }
}

void PetPanelView::SetInfoShow(const std::string& showStr) {
    PetPanelViewComponent& view = Widgets();
    Show(view.downObj);
    Show(view.baseInfoObj);
    // Any string other than "petInfo" gives the overview, so a misspelt name does not fail but
    // shows the strip.
    const bool isDetail = showStr == kDetail;
    // Filled before it is shown below. Without a selected pet the view keeps its earlier content.
    if (isDetail && petInfo_) view.petInfo->Init(petInfo_);
    ShowIfOrHide(view.topObj, !isDetail);
    ShowIfOrHide(view.petsObj, !isDetail);
    ShowIfOrHide(view.petInfo, isDetail);
}

void PetPanelView::Reresh() {
    // The pets may have moved to other cards, so the list is read again and the selection returns
    // to the first card. No skins are put on the models in this pass.
    PetPrefabUpdate(false, true);
    OnFirstOpenShow();
    SetInfoShow(kOverview);
}

void PetPanelView::ShowText() {
    // Cards call this on each state update, so it asks the pet system for the count and does not
    // rely on petItemList_. The total is one less than the pets owned: with 4 pets and 2 seeking
    // it reads "2/3".
    const int owned = static_cast<int>(PetSystem::Instance().GetPlayerOwnedPet().size());
    // With no pet the count would read "0/-1".
    const std::string pair = Format("{0}/{1}", PetSystem::Instance().seekPetCount(), std::max(owned - 1, 0));
    Widgets().canSeekPetCountText->SetText(ToLocalizationTextFormat("uip14", pair));
}

void PetPanelView::ClosePanel() {
    Back(UICloseMode::Hide);
}

void PetPanelView::OnBuyBtn() {
    // The pet screen is closed first, then the shop is opened on its egg page.
    Back(UICloseMode::Hide);
    UIMgr::OpenUI(UIName::Deal, true, {UISubPage::PetEgg, kEggShopTab});
    EventCenter::SendEvent(EventType::UI, EventID::OnClosePopBtn);
}

void PetPanelView::OnValueChange(float value) {
    if (value == 0) return;
    // The scroll position from 0 to 1 is divided among three marks: 0.29 lights the first, 0.3 to
    // just under 0.6 the second, and 0.6 upwards the third.
    const std::size_t shown = value < 0.3f ? 0 : value < 0.6f ? 1 : 2;
    const std::vector<Ref<SceneObject>>& marks = Widgets().pageImages;
    for (std::size_t i = 0; i < marks.size(); ++i)
        ShowIfOrHide(marks[i], i == shown);
}

void PetPanelView::OnHideComplete(UICloseMode mode) {
    UI3DShowPetSystem& stage = UI3DShowPetSystem::Instance();
    stage.ResetRotate();
    // The base class is given Hide whatever mode came in, in keeping with a view whose cards are
    // reused.
    PanelView::OnHideComplete(UICloseMode::Hide);
    PetPanelViewComponent& view = Widgets();
    Hide(view.leftPetInfo->selecObj);
    Hide(view.closePetInfoBtn);
    view.leftPetInfo->StopTalk();
    if (stage.cur3DPet) stage.cur3DPet->isOpen = false;
    // Besides dropping the pet, this turns a late call of Battle into a no-op.
    petInfo_ = nullptr;
    for (const Ref<PetPrefab>& card : petPrefabs_) {
        // The patrol clocks tick once a second and would go on behind a hidden screen. The next
        // opening refills the cards, which starts them again where needed.
        if (card) card->StopGoldTask();
    }
}

}  // namespace Game::UI
