#pragma once

#include <optional>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/request.h"

/// Loads assets from the mounted folders and keeps each one once. An address is a file's path below such a folder, or
/// just its name with the extension; where the type is known the extension may be left out too.
namespace Engine::Assets {

/// How the files of a mounted folder are read.
enum class MountedFiles {
    /// As they lie, through links: the package's.
    AsTheyLie,
    /// Each only as a file of its own, through no link below the folder and without waiting: a cache's, whose files
    /// anything may take the place of while the game runs.
    OfTheirOwn,
};

/// Makes every file below `folder` available. It hides files of the same name that were mounted earlier.
void Mount(const std::filesystem::path& folder, MountedFiles files = MountedFiles::AsTheyLie);
void Unmount(const std::filesystem::path& folder);
/// Raised after either, for tables that are read from assets.
Signal<>& OnMountsChanged();
/// Raised in the frame after a file of a folder mounted with `MountedFiles::OfTheirOwn` could not be read as a file of
/// its own, for whatever keeps that folder. Its asset is missing content meanwhile.
Signal<const AssetFile&>& OnFileLost();
/// Unmounts every folder, and lets go of every asset loaded from them; between tests.
void UnmountAll();

std::optional<AssetFile> Locate(std::string_view address);
/// Every file that ends in `extension`, in order of address.
std::vector<AssetFile> List(std::string_view extension = {});
/// The type that the file would load as.
const Type& TypeAt(std::string_view address);
/// Its name without folder or extension.
std::string NameAt(std::string_view address);

/// Null when there is no such asset; throws for a damaged one.
Ptr<Asset> Find(std::string_view address, const Type& type);
/// Logs an error and gives null when the asset is missing, damaged or of another type.
Ptr<Asset> Load(std::string_view address, const Type& type);
/// As `Load`; done in the next frame.
Ptr<Reply<Ptr<Asset>>> LoadAsync(std::string address);

template <class T = Asset>
Ptr<T> Find(std::string_view address) {
    return Find(address, TypeOf<T>()).template As<T>();
}

template <class T = Asset>
Ptr<T> Load(std::string_view address) {
    return Load(address, TypeOf<T>()).template As<T>();
}

// An asset that is let go stays good for those who hold it, and is freed when the last of them is done with it.
void Unload(const Asset& asset);
void UnloadUnused();

}  // namespace Engine::Assets
