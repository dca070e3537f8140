/*
 * Runs the pane that presents one chosen pet and lets the player buy it experience, rename it,
 * release it or look through its skins. PetInfoUpdate must come first: it stores the pet and the
 * panel that the button handlers work on, fills the texts, and on a first showing loads the model
 * and the voice. The model is filmed by its own camera into a texture shared by this pane and the
 * pet's card in the list. Pop-up listeners call back into BuyExp, LetGo and PetInfoUpdate after
 * the player answers. The static infoShow lets the red dot rule find the pet on display, and
 * isShow keeps a second talk bubble from opening over the first.
 */
#include "ui/character/left_pet_info_show.h"

#include "engine/animation/tween_animation.h"
#include "engine/animation/widget_tweens.h"
#include "engine/base/random.h"
#include "engine/base/text.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "engine/render/camera.h"
#include "framework/core/log/game_log.h"
#include "framework/core/net/net_util.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/time_task.h"
#include "framework/data/table.h"
#include "framework/resources/audio/audio.h"
#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "framework/ui/pictures/render_texture_mgr.h"
#include "framework/ui/red_dot/red_dot_tree.h"
#include "game/data/config/common_data.h"
#include "game/data/config/role_data.h"
#include "game/data/data_system.h"
#include "game/data/enums/hint.h"
#include "game/data/enums/item_enums.h"
#include "game/data/enums/player_enums.h"
#include "game/data/enums/screen_names.h"
#include "game/data/enums/shop_enums.h"
#include "game/engagement/red_dots/red_dot_rules.h"
#include "game/engagement/red_dots/wz_red_dot_obj.h"
#include "game/items/item_system.h"
#include "game/pets/pet.h"
#include "game/pets/pet_system.h"
#include "game/pets/pet_texts.h"
#include "game/progression/player_system.h"
#include "game/progression/role/role_system.h"
#include "game/role/skills/role_skill.h"
#include "game/services/analytics.h"
#include "game/services/net_system.h"
#include "game/startup/audio_system.h"
#include "game/startup/common_system.h"
#include "ui/character/pet_enhanced.h"
#include "ui/character/pet_info_view.h"
#include "ui/character/pet_panel.h"
#include "ui/character/pet_prefab.h"
#include "ui/character/pet_role_skill.h"
#include "ui/character/ui_cache.h"
#include "ui/character/wz_message.h"
#include "ui/lobby/lobby_ui.h"
#include "ui/pets/pet_skins.h"
#include "ui/showcase/ui3d_show_pet_system.h"

namespace Game {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

constexpr char kWarningSound[] = "us_jingshi";
// OnLevelUpResult reads these codes from two sources, LevelUpRefusal before payment and
// PetSystem::TryLevelUp after it, so both have to agree on the numbers.
constexpr int kLevelled = 0;
constexpr int kNoNewLevel = -1;
constexpr int kLevelUpAtTop = 1;
constexpr int kLevelUpAtPlayerLevel = 2;
// Added to a result to form its toast key: 0 gives "uip87", 1 gives "uip88" and 2 gives "uip89".
// kNoNewLevel has its own message and does not use it.
constexpr int kLevelUpToastBase = 87;
constexpr int kLevelUpPopPriority = 7;
constexpr float kLevelUpEffectSeconds = 5;
constexpr float kSkinCloseSeconds = 0.25f;
constexpr float kExpFillSeconds = 0.5f;

// Skips a text that is not set, so callers need no check of their own.
void SetTextOf(const Ref<Text>& text, std::string value) {
    if (text) text->SetText(std::move(value));
}

// The result may be null, which callers treat as a pet shown with its default model.
Ptr<PetSkinData> SkinRowOf(const Pet& pet) {
    return PetSystem::Instance().GetPetSkinDataById(pet.petInfo->playerPetData->petSkin);
}

}  // namespace

