/*
 * Drives one pooled card of the pet strip, which the panel refills again and again with a pet, an
 * empty slot or a locked one. PetInit takes the pet and its listeners, and PetStateUpdate hides
 * everything tied to a state before showing what fits the current one. The card's picture comes
 * from a camera on the 3D stage and is shared with the pane. Selection spans all cards: boxIsShow
 * and the select frame must change together, and a press goes through the panel so that the other
 * cards are cleared. A small helper at the end turns a pet's cameras off and on as its card leaves
 * and enters the view.
 */
#include "ui/character/pet_prefab.h"

#include "device/ad_bridge.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "engine/render/camera.h"
#include "framework/core/net/net_util.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/scene/transform_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/time_task.h"
#include "framework/core/time/time_util.h"
#include "framework/ui/guide/guide_mgr.h"
#include "framework/ui/panels/ui_mgr.h"
#include "framework/ui/pictures/render_texture_mgr.h"
#include "game/data/config/role_data.h"
#include "game/data/config/shop_data.h"
#include "game/data/data_system.h"
#include "game/data/enums/hint.h"
#include "game/data/enums/screen_names.h"
#include "game/data/enums/shop_enums.h"
#include "game/items/item_system.h"
#include "game/items/rewards/reward.h"
#include "game/pets/pet.h"
#include "game/pets/pet_system.h"
#include "game/pets/pet_texts.h"
#include "game/progression/player_system.h"
#include "game/progression/role/role_system.h"
#include "game/role/skills/role_skill.h"
#include "game/shop/ad_system.h"
#include "game/startup/game_entry.h"
#include "ui/character/left_pet_info_show.h"
#include "ui/character/pet_panel.h"
#include "ui/character/pet_role_skill.h"
#include "ui/character/ui_cache.h"
#include "ui/character/wz_message.h"
#include "ui/lobby/lobby_ui.h"
#include "ui/shop/advert_offer.h"
#include "ui/showcase/ui3d_show_pet_system.h"

namespace Game::UI {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

constexpr int kSecondsADay = 24 * 60 * 60;
constexpr std::string_view kAdPosition = "explore_ad";

// Texts a card layout does not have are passed over, so callers need no checks of their own.
void SetTextOf(const Ref<Text>& text, std::string value) {
    if (text) text->SetText(std::move(value));
}

void Tint(const Ref<Text>& text, Color color) {
    if (text) text->color = color;
}

// The states in which SetGoldText clears the patrol clock. Seeking and SeekDone are not among
// them, so the clock runs on for those as it does for Idle.
bool IsTimedOrEgg(PetState state) {
    return state == PetState::Egg || state == PetState::Battle || state == PetState::Incubating;
}

}  // namespace

TORVEX_TYPE(PetPrefab, IPrefabPoolable, fullObj, seektext, eggText, eggText2, hellRoadIcon, selectImage, petImage,
            tupleBtn, seekBtn, battleBtn, recallBtn, adBtn, incubatImage, seekingImage, seekedImage, battleImage, clock,
            clockBtn, incubatTimeText, seekTimeText, petBtn, petName, skillBtn, skillBtnImage, closeBtn, skillInfo,
            skillImage, skillName, skillDescribe, nullText, intensifyLevelText, adText, rawImage, nameBg, eggImage,
            skillQualitys, soulbtn, soulText, goldText);

// The result can be null, which the panel checks when it builds the strip.
Ref<PetPrefab> PetPrefab::Allocate(const std::string& name) {
    return PoolableUtil::AllocatePrefab<PetPrefab>(name);
}

std::string PetPrefab::redKey() const {
    return petItem ? petItem->petInfo->playerPetData->guid : "";
}

