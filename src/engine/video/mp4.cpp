/*
 * Turns an MP4 file held in memory into RGBA pictures, and RGBA pictures into an MP4 file, with
 * every FFmpeg library function reached through `Video()`. To read, the constructor opens the
 * container over the caller's bytes and then its video track; `Advance` takes a picture from the
 * decoder, feeding it packets while it asks for more, and `CopyPicture` converts that picture. To
 * write, `EncodeMp4` has each picture painted, converted to YUV, encoded and put into a container
 * that grows in memory. `Check` turns negative library codes into exceptions, and `Owned` frees
 * what was opened by then.
 */
#include "engine/video/mp4.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "engine/video/video_libraries_internal.h"

namespace Engine {
namespace {

constexpr int kReadBufferBytes = 16 * 1024;
// A limit on area, not on each side: 8192 by 2048 passes as well as 4096 by 4096.
constexpr int kMaxPixels = 4096 * 4096;
constexpr double kMaxFramesPerSecond = 240;
constexpr int kQuantiser = 3;  // 1 is best, 31 is smallest

// The library's free functions take the address of a pointer and null it. Here that is the
// parameter, a copy, which is why the address can be taken at all.
struct Release {
    void operator()(AVCodecContext* codec) const { Video().avcodec_free_context(&codec); }
    void operator()(AVFrame* frame) const { Video().av_frame_free(&frame); }
    void operator()(AVPacket* packet) const { Video().av_packet_free(&packet); }
    void operator()(SwsContext* converter) const { Video().sws_freeContext(converter); }
    void operator()(AVIOContext* stream) const {
        // Freeing the context does not free its buffer. It is taken from the stream because the
        // library may have replaced the one first handed over.
        Video().av_freep(static_cast<void*>(&stream->buffer));
        Video().avio_context_free(&stream);
    }
    void operator()(AVFormatContext* container) const {
        // Only a container opened for reading has `iformat`. Closing it leaves `pb` alone, as that
        // stream was supplied from outside and has its own owner.
        if (container->iformat) return Video().avformat_close_input(&container);
        if (container->pb) {
            uint8_t* written = nullptr;
            // A container being written owns a growing memory buffer. Closing it hands over the
            // bytes, which must then be freed separately.
            Video().avio_close_dyn_buf(container->pb, &written);
            Video().av_free(written);
        }
        Video().avformat_free_context(container);
    }
};

template <class T>
using Owned = std::unique_ptr<T, Release>;

// Results of zero or more pass through, so a call that returns an index can be checked and used in
// one expression.
int Check(int result, std::string_view action) {
    if (result >= 0) return result;
    std::array<char, AV_ERROR_MAX_STRING_SIZE> reason{};
    Video().av_strerror(result, reason.data(), reason.size());
    throw std::runtime_error(fmt::format("cannot {}: {}", action, reason.data()));
}

struct MemoryFile {
    std::string_view bytes;
    size_t position = 0;

    // Copies what is left, up to `size`. A file of 20000 bytes read 16384 at a time gives 16384,
    // then 3616, then the end-of-file code, since a count of 0 must not be returned for the end.
    static int Read(void* self, uint8_t* target, int size) {
        auto& file = *static_cast<MemoryFile*>(self);
        const size_t copied = file.bytes.copy(reinterpret_cast<char*>(target), size, file.position);
        file.position += copied;
        return copied > 0 ? static_cast<int>(copied) : AVERROR_EOF;
    }