TORVEX_TYPE(LeftPetInfoShow, Component, petNameText, petLevelText, skillNameText, skillDescribe, intensifyLevelText,
            nowStarText, inEggText, petTalkText, talkImage, selecObj, petInEgg, petIsNotInEgg, lockObj, rawImage,
            expFill, leveUpBtn, letGoBtn, reNameBtn, petSkillBtn, petInforBtn, teacherBtn, skillCloseBtn, petSkillIcon,
            petSkillQualitys, petStateList, intensifyBg, intensifySprs, petSkinBtn, petSkinCloseBtn, skinSelectIcon,
            infoSelectIcon, petSkin, playerPetSkin, petInforBtn2, petTypeImage, petTypeText, typeList, typeIconList,
            skinAnim);

void LeftPetInfoShow::OnCreated() {
    leveUpBtn->onClick.Add(Bind(this, &LeftPetInfoShow::OnlevelUpBtn));
    letGoBtn->onClick.Add(Bind(this, &LeftPetInfoShow::OnLetGoBtn));
    reNameBtn->onClick.Add(Bind(this, &LeftPetInfoShow::OnReNameBtn));
    petSkillBtn->onClick.Add(Bind(this, &LeftPetInfoShow::ShowSkillInform));
    skillCloseBtn->onClick.Add(Bind(this, [this] {
        Hide(skillCloseBtn);
        Hide(skinSelectIcon);
        Hide(infoSelectIcon);
    }));
    teacherBtn->onClick.Add(
        Bind(this, [] { UIMgr::Pop(PopPanel::Create(PopName::PopTeach, {UIName::Pet}).SetBlur(true), PopType::Now); }));
    // The network can change before a pet has been set, which is why OnNetChanged checks petItem
    // first.
    NetSystem::Instance().AddOnNetChangedListener(Bind(this, &LeftPetInfoShow::OnNetChanged));
    petInforBtn->onClick.Add(Bind(this, &LeftPetInfoShow::OnPetInforBtn));
    if (petInforBtn2) petInforBtn2->onClick.Add(Bind(this, &LeftPetInfoShow::OnPetInforBtn));
    petSkinBtn->onClick.Add(Bind(this, &LeftPetInfoShow::OnSkinBtn));
    petSkinCloseBtn->onClick.Add(Bind(this, &LeftPetInfoShow::OnSkinCloseBtn));
}

void LeftPetInfoShow::OnPetInforBtn() {
    if (!view) return;
    view->SetInfoShow("petInfo");
    // Remembered so that OnSkinCloseBtn can bring the information icon back after the skin list
    // has hidden it.
    isOpenInfo = true;
    Hide(skinSelectIcon);
    Show(infoSelectIcon);
    Hide(view->Widgets().enhanced);
}

// The description was already written by SetDesc during PetInfoUpdate, so showing the close button
// is enough here.
void LeftPetInfoShow::ShowSkillInform() {
    Show(skillCloseBtn);
}