// The handlers are bound to the card and read petItem when pressed, so a refill with another pet
// needs no new binding.
void PetPrefab::OnCreate() {
    seekBtn->onClick.Add(Bind(this, &PetPrefab::OnSeekBtn));
    recallBtn->onClick.Add(Bind(this, &PetPrefab::OnRecallBtn));
    tupleBtn->onClick.Add(Bind(this, &PetPrefab::OnTupleBtn));
    // True lets a press on an empty card offer the egg shop.
    petBtn->onClick.Add(Bind(this, [this] { OnSlect(true); }));
    skillBtn->onClick.Add(Bind(this, &PetPrefab::OnSkillBtn));
    clockBtn->onClick.Add(Bind(this, &PetPrefab::OnClockBtn));
    soulbtn->onClick.Add(Bind(this, &PetPrefab::OnSoulBtn));
    adBtn->onClick.Add(Bind(this, &PetPrefab::OnAdBtn));
}

void PetPrefab::ShowPrefab(const Ref<SceneObject>& parent) {
    TransformEx::SetParentZero(&Owner(), parent);
    Owner().SetLocalScale(Vector3(0.8f));
}

// Filling.

void PetPrefab::PetInit(Ptr<Pet> pet, Ref<LeftPetInfoShow> infoColumn, bool doPetShow) {
    Hide(skillInfo);
    Hide(seekTimeText);
    Hide(closeBtn);
    // A refill leaves the frame of the selected card alone, so the selection outlasts state
    // changes that rebuild the strip.
    if (!boxIsShow) Hide(selectImage);
    petItem = std::move(pet);
    isDoPetShow = doPetShow;
    leftPetInfo = infoColumn;
    // Removes the count-down of the pet before. It must precede PetStateUpdate, which may write
    // the offline notice into the same text.
    SetTextOf(incubatTimeText, "");
    petItem->AddCountDownlistener(Bind(this, &PetPrefab::ShowTime));
    petItem->AddStateChangedlistener(Bind(this, &PetPrefab::OnPetStateChange));
    // PetStateUpdate hides the name and the level along with the other parts, and RefreshLevelText
    // shows them again, so the two cannot change places.
    PetStateUpdate();
    RefreshLevelText();

    const PetData& kind = *petItem->petInfo->basicData;
    const Color color = ItemSystem::GetColorByQuality(kind.quality);
    for (const Ref<Text>& text : {petName, intensifyLevelText, eggText, eggText2})
        Tint(text, color);
    // SetSkill below stops early without this row, so it has to be looked up first.
    skillData = PetSystem::Instance().GetPetSkillDataById(kind.skill);
    SetTextOf(soulText, std::to_string(kind.quickIncubateCost));

    Show(intensifyLevelText);
    OnPetSkinChange();
    SetSkill();
    Show(&Owner());
    // Every refill comes through here: the skin listener is subscribed once for the card's life.
    if (!std::exchange(isSkinSubscribed_, true))
        PetSystem::Instance().onPetSkinChange.Add(Bind(this, &PetPrefab::OnPetSkinChange));
    Show(skillBtn);
    SetRawTexture();
    // The advert system is not asked before this flag is set; until then the card keeps the offer
    // and text it had.
    if (GameEntry::isInitOtherSystem3) {
        adItem = ADSystem::Instance().GetItemBuyType(ADType::AD_PetSeek);
        if (adItem && adItem->adData)
            SetTextOf(adText, Format("-{0}{1}", adItem->adData->args, ToLocalizationText("Min")));
    }
    SetGoldText();
}

// The common starting point for a card with a pet and one without: callers hide everything here
// and then show only what applies, so no part of an earlier state lingers.
void PetPrefab::ShowPrefabCantUse() {
    for (const Ref<Component>& part :
         std::initializer_list<Ref<Component>>{intensifyLevelText, petName, seekBtn, battleBtn})
        if (part) Hide(part);
    for (const Ref<SceneObject>& part :
         {petImage, seekingImage, incubatImage, clock, battleImage, seekedImage, eggImage})
        if (part) Hide(part);
}

