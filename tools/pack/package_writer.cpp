/*
 * Keeps a folder of made files in step with their inputs through a manifest of digests. The
 * constructor loads it, each write compares digests and makes the file only if needed, and
 * finishing removes what no write has named and saves the manifest again.
 */
#include "pack/package_writer.h"

#include <algorithm>
#include <fstream>

#include "engine/io/crypto.h"
#include "engine/io/encoding.h"
#include "engine/io/files.h"
#include "engine/io/json.h"

namespace Pack {
namespace {

constexpr std::string_view kManifestName = ".manifest.json";

}  // namespace

std::string Digest(std::string_view bytes) {
    return HexEncode(Crypto::Sha256(bytes));
}

void WriteQuickly(const Path& file, std::string_view bytes) {
    std::ofstream stream(file, std::ios::binary);
    // The flush is part of the test, as an error that only shows when the buffer is written would
    // otherwise pass unseen in the destructor.
    if (!(stream << bytes << std::flush)) throw IoError("cannot write " + file.string());
}

PackageWriter::PackageWriter(Path folder, Problems& problems)
    : folder_(std::move(folder)), assetNames_("file name", problems) {
    if (!Files::Exists(folder_ / kManifestName)) return;

    // A manifest that cannot be parsed counts as empty, so every file is made again.
    const Json manifest = Json::TryParse(Files::Read(folder_ / kManifestName)).value_or(Json());
    lastStamp_ = manifest["stamp"].StringOr("");
    for (const auto& [name, digest] : manifest["files"].Members()) {
        digests_[name] = digest.StringOr("");
    }
}

bool PackageWriter::IsCurrent(const std::string& stamp) const {
    return stamp == lastStamp_ &&
           std::ranges::all_of(digests_, [this](const auto& file) { return Files::Exists(folder_ / file.first); });
}

void PackageWriter::Write(const std::string& name, std::string_view bytes) {
    Produce(name, bytes, [bytes](const Path& file) { WriteQuickly(file, bytes); });
}

void PackageWriter::Produce(const std::string& name, std::string_view inputs, const Maker& make) {
    // Noted before the early return: a file that is left alone must not look stale to RemoveStale.
    current_.insert(name);
    const Path file = folder_ / name;
    const std::string digest = Digest(inputs);
    if (digests_[name] == digest && Files::Exists(file)) return;

    // Should this run be cut short, the next must trust none of the files.
    if (writtenCount_++ == 0) Files::Remove(folder_ / kManifestName);
    // If `make` throws, the digest stays empty, and the next run makes the file again.
    digests_[name].clear();
    Files::CreateFolder(file.parent_path());
    make(file);
    digests_[name] = digest;
}

// "ui/a.png" becomes "assets/ui/a.png", while "downloads/x/b.png" stays as it is.
std::string PackageWriter::PlaceAsset(const std::string& contentName, const std::string& location) {
    assetNames_.Claim(Path(contentName).filename(), location);
    return contentName.starts_with(kDownloadsFolder) ? contentName : std::string(kAssetsFolder) + contentName;
}

void PackageWriter::RemoveStale(std::string_view prefix) {
    const auto isStale = [&](const std::string& name) { return name.starts_with(prefix) && !current_.contains(name); };

    // A copy of the names, because the loop below erases from `digests_`.
    std::set<std::string> known;
    for (const auto& [name, digest] : digests_) {
        known.insert(name);
    }
    // These two are mounted whole, so they must not keep what a run that was cut short left in them.
    for (const std::string_view mounted : {kAssetsFolder, kDownloadsFolder}) {
        Files::CreateFolder(folder_ / mounted);
        for (const Path& file : Files::List(folder_ / mounted, Files::Depth::Recursive)) {
            known.insert(file.lexically_relative(folder_).generic_string());
        }
    }
    for (const std::string& name : known) {
        if (!isStale(name)) continue;
        if (const std::optional<Path> file = Files::Inside(folder_, name)) Files::Remove(*file);
        digests_.erase(name);
    }
}

// Comes after the last write, since any file not named by then is removed. The manifest is written
// last, so it never vouches for a file that is still to be made.
void PackageWriter::Finish(const std::string& stamp) {
    RemoveStale();
    Json manifest = Json::Object({{"stamp", stamp}});
    for (const auto& [name, digest] : digests_) {
        manifest["files"][name] = digest;
    }
    Files::Write(folder_ / kManifestName, manifest.Dump(1));
}

}  // namespace Pack
