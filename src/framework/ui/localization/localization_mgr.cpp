#include "framework/ui/localization/localization_mgr.h"

#include <unordered_map>

#include "engine/base/log.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "engine/io/json.h"
#include "engine/render/text_mesh.h"
#include "framework/resources/file_path_util.h"
#include "framework/resources/loading/res_kit_const.h"

namespace Torvex {
namespace {

/// By id, and then by the language's name.
Json languageDic;
bool isInit = false;
LanguageType language = LanguageType::English;
/// The id of each 3D text. A text widget remembers its own.
std::unordered_map<Ref<TextMesh>, std::string> textMeshRecorder;

void ForgetDestroyedMeshes() {
    std::erase_if(textMeshRecorder, [](const auto& binding) { return !binding.first; });
}

}  // namespace

void Localization::OnEnabled() {
    if (const Ref<Text> text = Owner().GetComponent<Text>()) return LocalizationExtension::SetContent(text, ID);
    LocalizationExtension::SetContent(Owner().GetComponent<TextMesh>(), ID);
}

TORVEX_TYPE(Localization, Component, ID);

void LocalizationMgr::Init() {
    if (isInit) return;

    const std::string localizationFile = FilePathUtil::PersistentDataPath4Res() + ResKitConst::LocalizationJson;
    isInit = RunGuarded(nullptr, [&] { languageDic = Json::Load(localizationFile); });
    Text::SetTranslator([](const std::string& key) { return GetText(key); });
}

std::string LocalizationMgr::GetText(std::string_view id) {
    return GetTextByLanguage(language, id);
}

std::string LocalizationMgr::GetTextByLanguage(LanguageType languageType, std::string_view id) {
    if (!isInit) return std::string(id);
    if (const Json* texts = languageDic.Find(id)) return (*texts)[EnumName(languageType)].ToText();

    const std::string complaint = Format("没有配置ID={0}的文本", id);
    Log::Error(complaint);
    return complaint;
}

bool LocalizationMgr::IsContainsKey(std::string_view id) {
    return languageDic.Contains(id);
}

LanguageType LocalizationMgr::currentLanguage() {
    return language;
}

void LocalizationMgr::SetLanguage(LanguageType languageType) {
    language = languageType;
}

void LocalizationMgr::ChangeLanguage(LanguageType languageType) {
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
    textMeshRecorder[textMesh] = std::move(id);
}

}  // namespace Torvex