void PetPrefab::PetStateUpdate() {
    ShowPrefabCantUse();
    // The count in the panel's header depends on pet states too, so it is refreshed even for a
    // card without a pet.
    if (panelView) panelView->ShowText();
    if (!petItem) return;
    const PetState state = petItem->curState();
    // Egg and Incubating show their own images in place of the pet's picture and name plate.
    const bool isHatched = state != PetState::Egg && state != PetState::Incubating;
    ShowIfOrHide(petImage, isHatched);
    ShowIfOrHide(nameBg, isHatched);
    ShowIfOrHide(eggImage, state == PetState::Egg);
    ShowIfOrHide(incubatImage, state == PetState::Incubating);
    // Patrolling is offered only to an idle pet, and only once its guide is done.
    ShowIfOrHide(seekBtn, state == PetState::Idle && GuideMgr::IsGuideDone(PetPanelView::kSeekGuide));
    ShowIfOrHide(battleImage, state == PetState::Battle);
    ShowIfOrHide(seekingImage, state == PetState::Seeking);
    ShowIfOrHide(seekedImage, state == PetState::SeekDone);
    if (state == PetState::SeekDone) petItem->AddCountDownEndlistener(nullptr);
    if (state == PetState::Seeking && canAd) AdvertOffer::ReportShown(kAdPosition);
    if (state == PetState::Incubating && !NetUtil::IsNet()) SetTextOf(incubatTimeText, ToLocalizationText("uic08"));
}

void PetPrefab::OnPetStateChange() {
    // A change in one pet refills all cards, from the list already held and without putting skins
    // on again. The flag is set afterwards, so this refill still goes by the card's earlier
    // selection.
    if (panelView) panelView->PetPrefabUpdate(false, false);
    boxIsShow = true;
}

void PetPrefab::RefreshLevelText() {
    if (!petItem) return;
    const PlayerPetData& row = *petItem->petInfo->playerPetData;
    SetTextOf(intensifyLevelText, ToLocalizationTextFormat("is54", row.level));
    // The enhancement level is put before the name, as in "+3 Name"; the pet's ordinary level has
    // a text of its own.
    SetTextOf(petName, Format("+{0} {1}", row.intensifyLevel, PetTexts::DisplayName(*petItem)));
    Show(intensifyLevelText);
    Show(petName);
}

// Hides what ShowPrefabCantUse leaves standing. The pet itself is the caller's business:
// PetPrefabUpdate sets petItem to null before calling.
void PetPrefab::NoPet() {
    ShowPrefabCantUse();
    Hide(selectImage);
    Hide(intensifyLevelText);
    Hide(skillBtn);
    Hide(petName);
    Hide(hellRoadIcon);
    Show(nullText);
}

// The skill tip.

void PetPrefab::SetSkill() {
    if (!petItem) return;
    // The tip describes the skill the pet lends the role, not its own battle skill.
    const Ptr<RoleSkill> roleSkill = PetRoleSkill::Of(*petItem);
    if (!roleSkill) return;
    const RoleSkillData& row = *roleSkill->skillData;
    if (const Ptr<Sprite> icon = UICache::GetSprite(row.icon)) {
        if (skillBtnImage) skillBtnImage->sprite = icon;
        if (skillImage) skillImage->sprite = icon;
    }
    // The pet's own skill row acts only as a condition: without it the icons are set but the texts
    // and frames are left alone.
    if (!skillData) return;
    const Quality quality = petItem->petInfo->basicData->quality;
    SetTextOf(skillName, ToLocalizationText(row.name));
    Tint(skillName, ItemSystem::GetColorByQuality(quality));
    // Frames take their colour from the panel's list, while the name above uses the item colours.
    // A card without a panel gets white frames.
    const Color frame = panelView ? panelView->QualityColor(static_cast<int>(quality)) : Color(1, 1, 1, 1);
    for (const Ref<Image>& image : skillQualitys) {
        if (image) image->color = frame;
    }
    const int level = petItem->petInfo->playerPetData->intensifyLevel;
    if (const Ptr<RoleSkillUpgradData> upgrade = PetRoleSkill::UpgradeAt(*petItem, level))
        SetTextOf(skillDescribe, PetTexts::SkillDescribe(*petItem, *upgrade, PetTexts::SkillValues::Card));
}

