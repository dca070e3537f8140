#pragma once

#include <string>
#include <string_view>

#include "framework/namespace.h"

// The envelope of cloud saves and PVP snapshots: UTF-8, then GZip, then Base64. Damaged data throws IoError.

namespace Torvex {

namespace CompressTools {

std::string CompressString(std::string_view str);
/// The empty text, which is no envelope, gives the empty text.
std::string DecompressString(std::string_view str);

}  // namespace CompressTools

namespace GZipUtil {

std::string Compress(std::string_view rawData);
std::string Decompress(std::string_view zippedData);
std::string GZipDecompressString(std::string_view zippedString);

}  // namespace GZipUtil
}  // namespace Torvex
