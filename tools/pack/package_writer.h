#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "pack/problems.h"
#include "pack/sources.h"

namespace Pack {

inline constexpr std::string_view kAssetsFolder = "assets/";
/// In the content and in the package alike.
inline constexpr std::string_view kDownloadsFolder = "downloads/";

/// SHA-256, in hexadecimal.
std::string Digest(std::string_view bytes);

/// Brings the package folder up to date. It remembers what each file was made from, and leaves alone those whose
/// inputs are the same.
class PackageWriter {
public:
    using Maker = std::function<void(const Path& file)>;

    PackageWriter(Path folder, Problems& problems);

    const Path& Folder() const { return folder_; }
    int WrittenCount() const { return writtenCount_; }
    /// Whether the last run finished with this stamp, and all its files are still there.
    bool IsCurrent(const std::string& stamp) const;

    /// `name` is a path within the package.
    void Write(const std::string& name, std::string_view bytes);
    /// Calls `make` unless the file was already made from these `inputs`.
    void Produce(const std::string& name, std::string_view inputs, const Maker& make);

    /// The path within the package for an asset that would lie at `contentName` in the content. Its file name is
    /// claimed for `location`, since no other asset may have it.
    std::string PlaceAsset(const std::string& contentName, const std::string& location);

    /// Removes the files that an earlier run wrote below `prefix` and this one has not.
    void RemoveStale(std::string_view prefix = {});
    void Finish(const std::string& stamp);

private:
    Path folder_;
    UniqueNames assetNames_;
    std::string lastStamp_;
    /// Of each file's inputs, by name; empty while the file is not whole.
    std::map<std::string, std::string> digests_;
    std::set<std::string> current_;
    int writtenCount_ = 0;
};

/// As `Files::Write` without waiting for the disk, which is too slow for thousands of files that can be made again.
void WriteQuickly(const Path& file, std::string_view bytes);

}  // namespace Pack
