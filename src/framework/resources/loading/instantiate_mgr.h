#pragma once

#include <deque>

#include "engine/scene/scene_object.h"
#include "framework/core/services/singleton.h"
#include "framework/resources/loading/res.h"

namespace Torvex {

/// One request for a copy of a loaded template.
struct InstantAsyncObject {
    explicit InstantAsyncObject(Ptr<IRes> res);

    Ptr<IRes> res;
    std::string guid;
};

/// Makes the requested copies one a frame, so that a heap of them never stalls one.
class InstantiateMgr final : public Singleton<InstantiateMgr> {
public:
    /// The copy is empty when the handle holds no template.
    using InstantCallBack = Callback<void(const InstantAsyncObject&, Ref<SceneObject> copy)>;

    void Add2WaitingList(InstantAsyncObject obj, InstantCallBack callBack);

private:
    Routine Run();
    void ServeOldest();

    std::deque<std::pair<InstantAsyncObject, InstantCallBack>> resList_;
    bool isRun_ = false;
};

}  // namespace Torvex
