/*
 * Plays a battle with a head target in it to see that damage reaches the HUD. The first hit goes
 * through OnHurt and has to bring up the target's health bar and one flying number; the second
 * uses up the remaining health and has to hide the bar. The bar is read from the live battle
 * panel, so the battle must have begun before the target is struck.
 */
#include <gmock/gmock.h>

#include "engine/assets/assets.h"
#include "engine/assets/template.h"
#include "engine/canvas/image.h"
#include "engine/core/loop.h"
#include "engine/io/paths.h"
#include "framework/core/pools/poolable_util.h"
#include "game/battle/battle_mediation.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/role/damage/damage_info.h"
#include "game/role/damage/damage_kinds.h"
#include "game/scene/machines/organ_object.h"
#include "game/support/battle_world.h"
#include "support/player.h"
#include "ui/battle/battle_panel.h"
#include "ui/battle/widgets/battle_notices.h"
#include "ui/battle/widgets/flay_text.h"
#include "ui/battle/widgets/object_bars.h"

namespace Game::UI {
namespace {

TEST(MachineHudTest, AStruckHeadShowsItsBarAndItsDamageNumbers) {
    Testing::BattleWorld world;
    world.SetNodes(Testing::BattleWorld::kQuietNode);
    world.Begin();
    BattleMediation::role->ViewCtrl->SetPosition(Vector3(0, 0.1f, 0), Vector3(0));
    const Ref<SceneObject> spot = SceneObject::Create("HeadSpot");
    // The role stands at the origin, so the target is 7 units away from it along z.
    spot->SetPosition(Vector3(0, 0, 7));
    const Ref<OrganObject_Head> head =
        Assets::Load<Template>("HeadTarget")->Instantiate(spot)->GetComponentInChildren<OrganObject_Head>();
    Loop::Advance(0.5f);

    head->OnHurt(DamageInfo::CreateDamageInfo<DamageInfo_Normal>(nullptr, head, DamageType::Weapon, "ShotGun", 500,
                                                                 Vector3(0), 0));
    Loop::Advance(0.1f);
    const BattleNotices& notices = *BattlePanelView::panelView->Widgets().notices;
    EXPECT_TRUE(notices.objBloodLine->Owner().IsActive());
    // 500 damage leaves two thirds, so the head starts with 1500 health. The second hit of 1000
    // then takes exactly what is left.
    EXPECT_NEAR(notices.objBloodLine->redHp->fillAmount, 2.0f / 3, 1e-4f);
    // One hit makes one number, so the pool's list must hold a single entry.
    EXPECT_EQ(SafeObjectPool<ObjFlyText>::Instance().GetPoolList(std::nullopt).size(), 1u);
    Testing::SaveScreenshot(Paths::ProgramDir() / "../screenshots/machines-head-bar.png");

    head->OnHurt(DamageInfo::CreateDamageInfo<DamageInfo_Normal>(nullptr, head, DamageType::Weapon, "ShotGun", 1000,
                                                                 Vector3(0), 0));
    // No loop step lies between the hit and this check: the bar has to go within OnHurt itself.
    EXPECT_FALSE(notices.objBloodLine->Owner().IsActive()) << "a destroyed head hides its bar";
}

}  // namespace
}  // namespace Game::UI
