/*
 * Lists the download keys of the look the player wears and resizes a screen's render texture when
 * a graphics setting changes. The keys come from the current player state on each call. The two
 * resize functions read the stored settings rather than take the new value, so the setting must be
 * written before they are called.
 */
#include "ui/showcase/stage_picture.h"

#include "framework/ui/pictures/render_texture_mgr.h"
#include "game/progression/player_system.h"
#include "game/startup/setting_system.h"
#include "ui/showcase/preview_download.h"

namespace Game::UI::StagePicture {
namespace {

constexpr int kDefaultBooth = 301;

}  // namespace

std::vector<std::string> WornLookKeys() {
    const PlayerSystem& player = PlayerSystem::Instance();
    // A current booth of 0 becomes 301 before its key is made; the two skins are passed on
    // unchanged.
    const int booth = player.curBooth() == 0 ? kDefaultBooth : player.curBooth();
    return {PreviewDownload::SetKey(SkinType::Booth, booth), PreviewDownload::SetKey(SkinType::Role, player.curSkin()),
            PreviewDownload::SetKey(SkinType::MeleeWeapon, player.curMeleeWeaponSkin())};
}

void OnSetChanged(const std::string& textureKey, SettingItem item) {
    const GameSettingData& setting = SettingSystem::Instance().settingData;
    const auto resize = [&textureKey](int width, int height) {
        RenderTextureMgr::ChangeRenderTextureSize(textureKey, width, height, 0);
    };
    if (item == SettingItem::Quality) {
        const GameQuality quality = setting.curGameQualityType;
        if (quality == GameQuality::High || quality == GameQuality::Equilibrium) resize(kWidth, kHeight);
        if (quality == GameQuality::Performance) resize(2155, 970);
    } else if (item == SettingItem::TextureQuality) {
        // A resolution other than 480, 720 or 1080 matches neither test, so the texture keeps its
        // size.
        if (setting.resolution == 480) resize(640, 640);
        if (setting.resolution == 720 || setting.resolution == 1080) resize(720, 720);
    }
}

void OnSquareSetChanged(const std::string& textureKey, SettingItem item) {
    constexpr int kSmallSide = 640;
    const GameSettingData& setting = SettingSystem::Instance().settingData;
    // 0 means no resize. At resolution 480 a texture quality change sets 640 and resizes to 640 by
    // 640; an unlisted value or another setting leaves 0, and the texture is untouched.
    int side = 0;
    if (item == SettingItem::TextureQuality) {
        if (setting.resolution == 480) side = kSmallSide;
        if (setting.resolution == 720 || setting.resolution == 1080) side = kSquareSide;
    } else if (item == SettingItem::Quality) {
        const GameQuality quality = setting.curGameQualityType;
        if (quality == GameQuality::High || quality == GameQuality::Equilibrium) side = kSquareSide;
        if (quality == GameQuality::Performance) side = kSmallSide;
    }
    if (side > 0) RenderTextureMgr::ChangeRenderTextureSize(textureKey, side, side, 0);
}

}  // namespace Game::UI::StagePicture
