/*
 * Registers the loader for ".ogg" assets and uploads a clip's sound when a source asks for it.
 */
#include "engine/audio/audio_clip.h"

#include "engine/audio/voice_internal.h"

namespace Engine {
namespace {

Ptr<Asset> LoadClip(const AssetFile& file) {
    return New<AudioClip>(DecodeOgg(file.ReadBytes()));
}

const AssetFormat kOggFormat(".ogg", typeid(AudioClip), LoadClip);

}  // namespace

std::shared_ptr<SoundBuffer> AudioClip::Buffer() {
    // A buffer of a closed device is replaced, and a null one is tried again on the next call.
    if (!buffer_ || !buffer_->IsValid()) buffer_ = SoundBuffer::Upload(sound_);
    return buffer_;
}

}  // namespace Engine