    static int64_t Seek(void* self, int64_t offset, int origin) {
        auto& file = *static_cast<MemoryFile*>(self);
        // A question about the length, which must not move the position.
        if (origin == AVSEEK_SIZE) return std::ssize(file.bytes);
        // An offset equal to the length is allowed and makes the next read report the end.
        // Anything beyond would make `copy` in `Read` throw through the library's C code.
        if (origin != SEEK_SET || offset < 0 || offset > std::ssize(file.bytes)) return AVERROR(EINVAL);
        file.position = offset;
        return offset;
    }
};

class Mp4Writer {
public:
    explicit Mp4Writer(const VideoFormat& format) {
        Video().av_log_set_level(AV_LOG_QUIET);
        // The codec comes first: the container's track copies its parameters and time base, and
        // the frame its pixel format.
        OpenCodec(format);
        OpenContainer();
        frame_->format = codec_->pix_fmt;
        frame_->width = format.width;
        frame_->height = format.height;
        frame_->quality = codec_->global_quality;
        frame_->pts = 0;
        Check(Video().av_frame_get_buffer(frame_.get(), 0), "allocate a picture");
        converter_.reset(Video().sws_getContext(format.width, format.height, AV_PIX_FMT_RGBA, format.width,
                                                format.height, codec_->pix_fmt, SWS_BILINEAR, nullptr, nullptr,
                                                nullptr));
    }

    void Write(std::span<const uint8_t> pixels) {
        // The encoder may still hold the last picture's buffer; this gives the frame a new one in
        // that case, so that the picture is not overwritten.
        Check(Video().av_frame_make_writable(frame_.get()), "allocate a picture");
        // RGBA is a single plane, so the other three stay null. A picture 640 wide has rows of
        // 2560 bytes.
        const std::array<const uint8_t*, 4> planes{pixels.data()};
        const std::array<int, 4> strides{frame_->width * 4};
        Video().sws_scale(converter_.get(), planes.data(), strides.data(), 0, frame_->height, frame_->data,
                          frame_->linesize);
        Encode(frame_.get());
        // Time is counted in pictures, as the codec's time base is the length of one.
        ++frame_->pts;
    }

    std::string Finish() {
        // The encoder has to give up its last packets before the trailer is written, and it takes
        // no more pictures after this.
        Encode(nullptr);
        Check(Video().av_write_trailer(container_.get()), "finish the video");
        uint8_t* bytes = nullptr;
        // The buffer still belongs to the container, so the bytes are copied into the string and
        // freed later by `Release`.
        const int size = Video().avio_get_dyn_buf(container_->pb, &bytes);
        return {reinterpret_cast<const char*>(bytes), static_cast<size_t>(size)};
    }

private:
    void OpenCodec(const VideoFormat& format) {
        codec_.reset(Video().avcodec_alloc_context3(Video().avcodec_find_encoder(AV_CODEC_ID_MPEG4)));
        codec_->width = format.width;
        codec_->height = format.height;
        codec_->pix_fmt = AV_PIX_FMT_YUV420P;
        // 12.5 pictures a second become 25/2, and so a time base of 2/25. The bound is there
        // because MPEG-4 allows no time base denominator above 65535.
        codec_->time_base = av_inv_q(Video().av_d2q(format.framesPerSecond, UINT16_MAX));
        // MP4 keeps the codec's headers in the container, not in the stream, so this must be set
        // before the codec is opened. `QSCALE` asks for a fixed quantiser instead of a bit rate.
        codec_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER | AV_CODEC_FLAG_QSCALE | AV_CODEC_FLAG_BITEXACT;
        codec_->global_quality = FF_QP2LAMBDA * kQuantiser;
        Check(Video().avcodec_open2(codec_.get(), nullptr, nullptr), "encode a video of this format");
    }

    void OpenContainer() {
        AVFormatContext* container = nullptr;
        Check(Video().avformat_alloc_output_context2(&container, nullptr, "mp4", nullptr), "start a video");
        container_.reset(container);
        container->flags |= AVFMT_FLAG_BITEXACT;
        track_ = Video().avformat_new_stream(container, nullptr);
        // Only a wish: writing the header may change it, which is why `Encode` rescales every
        // packet.
        track_->time_base = codec_->time_base;
        Check(Video().avcodec_parameters_from_context(track_->codecpar, codec_.get()), "start a video");
        // The buffer can be sought in, which the MP4 trailer needs to go back and fill in sizes.
        Check(Video().avio_open_dyn_buf(&container->pb), "start a video");
        Check(Video().avformat_write_header(container, nullptr), "start a video");
    }

