/*
 * Finds the channel of a sound by its name and plays it at the volume the settings allow. `Init`
 * loads the names and copy limits, `AllocateAudio` picks a player by channel, and the `PlayAudio`
 * overloads first make room by stopping the oldest copy. Music runs through two lasting players,
 * `bgMusice` and `sceneMusice`, and `PlayMusic` fades a running track out before `StartTrack`
 * begins the next. All state is global, so a second session in the same process needs `Reset` in
 * between. Two components at the end let scene objects play interface sounds.
 */
#include "game/startup/audio_system.h"

#include <algorithm>
#include <map>
#include <ranges>

#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/canvas/controls/button.h"
#include "engine/core/format.h"
#include "engine/io/json_binding.h"
#include "framework/core/log/game_log.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/resources/audio/sound.h"
#include "framework/resources/file_path_util.h"
#include "framework/resources/loading/res_kit_const.h"
#include "game/battle/battle_mediation.h"
#include "game/startup/setting_system.h"

namespace Game {

/// A row of "SoundPlayConfig.json".
struct SoundPlayConfigInfo {
    int index = 0;
    std::string name;
    // How many copies may sound at once. A sound without a row gets 1.
    int count = 0;
    // The distances are kept as text and turned into numbers by `GetDis`. Their defaults equal
    // those of `Distances`.
    std::string minDis = "25";
    std::string maxDis = "50";
    bool isBlink = false;
};
TORVEX_STRUCT(SoundPlayConfigInfo, index, name, count, minDis, maxDis, isBlink);

namespace AudioSystem {
namespace {

constexpr float switchMusicDelay = 1.5f;
constexpr float playBGMusicDelay = 1.5f;
constexpr float stopBGMusicDelay = 0.5f;

// Channel name to sound names, as the file has it. `audioTypeDic` is the same data turned round,
// for finding a sound's channel.
OrderedMap<std::string, std::vector<std::string>> audioDic;
// The transparent comparison lets `find` take a `string_view` without building a string.
std::map<std::string, AudioType, std::less<>> audioTypeDic;
std::map<std::string, SoundPlayConfigInfo, std::less<>> soundPlayConfigs;
/// Before it, every name is unknown and no name is missing.
bool isInited = false;

const GameSettingData& Settings() {
    return SettingSystem::Instance().settingData;
}

float VolumeOf(const std::string& channelVolume) {
    // The smaller value wins and the two are not multiplied: a channel at 0.8 under a master
    // volume of 0.5 plays at 0.5.
    return std::min(ToFloat(channelVolume), ToFloat(Settings().mainVoiceValue));
}

Ptr<Audio> WithVolume(const Ptr<Audio>& player, const std::string& channelVolume) {
    player->SetVolume(VolumeOf(channelVolume));
    return player;
}

void OnSetChanged(SettingItem item) {
    if (item == SettingItem::Audio && bgMusice) SetAudio();
}

/// The oldest first.
std::vector<Ref<Audio>> PlayingCopies(std::optional<std::string_view> name) {
    // Without a name this lists the copies of every sound, which is what `StopAllSound` asks for.
    const std::vector<Ref<Sound>> sounds = PoolableUtil::GetPoolList<Sound>(name);
    return {sounds.begin(), sounds.end()};
}

Ptr<Audio> TakePlayer(std::string_view name) {
    // Must come before the allocation, or the new copy would be counted against the limit and
    // could itself bring about a stop.
    StopAudio(name);
    return AllocateAudio(name);
}

// Chains lobby tracks. The name is parsed as a `ZhuJieMian` value, so a background track outside
// that list ends without a successor. A missing player or an empty name counts as lobby music.
void OnBackgroundEnd() {
    const bool isLobbyMusic =
        !bgMusice || bgMusice->name().empty() || ParseEnum<ZhuJieMian>(bgMusice->name(), LetterCase::Ignore);
    if (isLobbyMusic) PlayMusic(MusicType::BG, GetRandomZhuJieMianBgm());
}

// Returns a reference so that `StartTrack` can put a new player in place. Any type other than BG
// gives the scene player.
Ptr<Musice>& PlayerOf(MusicType type) {
    return type == MusicType::BG ? bgMusice : sceneMusice;
}

void StartTrack(MusicType type, std::string_view name) {
    const Ptr<Audio> taken = AllocateAudio(name);
    const Ptr<Musice> player = PlayerOf(type) = taken.As<Musice>();
    // A name from a sound channel yields a player that is no `Musice`. It goes back to its pool,
    // and the slot stays null.
    if (taken && !player) taken->RecycleSelf();
    // Mutes the new player before it starts if music is switched off.
    SetAudio();
    if (!player) return;

    if (type == MusicType::BG) {
        player->Play(playBGMusicDelay, OnBackgroundEnd);
    } else {
        player->Play(switchMusicDelay, nullptr);
    }
}

// Each line leaves out only the other type, so `ALL` reaches both players.
void ForPlayers(MusicType type, const auto& action) {
    if (type != MusicType::Scene && bgMusice) action(*bgMusice);
    if (type != MusicType::BG && sceneMusice) action(*sceneMusice);
}

}  // namespace

void Init() {
    const std::string folder = FilePathUtil::PersistentDataPath4Res();
    audioDic = FromJson<decltype(audioDic)>(Json::Load(folder + ResKitConst::AudioDataJson));
    audioTypeDic.clear();
    for (const auto& [channel, names] : audioDic) {
        for (const std::string& name : names) {
            // A name listed under two channels keeps the first. A channel that is no `AudioType`
            // is filed as `Main`, for which `AllocateAudio` gives null without logging an error.
            audioTypeDic.emplace(name, ParseEnum<AudioType>(channel).value_or(AudioType::Main));
        }
    }
    // The first row of a name holds.
    soundPlayConfigs.clear();
    const Json rows = Json::Load(folder + ResKitConst::SoundPlayConfigJson);
    for (const SoundPlayConfigInfo& row : FromJson<std::vector<SoundPlayConfigInfo>>(rows)) {
        soundPlayConfigs.emplace(row.name, row);
    }
    Signal<SettingItem>& settingsChanged = SettingSystem::Instance().onSetChanged;
    // `Init` may run more than once, and the check keeps the handler from being added twice.
    if (!settingsChanged.Contains(OnSetChanged)) settingsChanged.Add(OnSetChanged);
    isInited = true;
}

// Leaves `OnSetChanged` subscribed. It does nothing while `bgMusice` is null, and the next `Init`
// finds it in place.
void Reset() {
    audioDic.clear();
    audioTypeDic.clear();
    soundPlayConfigs.clear();
    isInited = false;
    bgMusice = nullptr;
    sceneMusice = nullptr;
}

Ptr<Audio> AllocateAudio(std::string_view name) {
    const auto channel = audioTypeDic.find(name);
    if (channel == audioTypeDic.end()) {
        // Past the game's log switch, so that no test overlooks a missing sound.
        if (isInited) Log::Error(Format("没有找到名字为{0}的声音类型", name) + AskedByActing());
        return nullptr;
    }

    const GameSettingData& settings = Settings();
    // Music gets a player even when it is switched off. `SetAudio` mutes it instead, so the track
    // can be heard as soon as the setting changes back. The sound channels below give null when
    // they are off.
    if (channel->second == AudioType::BG) return WithVolume(Musice::Allocate(name, true), settings.bgMusicValue);
    if (channel->second == AudioType::UISound && settings.isUiVoiceOpen) {
        return WithVolume(Sound::Allocate(name, false), settings.uiVoiceValue);
    }
    if (channel->second == AudioType::BattleSound && settings.isBattleVoiceOpen) {
        return WithVolume(Sound::Allocate(name, false), settings.battleVoiceValue);
    }
    return nullptr;
}

Ptr<Audio> PlayAudio(std::string_view name, bool isLoop) {
    Ptr<Audio> player = TakePlayer(name);
    if (!player) return nullptr;
    player->SetLoop(isLoop);
    player->Play();
    return player;
}

Ptr<Audio> PlayAudio(std::string_view name, Vector3 position, bool isLoop) {
    Ptr<Audio> player = TakePlayer(name);
    if (!player) return nullptr;
    // Distances come from the sound's configuration row, or 25 and 50 without one.
    const auto [minDis, maxDis] = GetDis(name);
    player->SetLoop(isLoop);
    player->Play(position, minDis, maxDis);
    return player;
}

Ptr<Audio> PlayAudio(std::string_view name, Ref<SceneObject> parent, Vector3 localPosition) {
    Ptr<Audio> player = TakePlayer(name);
    if (!player) return nullptr;
    const auto [minDis, maxDis] = GetDis(name);
    player->Play(parent, localPosition, minDis, maxDis);
    return player;
}

void StopAudio(std::string_view name) {
    const std::vector<Ref<Audio>> copies = PlayingCopies(name);
    // With a limit of 3 and three copies playing, the oldest stops and makes room for one more.
    // With two playing nothing happens.
    if (!copies.empty() && std::ssize(copies) >= GetMaxSound(name)) copies.front()->Stop();
}

void MustStopAudio(std::string_view name) {
    const std::vector<Ref<Audio>> copies = PlayingCopies(name);
    if (!copies.empty()) copies.front()->Stop();
}

void StopAllSound() {
    // The list is complete before the first stop, so a stop that changes the pool does not disturb
    // the loop.
    const std::vector<Ref<Audio>> sounds = PlayingCopies(std::nullopt);
    for (const Ref<Audio>& sound : std::views::reverse(sounds)) {
        sound->Stop();
    }
    bgMusice = nullptr;
    sceneMusice = nullptr;
}

void PlayMusic(MusicType type, std::string_view name) {
    const Ptr<Musice> current = PlayerOf(type);
    const bool isPlaying = current && current->isPlaying();
    // Asking for the track that is already playing leaves it running and does not restart it.
    if (isPlaying && current->name() == name) return;
    if (type == MusicType::BG) GameLog::LogFormat("开始播放音乐{0}", type);
    if (!isPlaying) return StartTrack(type, name);

    SetAudio();
    // The next track starts from the callback, after the fade. The name is copied into a string
    // because the caller's view may be gone by then.
    current->Stop(stopBGMusicDelay, Unowned([type, next = std::string(name)] {
                      // A scene track is dropped if the battle ended during the fade. Background
                      // music starts regardless.
                      if (type == MusicType::BG || !BattleMediation::isGameEnd) StartTrack(type, next);
                  }));
}

void StopMusic(MusicType type) {
    ForPlayers(type, [](Musice& player) { player.Stop(stopBGMusicDelay, nullptr); });
    GameLog::LogFormat("停止播放音乐{0}", type);
}

void PauseMusic(MusicType type, bool pause) {
    ForPlayers(type, [pause](Musice& player) { pause ? player.Pause() : player.UnPause(); });
}

void SetAudio() {
    const GameSettingData& settings = Settings();
    // Switching music off mutes the player and does not stop it, so the track keeps its place. The
    // volume is set only when the player can be heard.
    const auto apply = [&](const Ptr<Musice>& player, bool isHeard) {
        if (!player) return;
        player->SetMute(!isHeard);
        if (isHeard) player->SetVolume(VolumeOf(settings.bgMusicValue));
    };
    // Lobby music needs both the main and the music switch, while the scene player follows the
    // main switch alone. Both take the music volume.
    apply(bgMusice, settings.isMainVoiceOpen && settings.isBgMusicOpen);
    apply(sceneMusice, settings.isMainVoiceOpen);
}

std::string GetRandomZhuJieMianBgm() {
    const std::vector<ZhuJieMian> tracks = EnumValues<ZhuJieMian>();
    // The upper bound has to be exclusive: three tracks ask for `Range(0, 3)`, and `at` would
    // throw on an index of 3.
    return EnumName(tracks.at(Random::Shared().Range(0, static_cast<int>(tracks.size()))));
}

std::vector<std::string> GetBGAudios() {
    return audioDic[EnumName(AudioType::BG)];
}

std::string GetAudioTypeByName(std::string_view name) {
    const auto channel = audioTypeDic.find(name);
    return channel == audioTypeDic.end() ? "" : EnumName(channel->second);
}

int GetMaxSound(std::string_view name) {
    const auto row = soundPlayConfigs.find(name);
    // The default of 1 makes an unlisted sound replace its running copy instead of overlapping it.
    return row == soundPlayConfigs.end() ? 1 : row->second.count;
}

Distances GetDis(std::string_view name) {
    const auto row = soundPlayConfigs.find(name);
    if (row == soundPlayConfigs.end()) return {};
    return {ToFloat(row->second.minDis), ToFloat(row->second.maxDis)};
}

}  // namespace AudioSystem

/// Plays a sound when the button on its object is clicked.
class SoundButton final : public Component {
public:
    std::string soundName;

private:
    void OnCreated() override {
        const Ref<Button> button = Owner().GetComponent<Button>();
        if (!button) {
            Log::Error(Format("The click sound {0} stands on {1}, which is no button", soundName, Owner().Path()));
            return;
        }
        // The name is read at the click and not here, so a later change of `soundName` takes
        // effect.
        button->onClick.Add(Bind(this, [this] { AudioSystem::PlayAudio(soundName, false); }));
    }
};
TORVEX_TYPE(SoundButton, Component, soundName);

/// Plays the audio source on its object whenever that appears, at the interface volume.
class UISoundItem final : public Component {
    void OnEnabled() override {
        const Ref<AudioSource> audioSource = Owner().GetComponent<AudioSource>();
        if (!audioSource) {
            Log::Error(Format("The interface sound on {0} has no audio source to play", Owner().Path()));
            return;
        }
        // Read afresh at each appearance, so a changed switch or volume applies the next time the
        // object is shown. The source plays its own clip, without the names and copy limits of
        // `AudioSystem`.
        const GameSettingData& settings = SettingSystem::Instance().settingData;
        if (!settings.isUiVoiceOpen) return;
        audioSource->volume = ToFloat(settings.uiVoiceValue);
        audioSource->Play();
    }
};
TORVEX_TYPE(UISoundItem, Component);

}  // namespace Game
