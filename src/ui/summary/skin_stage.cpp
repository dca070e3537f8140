/*
 * Puts a chosen skin on the shared 3D stage and fills the rest of the stage with what the player
 * wears. Show picks a helper by skin type; the helpers load a role first and do their remaining
 * work in the callback of that load, except that a booth is requested directly. Preview comes
 * before Show: it decides whether the caller's show action may run at once or a download key has
 * to be checked first. All state lives in the stage and player singletons, so the callbacks
 * capture nothing but copied values.
 */
#include "ui/summary/skin_stage.h"

#include "framework/core/log/game_log.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/resources/downloads/label_downloader.h"
#include "game/data/config/skin_data.h"
#include "game/progression/player_system.h"
#include "ui/showcase/preview_download.h"
#include "ui/showcase/ui3d_characters.h"
#include "ui/showcase/ui3d_models.h"
#include "ui/showcase/ui3d_show_system.h"

namespace Game::UI::SkinStage {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;

// AnimationVoices and VoiceOfAnimation both read this table, so a new row reaches both. Ids must
// stay unique, because the lookup returns the first match.
constexpr AnimationVoice kAnimationVoices[] = {
    {411, "us_juqiang"}, {412, "us_xiuzheng"}, {413, "us_jingjie"}, {414, "us_chaoxiao"}};

constexpr char kAllLabel[] = "Download";
constexpr char kAllDownloadedLog[] = "ui--->>>皮肤界面已经下载了所以的download资源！！";

UI3DShowSystem& Stage() {
    return UI3DShowSystem::Instance();
}

/// The worn booth, melee weapon and rank circle, and with `withWeapon` the shown firearm.
void LoadWornLook(bool withBooth, bool withMelee, bool withWeapon) {
    // The flags let a caller leave out the piece it is previewing, which the worn one would
    // otherwise replace. The firearm id comes from the stage, not from the player's record.
    UI3DShowSystem& stage = Stage();
    const PlayerSystem& player = PlayerSystem::Instance();
    if (withBooth) stage.LoadBooth(player.curBooth());
    if (withMelee) stage.LoadMeleeWeapon(player.curMeleeWeaponSkin());
    stage.LoadRankCircle(player.rank());
    if (withWeapon) stage.LoadWeapon(stage.GetWeaponId());
    stage.SetAll3DModeTrans();
}

// The previewed role takes the place of the worn one, so the booth, melee weapon and firearm can
// all come from the worn look.
void ShowRole(int skinId) {
    Stage().LoadRoleMode(skinId, Unowned([] {
                             LoadWornLook(true, true, true);
                             UI3DShowSystem& stage = Stage();
                             stage.HidePlayer();
                             stage.ShowEffect(UIName::Summary, false);
                             stage.OnPlayerChangeOtherWeapon();
                             stage.Cur3DPetIsShow(false);
                         }));
}

// Loads the worn role first, since the weapon is attached to that role's melee point. LoadWornLook
// is not used here because it would request the worn melee weapon too.
void ShowMelee(int skinId, bool hidesMeleeFirst) {
    Stage().LoadRoleMode(PlayerSystem::Instance().curSkin(), Unowned([skinId, hidesMeleeFirst] {
                             UI3DShowSystem& stage = Stage();
                             stage.LoadBooth(PlayerSystem::Instance().curBooth());
                             stage.OnPlayerChangeMeleeWeapon();
                             if (hidesMeleeFirst && stage.cur3DMeleeWeapon) Hide(stage.cur3DMeleeWeapon);
                             stage.LoadMeleeWeapon(
                                 skinId, Unowned([] {
                                     UI3DShowSystem& loaded = Stage();
                                     // In the hand, and shown: a model taken again from the
                                     // cache is still hidden.
                                     if (loaded.cur3DMeleeWeapon && loaded.cur3DPlayer) {
                                         loaded.cur3DMeleeWeapon->SetTrans(loaded.cur3DPlayer->meleePoint);
                                         Show(loaded.cur3DMeleeWeapon);
                                     }
                                     loaded.LoadRankCircle(PlayerSystem::Instance().rank());
                                     loaded.Cur3DPetIsShow(false);
                                 }));
                         }));
}

// Passes false for the booth, so that the role's callback does not load the worn booth over the
// previewed one requested below.
void ShowBooth(int skinId) {
    Stage().LoadRoleMode(PlayerSystem::Instance().curSkin(), Unowned([] {
                             LoadWornLook(false, true, false);
                             UI3DShowSystem& stage = Stage();
                             stage.HidePlayer();
                             stage.Cur3DPetIsShow(false);
                             stage.ShowEffect(UIName::Summary, false);
                         }));
    Stage().LoadBooth(skinId);
}

// The animation name is captured by copy, so the callback does not depend on the caller's string.
void ShowAnimation(std::string animation, bool showsRole) {
    Stage().LoadRoleMode(PlayerSystem::Instance().curSkin(), Unowned([animation, showsRole] {
                             LoadWornLook(true, true, true);
                             UI3DShowSystem& stage = Stage();
                             stage.OnPlayerChangeOtherWeapon();
                             if (showsRole && stage.cur3DPlayer) Show(stage.cur3DPlayer);
                             stage.ShowAnimation(animation);
                             stage.Cur3DPetIsShow(false);
                         }));
}

}  // namespace

void Show(const Ptr<SkinData>& data, Options options) {
    if (!data) return;
    // A skin type without a case below loads nothing, but the stage is still prepared here and
    // rotated at the end.
    Stage().OnSummaryPanelOpen();
    switch (data->type) {
        case SkinType::Role:
            ShowRole(data->ID);
            break;
        case SkinType::MeleeWeapon:
            ShowMelee(data->ID, options.hidesMeleeFirst);
            break;
        case SkinType::Booth:
            ShowBooth(data->ID);
            break;
        case SkinType::BattleEndAnimation:
            ShowAnimation(data->skin, options.showsRoleForAnimation);
            break;
    }
    Stage().Set3DModeRotation();
}

void Preview(const SkinData& data, const Action& show, const std::function<void(const std::string&)>& check) {
    // Hidden before either branch, so the old role is out of sight even when the skin must first
    // be checked for download.
    if (Stage().cur3DPlayer) PreviewSingleDownload::HidePlayerObj();
    if (ResDownLoader::IsDownloaded(kAllLabel)) {
        GameLog::Log(kAllDownloadedLog);
        return show();
    }
    check(PreviewDownload::SetKey(data.type, data.ID));
}

std::span<const AnimationVoice> AnimationVoices() {
    return kAnimationVoices;
}

// For example, 412 gives "us_xiuzheng", while an id outside the table, such as 500, gives an empty
// string.
std::string VoiceOfAnimation(int animationId) {
    for (const AnimationVoice& voice : kAnimationVoices) {
        if (voice.animationId == animationId) return voice.sound;
    }
    return "";
}

}  // namespace Game::UI::SkinStage