// Points the pane at a pet. The pet needs its petInfo, basicData and playerPetData, which are read
// without a check. isFirst is true for a newly chosen pet and false for a refresh of the same one,
// as after a rename.
void LeftPetInfoShow::PetInfoUpdate(Ptr<Pet> pet, Ref<UI::PetPanelView> panel, bool isFirst) {
    view = panel;
    isShow = true;
    infoShow = this;
    // The argument is moved from here, so the rest of the method has to read petItem and not pet.
    petItem = std::move(pet);
    const PetData& kind = *petItem->petInfo->basicData;
    const PlayerPetData& row = *petItem->petInfo->playerPetData;

    const Ptr<RoleSkill> roleSkill = PetRoleSkill::Of(*petItem);
    skillData = roleSkill ? roleSkill->skillData : nullptr;

    const Color color = ItemSystem::GetColorByQuality(kind.quality);
    SetTextOf(petNameText, PetTexts::DisplayName(*petItem));
    if (petNameText) petNameText->color = color;
    SetTextOf(petLevelText, ToLocalizationTextFormat("is54", row.level));
    if (skillNameText) skillNameText->color = color;
    // Without a panel there is no colour table to ask, so the frames turn plain white.
    const Color frame = view ? view->QualityColor(static_cast<int>(kind.quality)) : Color(1, 1, 1, 1);
    for (const Ref<Image>& image : petSkillQualitys) {
        if (image) image->color = frame;
    }
    if (skillData) {
        SetTextOf(skillNameText, ToLocalizationText(skillData->name));
        if (const Ptr<Sprite> icon = UICache::GetSprite(skillData->icon); icon && petSkillIcon)
            petSkillIcon->sprite = icon;
    }
    // The enum value serves as an index into two lists set from outside. A value past the end of
    // either list is skipped, and a negative one becomes a huge unsigned number that fails the
    // same test.
    const auto type = static_cast<std::size_t>(kind.petType);
    if (type < typeIconList.size() && petTypeImage) {
        if (const Ptr<Sprite> icon = UICache::GetSprite(typeIconList[type])) petTypeImage->sprite = icon;
    }
    if (type < typeList.size()) SetTextOf(petTypeText, ToLocalizationText(typeList[type]));
    const auto state = static_cast<std::size_t>(petItem->curState());
    if (state < petStateList.size()) SetTextOf(nowStarText, ToLocalizationText(petStateList[state]));
    if (const Ptr<RoleSkillUpgradData> upgrade = PetRoleSkill::UpgradeAt(*petItem, row.intensifyLevel))
        SetDesc(*upgrade);

    Hide(skillCloseBtn);
    Hide(selecObj);
    skinData = SkinRowOf(*petItem);
    // RefareshSkinShow reloads the model and plays the pet's voice, so a mere refresh leaves it
    // out.
    if (isFirst) RefareshSkinShow(skinData);
    // RedDotPet6 reads petItem through infoShow, so it can be evaluated for the new pet only after
    // both are set.
    RedDotTree::UpdateRedDot("RedDotPet6");
    SetLevelShow(*petItem, true);

    // An untouched egg and an incubating one share the egg layout; OnNetChanged gives them
    // different texts.
    const bool isInEgg = petItem->curState() == PetState::Egg || petItem->curState() == PetState::Incubating;
    // Called by hand because the text depends on the pet as well as the network, and no network
    // event comes with a change of pet.
    OnNetChanged(NetUtil::IsNet());
    ShowIfOrHide(petInEgg, isInEgg);
    ShowIfOrHide(petIsNotInEgg, !isInEgg);
}

void LeftPetInfoShow::OnNetChanged(bool isOnline) {
    if (!petItem) return;
    const bool isEgg = petItem->curState() == PetState::Egg;
    // Being offline outranks the pet's state: the first key is used then, and otherwise an egg and
    // the remaining states get one key each.
    SetTextOf(inEggText, ToLocalizationText(!isOnline ? "uic08" : isEgg ? "uip116" : "uip118"));
}

// Animates the experience bar and sets the lock. isLevelUp decides where the bar starts: true
// empties it so that it fills from zero, false lets it run on from its present fill. A pet at or
// above the player's level gets the lock instead and its bar is left as it is.
void LeftPetInfoShow::SetLevelShow(const Pet& pet, bool isLevelUp) {
    const PlayerPetData& row = *pet.petInfo->playerPetData;
    const bool isCapped = row.level >= PlayerSystem::Instance().level();
    if (!isCapped && expFill) {
        const Ptr<PetUpgradData> step = DataSystem::GetConfigTable<PetUpgradData>()->Where(
            [&row](const PetUpgradData& r) { return r.level == row.level; });
        // A level without a row, or one that needs nothing, shows an empty bar.
        const float need = step ? static_cast<float>(step->needExp) : 0;
        // With 30 of 120 experience the bar goes to 0.25; 150 of 120 would be 1.25 and is cut to
        // 1. Testing need first avoids a division by zero.
        const float fill = need > 0 ? std::min(static_cast<float>(row.curExp) / need, 1.f) : 0;
        if (isLevelUp) expFill->fillAmount = 0;
        // Two tweens would otherwise pull the same bar towards different values when updates
        // follow each other within half a second.
        Tweens::Kill(tweener_);
        tweener_ = Tweens::Fill(expFill, fill, kExpFillSeconds);
    }
    SetTextOf(petLevelText, ToLocalizationTextFormat("is54", row.level));
    ShowIfOrHide(lockObj, isCapped);
}

// Buying experience. The price and the experience are "price_experience" of the tuning row.

