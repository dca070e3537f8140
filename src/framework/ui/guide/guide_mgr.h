#pragma once

#include "engine/core/enumeration.h"
#include "engine/core/signal.h"
#include "engine/io/preferences.h"
#include "framework/namespace.h"

namespace Torvex {

TORVEX_ENUM(GuideStepType, ButtonClick = 0, PopWin = 1, Talk = 2, TextTip = 3, Custom = 4, ReceiveEvent = 5,
            WaitSecond = 6);

/// Runs the guides.
namespace GuideMgr {

inline Signal<const std::string&, GuideStepType> onGuidSetpStop;  // PENDING(GuideMgr)

inline bool IsGuideDone(int id) {
    return Preferences::GetString("Guide_" + std::to_string(id)) == "Finished";
}  // PENDING(GuideMgr)

}  // namespace GuideMgr

}  // namespace Torvex
