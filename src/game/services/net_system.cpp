/*
 * Registers a poll of the connection with GM and raises the change signal when the state differs
 * from the one last seen, which starts as offline.
 */
#include "game/services/net_system.h"

#include "framework/core/net/net_util.h"
#include "game/startup/gm.h"

namespace Game {

Ptr<AsyncProcess> NetSystem::Init(Ptr<AsyncProcess> process) {
    GM::AddUpdate(Bind(this, &NetSystem::Update));
    process->SetCompelete(true);
    return process;
}

void NetSystem::OnSingletonDispose() {
    GM::RemoveUpdate(Bind(this, &NetSystem::Update));
}

void NetSystem::Update() {
    if (isNet_ == NetUtil::IsNet()) return;
    isNet_ = !isNet_;
    OnNetChanged_.Raise(isNet_);
}

}  // namespace Game
