/*
 * Opens the four FFmpeg libraries at run time and collects the addresses of their functions in one
 * table. `Video` asks `LoadOnce` for that table, which comes from `LoadInstalled`: it takes the
 * file names from `Installed` and passes them to `LoadVideoLibraries`, where one `Find` function
 * for each library fills its part. A function added to the table also needs its line here, or its
 * pointer stays null.
 */
#include "engine/video/video_libraries_internal.h"

#include <fmt/core.h>

#include "engine/host/shared_library.h"

namespace Engine {
namespace {

constexpr char kPurpose[] = "cannot load the video libraries";

// The one name is both the table's member and the symbol looked up, so a member must be spelled
// exactly like the library's function.
#define TORVEX_FIND(name) library.Find(functions.name, #name)

// `av_inv_q` and `av_q2d` are not looked up, as FFmpeg's headers define them inline.
void FindUtil(const SharedLibrary& library, VideoLibraries& functions) {
    TORVEX_FIND(av_d2q);
    TORVEX_FIND(av_frame_alloc);
    TORVEX_FIND(av_frame_free);
    TORVEX_FIND(av_frame_get_buffer);
    TORVEX_FIND(av_frame_make_writable);
    TORVEX_FIND(av_free);
    TORVEX_FIND(av_freep);
    TORVEX_FIND(av_log_set_level);
    TORVEX_FIND(av_malloc);
    TORVEX_FIND(av_strerror);
}

void FindScale(const SharedLibrary& library, VideoLibraries& functions) {
    TORVEX_FIND(sws_freeContext);
    TORVEX_FIND(sws_getCachedContext);
    TORVEX_FIND(sws_getContext);
    TORVEX_FIND(sws_scale);
    TORVEX_FIND(sws_scale_frame);
}

// The `av_packet_` functions are here because libavcodec exports them, despite the general prefix.
void FindCodec(const SharedLibrary& library, VideoLibraries& functions) {
    TORVEX_FIND(av_packet_alloc);
    TORVEX_FIND(av_packet_free);
    TORVEX_FIND(av_packet_rescale_ts);
    TORVEX_FIND(av_packet_unref);
    TORVEX_FIND(avcodec_alloc_context3);
    TORVEX_FIND(avcodec_find_encoder);
    TORVEX_FIND(avcodec_flush_buffers);
    TORVEX_FIND(avcodec_free_context);
    TORVEX_FIND(avcodec_open2);
    TORVEX_FIND(avcodec_parameters_from_context);
    TORVEX_FIND(avcodec_parameters_to_context);
    TORVEX_FIND(avcodec_receive_frame);
    TORVEX_FIND(avcodec_receive_packet);
    TORVEX_FIND(avcodec_send_frame);
    TORVEX_FIND(avcodec_send_packet);
}

void FindFormat(const SharedLibrary& library, VideoLibraries& functions) {
    TORVEX_FIND(av_find_best_stream);
    TORVEX_FIND(av_find_input_format);
    TORVEX_FIND(av_interleaved_write_frame);
    TORVEX_FIND(av_read_frame);
    TORVEX_FIND(av_seek_frame);
    TORVEX_FIND(av_write_trailer);
    TORVEX_FIND(avformat_alloc_context);
    TORVEX_FIND(avformat_alloc_output_context2);
    TORVEX_FIND(avformat_close_input);
    TORVEX_FIND(avformat_find_stream_info);
    TORVEX_FIND(avformat_free_context);
    TORVEX_FIND(avformat_new_stream);
    TORVEX_FIND(avformat_open_input);
    TORVEX_FIND(avformat_write_header);
    TORVEX_FIND(avio_alloc_context);
    TORVEX_FIND(avio_close_dyn_buf);
    TORVEX_FIND(avio_context_free);
    TORVEX_FIND(avio_get_dyn_buf);
    TORVEX_FIND(avio_open_dyn_buf);
}

#undef TORVEX_FIND

VideoLibraries LoadInstalled() {
    return LoadVideoLibraries(VideoLibraryFiles::Installed());
}

}  // namespace

// With a major version of 60 in the headers, the codec file is `libavcodec.so.60`. The major must
// match, because structures such as `AVFrame` are accessed directly and their layout may differ in
// another.
VideoLibraryFiles VideoLibraryFiles::Installed() {
    return {
        .util = fmt::format("libavutil.so.{}", LIBAVUTIL_VERSION_MAJOR),
        .scale = fmt::format("libswscale.so.{}", LIBSWSCALE_VERSION_MAJOR),
        .codec = fmt::format("libavcodec.so.{}", LIBAVCODEC_VERSION_MAJOR),
        .format = fmt::format("libavformat.so.{}", LIBAVFORMAT_VERSION_MAJOR),
    };
}

VideoLibraries LoadVideoLibraries(const VideoLibraryFiles& files) {
    VideoLibraries functions;
    // Each `SharedLibrary` is a temporary gone by the end of its statement, while the pointers
    // found through it are kept, so they depend on the library staying loaded.
    FindUtil(SharedLibrary(files.util, kPurpose), functions);
    FindScale(SharedLibrary(files.scale, kPurpose), functions);
    FindCodec(SharedLibrary(files.codec, kPurpose), functions);
    FindFormat(SharedLibrary(files.format, kPurpose), functions);
    return functions;
}

const VideoLibraries& Video() {
    return LoadOnce<VideoLibraries, LoadInstalled>();
}

}  // namespace Engine
