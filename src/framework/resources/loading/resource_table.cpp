/*
 * Derives a resource's key from its address and collects the keys into a table. Whether the asset
 * is a template decides first, then a short list of extensions; any other file keeps its own name
 * and extension.
 */
#include "framework/resources/loading/resource_table.h"

#include "engine/assets/assets.h"
#include "engine/assets/template.h"
#include "engine/base/text.h"
#include "framework/resources/loading/res_kit_const.h"

namespace Torvex {
namespace {

constexpr std::pair<std::string_view, const char*> kSuffixByExtension[] = {
    {".tree.json", ResSuffix::asset},
    {".atlas", ResSuffix::spriteatlas},
    {".svg", ResSuffix::png},
};

std::string ResourceName(const std::string& address) {
    const std::string name = Assets::NameAt(address);
    if (Assets::TypeAt(address).IsA<Template>()) {
        // The added slash lets a top folder match too: "scenes/main" is searched as
        // "/scenes/main".
        return name + (Contains("/" + address, "/scenes/") ? ResSuffix::scene : ResSuffix::prefab);
    }
    for (const auto& [extension, suffix] : kSuffixByExtension) {
        if (address.ends_with(extension)) return name + suffix;
    }
    // Without a slash `rfind` gives npos, and npos + 1 wraps to 0, so the whole address is the
    // name.
    return address.substr(address.rfind('/') + 1);
}

}  // namespace

ResourceTable BuildResourceTable(const std::vector<std::string>& addresses) {
    ResourceTable table;
    for (const std::string& address : addresses) {
        // `emplace` keeps the first address when two give the same key.
        table.emplace(ResourceName(address), address);
    }
    return table;
}

}  // namespace Torvex