int LeftPetInfoShow::LevelUpRefusal() const {
    const PlayerPetData& row = *petItem->petInfo->playerPetData;
    // The pet's own limit is tested before the player's, so a pet of level 60 with a maximum of 60
    // and a player of level 60 is reported as being at the top.
    if (row.level >= petItem->petInfo->basicData->maxLevle) return kLevelUpAtTop;
    if (row.level >= PlayerSystem::Instance().level()) return kLevelUpAtPlayerLevel;
    return kLevelled;
}

void LeftPetInfoShow::OnlevelUpBtn() {
    if (!petItem) return;
    const std::vector<std::string> parts = Split(CommonSystem::Instance().commonData->petUpUseGoldAddExp, '_');
    // A row of "500_100" means 100 experience for 500 gold; with no "_" in it there is just one
    // part, and the button does nothing.
    if (parts.size() < 2) return;
    const int price = TypeCastEx::ToInt(parts[0]);
    const int exp = TypeCastEx::ToInt(parts[1]);
    // A pet that cannot take the experience is refused before anything is paid.
    if (const int refusal = LevelUpRefusal(); refusal != kLevelled) return OnLevelUpResult(refusal, exp);
    // Price and experience are captured by value, so BuyExp charges the figures the player was
    // shown.
    UIMgr::Pop(
        PopPanel::Create(PopName::PopUseGold, {std::to_string(price), ToLocalizationTextFormat("uip107", price, exp)})
            .AddListener(Bind(this, [this, price, exp] { BuyExp(price, exp); })),
        PopType::Now);
}

// Repeats the checks of OnlevelUpBtn, since the gold, the pet and the levels may have changed
// while the pop-up was open. Lack of gold leads to the pop-up for AD_NeedGold, with nothing paid.
void LeftPetInfoShow::BuyExp(int price, int exp) {
    if (!petItem) return;
    PlayerSystem& player = PlayerSystem::Instance();
    if (!player.IsCurrencyEnough(CurrencyType::DemonGold, price)) {
        UIMgr::Pop(PopPanel::Create(PopName::PopAD, {ADType::AD_NeedGold}), PopType::Now);
        return;
    }
    if (const int refusal = LevelUpRefusal(); refusal != kLevelled) return OnLevelUpResult(refusal, exp);
    // The price and the pet's experience reach the save together.
    const TableWriteGroup paidWithTheExperience;
    // paidWithTheExperience has to exist before this call, because its scope must cover both the
    // cost and TryLevelUp. If the cost is turned down, the method leaves before any experience is
    // added.
    if (!player.TryCostCurrency(CurrencyType::DemonGold, price)) return UI::LobbyUI::Toast("uir19");
    const int result = PetSystem::Instance().TryLevelUp(exp, *petItem);
    // Reported once the price is paid, whatever TryLevelUp returned, so a purchase that brings no
    // new level counts as a success too.
    Analytics::Report("buyexp_pet", {{"buyexp_res", "success"}});
    GameLog::LogFormat("打点--->>>小恶魔购买经验{0}，购买结果{1}", "buyexp_res", "success");
    OnLevelUpResult(result, exp);
}

// Shows the outcome of a purchase and also of a refusal made before payment. A new level refreshes
// the cards and queues a pop-up, experience without a level plays an effect on the model, and a
// refusal gets just its toast. The bar and the information pane are refreshed in each of these
// cases.
void LeftPetInfoShow::OnLevelUpResult(int result, int exp) {
    if (result == kLevelled) {
        SetTextOf(petLevelText, ToLocalizationTextFormat("is54", petItem->petInfo->playerPetData->level));
        if (view) {
            for (const Ref<UI::PetPrefab>& card : view->PetPrefabs()) {
                if (card) card->RefreshLevelText();
            }
        }
        UIMgr::Pop(PopPanel::CreateWithPriority(PopName::PopPetLevelUp, kLevelUpPopPriority,
                                                PetSystem::Instance().GetChangedProperty()),
                   PopType::Queue);
    } else if (result == kNoNewLevel) {
        WzMessage::ShowMsg(ToLocalizationTextFormat("uip114", exp), 1, NotifyType::Top, NotifySubType::Blue);
        if (const Ref<UI3DPet> model = UI3DShowPetSystem::Instance().curLeft3DPet) {
            // Hidden and then shown, so the effect is switched on anew even if the last purchase
            // left it visible.
            Hide(model->levelUpsuccess);
            Show(model->levelUpsuccess);
            // The earlier task would otherwise end in the middle of the new effect and hide it too
            // soon.
            if (effectTask_) effectTask_->Stop();
            effectTask_ = TimeTask::Allocate(kLevelUpEffectSeconds, 1);
            // The model is captured, so the effect is hidden on the model that showed it even if
            // curLeft3DPet has moved on to another pet within the 5 seconds.
            effectTask_->AddEndListener(Bind(this, [model] { Hide(model->levelUpsuccess); })).Start();
        }
    }
    if (result != kNoNewLevel) UI::LobbyUI::Toast(Format("uip{0}", result + kLevelUpToastBase));
    SetLevelShow(*petItem, false);
    if (view && view->Widgets().petInfo) view->Widgets().petInfo->Init(petItem);
}

