#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <string>

namespace Engine {

/// The functions of the video libraries, which the game loads when it first opens or makes a video rather than at
/// start: they and what they need are a third of the shared libraries a start would otherwise load.
struct VideoLibraries {
    // libavutil
    decltype(&av_d2q) av_d2q = nullptr;
    decltype(&av_frame_alloc) av_frame_alloc = nullptr;
    decltype(&av_frame_free) av_frame_free = nullptr;
    decltype(&av_frame_get_buffer) av_frame_get_buffer = nullptr;
    decltype(&av_frame_make_writable) av_frame_make_writable = nullptr;
    decltype(&av_free) av_free = nullptr;
    decltype(&av_freep) av_freep = nullptr;
    decltype(&av_log_set_level) av_log_set_level = nullptr;
    decltype(&av_malloc) av_malloc = nullptr;
    decltype(&av_strerror) av_strerror = nullptr;

    // libswscale
    decltype(&sws_freeContext) sws_freeContext = nullptr;
    decltype(&sws_getCachedContext) sws_getCachedContext = nullptr;
    decltype(&sws_getContext) sws_getContext = nullptr;
    decltype(&sws_scale) sws_scale = nullptr;
    decltype(&sws_scale_frame) sws_scale_frame = nullptr;

    // libavcodec
    decltype(&av_packet_alloc) av_packet_alloc = nullptr;
    decltype(&av_packet_free) av_packet_free = nullptr;
    decltype(&av_packet_rescale_ts) av_packet_rescale_ts = nullptr;
    decltype(&av_packet_unref) av_packet_unref = nullptr;
    decltype(&avcodec_alloc_context3) avcodec_alloc_context3 = nullptr;
    decltype(&avcodec_find_encoder) avcodec_find_encoder = nullptr;
    decltype(&avcodec_flush_buffers) avcodec_flush_buffers = nullptr;
    decltype(&avcodec_free_context) avcodec_free_context = nullptr;
    decltype(&avcodec_open2) avcodec_open2 = nullptr;
    decltype(&avcodec_parameters_from_context) avcodec_parameters_from_context = nullptr;
    decltype(&avcodec_parameters_to_context) avcodec_parameters_to_context = nullptr;
    decltype(&avcodec_receive_frame) avcodec_receive_frame = nullptr;
    decltype(&avcodec_receive_packet) avcodec_receive_packet = nullptr;
    decltype(&avcodec_send_frame) avcodec_send_frame = nullptr;
    decltype(&avcodec_send_packet) avcodec_send_packet = nullptr;

    // libavformat
    decltype(&av_find_best_stream) av_find_best_stream = nullptr;
    decltype(&av_find_input_format) av_find_input_format = nullptr;
    decltype(&av_interleaved_write_frame) av_interleaved_write_frame = nullptr;
    decltype(&av_read_frame) av_read_frame = nullptr;
    decltype(&av_seek_frame) av_seek_frame = nullptr;
    decltype(&av_write_trailer) av_write_trailer = nullptr;
    decltype(&avformat_alloc_context) avformat_alloc_context = nullptr;
    decltype(&avformat_alloc_output_context2) avformat_alloc_output_context2 = nullptr;
    decltype(&avformat_close_input) avformat_close_input = nullptr;
    decltype(&avformat_find_stream_info) avformat_find_stream_info = nullptr;
    decltype(&avformat_free_context) avformat_free_context = nullptr;
    decltype(&avformat_new_stream) avformat_new_stream = nullptr;
    decltype(&avformat_open_input) avformat_open_input = nullptr;
    decltype(&avformat_write_header) avformat_write_header = nullptr;
    decltype(&avio_alloc_context) avio_alloc_context = nullptr;
    decltype(&avio_close_dyn_buf) avio_close_dyn_buf = nullptr;
    decltype(&avio_context_free) avio_context_free = nullptr;
    decltype(&avio_get_dyn_buf) avio_get_dyn_buf = nullptr;
    decltype(&avio_open_dyn_buf) avio_open_dyn_buf = nullptr;
};

/// The shared library files that hold the functions, of the versions that the headers above describe.
struct VideoLibraryFiles {
    std::string util;
    std::string scale;
    std::string codec;
    std::string format;

    static VideoLibraryFiles Installed();
};

/// Loads the libraries, which stay loaded for the life of the process. Throws `std::runtime_error` naming the library
/// or function that is missing.
VideoLibraries LoadVideoLibraries(const VideoLibraryFiles& files);

/// The installed libraries, loaded at the first call. When they cannot be, that call and every later one throws
/// `std::runtime_error`, so that each video asked for fails like a damaged file and the game goes on without it.
const VideoLibraries& Video();

}  // namespace Engine
