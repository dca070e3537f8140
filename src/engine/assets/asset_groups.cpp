#include "engine/assets/asset_groups.h"

#include <fmt/core.h>

#include <algorithm>
#include <fstream>

#include "engine/assets/assets.h"
#include "engine/base/text.h"
#include "engine/core/background.h"
#include "engine/core/reflection.h"
#include "engine/io/crypto.h"
#include "engine/io/encoding.h"
#include "engine/io/files.h"
#include "engine/io/http.h"

namespace Engine {

TORVEX_STRUCT(GroupFile, address, size, sha256);

namespace {

constexpr std::int64_t kPieceSize = std::int64_t{256} * 1024;
constexpr double kPieceTimeoutSeconds = 30;
/// Pieces in a row that bring nothing new before the download gives up, keeping what it has.
constexpr int kMaxFruitlessPieces = 3;

GroupCatalogue catalogue;
std::filesystem::path cacheFolder;
std::string source;

std::filesystem::path CompleteFolder() {
    return cacheFolder / "assets";
}

std::filesystem::path CompletePath(const GroupFile& file) {
    return CompleteFolder() / file.address;
}

/// Named after the content, so that the piece of another version is never continued.
std::filesystem::path PartialPath(const GroupFile& file) {
    return cacheFolder / "partial" / file.sha256;
}

bool Matches(const GroupFile& file, const std::filesystem::path& path) {
    return Files::Size(path) == file.size && HexEncode(Crypto::Sha256(Files::Read(path))) == file.sha256;
}

std::int64_t MissingBytes(const GroupFile& file) {
    if (Files::Exists(CompletePath(file))) return 0;
    return std::max<std::int64_t>(1, file.size - Files::Size(PartialPath(file)));
}

std::vector<GroupFile> FilesOf(const std::vector<std::string>& keys) {
    // A key that is the address of an asset elsewhere, such as "Bundles/RoleSkin/UI3DRole_Ranger.prefab", stands for
    // the asset of that name.
    std::vector<std::string> names = keys;
    for (const std::string& key : keys) {
        if (key.find('/') != std::string::npos) names.push_back(Assets::NameAt(key));
    }
    const auto isKey = [&names](const std::string& name) { return std::ranges::count(names, name) > 0; };

    std::map<std::string, GroupFile> byAddress;
    for (const auto& [label, files] : catalogue) {
        for (const GroupFile& file : files) {
            if (isKey(label) || isKey(file.address) || isKey(Assets::NameAt(file.address)))
                byAddress[file.address] = file;
        }
    }

    std::vector<GroupFile> files;
    files.reserve(byAddress.size());
    for (const auto& [address, file] : byAddress) {
        files.push_back(file);
    }
    return files;
}

void MountCache() {
    Files::CreateFolder(CompleteFolder());
    Assets::Unmount(CompleteFolder());
    Assets::Mount(CompleteFolder());
}

struct Piece {
    std::int64_t offset = 0;
    std::string bytes;
    std::string error;
};

/// A reply that cannot be placed in the file.
Piece WrongPiece(std::string error) {
    return {.offset = -1, .error = std::move(error)};
}

Piece ReadPiece(const std::filesystem::path& path, std::int64_t offset) {
    std::ifstream stream(path, std::ios::binary);
    std::string bytes(kPieceSize, '\0');
    stream.seekg(offset).read(bytes.data(), kPieceSize);
    bytes.resize(stream.gcount());
    return {offset, bytes};
}

Piece FetchPiece(const std::string& location, std::int64_t offset, std::int64_t size) {
    if (!Contains(location, "://")) return ReadPiece(location, offset);

    HttpResponse response = SendHttp({.url = location,
                                      .timeoutSeconds = kPieceTimeoutSeconds,
                                      .rangeStart = offset,
                                      .rangeEnd = std::min(offset + kPieceSize, size) - 1});
    if (!response.Succeeded()) return {.error = fmt::format("{} {}", response.status, response.error)};

    // A server that knows no ranges sends the whole file; anything shorter under that status is no piece of it.
    constexpr int kPartialContent = 206;
    if (response.status == kPartialContent) return {offset, std::move(response.body)};
    if (std::ssize(response.body) != size) {
        return WrongPiece(fmt::format("the server sent {} bytes as the whole file of {}", response.body.size(), size));
    }
    return {0, std::move(response.body)};
}

/// Returns the bytes that the file gained, which are none when the piece did not fit.
std::int64_t Store(const GroupFile& file, const Piece& piece) {
    if (piece.offset < 0) return 0;
    if (piece.bytes.empty()) throw IoError(piece.error.empty() ? "it is missing or cut short" : piece.error);

    const std::int64_t before = Files::Size(PartialPath(file));
    if (piece.offset == 0) {
        Files::Write(PartialPath(file), piece.bytes);
    } else if (piece.offset == before) {
        // Otherwise another download of the same file was quicker.
        Files::Append(PartialPath(file), piece.bytes);
    }
    return Files::Size(PartialPath(file)) - before;
}

void Accept(const GroupFile& file) {
    if (file.size == 0) Files::Write(PartialPath(file), "");
    if (!Matches(file, PartialPath(file))) {
        Files::Remove(PartialPath(file));
        throw IoError("it is not what the catalogue describes");
    }
    Files::CreateFolder(CompletePath(file).parent_path());
    Files::Rename(PartialPath(file), CompletePath(file));
}

}  // namespace

GroupDownload::GroupDownload(const std::vector<GroupFile>& files) {
    for (const GroupFile& file : files) {
        totalBytes_ += file.size;
        missingBytes_ += MissingBytes(file);
    }
    run_ = StartRoutine(Run(files));
}

float GroupDownload::Progress() const {
    if (totalBytes_ == 0) return 1;
    const std::int64_t present =
        std::clamp<std::int64_t>(totalBytes_ - missingBytes_ + downloadedBytes_, 0, totalBytes_);
    return static_cast<float>(static_cast<double>(present) / static_cast<double>(totalBytes_));
}

void GroupDownload::Cancel() {
    if (IsDone()) return;
    run_->Stop();
    Finish("cancelled");
}

Routine GroupDownload::Run(std::vector<GroupFile> files) {
    for (const GroupFile& file : files) {
        try {
            co_await Fetch(file);
        } catch (const IoError& error) {
            Finish(fmt::format("{}: {}", file.address, error.what()));
            co_return;
        }
    }
    Finish("");
}

Routine GroupDownload::Fetch(GroupFile file) {
    for (int fruitless = 0; !Files::Exists(CompletePath(file));) {
        const std::int64_t offset = Files::Size(PartialPath(file));
        if (offset >= file.size) {
            Accept(file);
            co_return;
        }

        const Piece piece = co_await ComputeOnWorker([location = source + "/" + file.address, offset,
                                                      size = file.size] { return FetchPiece(location, offset, size); });
        const std::int64_t gained = Store(file, piece);
        downloadedBytes_ += std::max<std::int64_t>(gained, 0);
        fruitless = gained > 0 ? 0 : fruitless + 1;
        if (fruitless >= kMaxFruitlessPieces) {
            throw IoError(piece.error.empty() ? "the server sends nothing that continues it" : piece.error);
        }
    }
}

void GroupDownload::Finish(std::string error) {
    error_ = std::move(error);
    if (totalBytes_ > 0) MountCache();
    Complete();
}

namespace AssetGroups {

void Open(GroupCatalogue newCatalogue, const std::filesystem::path& folder) {
    catalogue = std::move(newCatalogue);
    cacheFolder = folder;

    std::map<std::filesystem::path, const GroupFile*> described;
    for (const auto& [label, files] : catalogue) {
        for (const GroupFile& file : files) {
            described[CompletePath(file)] = &file;
        }
    }
    Files::CreateFolder(CompleteFolder());
    for (const std::filesystem::path& path : Files::List(CompleteFolder(), Files::Depth::Recursive)) {
        if (!described.contains(path) || !Matches(*described[path], path)) Files::Remove(path);
    }
    MountCache();
}

void SetSource(std::string newSource) {
    source = std::move(newSource);
    if (source.ends_with('/')) source.pop_back();
}

std::int64_t DownloadSize(const std::vector<std::string>& keys) {
    std::int64_t size = 0;
    for (const GroupFile& file : FilesOf(keys)) {
        size += MissingBytes(file);
    }
    return size;
}

Ptr<GroupDownload> Download(const std::vector<std::string>& keys) {
    return New<GroupDownload>(FilesOf(keys));
}

void ClearCache(const std::string& key) {
    const std::vector<GroupFile> files = FilesOf({key});
    for (const GroupFile& file : files) {
        Files::Remove(CompletePath(file));
        Files::Remove(PartialPath(file));
    }
    if (!files.empty()) MountCache();
}

}  // namespace AssetGroups
}  // namespace Engine