// Releasing.

void LeftPetInfoShow::OnLetGoBtn() {
    // Releasing waits for an answer: LetGo is the pop-up's listener and does its own checks of the
    // pet's state.
    UIMgr::Pop(PopPanel::Create(PopName::PopSelect, {ToLocalizationText("uip38"), Hint::LetGo})
                   .AddListener(Bind(this, &LeftPetInfoShow::LetGo))
                   .SetBlur(true),
               PopType::Now);
}

void LeftPetInfoShow::LetGo() {
    if (PetSystem::Instance().ownedPets.empty() || !petItem) return UI::LobbyUI::Toast("uip36");
    // Only an idle pet gets past this switch. A seeking or fighting pet is refused with a toast
    // and a warning sound, an egg with the sound alone.
    switch (petItem->curState()) {
        case PetState::Seeking:
        case PetState::SeekDone:
            UI::LobbyUI::Toast("extips51");
            AudioSystem::PlayAudio(kWarningSound);
            return;
        case PetState::Battle:
            UI::LobbyUI::Toast("extips53");
            AudioSystem::PlayAudio(kWarningSound);
            return;
        case PetState::Egg:
        case PetState::Incubating:
            AudioSystem::PlayAudio(kWarningSound);
            return;
        case PetState::Idle:
            break;
    }
    // Copied before the release, because ResetPet needs the id afterwards and a reference into the
    // pet's row might not outlast LetGo.
    const std::string guid = petItem->petInfo->playerPetData->guid;
    petItem->LetGo();
    UI3DShowPetSystem::Instance().ResetPet(guid);
    // The list is rebuilt before OnSkinCloseBtn, which walks its cards to turn their cameras back
    // on.
    if (view) view->Reresh();
    OnSkinCloseBtn();
    if (view) Hide(view->Widgets().enhanced);
    UI::LobbyUI::Toast("uip73", NotifySubType::Blue);
    if (view) view->SetInfoShow("pets");
}

void LeftPetInfoShow::OnReNameBtn() {
    if (!petItem) return;
    // The callback holds on to the pet that was being renamed, even if the pane shows another one
    // by the time the name is confirmed.
    const Ptr<Pet> pet = petItem;
    const auto renamed = [this, pet] {
        PetInfoUpdate(pet, view, false);
        if (!view) return;
        for (const Ref<UI::PetPrefab>& card : view->PetPrefabs()) {
            if (!card || card->petItem != pet) continue;
            // The card shows the intensify level before the name: level 3 and the name "Momo" give
            // "+3 Momo".
            card->petName->SetText(
                Format("+{0} {1}", pet->petInfo->playerPetData->intensifyLevel, PetTexts::StoredName(*pet)));
        }
    };
    UIMgr::Pop(
        PopPanel::Create(PopName::PopReName, {ReName::PetReName, pet}).AddListener(Bind(this, renamed)).SetBlur(true),
        PopType::Now);
}

// The skin list. While it is open only the shown pet's model stands on the stage, so the other cards' cameras are off.

