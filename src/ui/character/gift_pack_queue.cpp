#include "ui/character/gift_pack_queue.h"

#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/enums/screen_names.h"
#include "game/shop/gift_pack_push_system.h"

namespace Game::UI {
namespace {

constexpr int kGiftPackPriority = 5;

}  // namespace

void QueuePushedGiftPack(PushTime pushTime, int count) {
    const Ptr<Iap_NormalGiftPack> pack = GiftPackPushSystem::Instance().TryPushNormalGiftPack(pushTime, {count});
    if (!pack) return;
    PopPanelInfo info = PopPanel::Create(PopName::PopNewGiftPackage, {pack}).SetBlur(true);
    info.priority = kGiftPackPriority;
    UIMgr::Pop(std::move(info), PopType::Queue);
}

}  // namespace Game::UI
