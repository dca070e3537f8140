/*
 * Turns addresses into loaded assets through one process-wide library of formats, finders, mounted
 * folders and cached assets. Mounting indexes a folder's files once; a lookup searches those
 * indexes, newest mount first, and the file found goes to the loader whose extension fits its
 * address, unless the cache still knows the asset. Loaders may load further assets in turn, so the
 * addresses under way are kept as a stack that catches cycles. Formats and finders must be
 * registered before the first lookup that needs them.
 */
#include "engine/assets/assets.h"

#include <fmt/core.h>

#include <map>

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/core/background.h"
#include "engine/core/reflection.h"
#include "engine/core/routine.h"
#include "engine/io/files.h"
#include "engine/io/own_file.h"
#include "engine/io/xml.h"

namespace Engine {
namespace {

/// Each child of such a file's root is a template of its own, under its `name`.
constexpr std::string_view kTemplateListExtension = ".templates.xml";

struct FormatEntry {
    std::string extension;
    const Type* type;
    AssetFormat::Loader load;
};

// `asset` follows the object without holding it, while `keeper` keeps it alive. Unloading clears
// the keeper, and the asset can still be found through the entry for as long as somebody else
// holds it.
struct CacheEntry {
    Ref<Asset> asset;
    Ptr<Asset> keeper;
};

struct MountedFolder {
    std::filesystem::path path;
    /// By address, and again by file name.
    std::map<std::string, AssetFile, std::less<>> files;
};

struct Library {
    std::vector<FormatEntry> formats;
    std::vector<std::pair<const Type*, AssetFinder::Finder>> finders;
    std::vector<MountedFolder> folders;
    // By path on disk and template name, the latter empty for a whole file, so an asset reached by
    // address or by bare name is the same one.
    std::map<std::pair<std::string, std::string>, CacheEntry> cache;
    std::vector<std::string> loading;
    Signal<> onMountsChanged;
    Signal<const AssetFile&> onFileLost;
};

Library& TheLibrary() {
    // Created at first use, so format registrations in static initialisers may run in whatever
    // order, and never destroyed, so it can still be reached during shutdown.
    static auto& library = *new Library;
    return library;
}

Ptr<Asset> LoadText(const AssetFile& file) {
    return New<TextAsset>(file.ReadText());
}

const AssetFormat kJsonFormat(".json", typeid(TextAsset), LoadText);
const AssetFormat kTextFormat(".txt", typeid(TextAsset), LoadText);

// The longest matching extension wins, and the first registered among equals. An address that
// matches none counts as text, with an empty extension by which callers can tell.
FormatEntry FormatOf(std::string_view address) {
    FormatEntry best{"", &TypeOf<TextAsset>(), LoadText};
    for (const FormatEntry& format : TheLibrary().formats) {
        if (address.ends_with(format.extension) && format.extension.size() > best.extension.size()) best = format;
    }
    return best;
}

std::string_view FileName(std::string_view address) {
    // Without a slash `rfind` gives `npos`, and adding 1 wraps to 0, which keeps the whole
    // address.
    return address.substr(address.rfind('/') + 1);
}

void Index(MountedFolder& folder, const AssetFile& file) {
    // `emplace` leaves an existing key alone, so where two files of a folder share a name, the
    // bare name stays with the one indexed first.
    folder.files.emplace(file.address, file);
    folder.files.emplace(FileName(file.address), file);
}

void IndexTemplateList(MountedFolder& folder, const AssetFile& list) {
    // Keeps the trailing slash: "ui/hud.templates.xml" has 20 characters, its file name 17, which
    // leaves "ui/". A template named "button" then gets the address "ui/button.xml", though its
    // path stays that of the list.
    const std::string directory = list.address.substr(0, list.address.size() - FileName(list.address).size());
    for (const XmlNode& element : list.ReadXml().children) {
        const std::string& name = element.Require("name");
        Index(folder, {directory + name + ".xml", list.path, name, list.ownFolder});
    }
}

std::optional<AssetFile> LocateAs(std::string_view address, const Type& type) {
    std::optional<AssetFile> file = Assets::Locate(address);
    if (file && FormatOf(file->address).type->IsA(type)) return file;

    // The address may lack its extension, so those of the fitting formats are tried in order of
    // registration: "menu" as a `TextAsset` tries "menu.json" before "menu.txt".
    for (const FormatEntry& format : TheLibrary().formats) {
        if (!format.type->IsA(type)) continue;
        file = Assets::Locate(std::string(address) + format.extension);
        if (file) return file;
    }
    return std::nullopt;
}

Ptr<Asset> ReadAsset(const AssetFile& file) {
    std::vector<std::string>& loading = TheLibrary().loading;
    if (std::find(loading.begin(), loading.end(), file.address) != loading.end()) {
        throw IoError(fmt::format("{} needs itself to load", file.address));
    }

    struct Scope {
        ~Scope() { TheLibrary().loading.pop_back(); }
    };
    loading.push_back(file.address);
    // Declared after the push, so that each pop matches a push, also when the loader throws. The
    // cycle error above leaves before either.
    const Scope scope;
    try {
        const Ptr<Asset> asset = FormatOf(file.address).load(file);
        asset->SetName(Assets::NameAt(file.address));
        return asset;
    } catch (const IoError&) {
        // Passed on unchanged, so the failure of a nested asset does not gather the address of
        // each asset that needed it.
        throw;
    } catch (const std::runtime_error& error) {
        // A decoder sees only bytes, and cannot say which file was damaged.
        throw IoError(fmt::format("{}: {}", file.address, error.what()));
    }
}

Ptr<Asset> CachedAsset(const AssetFile& file) {
    // Nested loads may insert into the map while this reference is in use, which `std::map`
    // allows; erasing the entry would break it. If reading throws, the entry stays empty and the
    // next call reads again.
    CacheEntry& entry = TheLibrary().cache[{file.path.string(), file.entry}];
    entry.keeper = entry.asset ? Ptr<Asset>(entry.asset) : ReadAsset(file);
    entry.asset = entry.keeper;
    return entry.keeper;
}

// The address is taken by value because the routine outlives the call that started it. A failed
// load completes the reply with null.
Routine LoadNextFrame(std::string address, Ptr<Reply<Ptr<Asset>>> reply) {
    co_await NextFrame();
    reply->Complete(Assets::Load(address));
}

}  // namespace

TORVEX_TYPE(Asset, Object);

std::string AssetFile::ReadBytes() const {
    if (ownFolder.empty()) return Files::Read(path);
    try {
        return Files::OwnFile(ownFolder, path).ReadAll();
    } catch (const IoError&) {
        // Not at once: a load may be under way, whose cache a change of the mounts would change beneath it.
        PostToMainThread([lost = *this] { TheLibrary().onFileLost.Raise(lost); });
        throw;
    }
}

std::string AssetFile::ReadText() const {
    return std::string(WithoutByteOrderMark(ReadBytes()));
}

XmlNode AssetFile::ReadXml() const {
    // A template's address names no file on disk, so errors name the list that holds it.
    const std::string fileName = entry.empty() ? address : path.filename().string();
    XmlNode root = XmlNode::Parse(ReadText(), fileName);
    if (entry.empty()) return root;

    for (XmlNode& element : root.children) {
        if (element.Require("name") == entry) return std::move(element);
    }
    // Reached when the list has changed since it was indexed, as it is parsed anew for each read.
    root.Fail(fmt::format("'{}' is no longer in this file", entry));
}

AssetFormat::AssetFormat(std::string_view extension, const std::type_info& type, Loader load) {
    TheLibrary().formats.push_back({std::string(extension), &Type::Of(type), load});
}

AssetFinder::AssetFinder(const std::type_info& type, Finder find) {
    TheLibrary().finders.emplace_back(&Type::Of(type), find);
}

namespace Assets {

// The index is built in full before the library is touched, so an exception while listing leaves
// the earlier mounts as they were. Mounting a path again replaces its index and moves it to the
// front, but leaves its cached assets in place.
void Mount(const std::filesystem::path& path, MountedFiles reading) {
    MountedFolder folder{path};
    const std::filesystem::path ownFolder = reading == MountedFiles::OfTheirOwn ? path : std::filesystem::path();
    for (const std::filesystem::path& file : Files::List(path, Files::Depth::Recursive)) {
        const AssetFile asset{file.lexically_relative(path).generic_string(), file, "", ownFolder};
        if (asset.address.ends_with(kTemplateListExtension)) {
            // Guarded one by one, so a damaged list does not keep the folder's other files from
            // being mounted.
            RunGuarded(nullptr, [&] { IndexTemplateList(folder, asset); });
        } else {
            Index(folder, asset);
        }
    }

    std::vector<MountedFolder>& folders = TheLibrary().folders;
    std::erase_if(folders, [&path](const MountedFolder& mounted) { return mounted.path == path; });
    folders.insert(folders.begin(), std::move(folder));
    OnMountsChanged().Raise();
}

void Unmount(const std::filesystem::path& path) {
    Library& library = TheLibrary();
    if (!std::erase_if(library.folders, [&path](const MountedFolder& mounted) { return mounted.path == path; })) return;

    // Ends in a separator, so that unmounting "cache" does not also drop the assets of "cache2".
    const std::string prefix = (path / "").string();
    std::erase_if(library.cache, [&prefix](const auto& entry) { return entry.first.first.starts_with(prefix); });
    OnMountsChanged().Raise();
}

void UnmountAll() {
    Library& library = TheLibrary();
    if (library.folders.empty() && library.cache.empty()) return;

    library.folders.clear();
    library.cache.clear();
    OnMountsChanged().Raise();
}

Signal<>& OnMountsChanged() {
    return TheLibrary().onMountsChanged;
}

Signal<const AssetFile&>& OnFileLost() {
    return TheLibrary().onFileLost;
}

std::optional<AssetFile> Locate(std::string_view address) {
    for (const MountedFolder& folder : TheLibrary().folders) {
        if (const auto found = folder.files.find(address); found != folder.files.end()) return found->second;
    }
    return std::nullopt;
}

std::vector<AssetFile> List(std::string_view extension) {
    // Each file is indexed under up to two keys, and `emplace` by address lists it once. Folders
    // come newest first, so a newer file hides an older one at the same address.
    std::map<std::string_view, const AssetFile*> byAddress;
    for (const MountedFolder& folder : TheLibrary().folders) {
        for (const auto& [key, file] : folder.files) {
            if (key.ends_with(extension)) byAddress.emplace(file.address, &file);
        }
    }

    std::vector<AssetFile> files;
    files.reserve(byAddress.size());
    for (const auto& [address, file] : byAddress) {
        files.push_back(*file);
    }
    return files;
}

const Type& TypeAt(std::string_view address) {
    return *FormatOf(address).type;
}

std::string NameAt(std::string_view address) {
    const std::string_view name = FileName(address);
    const size_t extensionSize = FormatOf(address).extension.size();
    // "ui/menu.json" gives "menu.json", less 5 characters, so "menu". Without a known extension
    // the name is cut at its last dot, or kept whole if it has none.
    return std::string(name.substr(0, extensionSize > 0 ? name.size() - extensionSize : name.rfind('.')));
}

Ptr<Asset> Find(std::string_view address, const Type& type) {
    if (const std::optional<AssetFile> file = LocateAs(address, type)) return CachedAsset(*file);

    for (const auto& [foundType, find] : TheLibrary().finders) {
        // Finders are asked after the files, and for exactly the type they were registered with,
        // not for its base or derived types.
        if (foundType != &type) continue;
        if (const Ptr<Asset> asset = find(address)) return asset;
    }
    return nullptr;
}

Ptr<Asset> Load(std::string_view address, const Type& type) {
    Ptr<Asset> asset;
    const bool isSound = RunGuarded(nullptr, [&] { asset = Find(address, type); });
    // A load that threw has been dealt with by the guard, so this reports just the plain miss.
    if (isSound && !asset) Log::Error(fmt::format("there is no {} '{}'{}", type.Name(), address, AskedByActing()));
    return asset;
}

Ptr<Reply<Ptr<Asset>>> LoadAsync(std::string address) {
    const auto reply = New<Reply<Ptr<Asset>>>();
    StartRoutine(LoadNextFrame(std::move(address), reply));
    return reply;
}

void Unload(const Asset& asset) {
    for (auto& [key, entry] : TheLibrary().cache) {
        if (entry.keeper == &asset) entry.keeper = nullptr;
    }
}

void UnloadUnused() {
    for (auto& [key, entry] : TheLibrary().cache) {
        entry.keeper = nullptr;
    }
}

}  // namespace Assets
}  // namespace Engine
