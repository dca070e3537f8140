/*
 * Asks the push system for a pack and, when one comes back, queues its blurred window at a fixed
 * priority; when none does, nothing is queued and the caller gets false.
 */
#include "ui/character/gift_pack_queue.h"

#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/enums/screen_names.h"
#include "game/shop/gift_pack_push_system.h"

namespace Game::UI {
namespace {

constexpr int kGiftPackPriority = 5;

}  // namespace

// Passes the count on as the rule's single argument and drops the result.
void QueuePushedGiftPack(PushTime pushTime, int count) {
    QueuePushedGiftPack(pushTime, Args{count});
}

bool QueuePushedGiftPack(PushTime pushTime, const Args& args) {
    const Ptr<Iap_NormalGiftPack> pack = GiftPackPushSystem::Instance().TryPushNormalGiftPack(pushTime, args);
    if (!pack) return false;
    PopPanelInfo info = PopPanel::Create(PopName::PopNewGiftPackage, {pack}).SetBlur(true);
    info.priority = kGiftPackPriority;
    UIMgr::Pop(std::move(info), PopType::Queue);
    return true;
}

}  // namespace Game::UI