    /// No frame means the end of the video.
    void Encode(const AVFrame* frame) {
        Check(Video().avcodec_send_frame(codec_.get(), frame), "encode a picture");
        // One picture may give no packet or several. The loop stops when the encoder wants more
        // input or, after the end, has nothing left.
        while (Video().avcodec_receive_packet(codec_.get(), packet_.get()) == 0) {
            packet_->duration = 1;
            // Turns picture counts into the track's units, duration included. From 1/30 to
            // 1/15360, picture 2 starts at 1024 and lasts 512.
            Video().av_packet_rescale_ts(packet_.get(), codec_->time_base, track_->time_base);
            // Takes over the packet's contents and leaves it blank, ready for the next round.
            Check(Video().av_interleaved_write_frame(container_.get(), packet_.get()), "write a picture");
        }
    }

    Owned<AVCodecContext> codec_;
    Owned<AVFormatContext> container_;
    // Belongs to the container and is freed with it.
    AVStream* track_ = nullptr;
    Owned<SwsContext> converter_;
    Owned<AVFrame> frame_{Video().av_frame_alloc()};
    Owned<AVPacket> packet_{Video().av_packet_alloc()};
};

}  // namespace

// `stream` keeps the address of `file`, so a state must stay where it was made. `stream` is
// declared before `container` so that it is destroyed after it.
struct Mp4Reader::State {
    MemoryFile file;
    Owned<AVIOContext> stream;
    Owned<AVFormatContext> container;
    AVStream* track = nullptr;
    Owned<AVCodecContext> codec;
    Owned<AVPacket> packet{Video().av_packet_alloc()};
    Owned<AVFrame> decoded{Video().av_frame_alloc()};
    Owned<AVFrame> current{Video().av_frame_alloc()};
    Owned<AVFrame> converted{Video().av_frame_alloc()};
    Owned<SwsContext> converter;
    VideoFormat format;

    void OpenContainer() {
        // Must come from the library's allocator, because the library may free or replace it.
        auto* buffer = static_cast<uint8_t*>(Video().av_malloc(kReadBufferBytes));
        stream.reset(Video().avio_alloc_context(buffer, kReadBufferBytes, 0, &file, MemoryFile::Read, nullptr,
                                                MemoryFile::Seek));
        AVFormatContext* opened = Video().avformat_alloc_context();
        opened->pb = stream.get();

        // The format is named, not guessed: other formats may refer to further files and addresses.
        Check(Video().avformat_open_input(&opened, nullptr, Video().av_find_input_format("mp4"), nullptr),
              "open the video");
        // Owned only now, since a failed open has already freed the context.
        container.reset(opened);
        Check(Video().avformat_find_stream_info(opened, nullptr), "read the video's format");
    }

