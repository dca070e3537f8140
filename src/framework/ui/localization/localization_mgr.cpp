/*
 * Looks up texts by id and language, and keeps bound widgets in the current language. `Init` fills
 * one table for the whole program and hands `GetText` to `Text` as its translator, so text widgets
 * are refreshed through `Text`, while 3D texts are recorded and rewritten here. The table, the
 * language and the record are shared state of this file, which `Forget` clears.
 */
#include "framework/ui/localization/localization_mgr.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/log.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/text_table.h"
#include "engine/render/text_mesh.h"
#include "framework/resources/file_path_util.h"
#include "framework/resources/loading/res_kit_const.h"

namespace Torvex {
namespace {

/// By id, the text of each language in the order of `Languages`.
TextTable languageDic;
// Set only by a successful read. While it is false, lookups return the id itself.
bool isInit = false;
LanguageType language = LanguageType::English;
/// The id of each 3D text. A text widget remembers its own.
std::unordered_map<Ref<TextMesh>, std::string> textMeshRecorder;

// A reference to a destroyed object tests as false. Such entries must go before the record is
// walked and written through.
void ForgetDestroyedMeshes() {
    std::erase_if(textMeshRecorder, [](const auto& binding) { return !binding.first; });
}

// The order here is the order of the columns in each row, for both reading and lookup.
const std::vector<LanguageType>& Languages() {
    static const std::vector<LanguageType> languages = EnumValues<LanguageType>();
    return languages;
}

/// What the document gives for each id and language: a text, "" where it has none, and the JSON of any other value.
TextTable ReadTexts(const std::string& file) {
    std::vector<std::string> names;
    for (const LanguageType languageType : Languages()) {
        names.push_back(EnumName(languageType));
    }
    const std::string document = Files::Read(file);
    // These views point into `names`, which must neither change nor go away while they are in use.
    const std::vector<std::string_view> columns(names.begin(), names.end());
    if (std::optional<TextTable> table = ReadTextTable(document, columns)) return std::move(*table);

    // A document of another form is read whole. One that is no object holds no id.
    TextTable table;
    const Json whole = Json::Parse(document, file);
    if (!whole.IsObject()) return table;
    for (const auto& [id, texts] : whole.Members()) {
        std::vector<std::string>& row = table[id];
        for (const std::string& name : names) {
            // Adds an entry even for a language without a text, so that a row's index always
            // matches its language.
            row.push_back(texts[name].ToText());
        }
    }
    return table;
}

}  // namespace

// An object with both kinds of text has only its `Text` bound.
void Localization::OnEnabled() {
    if (const Ref<Text> text = Owner().GetComponent<Text>()) return LocalizationExtension::SetContent(text, ID);
    LocalizationExtension::SetContent(Owner().GetComponent<TextMesh>(), ID);
}

TORVEX_TYPE(Localization, Component, ID);

void LocalizationMgr::Init() {
    if (isInit) return;

    const std::string localizationFile = FilePathUtil::PersistentDataPath4Res() + ResKitConst::LocalizationJson;
    // A failed read leaves `isInit` false, so a later call tries again. The translator is set
    // either way, and gives back ids until then.
    isInit = RunGuarded(nullptr, [&] { languageDic = ReadTexts(localizationFile); });
    Text::SetTranslator([](const std::string& key) { return GetText(key); });
}

void LocalizationMgr::Forget() {
    languageDic.clear();
    isInit = false;
    language = LanguageType::English;
    textMeshRecorder.clear();
    Text::SetTranslator(nullptr);
}

std::string LocalizationMgr::GetText(std::string_view id) {
    return GetTextByLanguage(language, id);
}

std::string LocalizationMgr::GetTextByLanguage(LanguageType languageType, std::string_view id) {
    if (!isInit) return std::string(id);
    if (const auto texts = languageDic.find(id); texts != languageDic.end()) {
        // A language that is not in the list gives a column equal to the list's size: with five
        // languages that is 5, one past the last, so the result is empty and no row is read out of
        // bounds.
        const auto column = std::ranges::find(Languages(), languageType) - Languages().begin();
        if (column < std::ssize(Languages())) return texts->second[column];
        return {};
    }

    const std::string complaint = Format("没有配置ID={0}的文本", id);
    Log::Error(complaint);
    return complaint;
}

// False for each id until a table has been loaded, though `GetText` answers even then.
bool LocalizationMgr::IsContainsKey(std::string_view id) {
    return languageDic.contains(id);
}

LanguageType LocalizationMgr::currentLanguage() {
    return language;
}

void LocalizationMgr::SetLanguage(LanguageType languageType) {
    language = languageType;
}

void LocalizationMgr::ChangeLanguage(LanguageType languageType) {
    // The new language is stored before any widget is refreshed, because the translator reads it.
    // Choosing the current language again does nothing.
    if (std::exchange(language, languageType) == languageType) return;

    Text::RefreshTranslations();
    ForgetDestroyedMeshes();
    for (const auto& [textMesh, id] : textMeshRecorder) {
        textMesh->text = GetText(id);
    }
}

void LocalizationExtension::SetContent(const Ref<Text>& text, std::string id) {
    text->SetKey(std::move(id));
}

void LocalizationExtension::SetContent(const Ref<TextMesh>& textMesh, std::string id) {
    textMesh->text = LocalizationMgr::GetText(id);
    ForgetDestroyedMeshes();
    // Binding the same 3D text again replaces its id, so a change of language writes it once, with
    // the latest. The id is moved only here, after the lookup above has used it.
    textMeshRecorder[textMesh] = std::move(id);
}

}  // namespace Torvex