void PetPrefab::OnSkillBtn() {
    // The panel's close button looks for this flag to find the card whose tip is open.
    isShow = true;
    if (panelView) Show(panelView->Widgets().closePetInfoBtn);
    Show(skillInfo);
}

// The 3D picture.

void PetPrefab::OnPetSkinChange() {
    // Subscribed to the pet system as a whole, so it may run for a change on another pet; the card
    // then simply binds its own picture again.
    if (petItem) BindPicture(isDoPetShow);
}

void PetPrefab::SetRawTexture() {
    // Binds the picture without touching the skin on the model.
    if (petItem) BindPicture(false);
}

void PetPrefab::BindPicture(bool isPutSkin) {
    const std::string& guid = petItem->petInfo->playerPetData->guid;
    const Ptr<PetSkinData> skin = PetSystem::Instance().GetPetSkinDataById(petItem->petInfo->playerPetData->petSkin);
    UI3DShowPetSystem& stage = UI3DShowPetSystem::Instance();
    // The skin goes on before its camera is looked up under the guid joined with the skin's model
    // name.
    if (isPutSkin && skin) stage.SetSkin(skin, guid);
    Ref<Camera> camera = skin ? stage.GetCameraBuySkinGuid(guid + skin->petSkinModel) : nullptr;
    // A pet without a skin row, or whose skin has no camera, falls back to the camera of the plain
    // model.
    if (!camera) camera = stage.GetCameraBuyGuid(guid);
    // A pet whose model could not be made has no camera, and its card shows no picture.
    if (!camera) return;
    std::vector<Ref<RawImage>> images{rawImage};
    if (leftPetInfo && leftPetInfo->rawImage) images.push_back(leftPetInfo->rawImage);
    // The guid in the name gives each pet a texture of its own. PetPanelView::OnSetChanged builds
    // the same name to reach it.
    RenderTextureMgr::AllocateRenderTexture(kTexturePre + guid, camera, kTextureSize, kTextureSize, 0, images);
}

// The patrol timer and the count-downs.

void PetPrefab::SetGoldText() {
    if (!petItem) return;
    // Only an idle pet patrols: a card that showed one before it went to battle, or that now holds an egg, forgets it.
    if (IsTimedOrEgg(petItem->curState())) return ClearPatrolClock();
    if (!NetUtil::IsNet()) return SetTextOf(goldText, ToLocalizationText("BOSStips33"));
    // Each refill comes through here, so the old task is stopped first; otherwise a second one
    // would tick beside it.
    StopGoldTask();
    // Writes the time at once instead of after the first second. If the day is already full there
    // is nothing left to count and no task is started.
    if (!WriteGoldTime()) return;
    Hide(fullObj);
    SetTextOf(seektext, ToLocalizationText("patrol34"));
    goldTask = TimeTask::Allocate(1, -1);
    goldTask->AddEndListener(Bind(this, &PetPrefab::OnGoldTick)).Start();
}

bool PetPrefab::WriteGoldTime() {
    // Measured from the stored start in network time, so the clock is worked out afresh on each
    // tick and cannot drift.
    const double elapsed = (TimeUtil::NetNow() - petItem->petInfo->playerPetData->seekStateTime).TotalSeconds();
    // At 86399.5 seconds the clock still shows 86399 whole seconds; from 86400 on the full texts
    // appear, and false tells the caller to stop ticking.
    if (elapsed >= kSecondsADay) {
        SetTextOf(seektext, ToLocalizationText("patrol25"));
        SetTextOf(goldText, ToLocalizationText("patrol35"));
        Show(fullObj);
        return false;
    }
    SetTextOf(goldText, PetTexts::Clock(static_cast<int>(elapsed)));
    return true;
}

void PetPrefab::OnGoldTick() {
    // PetPrefabUpdate can empty a card without stopping its task, so the tick checks for the pet
    // first and ends the task itself.
    if (!petItem || !WriteGoldTime()) StopGoldTask();
}

void PetPrefab::ClearPatrolClock() {
    StopGoldTask();
    SetTextOf(seektext, "");
    SetTextOf(goldText, "");
    Hide(fullObj);
}

