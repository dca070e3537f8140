/*
 * Keeps a pooled component's flags and its object's visibility in step with its stay in the pool;
 * each hook but OnDestroyed takes back an earlier destroyed mark.
 */
#include "framework/core/pools/prefab_poolable.h"

namespace Torvex {

void IPrefabPoolable::OnCreate() {
    isDestroyed_ = false;
    Owner().SetActive(false);
}

void IPrefabPoolable::OnAllocate() {
    isDestroyed_ = false;
    IsRecycled = false;
    Owner().SetActive(true);
}

void IPrefabPoolable::OnRecycled() {
    isDestroyed_ = false;
    IsRecycled = true;
    Owner().SetActive(false);
}

void IPrefabPoolable::OnClear() {
    isDestroyed_ = false;
    IsRecycled = true;
}

void IPrefabPoolable::OnDestroyed() {
    isDestroyed_ = true;
    OnRemoved();
}

}  // namespace Torvex
