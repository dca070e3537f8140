/*
 * Packs text for storage or transport by compressing it with GZip and then writing the bytes as
 * Base64, and unpacks it in the reverse order. CompressTools works on the finished text form,
 * while Compress and Decompress of GZipUtil handle the raw GZip bytes.
 */
#include "framework/core/net/compress_tools.h"

#include "engine/io/encoding.h"
#include "framework/core/text/encoded_text.h"

namespace Torvex {

std::string CompressTools::CompressString(std::string_view str) {
    return Base64Encode(GZipUtil::Compress(str));
}

std::string CompressTools::DecompressString(std::string_view str) {
    return GZipUtil::GZipDecompressString(str);
}

std::string GZipUtil::Compress(std::string_view rawData) {
    return GzipCompress(rawData);
}

std::string GZipUtil::Decompress(std::string_view zippedData) {
    return GzipDecompress(zippedData);
}

std::string GZipUtil::GZipDecompressString(std::string_view zippedString) {
    // Empty input returns before either decoder sees it.
    return zippedString.empty() ? std::string() : Decompress(StringEx::Base64StringToString(zippedString));
}

}  // namespace Torvex
