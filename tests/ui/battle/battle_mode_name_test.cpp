/*
 * Checks that a pet's name label shrinks evenly with the pet's distance from the role, and that
 * hiding it puts its scale back to 1.
 */
#include <gmock/gmock.h>

#include "engine/canvas/text.h"
#include "engine/core/loop.h"
#include "framework/ui/panels/ui_root.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/controllers/battle_pet_ctrl.h"
#include "game/pets/battle_pet.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/support/battle_world.h"
#include "support/ui_stage.h"
#include "ui/battle/battle_mode_name.h"

namespace Game::UI {
namespace {

TEST(BattleModeName, APetsNameShrinksWithItsDistanceFromThePlayer) {
    Testing::BattleWorld world;
    world.SetNodes(Testing::BattleWorld::kQuietNodeFirst);
    world.Begin();
    BattlePetCtrl::Instance().battlePet = New<BattlePet>();
    const Ref<SceneObject> pet = SceneObject::Create("Pet");
    // Distances start at the role's centerTrans, so the case of 0 puts the pet exactly on that
    // point.
    const Vector3 centre = BattleMediation::role->ViewCtrl->centerTrans->Position();

    const Ref<BattleModeName> label = Testing::PlaceWidget<BattleModeName>("BattleModeName");
    // The scale is 1 minus a hundredth of the distance, held at 0: 50 gives 0.5, 100 gives 0, and
    // 250 would give -1.5 without the floor.
    const struct {
        float distance;
        float scale;
    } cases[] = {{0, 1}, {50, 0.5f}, {100, 0}, {250, 0}};
    for (const auto& [distance, scale] : cases) {
        SCOPED_TRACE(distance);
        pet->SetPosition(centre + Vector3(distance, 0, 0));
        label->ShowPetName(UIRoot::MNormalTrans(), pet, "Biscuit");
        EXPECT_EQ(label->nameText->GetText(), "Biscuit") << "not a text key, so shown as it stands";
        Loop::Step();
        EXPECT_NEAR(label->Owner().LocalScale().x, scale, 1e-3f);
    }
    label->OnHide();
    EXPECT_FALSE(label->Owner().IsActive());
    EXPECT_FLOAT_EQ(label->Owner().LocalScale().x, 1);
    // The controller is a singleton that outlives this test, so the pet is taken out again.
    BattlePetCtrl::Instance().battlePet = nullptr;
}

}  // namespace
}  // namespace Game::UI
