#pragma once

#include <string>

#include "engine/assets/asset.h"
#include "engine/core/routine.h"
#include "framework/core/pools/poolable.h"
#include "framework/resources/loading/ref_counter.h"

namespace Torvex {

/// The handle that a load gives: a resource's name, its address, and its asset once that is loaded.
class Res : public SimpleRefCounter, public IPoolable {
public:
    Res(std::string resName, std::string_view suffix);

    /// Empty when the asset is not loaded or is no `T`.
    template <class T>
    Ptr<T> As() const {
        return Asset.template As<T>();
    }

    virtual void Dispose() {}
    void OnRecycled() override { IsRecycled = true; }
    /// Throws: handles are not pooled.
    bool DoRecycle() override;

    std::string AssetName;
    std::string AssetNameWithSuffix;
    /// The address; empty when the resource table lacks the name.
    std::string FullName;
    Ptr<Engine::Asset> Asset;

protected:
    void OnZeroRef() override;
};

/// Every handle is a `Res`, so its callers need no interface beside it.
using IRes = Res;

/// The handle of anything but a scene.
class AssetRes final : public Res {
public:
    using Res::Res;

    static Ptr<AssetRes> Allocate(std::string resName, std::string_view suffix);

    /// Blocks; `Asset` stays empty when the load fails.
    Ptr<IRes> LoadSycn();
    /// Calls back in a later frame, and only when the load succeeded.
    void LoadAsycn(Callback<void(Ptr<IRes>)> callBack);
    void LoadAsycn(Callback<void(Ptr<IRes>, const Args&)> callBack, Args args);

private:
    static Routine LoadAsycnCor(Ptr<AssetRes> res, Callback<void(Ptr<IRes>)> callBack);
};

}  // namespace Torvex
