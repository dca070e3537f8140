/*
 * Keeps badges dark until the home tutorial is done, and finds the key component that gives a
 * keyed condition its text.
 */
#include "game/engagement/red_dots/wz_red_dot_obj.h"

#include <stdexcept>

#include "engine/core/reflection.h"
#include "engine/scene/scene_object.h"
#include "framework/ui/guide/guide_mgr.h"

namespace Game {

TORVEX_TYPE(WzRedDotObj, RedDotObj);
TORVEX_TYPE(RedDotRecruitTaskIndex, Component, day);

bool WzRedDotObj::baseCondition() const {
    return GuideMgr::IsGuideDone(kFirstHomeGuide);
}

bool WzRedDotObj::IsRed() {
    throw std::logic_error("the badge condition gives no rule");
}

bool WzRedDotObj::HasKey() {
    // Only a found component is kept; after a failed lookup the next call searches again.
    if (!key && redDotItem) key = redDotItem->Owner().GetComponent<IRedDotKey>();
    return static_cast<bool>(key);
}

std::string WzRedDotObj::RedKey() {
    return HasKey() ? key->redKey() : std::string();
}

}  // namespace Game
