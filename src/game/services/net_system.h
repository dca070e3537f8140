#pragma once

#include "framework/core/services/singleton.h"
#include "game/namespace.h"

namespace Game {

/// Tells its listeners when the network comes or goes. A network that is there at `Init` counts as having come.
class NetSystem final : public Singleton<NetSystem> {
public:
    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override;
    void OnSingletonDispose() override;

    void AddOnNetChangedListener(const Callback<void(bool)>& callBack) { OnNetChanged_.Add(callBack); }
    void RemoveOnNetChangedListener(const Callback<void(bool)>& callBack) { OnNetChanged_.Remove(callBack); }

private:
    void Update();

    bool isNet_ = false;
    Signal<bool> OnNetChanged_;
};

}  // namespace Game