void PetPrefab::StopGoldTask() {
    // May be called with no task running. Clearing the pointer makes a second call harmless.
    if (goldTask) goldTask->Stop();
    goldTask = nullptr;
}

void PetPrefab::ShowTime(int seconds) {
    if (!NetUtil::IsNet()) return SetTextOf(incubatTimeText, ToLocalizationText("uic08"));
    const std::string clockText = PetTexts::Clock(seconds);
    // One listener serves both count-downs, so the same time goes into the incubation text and the
    // seek text.
    SetTextOf(incubatTimeText, clockText);
    SetTextOf(seekTimeText, clockText);
    Show(seekTimeText);
    // The notice comes with the last second of the count-down, and only while the incubation
    // text's object is inactive.
    if (seconds <= 1 && incubatTimeText && !incubatTimeText->Owner().IsActive())
        WzMessage::ShowMsgById("uip34", 1, NotifyType::Top, NotifySubType::Blue);
}

// Selection.

void PetPrefab::OnSlect(bool isShowBuy) {
    if (!panelView) return;
    const std::vector<Ref<PetPrefab>>& cards = panelView->PetPrefabs();
    if (cards.empty()) return;
    const PetPanelViewComponent& widgets = panelView->Widgets();
    if (petItem) {
        // SetPet takes the pet into the pane and hides the shop button. An empty card has no pet
        // to pass on, so the buttons are set here instead.
        panelView->SetPet(petItem);
        if (leftPetInfo) leftPetInfo->LoadRoleMode();
    } else {
        ShowIfOrHide(widgets.buyBtn, isShowBuy);
        Hide(widgets.petUpGradBtn);
    }
    for (const Ref<PetPrefab>& card : cards) {
        // Only cards flagged as selected need clearing, and this card is left out because it is
        // marked just below.
        if (!card || card.Get() == this || !card->boxIsShow) continue;
        card->boxIsShow = false;
        Hide(card->selectImage);
    }
    boxIsShow = true;
    Show(selectImage);
    if (widgets.leftPetInfo) Hide(widgets.leftPetInfo->selecObj);
}

void PetPrefab::OnFirstOnpenShow() {
    if (!panelView) return;
    // Includes this card as well; the panel marks the first card itself after the call.
    for (const Ref<PetPrefab>& card : panelView->PetPrefabs()) {
        if (!card) continue;
        card->boxIsShow = false;
        Hide(card->selectImage);
    }
}

// Buttons.

void PetPrefab::OnSeekBtn() {
    // Patrol time is measured in network time, so nothing can be started before that has been
    // fetched.
    if (!TimeUtil::isGetNetTime) return LobbyUI::Toast("uic08");
    UIMgr::Pop(
        PopPanel::Create(PopName::PopPetSeek, {petItem}).AddListener(Bind(this, &PetPrefab::SetGoldText)).SetBlur(true),
        PopType::Now);
}

void PetPrefab::OnRecallBtn() {
    // The pet is captured, not read from the card later: the card may be refilled with another pet
    // while the question is open.
    const Ptr<Pet> pet = petItem;
    const auto recall = [pet] {
        pet->CancelSeek();
        LobbyUI::Toast("uip27", NotifySubType::Blue);
    };
    UIMgr::Pop(PopPanel::Create(PopName::PopSelect, {ToLocalizationText("uip30")})
                   .AddListener(Bind(this, recall))
                   .SetBlur(true),
               PopType::Now);
    if (leftPetInfo) leftPetInfo->LoadRoleMode();
}

void PetPrefab::OnTupleBtn() {
    if (!TimeUtil::isGetNetTime) return LobbyUI::Toast("uic08");
    const Ptr<Reward> reward = petItem->GetEarnings();
    // With nothing earned there is no reward object and no pop-up.
    if (reward) UIMgr::Pop(PopPanel::Create(PopName::PopGetItems, {reward->GetAllItemShow()}), PopType::Now);
    if (leftPetInfo) leftPetInfo->LoadRoleMode();
}

