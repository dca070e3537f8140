/*
 * Talks to a PlotNpc in a quiet battle. Make builds its PlotInfo and places it, Walk moves the
 * role in and out of its volume, and Answer sends the event that ends the sequence on show. The
 * fixture's listeners note which sequences were shown, which answer events were heard and how
 * often the dialogue ended, and the tests compare these lists after each move.
 */
#include <gmock/gmock.h>

#include "engine/core/loop.h"
#include "engine/physics/collider.h"
#include "framework/core/events/event_center.h"
#include "framework/resources/loading/instantiate.h"
#include "framework/resources/loading/res_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/plot_npc.h"
#include "game/data/event_id.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_equipment_ctrl.h"
#include "game/role/weapons/weapon4battle.h"
#include "game/scene/scene_events.h"
#include "game/support/battle_world.h"
#include "support/expected_errors.h"

// The story character of the packed game, talked to in a battle: the role walks into its volume and the test answers
// in place of the talk widget.

namespace Game {
namespace {

using Testing::BattleWorld;

// Make puts the character at z 10, so this point is 2 away from it and inside its volume, while
// kFar is 10 away and outside.
const Vector3 kNear(0, 0.1f, 8);
const Vector3 kFar(0, 0.1f, 0);

class PlotNpcTest : public testing::Test {
protected:
    PlotNpcTest() {
        world.SetNodes(Testing::BattleWorld::kQuietNode);
        world.Begin();
        EventCenter::AddListener(EventType::Battle, EventID::ShowPlot,
                                 Bind(listener_, [this](Ptr<PlotSequence> ps, const std::string& npc) {
                                     shown.push_back(ps->description);
                                 }));
        EventCenter::AddListener(EventType::Battle, EventID::PlotEnd, Bind(listener_, [this] { ++ends; }));
        for (const char* event : {"Answered", "Begun"}) {
            // Both answer events share this handler, which notes the name it was added for and
            // ignores what the event carries.
            EventCenter::AddListener(
                EventType::Battle, event,
                Bind(listener_, [this, event](Ref<IEventer>, const std::string&) { heard.push_back(event); }));
        }
    }

    /// Talks through `sequences`, each a description with the timelines of its answers ("" for none, "-" for no
    /// answers at all).
    Ref<PlotNpc> Make(const std::vector<std::pair<std::string, std::vector<std::string>>>& sequences,
                      bool isHide = false) {
        info = New<PlotInfo>();
        info->npcModel = "Scout";
        info->npcRank = RoleRank::Legend;
        info->npcPosition = "0#0#10_0#180#0";
        info->npcDefaultAnim = "PlotNpc@Idle@Stand";
        info->petModel = "Hound";
        info->petPosition = "1#0#10_0#180#0";
        for (const auto& [description, answers] : sequences) {
            const Ptr<PlotSequence> ps = New<PlotSequence>();
            ps->description = description;
            ps->isHide = isHide;
            for (const std::string& timeLine : answers) {
                // Every answer carries both events, so what is heard shows whether its timeline
                // started, ended or did neither.
                ps->choices.push_back({.selectItem = "plot_scout_force",
                                       .timelineName = timeLine,
                                       .eventIdOnTimeLineStart = "Begun",
                                       .eventIdOnTimeLineEnd = "Answered"});
            }
            info->plotSequences.push_back(ps);
        }
        // The prefab knows nothing of the dialogue until Init hands it over, so the loop is run
        // and the role sent near only after that.
        npc = ResKitExstensions::Instantiate<PlotNpc>(ResMgr::LoadSync("PlotNpc_Scout", ResSuffix::prefab));
        npc->Init(info);
        Loop::Advance(0.1f);
        return npc;
    }

    static void Walk(Vector3 to) { BattleWorld::PlaceRole(to); }

    static void Answer(int index) {
        // An index from 0 picks an answer of the current sequence, and -1 stands for no answer.
        // The short run afterwards lets the dialogue move on before the test looks.
        EventCenter::SendEvent(EventType::Battle, EventID::PlotSequencesEnd, index);
        Loop::Advance(0.1f);
    }

    static bool WeaponShown() {
        const Ptr<Weapon4Battle> weapon = BattleMediation::role->EquipmentCtrl->currentWeapon;
        return weapon->weaponView->Owner().IsActive();
    }

