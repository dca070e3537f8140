#include "framework/resources/loading/instantiate_mgr.h"

#include "framework/core/geometry/math_util.h"
#include "framework/core/tasks/coroutine_mgr.h"
#include "framework/resources/loading/instantiate.h"

namespace Torvex {

InstantAsyncObject::InstantAsyncObject(Ptr<IRes> res) : res(std::move(res)), guid(MathUtil::GetGUID()) {}

void InstantiateMgr::Add2WaitingList(InstantAsyncObject obj, InstantCallBack callBack) {
    resList_.emplace_back(std::move(obj), std::move(callBack));
    if (!std::exchange(isRun_, true)) CoroutineMgr::CreatCoroutine(Run());
}

Routine InstantiateMgr::Run() {
    while (!resList_.empty()) {
        RunGuarded(this, [this] { ServeOldest(); });
        co_await EndOfFrame();
    }
    isRun_ = false;
}

void InstantiateMgr::ServeOldest() {
    const auto [request, callBack] = std::move(resList_.front());
    resList_.pop_front();
    callBack(request, ResKitExstensions::Instantiate(request.res));
}

}  // namespace Torvex