void PetPrefab::OnSoulBtn() {
    // Captured for the same reason as in OnRecallBtn: the answer must apply to the pet whose price
    // was asked.
    const Ptr<Pet> pet = petItem;
    const std::string question = ToLocalizationTextFormat("uip120", petItem->petInfo->basicData->quickIncubateCost);
    UIMgr::Pop(PopPanel::Create(PopName::PopSelect, {question, Hint::LetGo})
                   .AddListener(Bind(this, [pet] { pet->QuickIncubate(); }))
                   .SetBlur(true),
               PopType::Now);
}

void PetPrefab::OnAdBtn() {
    const AdvertOffer offer{
        .type = ADType::AD_PetSeek,
        .position = kAdPosition,
        .onCardUsed = Bind(this, &PetPrefab::ReduceSeekByAdvert),
        .onRewarded = Bind(this, &PetPrefab::ReduceSeekByAdvert),
        .onReport = Bind(this, [this] { canAd = true; }),
    };
    offer.Press(adItem);
    canAd = false;
}

void PetPrefab::ReduceSeekByAdvert() {
    LobbyUI::Toast("adtips103");
    // The value taken off is the one PetInit shows with a minus sign on the advert button.
    if (petItem && adItem && adItem->adData) petItem->ReduceSeekTime(TypeCastEx::ToFloat(adItem->adData->args));
}

void PetPrefab::OnClockBtn() {
    const auto bought = [this] {
        if (!panelView) return;
        // Read when the listener runs, so it already counts a slot that was just opened. With 4
        // open slots the card at index 3 is the new one, since 3 + 1 == 4.
        const int n = PlayerSystem::Instance().petBarCount();
        const std::vector<Ref<PetPrefab>>& cards = panelView->PetPrefabs();
        for (std::size_t i = 0; i < cards.size(); ++i) {
            if (!cards[i]) continue;
            if (static_cast<int>(i) + 1 == n) {
                Hide(cards[i]->clockBtn);
                cards[i]->NoPet();
                // Has to follow NoPet, which hides the select frame.
                Show(cards[i]->selectImage);
            } else {
                Hide(cards[i]->selectImage);
            }
        }
        // The new slot is selected and empty, so the shop is offered and enhancing is not.
        Show(panelView->Widgets().buyBtn);
        Hide(panelView->Widgets().petUpGradBtn);
    };
    UIMgr::Pop(PopPanel::Create(PopName::PopPetUnClock, {}).AddListener(Bind(this, bought)).SetBlur(true),
               PopType::Now);
}

TORVEX_TYPE(DisableOutScreeUI_Pet, DisableOutScreenUI, petPrefab);

void DisableOutScreeUI_Pet::OnHide() {
    // The selected pet keeps its cameras even when its card is scrolled away, because the pane
    // shows the same picture.
    if (petPrefab && petPrefab->petItem && !petPrefab->boxIsShow) SwitchCameras(false);
}

void DisableOutScreeUI_Pet::OnShow() {
    if (petPrefab && petPrefab->petItem) SwitchCameras(true);
}

// Both callers check the card and its pet beforehand, as they are dereferenced here unchecked.
void DisableOutScreeUI_Pet::SwitchCameras(bool isOn) {
    const PlayerPetData& row = *petPrefab->petItem->petInfo->playerPetData;
    guid = row.guid;
    UI3DShowPetSystem& stage = UI3DShowPetSystem::Instance();
    // BindPicture may have used either the plain camera or the one for the skin, so both are
    // switched. Either can be missing, and a pet without a skin row has only the first to
    // consider.
    if (const Ref<Camera> camera = stage.GetCameraBuyGuid(guid)) ShowIfOrHide(&camera->Owner(), isOn);
    const Ptr<PetSkinData> skin = PetSystem::Instance().GetPetSkinDataById(row.petSkin);
    if (!skin) return;
    if (const Ref<Camera> camera = stage.GetCameraBuySkinGuid(guid + skin->petSkinModel))
        ShowIfOrHide(&camera->Owner(), isOn);
}

}  // namespace Game::UI