    BattleWorld world;
    Ptr<PlotInfo> info;
    Ref<PlotNpc> npc;
    std::vector<std::string> shown;
    std::vector<std::string> heard;
    int ends = 0;

private:
    // It is declared last and so let go first, before the lists and the counter that its handlers
    // write to.
    const Ptr<Object> listener_ = New<Object>();
};

TEST_F(PlotNpcTest, EveryNewEntryMovesTheOneDialogueOnAndTheEndGivesTheWeaponBack) {
    Make({{"plot_scout_1", {}}, {"plot_scout_2", {}}, {"plot_scout_3", {}}});
    // The rank's value is the index into ranks, so the object for Legend is on and the one at
    // index 0 is off.
    EXPECT_TRUE(npc->ranks[static_cast<size_t>(RoleRank::Legend)]->IsActive());
    EXPECT_FALSE(npc->ranks[0]->IsActive());

    Walk(kNear);
    EXPECT_THAT(shown, testing::ElementsAre("plot_scout_1"));
    EXPECT_FALSE(WeaponShown()) << "put away at the character";

    // Walking out and in again goes on to the next sequence; no second dialogue waits beside the first.
    Walk(kFar);
    Walk(kNear);
    EXPECT_THAT(shown, testing::ElementsAre("plot_scout_1", "plot_scout_2"));
    Answer(-1);
    // An answer moves the talk on without a new entry, unlike the walk out and in above.
    EXPECT_THAT(shown, testing::ElementsAre("plot_scout_1", "plot_scout_2", "plot_scout_3"));
    Answer(-1);
    // The third sequence was the last, so its answer ends the dialogue.
    EXPECT_EQ(ends, 1);
    // The weapon does not have to be back in the instant the dialogue ends, hence the second of
    // waiting.
    Loop::Advance(1);
    EXPECT_TRUE(WeaponShown());

    // With nothing left, an entry puts the weapon away and at once takes it out again.
    Walk(kFar);
    Walk(kNear);
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(shown.size(), 3u);
}

TEST_F(PlotNpcTest, AnAnswerPlaysItsTimelineAndAnAnswerOutsideTheListIsNone) {
    Make({{"plot_scout_1", {"", ""}}, {"plot_scout_2", {"", "TL_Story_ScoutArrival"}}, {"plot_scout_3", {}}}, true);
    Walk(kNear);

    // The first sequence has two answers, so index 7 is outside and counts as none, yet the
    // dialogue still goes on to the second sequence.
    Answer(7);
    EXPECT_TRUE(heard.empty()) << "no answer, no event";
    EXPECT_THAT(shown, testing::ElementsAre("plot_scout_1", "plot_scout_2"));
    EXPECT_FALSE(npc->sphereCollider->IsEnabled()) << "closed after the first answer";

    // Index 1 picks the answer with a real timeline. Its start event comes at once, but its end
    // event and the third sequence wait until the timeline has played.
    Answer(1);
    EXPECT_THAT(heard, testing::ElementsAre("Begun"));
    EXPECT_FALSE(npc->body->IsActive()) << "the sequence hides the character while its timeline plays";
    EXPECT_FALSE(npc->pet->body->IsActive());
    EXPECT_EQ(shown.size(), 2u);
    BattleWorld::WaitUntil([&] { return shown.size() == 3; }, "the next sequence after the timeline");
    EXPECT_THAT(heard, testing::ElementsAre("Begun", "Answered"));

    // The role leaves before the restart, so that the later walk is a new entry into the volume.
    Walk(kFar);
    npc->Restart();
    EXPECT_TRUE(npc->body->IsActive());
    EXPECT_TRUE(npc->pet->body->IsActive());
    EXPECT_TRUE(npc->sphereCollider->IsEnabled());
    // The third sequence was on show, and without the restart this answer would have ended the
    // dialogue and raised ends to 1.
    Answer(-1);
    EXPECT_EQ(ends, 0) << "the restart ended the dialogue under way";
    Walk(kNear);
    EXPECT_EQ(shown.back(), "plot_scout_1") << "from the start again";
}

TEST_F(PlotNpcTest, AMissingTimelineCountsAsPlayed) {
    Make({{"plot_scout_1", {"TL_Nowhere"}}, {"plot_scout_2", {}}});
    Walk(kNear);
    // The collector is set up after the walk and before the answer, so it takes the error that the
    // missing timeline raises.
    Testing::ExpectedErrors errors;
    Answer(0);
    EXPECT_THAT(errors.Take(), testing::ElementsAre(testing::HasSubstr("TL_Nowhere")));
    // Nothing started, so Begun is not sent, while Answered is and the dialogue moves on instead
    // of getting stuck.
    EXPECT_THAT(heard, testing::ElementsAre("Answered"));
    EXPECT_THAT(shown, testing::ElementsAre("plot_scout_1", "plot_scout_2"));
}

}  // namespace
}  // namespace Game
