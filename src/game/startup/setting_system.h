#pragma once

#include "engine/core/signal.h"
#include "framework/core/services/mono_singleton.h"
#include "game/startup/game_setting_data.h"

namespace Game {

class QualitySetingInBattle;

/// Owns the player's settings, applies them to the engine and tells listeners what changed. Only `SaveSetting` writes
/// the file.
class SettingSystem final : public MonoSingleton<SettingSystem> {
public:
    /// A missing or damaged file is replaced by the first run's settings.
    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override;
    void OnSingletonInit() override { Owner().KeepAcrossScenes(); }
    /// Writes the settings as they are now, on a worker.
    void SaveSetting();

    void SetAuxiliaryTargeting(bool value) { settingData.isAuxiliaryTargeting = value; }
    void SetJoystickFollow(bool value) { settingData.isJoystickFollow = value; }
    void SetJoystickShow(bool value);
    void SetCameraSensitivity(float value);
    void SetShootType(ShootType type);

    void SetQuality(GameQuality preset);
    // Given `Custom`, these also change the custom preset.
    void SetRealTimeLight(bool value, GameQuality preset);
    void SetGlow(bool value, GameQuality preset);
    void SetDepthOfField(bool value, GameQuality preset);
    void SetAntiAliasing(bool value, GameQuality preset);
    void SetTextureQuality(TextureQuality value, GameQuality preset);
    void SetFPS(int value, GameQuality preset);
    /// While `Custom` is active it changes the custom preset alone.
    void SetEffectQuality(EffectQuality value);
    void SetCustomResolution(int value);
    /// Holds the frame rate without storing it.
    void LockFPS(int fps);
    void UnLockFPS();

    void SetAudio(AudioType type, bool isOpen, float value);
    void SetShock(bool value);
    void SetLanguage(LanguageType type);

    GameSettingData settingData;
    /// Empty before `Init`.
    Ref<QualitySetingInBattle> qualitySetingInBattle;
    Signal<SettingItem> onSetChanged;
    Signal<bool> onSetJoystickShow;
    Signal<ShootType> onSetShootType;

private:
    void InitQuality(GameQuality preset);
    bool IsCustom() const { return settingData.curGameQualityType == GameQuality::Custom; }

    template <class T>
    void Store(T GameSettingCustomData::* field, T value, GameQuality preset, SettingItem item);
};

}  // namespace Game
