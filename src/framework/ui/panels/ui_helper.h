#pragma once

#include <string>

#include "framework/namespace.h"

/// The settings of "UIConfig.json".
namespace Torvex::UIHelper {

inline constexpr char UI_DEFAULT_SAVEPATH[] = "Bundles/Common/UIPanel";
inline constexpr char UI_DEFAULT_NAMESPACE[] = "Game.UI";
inline constexpr char UI_SavePathKey[] = "UI_SavePathKey";
inline constexpr char UI_NameSpaceKey[] = "UI_NameSpaceKey";

/// Without the file, or with a damaged one, every setting has its default.
void InitConfig();
std::string UIConfigFile();

/// Where the classes of screens are looked up.
std::string NameSpace();

// 1 when absent, and 0 when not a number. Transitions take their time from the screen's own settings instead.
float TopInTime();
float TopOutTime();
float BottomInTime();
float BottomOutTime();
float LeftInTime();
float LeftOutTime();
float RightInTime();
float RightOutTime();
float ZoomInTime();
float ZoomOutTime();
float FadeInTime();
float FadeStartAlpha();
float FadeOutTime();

}  // namespace Torvex::UIHelper
