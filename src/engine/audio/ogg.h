#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// Uncompressed sound: 16-bit samples, the channels interleaved.
struct Waveform {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<int16_t> samples;

    size_t FrameCount() const { return samples.size() / channels; }
    float Seconds() const { return static_cast<float>(FrameCount()) / static_cast<float>(sampleRate); }
};

/// Reads a mono or stereo Ogg Vorbis file. Throws `std::runtime_error` when it is damaged or cut short.
Waveform DecodeOgg(std::string_view file);

/// Makes an Ogg Vorbis file; the same sound always gives the same bytes. `quality` runs from 0 to 1.
std::string EncodeOgg(const Waveform& sound, float quality = 0.4f);

}  // namespace Engine
