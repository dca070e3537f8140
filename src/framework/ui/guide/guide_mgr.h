#pragma once

#include "framework/namespace.h"

namespace Torvex {

/// Runs the guides.
namespace GuideMgr {

inline bool IsGuideDone(int id) {
    return false;
}  // PENDING(GuideMgr)

}  // namespace GuideMgr

}  // namespace Torvex