void LeftPetInfoShow::OnSkinBtn() {
    if (!petItem || !playerPetSkin) return;
    // When the list is reopened within 0.25 s of closing, the pending task would hide it again.
    if (skinCloseTask_) skinCloseTask_->Stop();
    Show(petSkin);
    playerPetSkin->Init(petItem, petItem->petInfo->basicData->prefab, this);
    Show(skinSelectIcon);
    Hide(infoSelectIcon);
    UI3DShowPetSystem::Instance().HidePrefab(UIName::Pet);
    // Switching these cameras off has to be undone, which OnSkinCloseBtn does when the list closes
    // and OnParentPanelClose when the whole panel does.
    SetOtherPetsCameras(false);
    RefareshSkinShow(skinData);
}

// Undoes OnSkinBtn. The list plays its animations backwards and is hidden 0.25 s later, so that
// they can still be seen.
void LeftPetInfoShow::OnSkinCloseBtn() {
    SetOtherPetsCameras(true);
    Hide(skinSelectIcon);
    ShowIfOrHide(infoSelectIcon, isOpenInfo);
    for (const Ref<TweenAnimation>& animation : skinAnim) {
        if (animation) animation->PlayBackwards();
    }
    if (skinCloseTask_) skinCloseTask_->Stop();
    skinCloseTask_ = TimeTask::Allocate(kSkinCloseSeconds, 1);
    skinCloseTask_->AddEndListener(Bind(this, [this] { Hide(petSkin); })).Start();
    // The skin is looked up again from the pet's row and not taken from skinData, so the model
    // matches what the pet wears now.
    if (petItem) RefareshSkinShow(SkinRowOf(*petItem));
}

// Turns the models' cameras on or off for the pets in the list other than the one shown. A pet may
// have two models: the default one, filed under its guid, and one for its skin, filed under the
// guid joined with the skin's model name.
void LeftPetInfoShow::SetOtherPetsCameras(bool isOn) const {
    if (!view || !petItem) return;
    UI3DShowPetSystem& stage = UI3DShowPetSystem::Instance();
    const std::string& shown = petItem->petInfo->playerPetData->guid;
    for (const Ref<UI::PetPrefab>& card : view->PetPrefabs()) {
        if (!card || !card->petItem || !card->petItem->petInfo) continue;
        const std::string& guid = card->petItem->petInfo->playerPetData->guid;
        if (guid == shown) continue;
        const Ptr<PetSkinData> worn = SkinRowOf(*card->petItem);
        const std::string skinKey = worn ? guid + worn->petSkinModel : std::string();
        const auto second = worn ? stage.ui3Dpet.find(skinKey) : stage.ui3Dpet.end();
        // An entry that holds no model counts as missing, so the default model is used for it.
        const bool hasSecond = second != stage.ui3Dpet.end() && second->second;
        if (isOn) {
            // The card shows the skin model when there is one, else the default model.
            const auto first = stage.ui3DPetModeDic.find(guid);
            const Ref<UI3DPet> model = hasSecond                             ? second->second
                                       : first != stage.ui3DPetModeDic.end() ? first->second
                                                                             : Ref<UI3DPet>();
            if (model) Show(model);
            const Ref<Camera> camera = hasSecond ? stage.GetCameraBuySkinGuid(skinKey) : stage.GetCameraBuyGuid(guid);
            if (camera) Show(&camera->Owner());
            continue;
        }
        // Both cameras go off here, the default one and the skin's, whereas switching on picks
        // just the one whose model the card shows.
        if (const Ref<Camera> camera = stage.GetCameraBuyGuid(guid)) Hide(&camera->Owner());
        if (hasSecond) {
            if (const Ref<Camera> camera = stage.GetCameraBuySkinGuid(skinKey)) Hide(&camera->Owner());
        }
    }
}

void LeftPetInfoShow::OnParentPanelClose() {
    SubPanelView::OnParentPanelClose();
    // Hidden directly, because the task that would have done so after the closing animation is
    // stopped on the next line.
    Hide(petSkin);
    if (skinCloseTask_) skinCloseTask_->Stop();
    if (effectTask_) effectTask_->Stop();
    Hide(skinSelectIcon);
    Hide(infoSelectIcon);
    UI3DShowPetSystem& stage = UI3DShowPetSystem::Instance();
    if (const Ref<UI3DPet> model = stage.curLeft3DPet) {
        Hide(model->enhancedSuccess);
        Hide(model->enhancedfail);
        // Stopping effectTask_ also drops its end listener, so the effect has to be hidden by
        // hand.
        Hide(model->levelUpsuccess);
    }
    // Turns the cameras back on from the stage's own maps, without regard to the cards or to
    // whether the skin list was open.
    for (const auto& [key, model] : stage.ui3Dpet) {
        if (const Ref<Camera> camera = stage.GetCameraBuySkinGuid(key)) Show(&camera->Owner());
    }
    for (const auto& [guid, model] : stage.ui3DPetModeDic) {
        if (const Ref<Camera> camera = stage.GetCameraBuyGuid(guid)) Show(&camera->Owner());
    }
}

