#include "framework/resources/loading/ref_counter.h"

#include "framework/core/log/game_log.h"
#include "framework/resources/loading/res.h"

namespace Torvex {

void RefCounter::Release(Ref<Res> refOwner) {
    mRefOwners_.erase(refOwner);
    if (mRefOwners_.empty()) OnZero();
}

void SimpleRefCounter::Retain(Ref<Res> refOwner) {
    Count(1, *refOwner);
}

void SimpleRefCounter::Release(Ref<Res> refOwner) {
    if (!refOwner || refOwner->IsRecycled) return;

    Count(-1, *refOwner);
    if (refCount_ == 0) OnZeroRef();
}

void SimpleRefCounter::Count(int change, const Res& refOwner) {
    refCount_ += change;
    GameLog::LogFormat("{0} 的引用计数 = {1}", refOwner.AssetName, refCount_);
}

}  // namespace Torvex
