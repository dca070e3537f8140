/*
 * Reads the groups of banned words into one flat list, and masks an input field's text when it
 * holds one of them. `ShieldSystem::Init` must have filled `words` before typing is checked, as an
 * empty list lets everything through. `ShieldWord` listens to the field once it has started and
 * runs through the whole list at a change.
 */
#include "framework/resources/shield_words.h"

#include <locale>
#include <unordered_set>

#include "engine/base/ordered_map.h"
#include "engine/base/text.h"
#include "engine/canvas/controls/input_field.h"
#include "engine/core/reflection.h"
#include "engine/scene/scene_object.h"
#include "framework/core/files/io_ex.h"
#include "framework/core/files/json_extends.h"
#include "framework/resources/file_path_util.h"
#include "framework/resources/loading/res_kit_const.h"

namespace Torvex {
namespace {

using WordGroups = OrderedMap<std::string, std::vector<std::string>>;

WordGroups ReadWordGroups() {
    const std::string text =
        IOEx::ReadFileForString(FilePathUtil::PersistentDataPath4Res() + ResKitConst::ShieldWordsJson);
    // A blank file counts as no groups and never reaches the JSON parser.
    return Trim(text).empty() ? WordGroups() : StringEx::ToObject<WordGroups>(text);
}

/// Unlike `ToLower`, for every alphabet.
std::u32string LowerCase(std::string_view text) {
    static const std::locale unicode("C.UTF-8");
    // The facet belongs to the locale, so the locale is static too; otherwise this reference could
    // dangle.
    static const auto& letters = std::use_facet<std::ctype<wchar_t>>(unicode);
    std::u32string characters = DecodeUtf8(text);
    for (char32_t& character : characters)
        character = letters.tolower(static_cast<wchar_t>(character));
    return characters;
}

}  // namespace

TORVEX_TYPE(ShieldWord, Component);

Ptr<AsyncProcess> ShieldSystem::Init(Ptr<AsyncProcess> process) {
    process->SetCompelete(false);
    words.clear();
    std::unordered_set<std::string> seen;
    for (const auto& [name, group] : ReadWordGroups()) {
        for (const std::string& word : group) {
            // The comparison is exact, so spellings that differ only in case are both kept.
            if (seen.insert(word).second) words.push_back(word);
        }
    }
    process->SetCompelete(true);
    return process;
}

void ShieldWord::OnStarted() {
    Owner().GetComponent<InputField>()->onValueChanged.Add(Bind(this, &ShieldWord::OnValueChanged));
}

void ShieldWord::OnValueChanged(std::string inputValue) {
    // The mask is not filtered in its turn: it may be a banned word itself.
    if (isMasking_) return;

    const Ref<InputField> field = Owner().GetComponent<InputField>();
    const std::u32string input = LowerCase(inputValue);
    for (const std::string& word : ShieldSystem::Instance().words) {
        // An empty word would be found in any text, so it is skipped.
        if (word.empty() || input.find(LowerCase(word)) == std::u32string::npos) continue;

        OnValueChangedSuccess();
        isMasking_ = true;
        // For the input "oh DARN" and the word "darn" the field then shows "****". Later words are
        // still tested against `inputValue`, not against the mask.
        field->SetText(Replace(field->GetText(), inputValue, std::string(Utf8Length(word), '*')));
        isMasking_ = false;
    }
}

}  // namespace Torvex
