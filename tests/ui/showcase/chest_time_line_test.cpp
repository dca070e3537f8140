/*
 * Plays the chest timeline with hand-made chest rows and checks which models and glows it switches
 * on. A row goes in as the play argument; its type, quality and chapter decide the model, and its
 * quality decides the glow. Timelines come from a pool and return there after a stop, so the tests
 * also check that a finished one is left with nothing shown and no effect pending.
 */
#include "ui/showcase/wz_chest_time_line.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/animation/particle_system.h"
#include "engine/core/loop.h"
#include "engine/scene/scene_object.h"
#include "game/battle/timelines/wz_time_line.h"
#include "game/data/config/shop_data.h"
#include "game/support/game_ui.h"

namespace Game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The packed chest timeline, played with chest rows.
class ChestTimeLine : public testing::Test {
protected:
    static Ptr<DealChestData> Chest(DealChestType type, Quality quality, int chapter) {
        const auto row = New<DealChestData>();
        row->type = type;
        row->quality = quality;
        row->chapter = chapter;
        return row;
    }

    // The added listener counts the end of this run. Three runs must give three stops, so a
    // listener left over from an earlier run on a reused timeline would push the count too high.
    // The step lets the timeline act on its argument before anything is read.
    Ref<TimeLineObject> Play(const Value& argument) {
        const Ref<TimeLineObject> timeLine = TimeLine::Allocate("TBOX_Region1_TL");
        timeLine->AddStopListener(Unowned([this] { ++stops; }));
        timeLine->Play({argument});
        Loop::Step();
        return timeLine;
    }

    /// The names of the models and glows on show.
    static std::vector<std::string> Shown(const Ref<TimeLineObject>& timeLine) {
        std::vector<std::string> names;
        for (const Ref<WzChestTimeLine_Item>& item :
             timeLine->Owner().GetComponentsInChildren<WzChestTimeLine_Item>(Search::IncludeInactive)) {
            // Reads the item's own flag, not whether its parents are active, so an empty result
            // after a stop means that the items themselves were switched off.
            if (item->Owner().IsActive()) names.push_back(item->Owner().Name());
        }
        return names;
    }

    static void Finish(const Ref<TimeLineObject>& timeLine) {
        timeLine->Break();
        Loop::Step();
    }

    Testing::GameUi ui;
    int stops = 0;
};

TEST_F(ChestTimeLine, ShowsTheModelOfTheChestsChapterKindAndQualityWithTheGlowOfItsQuality) {
    // Model names join chapter, type and quality, as in c2CoreBlue. Glows are shared between
    // qualities: blue and purple use ziGlow, red and orange use chengGlow.
    const Ref<TimeLineObject> blueCore = Play(Chest(DealChestType::Core, Quality::Blue, 2));
    EXPECT_EQ(blueCore->timeLineType(), "TBOX");
    EXPECT_THAT(Shown(blueCore), ElementsAre("c2CoreBlue", "ziGlow"));
    Finish(blueCore);
    EXPECT_EQ(stops, 1);
    EXPECT_THAT(Shown(blueCore), IsEmpty()) << "it rests in its pool as it was stored";

    const Ref<TimeLineObject> redWeapon = Play(Chest(DealChestType::Weapon, Quality::Red, 1));
    EXPECT_THAT(Shown(redWeapon), ElementsAre("c1WeaponRed", "chengGlow"));
    Finish(redWeapon);

    const Ref<TimeLineObject> pink = Play(Chest(DealChestType::Weapon, Quality::Pink, 1));
    EXPECT_THAT(Shown(pink), ElementsAre("c1WeaponPink")) << "a pink chest has no glow";
    Finish(pink);
}

TEST_F(ChestTimeLine, WithoutModelsForTheChestItShowsOnlyTheGlowAndWithoutARowNothing) {
    const Ref<TimeLineObject> normal = Play(Chest(DealChestType::Normal, Quality::Orange, 1));
    EXPECT_THAT(Shown(normal), ElementsAre("chengGlow"));
    Finish(normal);

    const Ref<TimeLineObject> laterChapter = Play(Chest(DealChestType::Core, Quality::Purple, 9));
    EXPECT_THAT(Shown(laterChapter), ElementsAre("ziGlow"));
    Finish(laterChapter);

    // A text in place of a row selects no model and no glow, but the timeline still runs and its
    // stop is counted below.
    const Ref<TimeLineObject> noRow = Play(Value("7002"));
    EXPECT_THAT(Shown(noRow), IsEmpty());
    Finish(noRow);
    EXPECT_EQ(stops, 3);
}

TEST_F(ChestTimeLine, ADelayedGlowStartsLateAndNotAtAllWhenTheTimelineStopsFirst) {
    const auto aura = [](const Ref<TimeLineObject>& timeLine) {
        for (const Ref<ParticleSystem>& effect :
             timeLine->Owner().GetComponentsInChildren<ParticleSystem>(Search::IncludeInactive)) {
            if (effect->Owner().Name() == "chengAura") return effect;
        }
        return Ref<ParticleSystem>();
    };

    const Ref<TimeLineObject> timeLine = Play(Chest(DealChestType::Weapon, Quality::Orange, 1));
    // One step into the run the aura is still waiting; its delay ends before 0.7 seconds.
    EXPECT_FALSE(aura(timeLine)->IsPlaying());
    Loop::Advance(0.7f);
    EXPECT_TRUE(aura(timeLine)->IsPlaying());
    Finish(timeLine);

    const Ref<TimeLineObject> again = Play(Chest(DealChestType::Weapon, Quality::Orange, 1));
    Finish(again);
    // One second is longer than the 0.7 after which the first run's aura was playing, so a start
    // that outlived the stop would show up here.
    Loop::Advance(1);
    EXPECT_FALSE(aura(again)->IsPlaying());
}

}  // namespace
}  // namespace Game
