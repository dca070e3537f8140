#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/deep_copy.h"

namespace Engine {

struct XmlNode;

/// Something loaded from the package. It is shared by all who use it, and none of them changes it.
class Asset : public Object, public SharedByCopies {
public:
    /// Its file's name without folder or extension.
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    std::string ToString() const override { return name_; }

private:
    std::string name_;
};

/// A ".json" or ".txt" file, or any file whose extension no format claims.
class TextAsset final : public Asset {
public:
    explicit TextAsset(std::string text) : text(std::move(text)) {}

    const std::string text;
};

/// Where an asset is stored.
struct AssetFile {
    /// Its path below the mounted folder.
    std::string address;
    std::filesystem::path path;
    /// In a file that holds many assets, which of them.
    std::string entry;
    /// Of a folder whose files are read only as files of their own, as a cache's are: the folder. Empty for a file read
    /// as it lies.
    std::filesystem::path ownFolder;

    // These throw IoError.
    std::string ReadBytes() const;
    /// Without a leading byte-order mark.
    std::string ReadText() const;
    XmlNode ReadXml() const;
};

/// Teaches the engine a kind of file: `const AssetFormat kOgg(".ogg", typeid(AudioClip), LoadClip);`. The longest
/// matching extension wins, so ".anim.xml" is no template. The loader throws for a damaged file.
struct AssetFormat {
    using Loader = Ptr<Asset> (*)(const AssetFile& file);

    AssetFormat(std::string_view extension, const std::type_info& type, Loader load);
};

/// Teaches the engine to find assets of a type that are no files of their own, such as the sprites of an atlas. The
/// finder answers null for a name it does not know.
struct AssetFinder {
    using Finder = Ptr<Asset> (*)(std::string_view name);

    AssetFinder(const std::type_info& type, Finder find);
};

}  // namespace Engine
