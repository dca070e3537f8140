#pragma once

#include "engine/io/preferences.h"
#include "framework/namespace.h"

namespace Torvex {

/// Runs the guides.
namespace GuideMgr {

inline bool IsGuideDone(int id) {
    return Preferences::GetString("Guide_" + std::to_string(id)) == "Finished";
}  // PENDING(GuideMgr)

}  // namespace GuideMgr

}  // namespace Torvex
