/*
 * Loads the player's settings, pushes them into the engine, and changes them one at a time while
 * the game runs. A setter typically writes `settingData`, sets the engine where that is needed,
 * and raises a signal from which listeners read the new value. A preset change goes through
 * `InitQuality`, which runs the single setters again so that engine and listeners get each value.
 * Changes stay in memory until `SaveSetting` hands a snapshot to a worker. `Init` must come first,
 * since it replaces `settingData` as a whole.
 */
#include "game/startup/setting_system.h"

#include <mutex>

#include "engine/assets/assets.h"
#include "engine/assets/template.h"
#include "engine/base/log.h"
#include "engine/base/number_text.h"
#include "engine/core/background.h"
#include "engine/io/files.h"
#include "engine/io/json_binding.h"
#include "engine/render/graphics.h"
#include "framework/core/events/event_center.h"
#include "framework/core/files/io_ex.h"
#include "framework/resources/effects/render_system.h"
#include "framework/resources/file_path_util.h"
#include "framework/resources/loading/res_kit_const.h"
#include "framework/resources/vibrations.h"
#include "game/data/event_id.h"
#include "game/startup/quality_objects.h"

namespace Game {
namespace {

constexpr int kAntiAliasingSamples = 2;

std::string SettingsFile() {
    return FilePathUtil::PersistentDataPath4Res() + ResKitConst::SettingDataJson;
}

// A number read from JSON may match no enumerator, so it is looked up among the enum's members.
bool IsMember(NamedEnum auto value) {
    return EnumTypeOf<decltype(value)>().FindMember(static_cast<int>(value)) != nullptr;
}

bool IsUsable(const GameSettingData& data) {
    // Without a custom preset, the same fields of the active settings are checked in its place.
    const GameSettingCustomData custom = data.customData.value_or(data);
    return IsMember(data.curGameQualityType) && IsMember(data.languageType) && IsMember(data.shootType) &&
           IsMember(custom.textureQuality) && IsMember(custom.effectQuality) && custom.resolution > 0;
}

std::optional<GameSettingData> ReadSettings() {
    if (!Files::Exists(SettingsFile())) return std::nullopt;
    try {
        auto data = FromJson<GameSettingData>(Json::Load(SettingsFile()));
        // Thrown inside the `try`, so a bad value ends like malformed JSON: a warning and no
        // settings.
        if (!IsUsable(data)) throw JsonError("a value is out of range");
        return data;
    } catch (const std::runtime_error& error) {
        Log::Warning(std::string("The settings cannot be read and are reset: ") + error.what());
        return std::nullopt;
    }
}

/// Workers may take their writes in any order, so an older snapshot is dropped.
void WriteSnapshot(const std::string& file, const std::string& text, int number) {
    // The lock covers both the check and the write, so two workers can neither interleave in the
    // file nor pass the check together.
    static std::mutex lock;
    static int written = 0;
    const std::scoped_lock guard(lock);
    // If snapshot 5 is written before 4, then `written` is 5 and 4 returns here. Numbers start at
    // 1, so the first snapshot passes.
    if (number < written) return;
    written = number;
    IOEx::WriteTo(text, file);
}

}  // namespace

Ptr<AsyncProcess> SettingSystem::Init(Ptr<AsyncProcess> process) {
    const std::optional<GameSettingData> stored = ReadSettings();
    settingData = stored ? *stored : GameSettingData::Default();
    // Written at once and not through `SaveSetting`, so the first run's file does not wait for a
    // worker.
    if (!stored) IOEx::WriteTo(ToJson(settingData).Dump(), SettingsFile());
    // `SetQuality` would return early here, because the loaded preset already equals the one asked
    // for, and the engine would get none of the values.
    InitQuality(settingData.curGameQualityType);

    // Comes after the settings are loaded, because the component reads them in `OnCreated`. The
    // check keeps a second `Init` from making another one.
    if (!qualitySetingInBattle) {
        const Ptr<Template> source = Assets::Load<Template>("QualitySetingInBattle/QualitySetingInBattle");
        qualitySetingInBattle = source->Instantiate(&Owner())->GetComponent<QualitySetingInBattle>();
    }
    SetShock(settingData.isVibrations);
    // Goes to the manager directly, as this class's `SetLanguage` would also send the
    // `SwitchLanguage` event.
    LocalizationMgr::SetLanguage(settingData.languageType);
    return MonoSingleton::Init(process);
}

void SettingSystem::SaveSetting() {
    static int snapshots = 0;
    // The text and the number are made on the calling thread, so the worker never reads
    // `settingData` while the game changes it. The counter has no lock, so calls must come from
    // one thread.
    RunOnWorker([file = SettingsFile(), text = ToJson(settingData).Dump(), number = ++snapshots] {
        WriteSnapshot(file, text, number);
    });
}

void SettingSystem::SetJoystickShow(bool value) {
    settingData.isShowJoystick = value;
    onSetJoystickShow.Raise(value);
}

void SettingSystem::SetCameraSensitivity(float value) {
    settingData.cameraSensitivity = NumberText(value);
}

void SettingSystem::SetShootType(ShootType type) {
    if (settingData.shootType == type) return;
    settingData.shootType = type;
    onSetShootType.Raise(type);
}

void SettingSystem::SetQuality(GameQuality preset) {
    if (settingData.curGameQualityType == preset) return;
    // `Quality` is raised after all the values are in place, so its listeners never see a
    // half-applied preset. The single items have been raised before it.
    InitQuality(preset);
    onSetChanged.Raise(SettingItem::Quality);
}

void SettingSystem::InitQuality(GameQuality preset) {
    // Must precede the setters below: they raise signals whose listeners, such as `PlayerLight`,
    // read the active preset.
    settingData.curGameQualityType = preset;
    settingData.InitQuality(preset);
    // The render scale is all that the quality levels differ in, beyond the switches below.
    Graphics::Settings().qualityLevel = static_cast<int>(preset);
    RenderSystem::Instance().SetCumtomReslution(settingData.resolution);

    // Each call hands a field its own value back. That leaves `settingData` as it is, but sets the
    // engine and tells the listeners.
    SetRealTimeLight(settingData.isRealTimeLighting, preset);
    SetGlow(settingData.isGlow, preset);
    SetDepthOfField(settingData.isDepthOfField, preset);
    SetAntiAliasing(settingData.isAntiAliasing, preset);
    SetTextureQuality(settingData.textureQuality, preset);
    SetFPS(settingData.fps, preset);
}

// Writes one field to the active settings and, for `Custom`, to the custom preset as well: 60
// frames given with `Custom` lands in both, with `High` only in the active settings. The signal
// comes last, so listeners read the new value, and it is raised even for an unchanged one, which
// `InitQuality` relies on.
template <class T>
void SettingSystem::Store(T GameSettingCustomData::* field, T value, GameQuality preset, SettingItem item) {
    settingData.*field = value;
    if (preset == GameQuality::Custom) settingData.Custom().*field = value;
    onSetChanged.Raise(item);
}

void SettingSystem::SetRealTimeLight(bool value, GameQuality preset) {
    Store(&GameSettingCustomData::isRealTimeLighting, value, preset, SettingItem::RealTimeLight);
}

void SettingSystem::SetGlow(bool value, GameQuality preset) {
    Store(&GameSettingCustomData::isGlow, value, preset, SettingItem::Glow);
}

void SettingSystem::SetDepthOfField(bool value, GameQuality preset) {
    Store(&GameSettingCustomData::isDepthOfField, value, preset, SettingItem::DepthOfField);
}

void SettingSystem::SetAntiAliasing(bool value, GameQuality preset) {
    Graphics::Settings().antiAliasing = value ? kAntiAliasingSamples : 0;
    Store(&GameSettingCustomData::isAntiAliasing, value, preset, SettingItem::AntiAliasing);
}

void SettingSystem::SetTextureQuality(TextureQuality value, GameQuality preset) {
    // The enum's number goes to the engine as it is, so renumbering `TextureQuality` would change
    // what players see.
    Graphics::Settings().textureMipLimit = static_cast<int>(value);
    Store(&GameSettingCustomData::textureQuality, value, preset, SettingItem::TextureQuality);
}

void SettingSystem::SetFPS(int value, GameQuality preset) {
    LockFPS(value);
    Store(&GameSettingCustomData::fps, value, preset, SettingItem::FPS);
}

void SettingSystem::SetEffectQuality(EffectQuality value) {
    // A reference, so that the comparison and the write below reach the same record. The choice
    // goes by the active preset, as no preset is passed in.
    EffectQuality& stored = IsCustom() ? settingData.Custom().effectQuality : settingData.effectQuality;
    if (stored == value) return;
    stored = value;
    onSetChanged.Raise(SettingItem::EffectQuality);
}

void SettingSystem::SetCustomResolution(int value) {
    settingData.Custom().resolution = value;
    RenderSystem::Instance().SetCumtomReslution(value);
    onSetChanged.Raise(SettingItem::Resolution);
}

void SettingSystem::LockFPS(int fps) {
    Graphics::Settings().targetFrameRate = fps;
}

void SettingSystem::UnLockFPS() {
    // Takes the rate from the stored settings, so a hold needs no memory of what it replaced.
    LockFPS(IsCustom() ? settingData.Custom().fps : settingData.fps);
}

void SettingSystem::SetAudio(AudioType type, bool isOpen, float value) {
    // Takes references, so the switch below only has to pick the channel's pair of fields. The
    // volume is kept as text.
    const auto store = [&](bool& channelSwitch, std::string& volume) {
        channelSwitch = isOpen;
        volume = NumberText(value);
    };
    switch (type) {
        case AudioType::Main:
            store(settingData.isMainVoiceOpen, settingData.mainVoiceValue);
            break;
        case AudioType::BG:
            store(settingData.isBgMusicOpen, settingData.bgMusicValue);
            break;
        case AudioType::BattleSound:
            store(settingData.isBattleVoiceOpen, settingData.battleVoiceValue);
            break;
        case AudioType::UISound:
            store(settingData.isUiVoiceOpen, settingData.uiVoiceValue);
            break;
    }
    // One item serves all channels, so a listener cannot tell from it which of them changed.
    onSetChanged.Raise(SettingItem::Audio);
}

void SettingSystem::SetShock(bool value) {
    settingData.isVibrations = value;
    VibrationsSystem::Instance().On(value);
}

void SettingSystem::SetLanguage(LanguageType type) {
    settingData.languageType = type;
    LocalizationMgr::ChangeLanguage(type);
    // Sent after the manager has changed the language, so that receivers do not act on the old
    // one.
    EventCenter::SendEvent(EventType::Battle, EventID::SwitchLanguage);
}

}  // namespace Game
