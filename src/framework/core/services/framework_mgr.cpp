/*
 * Passes callbacks to the signals of the CoroutineMono component; since each function goes through
 * `Instance()`, even a removal creates that component when there is none yet.
 */
#include "framework/core/services/framework_mgr.h"

namespace Torvex {

void FrameworkMgr::AddUpdate(const Action& update) {
    CoroutineMono::Instance().OnUpdate.Add(update);
}

void FrameworkMgr::RemoveUpdate(const Action& update) {
    CoroutineMono::Instance().OnUpdate.Remove(update);
}

void FrameworkMgr::AddFixedUpdate(const Action& update) {
    CoroutineMono::Instance().OnFixedUpdate.Add(update);
}

void FrameworkMgr::RemoveFixedUpdate(const Action& update) {
    CoroutineMono::Instance().OnFixedUpdate.Remove(update);
}

}  // namespace Torvex
