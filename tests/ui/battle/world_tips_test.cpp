#include <gmock/gmock.h>

#include "engine/assets/assets.h"
#include "engine/assets/template.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/loop.h"
#include "framework/ui/panels/ui_root.h"
#include "game/battle/battle_mediation.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/modules/frame_monster_ctrl.h"
#include "game/monsters/modules/frame_monster_view.h"
#include "game/monsters/monster_component.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/role/damage/damage_info.h"
#include "game/support/battle_world.h"
#include "ui/battle/widgets/world_tips.h"

namespace Game::UI {
namespace {

using Testing::BattleWorld;

/// One zombie 10 units ahead of the role.
constexpr std::string_view kOneZombie = R"([{
    "taskInfos": [{"condition": "KillAllMonster"}],
    "monsterWaveDatas": [{"wave": 0, "monsterWaveEndObj": [{"endConditon": "MWED_RemainNMonster", "args": "0"}],
        "monsters": [{"UID": 1, "model": "ZombieArmed", "dataId": 301, "pos": "0_0_10", "angle": "0_180_0"}]}]},
    {"taskInfos": [{"condition": "LiveNSecond", "args": "1"}]}])";

class WorldTipsTest : public testing::Test {
protected:
    WorldTipsTest() {
        world.SetNodes(kOneZombie);
        world.Begin();
        BattleMediation::role->ViewCtrl->SetPosition(Vector3(0, 0.1f, 0), Vector3(0));
        zombie = BattleWorld::WaitForMonsters(1).front();
    }

    static void Kill(FrameMonster& monster) { BattleWorld::Kill(monster); }

    BattleWorld world;
    Ptr<FrameMonster> zombie;
};

TEST_F(WorldTipsTest, TheNodeMarkerShowsTheFlatDistanceAndStaysOnScreen) {
    const Ref<SceneTip> tip =
        Assets::Load<Template>("SceneTip")->Instantiate(UIRoot::MNormalTrans())->GetComponent<SceneTip>();
    tip->Init("9.9_30_8.4", UIRoot::MNormalTrans());
    EXPECT_EQ(tip->disText->GetText(), "12 m") << "12.98 across the ground, whatever the height";
    tip->DoFade(true);
    Loop::Step();
    EXPECT_GE(tip->Owner().Position().x, SceneTip::kEdge);
    EXPECT_GE(tip->Owner().Position().y, SceneTip::kEdge);

    tip->Init("0_0_-40", UIRoot::MNormalTrans());
    Loop::Step();
    EXPECT_FLOAT_EQ(tip->Owner().Position().y, SceneTip::kEdge) << "behind the camera it sits at the bottom edge";
}

TEST_F(WorldTipsTest, ASpeechBubbleLastsItsSecondsOrUntilItsMonsterDies) {
    const Ref<TalkUITip> silent = TalkUITip::Allocate("TalkUITip");
    silent->ShowTalk(UIRoot::MNormalTrans(), zombie, "towerde102");
    EXPECT_FALSE(silent->Owner().IsActive()) << "a line without its seconds shows no bubble";

    const Ref<TalkUITip> line = TalkUITip::Allocate("TalkUITip");
    line->ShowTalk(UIRoot::MNormalTrans(), zombie, "towerde102_3");
    EXPECT_FLOAT_EQ(line->showTime, 3);
    EXPECT_TRUE(line->Owner().IsActive());
    Kill(*zombie);
    Loop::Step();
    EXPECT_FALSE(line->Owner().IsActive());
}

TEST_F(WorldTipsTest, AnExecuteRingRunsDownAndEndsWithItsMonster) {
    const Ref<ExecuteTip> ring = ExecuteTip::Allocate(zombie, 4, UIRoot::MNormalTrans());
    Loop::Advance(1);
    EXPECT_NEAR(ring->cdIcon->fillAmount, 0.25f, 0.02f);
    Kill(*zombie);
    Loop::Step();
    EXPECT_FALSE(ring->Owner().IsActive());
}

}  // namespace
}  // namespace Game::UI