void LeftPetInfoShow::SetDesc(const RoleSkillUpgradData& skilUpdata) {
    if (!petItem) return;
    SetTextOf(skillDescribe, PetTexts::SkillDescribe(*petItem, skilUpdata, PetTexts::SkillValues::Column));
    const int level = petItem->petInfo->playerPetData->intensifyLevel;
    SetTextOf(intensifyLevelText, Format("+{0}", level));
    // Besides sparing useless work, this keeps the clamp below valid: with no badges its upper
    // bound would be -1, under its lower bound of 0.
    if (intensifySprs.empty() || !intensifyBg) return;
    // A level of 0, which a row may hold, shows the first badge.
    const auto index = static_cast<std::size_t>(std::clamp(level - 1, 0, static_cast<int>(intensifySprs.size()) - 1));
    // With five badges, level 3 takes index 2 and level 9 is held at index 4.
    if (const Ptr<Sprite> badge = UICache::GetSprite(intensifySprs[index])) intensifyBg->sprite = badge;
}

// SetSkin comes before SetItem, which looks the skin's model up on the stage. A null skin is
// allowed: SetSkin is skipped and SetItem falls back to the default model.
void LeftPetInfoShow::RefareshSkinShow(const Ptr<PetSkinData>& skin) {
    LoadRoleMode();
    if (skin && petItem) UI3DShowPetSystem::Instance().SetSkin(skin, petItem->petInfo->playerPetData->guid);
    SetItem(skin);
}

// Picks the model on display and its camera, preferring the skin's model to the default one, then
// sends the camera's picture to the screen.
void LeftPetInfoShow::SetItem(const Ptr<PetSkinData>& skin) {
    if (!petItem) return;
    const std::string& guid = petItem->petInfo->playerPetData->guid;
    UI3DShowPetSystem& stage = UI3DShowPetSystem::Instance();
    const auto second = skin ? stage.ui3Dpet.find(guid + skin->petSkinModel) : stage.ui3Dpet.end();
    Ref<Camera> camera;
    if (second != stage.ui3Dpet.end() && second->second) {
        stage.curLeft3DPet = second->second;
        camera = stage.GetCameraBuySkinGuid(second->first);
    } else if (const auto found = stage.ui3DPetModeDic.find(guid); found != stage.ui3DPetModeDic.end()) {
        stage.curLeft3DPet = found->second;
        camera = stage.GetCameraBuyGuid(guid);
    }
    if (!camera || !view) return;
    for (const Ref<UI::PetPrefab>& card : view->PetPrefabs()) {
        if (!card || !card->petItem || card->petItem->petInfo->playerPetData->guid != guid) continue;
        // One texture, named after the pet's guid, feeds both the card and this pane, so the
        // camera does not have to render the pet twice.
        RenderTextureMgr::AllocateRenderTexture(UI::PetPrefab::kTexturePre + guid, camera, UI::PetPrefab::kTextureSize,
                                                UI::PetPrefab::kTextureSize, 0, {card->rawImage, rawImage});
    }
}

void LeftPetInfoShow::LoadRoleMode() {
    // The previous pet's voice is cut off, or quick changes between pets would make them speak
    // over each other.
    if (audioSound_ && audioSound_->isPlaying()) audioSound_->Stop();
    UI3DShowPetSystem::Instance().ShowPet();
    Hide(talkImage);
    // Called even without a pet, since it then clears the lines of the one before.
    InitTalkData(petItem);
    if (petItem) audioSound_ = AudioSystem::PlayAudio(VoiceOf(petItem->petInfo->basicData->prefab));
}

