/*
 * Keeps one shared overlay reference, which the preload fills and the show and hide calls forward
 * to, doing nothing while it is still empty.
 */
#include "ui/lobby/wz_ui_manager.h"

#include "framework/resources/loading/instantiate.h"
#include "framework/resources/loading/res_mgr.h"
#include "framework/ui/panels/ui_root.h"
#include "ui/lobby/role_property_changed_tips.h"

namespace Game::WzUIManager {
namespace {

// Returned by reference so that the preload can assign it; it starts empty.
Ref<UI::RolePropertyChangedTips>& Instance() {
    static Ref<UI::RolePropertyChangedTips> tips;
    return tips;
}

}  // namespace

// Hands out a copy, so a caller can't replace the shared reference.
Ref<UI::RolePropertyChangedTips> rolePropertyChangedTips() {
    return Instance();
}

void PreLoadRolePropertyChangedTips() {
    if (Instance()) return;
    // Loaded synchronously, because the next line needs the resource at once.
    const Ptr<IRes> res = ResMgr::LoadSync("RolePropertyChangedTips", ResSuffix::prefab);
    Instance() = ResKitExstensions::Instantiate<UI::RolePropertyChangedTips>(res, UIRoot::MConstTrans());
}

void ShowRolePropertyChangedTips(RolePropertyChangedType type, const std::optional<RolePropertyChange>& properties,
                                 const std::optional<CombatScoreChange>& combat) {
    if (const Ref<UI::RolePropertyChangedTips> tips = Instance()) tips->OnOpen(type, properties, combat);
}

void HideRolePropertyChangedTips() {
    if (const Ref<UI::RolePropertyChangedTips> tips = Instance()) tips->Close();
}

}  // namespace Game::WzUIManager
