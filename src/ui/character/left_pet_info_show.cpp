#include "ui/character/left_pet_info_show.h"

#include "engine/base/random.h"
#include "engine/base/text.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/net/net_util.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/time_task.h"
#include "framework/resources/audio/audio.h"
#include "framework/ui/pictures/render_texture_mgr.h"
#include "game/data/config/role_data.h"
#include "game/data/data_system.h"
#include "game/items/item_system.h"
#include "game/pets/pet.h"
#include "game/pets/pet_system.h"
#include "game/pets/pet_texts.h"
#include "game/progression/player_system.h"
#include "game/progression/role/role_system.h"
#include "game/role/skills/role_skill.h"
#include "game/startup/audio_system.h"
#include "ui/character/pet_panel.h"
#include "ui/character/pet_prefab.h"
#include "ui/character/pet_role_skill.h"
#include "ui/character/ui_cache.h"
#include "ui/showcase/ui3d_show_pet_system.h"

namespace Game {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

void SetTextOf(const Ref<Text>& text, std::string value) {
    if (text) text->SetText(std::move(value));
}

Ptr<PetSkinData> SkinRowOf(const Pet& pet) {
    return PetSystem::Instance().GetPetSkinDataById(pet.petInfo->playerPetData->petSkin);
}

}  // namespace

TORVEX_TYPE(LeftPetInfoShow, Component, petNameText, petLevelText, skillNameText, skillDescribe, intensifyLevelText,
            nowStarText, inEggText, petTalkText, talkImage, selecObj, petInEgg, petIsNotInEgg, lockObj, rawImage,
            petSkillIcon, petSkillQualitys, petStateList);

void LeftPetInfoShow::PetInfoUpdate(Ptr<Pet> pet, Ref<UI::PetPanelView> panel, bool isFirst) {
    view = std::move(panel);
    isShow = true;
    infoShow = this;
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
    const Color frame = view ? view->QualityColor(static_cast<int>(kind.quality)) : Color(1, 1, 1, 1);
    for (const Ref<Image>& image : petSkillQualitys) {
        if (image) image->color = frame;
    }
    if (skillData) {
        SetTextOf(skillNameText, ToLocalizationText(skillData->name));
        if (const Ptr<Sprite> icon = UICache::GetSprite(skillData->icon); icon && petSkillIcon)
            petSkillIcon->sprite = icon;
    }
    const auto state = static_cast<std::size_t>(petItem->curState());
    if (state < petStateList.size()) SetTextOf(nowStarText, ToLocalizationText(petStateList[state]));
    if (const Ptr<RoleSkillUpgradData> upgrade = PetRoleSkill::UpgradeAt(*petItem, row.intensifyLevel))
        SetDesc(*upgrade);

    Hide(selecObj);
    skinData = SkinRowOf(*petItem);
    if (isFirst) {
        LoadRoleMode();
        if (skinData) UI3DShowPetSystem::Instance().SetSkin(skinData, row.guid);
        SetItem(skinData);
    }
    SetTextOf(petLevelText, ToLocalizationTextFormat("is54", row.level));
    ShowIfOrHide(lockObj, row.level >= PlayerSystem::Instance().level());

    const bool isEgg = petItem->curState() == PetState::Egg;
    const bool isInEgg = isEgg || petItem->curState() == PetState::Incubating;
    SetTextOf(inEggText, ToLocalizationText(!NetUtil::IsNet() ? "uic08" : isEgg ? "uip116" : "uip118"));
    ShowIfOrHide(petInEgg, isInEgg);
    ShowIfOrHide(petIsNotInEgg, !isInEgg);
}

void LeftPetInfoShow::SetDesc(const RoleSkillUpgradData& skilUpdata) {
    if (!petItem) return;
    SetTextOf(skillDescribe, PetTexts::SkillDescribe(*petItem, skilUpdata, PetTexts::SkillValues::Column));
    SetTextOf(intensifyLevelText, Format("+{0}", petItem->petInfo->playerPetData->intensifyLevel));
}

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
        RenderTextureMgr::AllocateRenderTexture(UI::PetPrefab::kTexturePre + guid, camera, UI::PetPrefab::kTextureSize,
                                                UI::PetPrefab::kTextureSize, 0, {card->rawImage, rawImage});
    }
}

void LeftPetInfoShow::LoadRoleMode() {
    if (audioSound_ && audioSound_->isPlaying()) audioSound_->Stop();
    UI3DShowPetSystem::Instance().ShowPet();
    Hide(talkImage);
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
    for (std::vector<std::string>& lines : talks_)
        lines.clear();
    if (!pet) return;
    const std::vector<std::string> groups = Split(pet->petInfo->basicData->petTalk, '@');
    if (groups.size() < 2) return;
    for (std::size_t k = 1; k < groups.size() && k <= talks_.size(); ++k) {
        const std::size_t bar = groups[k].find('|');
        if (bar == std::string::npos) continue;
        talks_[k - 1] = Split(groups[k].substr(bar + 1), '#');
    }
}

std::string LeftPetInfoShow::GetTalkContent(int index) const {
    if (!infoShow || !infoShow->isShow) return "";
    if (index < 0 || index >= static_cast<int>(talks_.size())) return "";
    const std::vector<std::string>& lines = talks_[static_cast<std::size_t>(index)];
    if (lines.empty()) return "";
    return lines[static_cast<std::size_t>(Random::Shared().Range(0, static_cast<int>(lines.size())))];
}

void LeftPetInfoShow::SetPetTalk(const std::string& talk) {
    if (talk.empty() || !isShow) return;
    const std::size_t cut = talk.find('_');
    const std::string key = talk.substr(0, cut);
    const float seconds = cut == std::string::npos ? 0 : TypeCastEx::ToFloat(talk.substr(cut + 1));
    SetTextOf(petTalkText, ToLocalizationText(key));
    Show(talkImage);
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

}  // namespace Game
