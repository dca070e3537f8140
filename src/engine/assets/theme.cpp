/*
 * Keeps the theme's values and styles in two tables that are rebuilt whenever the asset mounts
 * change. Elements are taken in file order and a value is resolved as it is defined, so it can
 * refer only to values defined before it. Colours pass through the same word replacement before
 * they are parsed.
 */
#include "engine/assets/theme.h"

#include <fmt/core.h>

#include <map>

#include "engine/assets/assets.h"
#include "engine/base/text.h"
#include "engine/io/xml.h"

namespace Engine::Theme {
namespace {

std::map<std::string, std::string, std::less<>> values;
std::map<std::string, XmlNode, std::less<>> styles;

void Define(const XmlNode& element) {
    const std::string& name = element.Require("name");
    if (element.tag == "Style") {
        // Stores a copy, since the parsed file is gone after Reload; a later style of the same
        // name replaces the earlier.
        styles[name] = element;
        return;
    }
    if (element.tag != "Value") element.Fail("a theme holds <Value> and <Style>");

    try {
        values[name] = Resolve(element.Require("value"));
    } catch (const std::invalid_argument& error) {
        element.Fail(error.what());
    }
}

void Reload() {
    // Both tables are emptied even when no theme is found. Pointers from FindStyle do not outlive
    // this.
    values.clear();
    styles.clear();
    const std::optional<AssetFile> file = Assets::Locate("theme.xml");
    if (!file) return;

    for (const XmlNode& element : file->ReadXml().children) {
        Define(element);
    }
}

const bool kFollowsMounts = (Assets::OnMountsChanged().Add(Reload), true);

}  // namespace

const XmlNode* FindStyle(std::string_view name) {
    const auto found = styles.find(name);
    return found == styles.end() ? nullptr : &found->second;
}

std::string Resolve(std::string_view text) {
    if (!Contains(text, "@")) return std::string(text);

    std::vector<std::string> words = Split(text, ' ');
    for (std::string& word : words) {
        // Only a whole word counts: with gap set to 8, "2 @gap" becomes "2 8", while a lone "@"
        // stays.
        if (word.size() < 2 || word[0] != '@') continue;

        const auto found = values.find(word.substr(1));
        if (found == values.end()) throw std::invalid_argument(fmt::format("the theme has no value '{}'", word));
        word = found->second;
    }
    return Join(words, " ");
}

Color GetColor(std::string_view name) {
    const std::optional<Color> color = Color::Parse(Resolve(fmt::format("@{}", name)));
    if (!color) throw std::invalid_argument(fmt::format("the theme's '{}' is no colour", name));
    return *color;
}

}  // namespace Engine::Theme