    void OpenTrack() {
        const AVCodec* decoder = nullptr;
        const int index = Video().av_find_best_stream(container.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
        track = container->streams[Check(index, "find the video's pictures")];
        codec.reset(Video().avcodec_alloc_context3(decoder));
        Check(Video().avcodec_parameters_to_context(codec.get(), track->codecpar), "read the video's format");
        codec->max_pixels = kMaxPixels;
        // Makes the decoder report damage that it would otherwise try to hide.
        codec->err_recognition |= AV_EF_EXPLODE;
        Check(Video().avcodec_open2(codec.get(), nullptr, nullptr), "decode the video");

        const double rate = av_q2d(track->avg_frame_rate);
        // An unknown rate of 0/0 is NaN, for which both comparisons are false; the negation is
        // what rejects it.
        if (codec->width <= 0 || codec->height <= 0 || !(rate > 0 && rate <= kMaxFramesPerSecond)) {
            throw std::runtime_error("the video has no usable size or frame rate");
        }
        format = {codec->width, codec->height, static_cast<float>(rate)};
    }

    // Sends the decoder the next packet of the video track, skipping those of other tracks such as
    // sound. At the end of the file an empty send tells it to give out the pictures it still
    // holds.
    void FeedDecoder() {
        do {
            Video().av_packet_unref(packet.get());
            const int result = Video().av_read_frame(container.get(), packet.get());
            if (result == AVERROR_EOF) {
                Check(Video().avcodec_send_packet(codec.get(), nullptr), "decode the video");
                return;
            }
            Check(result, "read the video");
        } while (packet->stream_index != track->index);
        Check(Video().avcodec_send_packet(codec.get(), packet.get()), "decode the video");
    }

    /// The converter writes whole blocks of pixels, so it needs the library's own padded rows to write into.
    void Convert() {
        if (!converted->data[0]) {
            converted->format = AV_PIX_FMT_RGBA;
            converted->width = format.width;
            converted->height = format.height;
            Check(Video().av_frame_get_buffer(converted.get(), 0), "allocate a picture");
        }
        // The old converter is released first because this call either returns it or frees it.
        // Should the pictures change size midway, they are scaled to `format`, so the caller's
        // buffer still fits.
        converter.reset(Video().sws_getCachedContext(
            converter.release(), current->width, current->height, static_cast<AVPixelFormat>(current->format),
            format.width, format.height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
        if (!converter) throw std::runtime_error("cannot convert the video's colours");
        Check(Video().sws_scale_frame(converter.get(), converted.get(), current.get()), "convert the video's colours");
    }
};

Mp4Reader::Mp4Reader(std::string_view file) : state_(std::make_unique<State>()) {
    Video().av_log_set_level(AV_LOG_QUIET);
    state_->file.bytes = file;
    state_->OpenContainer();
    state_->OpenTrack();
}

// Defined here because `State` is incomplete in the header.
Mp4Reader::~Mp4Reader() = default;

const VideoFormat& Mp4Reader::Format() const {
    return state_->format;
}

bool Mp4Reader::Advance() {
    int result = 0;
    while ((result = Video().avcodec_receive_frame(state_->codec.get(), state_->decoded.get())) == AVERROR(EAGAIN)) {
        state_->FeedDecoder();
    }
    if (result == AVERROR_EOF) return false;
    Check(result, "decode the video");
    // Swapped only on success, so at the end or after an error `current` is still the last good
    // picture.
    std::swap(state_->current, state_->decoded);
    return true;
}

// Needs an `Advance` that returned true. A 2 by 2 picture takes exactly 16 bytes.
void Mp4Reader::CopyPicture(std::span<uint8_t> pixels) {
    if (pixels.size() != Format().PictureBytes()) throw std::invalid_argument("the picture is of another size");
    state_->Convert();
    const AVFrame& picture = *state_->converted;
    const size_t rowBytes = static_cast<size_t>(picture.width) * 4;
    for (int row = 0; row < picture.height; ++row) {
        // Library rows may be padded: with a width of 10 and a `linesize` of 64, row 1 is read at
        // byte 64 and written at byte 40.
        std::memcpy(&pixels[row * rowBytes], picture.data[0] + static_cast<std::ptrdiff_t>(row) * picture.linesize[0],
                    rowBytes);
    }
}

void Mp4Reader::Rewind() {
    Check(Video().av_seek_frame(state_->container.get(), state_->track->index, 0, AVSEEK_FLAG_BACKWARD),
          "rewind the video");
    // Drops pictures from before the seek, and lets a decoder that had reached the end accept
    // packets again.
    Video().avcodec_flush_buffers(state_->codec.get());
}

std::string EncodeMp4(const VideoFormat& format, int frameCount,
                      const std::function<void(int frame, std::span<uint8_t> pixels)>& paint) {
    Mp4Writer writer(format);
    // The converter may read a little past the last row, so the buffer is longer than the part
    // `paint` sees. It is reused, so `paint` finds the previous picture in it.
    std::vector<uint8_t> padded(format.PictureBytes() + AV_INPUT_BUFFER_PADDING_SIZE);
    const std::span pixels(padded.data(), format.PictureBytes());
    for (int frame = 0; frame < frameCount; ++frame) {
        paint(frame, pixels);
        writer.Write(pixels);
    }
    return writer.Finish();
}

}  // namespace Engine