std::string LeftPetInfoShow::VoiceOf(PetModel model) {
    switch (model) {
        case PetModel::PetRambo:
            return "bs_p_lanbo";
        case PetModel::PetHarry:
            return "bs_p_hali";
        case PetModel::PetCaren:
            return "bs_p_kalian";
        case PetModel::PetTroy:
            return "bs_p_teluoyi";
        case PetModel::PetQlight:
            return "bs_p_soldier";
        case PetModel::PetNealon:
            return "bs_p_nealon";
    }
    return "";
}

// The talk: groups joined by "@", of which 1 to 4 belong to the model's idles; a group is "chance|line#line...", a
// line "key_seconds".

void LeftPetInfoShow::InitTalkData(const Ptr<Pet>& pet) {
    // Cleared before the early returns, so a pet with no talk does not inherit another pet's
    // lines.
    for (std::vector<std::string>& lines : talks_)
        lines.clear();
    if (!pet) return;
    const std::vector<std::string> groups = Split(pet->petInfo->basicData->petTalk, '@');
    if (groups.size() < 2) return;
    // Group 0 is skipped. From "x@60|a_2#b_3@40|c_1" talks_[0] gets "a_2" and "b_3" and talks_[1]
    // gets "c_1"; the chance before the bar is dropped here.
    for (std::size_t k = 1; k < groups.size() && k <= talks_.size(); ++k) {
        const std::size_t bar = groups[k].find('|');
        // A group without a bar leaves its own list empty, and the later groups keep their places.
        if (bar == std::string::npos) continue;
        talks_[k - 1] = Split(groups[k].substr(bar + 1), '#');
    }
}

// Picks a random line for one idle. It returns an empty string while a bubble is open, for an
// index out of range or for an idle without lines, and SetPetTalk ignores an empty string.
std::string LeftPetInfoShow::GetTalkContent(int index) const {
    if (!infoShow || !infoShow->isShow) return "";
    if (index < 0 || index >= static_cast<int>(talks_.size())) return "";
    const std::vector<std::string>& lines = talks_[static_cast<std::size_t>(index)];
    if (lines.empty()) return "";
    return lines[static_cast<std::size_t>(Random::Shared().Range(0, static_cast<int>(lines.size())))];
}

void LeftPetInfoShow::SetPetTalk(const std::string& talk) {
    if (talk.empty() || !isShow) return;
    // The first "_" divides the line, so a key cannot contain one: "hello_2.5" shows "hello" for
    // 2.5 seconds. Without a "_" the whole line is the key and the time is 0.
    const std::size_t cut = talk.find('_');
    const std::string key = talk.substr(0, cut);
    const float seconds = cut == std::string::npos ? 0 : TypeCastEx::ToFloat(talk.substr(cut + 1));
    SetTextOf(petTalkText, ToLocalizationText(key));
    Show(talkImage);
    // Closes the gate that SetPetTalk and GetTalkContent test, until the timer's end opens it
    // again.
    isShow = false;
    StopTalk();
    showTT = TimeTask::Allocate(seconds, 1);
    showTT
        ->AddEndListener(Bind(this,
                              [this] {
                                  Hide(talkImage);
                                  SetTextOf(petTalkText, "");
                                  isShow = true;
                              }))
        .Start();
}

void LeftPetInfoShow::StopTalk() {
    if (showTT) showTT->Stop();
    showTT = nullptr;
}

/// The skin button of the pet information pane: an unseen skin fits the pet it shows, or else the battle pet.
class RedDotPet6 final : public WzRedDotObj {
public:
    bool IsRed() override {
        // The pane may not exist yet or may have no pet, and the battle pet then stands in. A pet
        // without its saved row gives no dot.
        Ptr<Pet> pet = LeftPetInfoShow::infoShow ? LeftPetInfoShow::infoShow->petItem : nullptr;
        if (!pet) pet = PetSystem::Instance().curBattlePet;
        if (!pet || !pet->GetPetInfo() || !pet->GetPetInfo()->playerPetData) return false;
        return AnyUnseenSkinFits(*pet->GetPetInfo()->playerPetData);
    }
};
TORVEX_TYPE(RedDotPet6, WzRedDotObj);

}  // namespace Game
