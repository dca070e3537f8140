#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/namespace.h"

namespace Torvex {

namespace ResKitExstensions {

/// 32 lower-case hexadecimal digits. Throws IoError.
std::string GetMD5(const std::string& file);
/// 0 for a missing file.
std::int64_t GetFileLength(const std::string& file);

// Both replace the file in one step, so a failure, which throws IoError, leaves the old one.
/// As `IOEx::WriteTo` writes a text.
void WriteToFile(std::string_view contents, const std::string& file);
/// Exactly these bytes.
void WriteBytesToFile(std::string_view data, const std::string& file);

}  // namespace ResKitExstensions

struct AssetsInfoInManifest {
    /// The file's name without its extension.
    std::string resName;
    std::string resRelativePath;
};

struct ResInfoInAssetBundleManifest {
    std::vector<AssetsInfoInManifest> assetsInfoInManifests;
    /// File names.
    std::vector<std::string> dependencies;
};

namespace AssetBundleManifestHelper {

/// Reads the sections "Assets:" and "Dependencies:" of a bundle's manifest.
ResInfoInAssetBundleManifest GetAllRes(const std::string& file);

}  // namespace AssetBundleManifestHelper
}  // namespace Torvex
