#include "pack/asset_checks.h"

#include <fmt/core.h>

#include <set>

#include "engine/assets/assets.h"
#include "engine/assets/template.h"
#include "engine/canvas/text.h"
#include "engine/io/xml.h"
#include "pack/sources.h"

namespace Pack {
namespace {

/// Read whenever a folder is mounted; they are XML, but no templates.
const std::set<std::string> kEngineTables = {"theme.xml", "layers.xml"};

/// Null when no attribute below has that value.
const XmlNode* FindValue(const XmlNode& element, const std::string& value) {
    if (std::ranges::count(element.attributes, value, &XmlNode::Attribute::value) > 0) return &element;
    for (const XmlNode& child : element.children) {
        if (const XmlNode* found = FindValue(child, value)) return found;
    }
    return nullptr;
}

class TemplateChecker {
public:
    TemplateChecker(const Json& localization, Problems& problems) : localization_(localization), problems_(problems) {}

    void Add(const AssetFile& file) {
        XmlNode source = file.entry.empty() ? file.ReadXml() : EntryOf(file);
        CollectTags(source, Assets::NameAt(file.address));
        sources_.emplace_back(file.address, std::move(source));
    }

    void CheckAll() {
        for (const auto& [address, source] : sources_) {
            // Its parameters and slots may be what completes it, so it is checked where it is used.
            const std::string name = Assets::NameAt(address);
            if (source.tag == "Template" && usedTags_.contains(name)) continue;

            problems_.Guard(source.Location(), [&] { Check(*Assets::Find<Template>(address), source); });
        }
    }

private:
    /// A list of hundreds is parsed once, and not once for each.
    const XmlNode& EntryOf(const AssetFile& file) {
        const auto [list, isNew] = lists_.try_emplace(file.path);
        if (isNew) list->second = AssetFile{file.path.filename(), file.path}.ReadXml();
        return *std::ranges::find(list->second.children, file.entry,
                                  [](const XmlNode& entry) { return entry.Require("name"); });
    }

    void CollectTags(const XmlNode& element, const std::string& templateName) {
        if (element.tag != templateName) usedTags_.insert(element.tag);
        for (const XmlNode& child : element.children) {
            CollectTags(child, templateName);
        }
    }

    void Check(const Template& asset, const XmlNode& source) {
        for (const std::string& message : asset.UnboundFields()) {
            problems_.Add(message);
        }
        for (const Ref<Text>& text : asset.Prototype().GetComponentsInChildren<Text>(Search::IncludeInactive)) {
            if (text->Key().empty() || localization_.Contains(text->Key())) continue;
            problems_.Add(LocationOf(text->Key(), source), fmt::format("there is no text '{}'", text->Key()));
        }
    }

    /// A key that is not in the template's own file came with another that it uses.
    std::string LocationOf(const std::string& key, const XmlNode& source) const {
        if (const XmlNode* own = FindValue(source, key)) return own->Location();
        for (const auto& [address, other] : sources_) {
            if (const XmlNode* element = FindValue(other, key)) return element->Location();
        }
        return source.Location();
    }

    const Json& localization_;
    Problems& problems_;
    std::map<Path, XmlNode> lists_;
    std::vector<std::pair<std::string, XmlNode>> sources_;
    std::set<std::string> usedTags_;
};

}  // namespace

void CheckAssets(const Json& localization, Problems& problems) {
    TemplateChecker templates(localization, problems);
    for (const AssetFile& file : Assets::List()) {
        // The sounds are the packer's own work, and slow to decode.
        if (kEngineTables.contains(file.path.filename()) || file.address.ends_with(".ogg")) continue;

        problems.Guard(file.address, [&] {
            if (Assets::TypeAt(file.address).IsA<Template>()) return templates.Add(file);
            if (file.address.ends_with(".json")) Json::Parse(file.ReadBytes(), file.address);
            Assets::Find(file.address);
        });
    }
    templates.CheckAll();
}

}  // namespace Pack
