#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/resources/audio/musice.h"
#include "game/namespace.h"

namespace Game {

TORVEX_ENUM(MusicType, BG = 0, Scene = 1, ALL = 2);
/// The lobby's tracks.
TORVEX_ENUM(ZhuJieMian, bg_zhujiemian = 0, bg_zhujiemian_1 = 1, bg_zhujiemian_2 = 2);

/// The game's one way to sound. Before `Init` it knows no names, and so plays nothing.
namespace AudioSystem {

/// A sound is at full volume within `minDis` and silent beyond `maxDis`.
struct Distances {
    float minDis = 25;
    float maxDis = 50;
};

inline Ptr<Musice> bgMusice;
inline Ptr<Musice> sceneMusice;

/// Reads the names and limits afresh, in place of any that an earlier call read.
void Init();
/// Forgets the names, the limits and both music players, as a new process has them: for a program that runs one
/// session after another in a single process, between two of them.
void Reset();

// Each gives null for an unknown name and on a channel that is switched off. Once a sound has reached its limit of
// copies, a new one replaces the oldest.
Ptr<Audio> PlayAudio(std::string_view name, bool isLoop = false);
Ptr<Audio> PlayAudio(std::string_view name, Vector3 position, bool isLoop = false);
Ptr<Audio> PlayAudio(std::string_view name, Ref<SceneObject> parent, Vector3 localPosition);
/// Stops the oldest copy, but only when the sound has reached its limit.
void StopAudio(std::string_view name);
/// Stops the oldest copy.
void MustStopAudio(std::string_view name);
/// Also forgets both music players, without stopping them.
void StopAllSound();

/// A track that is playing fades out first. The lobby's music moves on to a random lobby track after each pass.
void PlayMusic(MusicType type, std::string_view name);
void StopMusic(MusicType type);
void PauseMusic(MusicType type, bool pause);
std::string GetRandomZhuJieMianBgm();

std::vector<std::string> GetBGAudios();
/// The name of the sound's `AudioType`; empty for an unknown sound.
std::string GetAudioTypeByName(std::string_view name);
int GetMaxSound(std::string_view name);
Distances GetDis(std::string_view name);

/// A player at the smaller of its channel's volume and the master volume.
Ptr<Audio> AllocateAudio(std::string_view name);
/// Applies the settings to both music players.
void SetAudio();

}  // namespace AudioSystem
}  // namespace Game
