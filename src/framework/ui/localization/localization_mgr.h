#pragma once

#include <string>
#include <string_view>

#include "engine/core/enumeration.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "framework/namespace.h"

namespace Engine {
class Text;
class TextMesh;
}  // namespace Engine

namespace Torvex {

/// The names are the language keys of Localization.json.
TORVEX_ENUM(LanguageType, English = 0, ChineseSimplified = 1, Russian = 2, Spanish = 3, ChineseTraditional = 4);

/// The texts that the player sees, by id and language.
namespace LocalizationMgr {

/// Reads "Localization.json" from the persistent "Res/" folder, once. Until that has succeeded, an id is its own text.
void Init();
/// Forgets the texts, the language and the 3D texts' ids, and lets ids stand for themselves again, as before `Init`.
void Forget();

/// An unknown id is an error of the content, and gives a text that says so. A known one may be empty in a language.
std::string GetText(std::string_view id);
std::string GetTextByLanguage(LanguageType languageType, std::string_view id);
bool IsContainsKey(std::string_view id);

LanguageType currentLanguage();
/// Leaves the texts on screen as they are.
void SetLanguage(LanguageType languageType);
/// Rewrites every widget that is bound to an id.
void ChangeLanguage(LanguageType languageType);

}  // namespace LocalizationMgr

/// Shows the text of an id, in whichever language is current from now on. A widget is bound to one id at a time.
namespace LocalizationExtension {

/// The binding ends when the widget is given a literal text.
void SetContent(const Ref<Text>& text, std::string id);
void SetContent(const Ref<TextMesh>& textMesh, std::string id);

}  // namespace LocalizationExtension

/// Binds the text or the 3D text of its object to `ID` each time it is enabled.
class Localization final : public Component {
public:
    explicit Localization(std::string id = {}) : ID(std::move(id)) {}

    std::string ID;

protected:
    void OnEnabled() override;
};

}  // namespace Torvex
