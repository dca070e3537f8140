#pragma once

#include <string>
#include <string_view>

#include "engine/base/color.h"

namespace Engine {

struct XmlNode;

/// The named values and styles of the asset "theme.xml":
/// `<Theme> <Value name="primary" value="#F0803C"/> <Style name="body" size="32" color="@text"/> </Theme>`.
namespace Theme {

/// Null when there is none.
const XmlNode* FindStyle(std::string_view name);

/// Replaces each word "@name" with that value. Throws for a name that the theme lacks.
std::string Resolve(std::string_view text);

/// Throws when the theme has no such colour.
Color GetColor(std::string_view name);

}  // namespace Theme
}  // namespace Engine
