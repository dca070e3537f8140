/*
 * Hashes, measures and writes files, and picks asset paths and dependency names out of a bundle's
 * manifest. The manifest is read as lines of text: one pass finds where the two sections start,
 * then a loop for each section cleans its lines with `ListedPath`. Hashing and writing report
 * failure by IoError.
 */
#include "framework/resources/loading/resource_files.h"

#include "engine/base/text.h"
#include "engine/io/crypto.h"
#include "engine/io/encoding.h"
#include "engine/io/files.h"
#include "framework/core/files/io_ex.h"
#include "framework/core/log/game_log.h"

namespace Torvex {

std::string ResKitExstensions::GetMD5(const std::string& file) {
    try {
        return HexEncode(Crypto::Md5(Files::Read(file)));
    } catch (const IoError& error) {
        // The type stays IoError, so callers that catch it still do; only the text gains the
        // prefix.
        throw IoError(std::string("md5file() fail, error:") + error.what());
    }
}

std::int64_t ResKitExstensions::GetFileLength(const std::string& file) {
    if (!Files::Exists(file)) GameLog::LogErrorFormat("文件{0}不存在！", file);
    return Files::Size(file);
}

void ResKitExstensions::WriteToFile(std::string_view contents, const std::string& file) {
    if (!IOEx::WriteTo(contents, file)) throw IoError("cannot write " + file);
}

void ResKitExstensions::WriteBytesToFile(std::string_view data, const std::string& file) {
    Files::Write(file, data);
}

namespace {

std::filesystem::path ListedPath(const std::string& line) {
    return Trim(Replace(line, "-", ""));
}

}  // namespace

ResInfoInAssetBundleManifest AssetBundleManifestHelper::GetAllRes(const std::string& file) {
    const std::vector<std::string> lines = Files::ReadLines(file);
    size_t assetsStart = 0;
    size_t dependencyMarker = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == "Assets:") assetsStart = i + 1;
        if (lines[i] == "Dependencies:" || lines[i] == "Dependencies: []") dependencyMarker = i;
    }

    ResInfoInAssetBundleManifest manifest;
    for (size_t i = assetsStart; i < dependencyMarker; ++i) {
        const std::filesystem::path path = ListedPath(lines[i]);
        // An empty name is only logged; the entry is still added.
        if (path.stem().empty()) GameLog::LogError(path.string());
        manifest.assetsInfoInManifests.push_back({path.stem(), path});
    }
    for (size_t i = dependencyMarker + 1; i < lines.size(); ++i) {
        manifest.dependencies.push_back(ListedPath(lines[i]).filename());
    }
    return manifest;
}

}  // namespace Torvex
