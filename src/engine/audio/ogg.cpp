/*
 * Converts between Ogg Vorbis files in memory and interleaved 16-bit samples. Decoding lets
 * vorbisfile pull bytes from a string view through callbacks and collects blocks until the stream
 * ends. Encoding feeds blocks of samples to the Vorbis analyser, packs the resulting packets into
 * Ogg pages and appends those to a string. A writer puts out its headers on construction, then
 * takes any number of Write calls and one Finish.
 */
#include "engine/audio/ogg.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <span>
#include <stdexcept>

namespace Engine {
namespace {

constexpr size_t kBlockFrames = 4096;
constexpr float kFullScale = 32768;

class OggReader {
public:
    explicit OggReader(std::string_view file) : file_(file) {
        // There is no close callback, as the bytes belong to the caller, who must keep them alive
        // while reading. The library holds `this`, so the reader must not be copied.
        const ov_callbacks callbacks{.read_func = Read, .seek_func = Seek, .tell_func = Tell};
        if (ov_open_callbacks(this, &stream_, nullptr, 0, callbacks) != 0) {
            throw std::runtime_error("not an Ogg Vorbis file");
        }
    }
    OggReader(const OggReader&) = delete;
    ~OggReader() { ov_clear(&stream_); }

    Waveform ReadAll() {
        const vorbis_info& info = *ov_info(&stream_, -1);
        // In a file of several chained streams the rate and channel count could change midway.
        if (info.channels > 2 || ov_streams(&stream_) != 1) {
            throw std::runtime_error("a sound must be one mono or stereo stream");
        }

        Waveform sound{.sampleRate = static_cast<int>(info.rate), .channels = info.channels};
        std::array<int16_t, kBlockFrames> block;
        // Returns the bytes decoded, often fewer than asked, 0 at the end and a negative number on
        // error. The block holds 4096 samples, which is 2048 stereo frames.
        while (const long bytes = ov_read(&stream_, reinterpret_cast<char*>(block.data()), sizeof block,
                                          std::endian::native == std::endian::big, sizeof(int16_t), true, nullptr)) {
            if (bytes < 0) throw std::runtime_error("the Ogg stream is damaged");
            sound.samples.insert(sound.samples.end(), block.begin(), block.begin() + bytes / sizeof(int16_t));
        }
        // Data that simply runs out also reads as 0; only the mark on the final page shows that
        // the stream is complete.
        if (!stream_.os.e_o_s) throw std::runtime_error("the Ogg stream is cut short");
        return sound;
    }

private:
    static size_t Read(void* target, size_t size, size_t count, void* self) {
        auto& reader = *static_cast<OggReader*>(self);
        // Seek keeps the position within the file, which copy requires. At the very end it copies
        // nothing, and the 0 tells the library so.
        const size_t copied = reader.file_.copy(static_cast<char*>(target), size * count, reader.position_);
        reader.position_ += copied;
        return copied / size;
    }

    static int Seek(void* self, ogg_int64_t offset, int origin) {
        auto& reader = *static_cast<OggReader*>(self);
        if (origin == SEEK_CUR) offset += reader.position_;
        if (origin == SEEK_END) offset += reader.file_.size();
        // The end itself is allowed, since the library seeks there and asks Tell for the length.
        if (offset < 0 || offset > std::ssize(reader.file_)) return -1;
        reader.position_ = offset;
        return 0;
    }

    static long Tell(void* self) { return static_cast<OggReader*>(self)->position_; }

    std::string_view file_;
    size_t position_ = 0;
    OggVorbis_File stream_;
};

class OggWriter {
public:
    OggWriter(int channels, int sampleRate, float quality) {
        vorbis_info_init(&info_);
        if (vorbis_encode_init_vbr(&info_, channels, sampleRate, quality) != 0) {
            // The destructor does not run when a constructor throws.
            vorbis_info_clear(&info_);
            throw std::runtime_error("Vorbis cannot encode at this sample rate and quality");
        }
        vorbis_analysis_init(&state_, &info_);
        vorbis_block_init(&state_, &block_);
        // A fixed serial number keeps the output the same for the same sound.
        ogg_stream_init(&stream_, 1);
        WriteHeaders();
    }
    OggWriter(const OggWriter&) = delete;
    ~OggWriter() {
        ogg_stream_clear(&stream_);
        vorbis_block_clear(&block_);
        vorbis_dsp_clear(&state_);
        vorbis_info_clear(&info_);
    }

    void Write(std::span<const int16_t> samples) {
        const int frames = static_cast<int>(samples.size()) / info_.channels;
        float** channels = vorbis_analysis_buffer(&state_, frames);
        for (size_t i = 0; i < samples.size(); ++i) {
            // Splits the interleaved samples by channel and scales them to [-1, 1): in stereo,
            // sample 5 goes to channel 1, frame 2.
            channels[i % info_.channels][i / info_.channels] = samples[i] / kFullScale;
        }
        vorbis_analysis_wrote(&state_, frames);
        Compress();
    }

    std::string Finish() {
        // Zero frames tells the encoder that the sound is over, so that it releases what it held
        // back and marks the last packet.
        vorbis_analysis_wrote(&state_, 0);
        Compress();
        WritePages(ogg_stream_flush);
        // Empties the writer, so this is its last call.
        return std::move(file_);
    }

private:
    void WriteHeaders() {
        vorbis_comment comment;
        vorbis_comment_init(&comment);
        std::array<ogg_packet, 3> headers;
        vorbis_analysis_headerout(&state_, &comment, &headers[0], &headers[1], &headers[2]);
        for (ogg_packet& header : headers)
            ogg_stream_packetin(&stream_, &header);
        vorbis_comment_clear(&comment);

        // The format wants the sound to begin on a page of its own.
        WritePages(ogg_stream_flush);
    }

    void Compress() {
        // The analyser hands out a block only once it has enough sound, so one Write may yield
        // none or several.
        while (vorbis_analysis_blockout(&state_, &block_) == 1) {
            vorbis_analysis(&block_, nullptr);
            vorbis_bitrate_addblock(&block_);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&state_, &packet) == 1)
                ogg_stream_packetin(&stream_, &packet);
            WritePages(ogg_stream_pageout);
        }
    }

    // `nextPage` sets the policy: pageout gives a page only when enough has gathered, flush forces
    // out what is there.
    void WritePages(int (*nextPage)(ogg_stream_state*, ogg_page*)) {
        ogg_page page;
        while (nextPage(&stream_, &page) != 0) {
            file_.append(reinterpret_cast<const char*>(page.header), page.header_len);
            file_.append(reinterpret_cast<const char*>(page.body), page.body_len);
        }
    }

    vorbis_info info_;
    vorbis_dsp_state state_;
    vorbis_block block_;
    ogg_stream_state stream_;
    std::string file_;
};

}  // namespace

Waveform DecodeOgg(std::string_view file) {
    return OggReader(file).ReadAll();
}

std::string EncodeOgg(const Waveform& sound, float quality) {
    OggWriter writer(sound.channels, sound.sampleRate, quality);
    // Drops an incomplete last frame: five stereo samples count as four. Blocks are multiples of
    // the channel count too, so Write gets whole frames.
    std::span<const int16_t> rest(sound.samples.data(), sound.FrameCount() * sound.channels);
    while (!rest.empty()) {
        const size_t count = std::min(rest.size(), kBlockFrames * sound.channels);
        writer.Write(rest.first(count));
        rest = rest.subspan(count);
    }
    return writer.Finish();
}

}  // namespace Engine
