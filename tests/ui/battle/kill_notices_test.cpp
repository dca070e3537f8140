/*
 * Checks the short notices of a battle: kill tips that queue up, a special kill tip that names its
 * kind, and pick-up cards that play in turn. The waiting cards and the running state belong to
 * PickUpItem as a whole and not to one card, so cards made in a row affect each other. The tests
 * take the durations from the widgets and add a small margin, which puts each check just after a
 * change and keeps it valid when a duration is tuned.
 */
#include <gmock/gmock.h>

#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/loop.h"
#include "framework/core/events/event_center.h"
#include "framework/resources/vibrations.h"
#include "framework/ui/panels/ui_root.h"
#include "game/scene/pickables/pickable_object.h"
#include "game/support/game_ui.h"
#include "ui/battle/widgets/kill_notices.h"

namespace Game::UI {
namespace {

class KillNoticesTest : public testing::Test {
protected:
    // Allocating a card also enters it for playing: it starts at once if none is running and waits
    // otherwise. No further call is needed.
    static Ref<PickUpItem> PickUp(int count, Quality quality = Quality::Blue) {
        return PickUpItem::Allocate(PickableObjetInfo("flash", count, quality), UIRoot::MNormalTrans());
    }

    /// One card's whole play.
    static float CardSeconds(const PickUpItem& card) { return card.durationX + card.stayTime + card.durationY; }

    Testing::GameUi ui;
};

TEST_F(KillNoticesTest, KillsThatComeFastPlayOneAfterAnotherEachWithAVibration) {
    int vibrations = 0;
    const Ptr<Object> owner = New<Object>();
    EventCenter::AddListener(MEventType::Common, MEventID::Vibrations, Bind(owner, [&vibrations](VibrationsType type) {
                                 // The comparison adds 1 for a light vibration and 0 for another
                                 // kind.
                                 vibrations += type == VibrationsType::Light;
                             }));
    const Ref<KillTip> tip = Testing::PlaceWidget<KillTip>("KillTip");
    for (int kill = 0; kill < 3; ++kill)
        tip->KillTipShow();
    // The loop has not moved yet, so all three vibrations came with the calls themselves. Only the
    // playing is queued: the first tip runs and showCount holds the two that wait.
    EXPECT_EQ(vibrations, 3);
    EXPECT_TRUE(tip->Owner().IsActive());
    EXPECT_EQ(tip->showCount, 2);
    // The margin is added once and carries over, so each of the following checks also falls 0.02
    // seconds after a tip has ended.
    Loop::Advance(tip->playTime + 0.02f);
    EXPECT_EQ(tip->showCount, 1);
    Loop::Advance(tip->playTime);
    EXPECT_EQ(tip->showCount, 0);
    Loop::Advance(tip->playTime);
    EXPECT_TRUE(tip->canPlay);
}

TEST_F(KillNoticesTest, ASpecialKillNamesItsKindAndCount) {
    const Ref<SpecialKillTip> tip = Testing::PlaceWidget<SpecialKillTip>("SpecialKillTip");
    tip->RefreashTip(DeadMode::Head, 3);
    EXPECT_EQ(tip->contentText->GetText(), "Head shot*3");
    EXPECT_EQ(tip->killIcon->sprite, tip->spList.at(1));
    tip->RefreashTip(DeadMode::Weak, 4);
    EXPECT_EQ(tip->contentText->GetText(), "Weak spot*4");
    // Head and weak-spot kills share the sprite at index 1, while Excute has index 0.
    EXPECT_EQ(tip->killIcon->sprite, tip->spList.at(1));
    tip->RefreashTip(DeadMode::Excute, 1);
    EXPECT_EQ(tip->killIcon->sprite, tip->spList.at(0));

    Loop::Advance(tip->stayTime + 0.3f);
    EXPECT_FALSE(tip->Owner().IsActive());
}

TEST_F(KillNoticesTest, CardsPlayOneAtATimeInTheirOrder) {
    std::vector<Ref<PickUpItem>> cards;
    cards.reserve(3);
    for (int i = 0; i < 3; ++i)
        cards.push_back(PickUp(i + 1, i == 0 ? Quality::Gray : Quality::Blue));
    EXPECT_FALSE(cards[0]->countText->Owner().IsActive()) << "a single item shows no count";
    EXPECT_FALSE(cards[0]->qualityIcon->Owner().IsActive()) << "gray has no badge";
    EXPECT_TRUE(cards[1]->qualityIcon->Owner().IsActive());

    const float card = CardSeconds(*cards[0]);
    // A card rests at x = 0 until its turn, so a changed x tells that it has started. This moment
    // lies just after the first card's slide.
    Loop::Advance(cards[0]->durationX + 0.05f);
    EXPECT_NE(cards[0]->Owner().LocalPosition().x, 0);
    EXPECT_EQ(cards[1]->Owner().LocalPosition().x, 0) << "waits its turn";
    Loop::Advance(card);
    EXPECT_NE(cards[1]->Owner().LocalPosition().x, 0);
    EXPECT_EQ(cards[2]->Owner().LocalPosition().x, 0);
    // The time passed is now three whole cards plus durationX + 0.05, which is beyond the end of
    // the third.
    Loop::Advance(2 * card);
    EXPECT_FALSE(PickUpItem::isPickUpItemRun());
}

TEST_F(KillNoticesTest, AfterTheCardsAreRecycledTheNextPickUpPlaysAtOnceAndAloneItsTurn) {
    std::vector<Ref<PickUpItem>> waiting;
    waiting.reserve(3);
    for (int i = 0; i < 3; ++i)
        waiting.push_back(PickUp(2));
    // One of the three is playing, so two wait. Without a filled queue the checks after RecycleAll
    // would prove nothing.
    ASSERT_EQ(PickUpItem::waitingCount(), 2u);
    PickUpItem::RecycleAll();
    EXPECT_FALSE(PickUpItem::isPickUpItemRun());
    EXPECT_EQ(PickUpItem::waitingCount(), 0u) << "a card that goes back to its pool no longer waits";

    const Ref<PickUpItem> fresh = PickUp(2);
    Loop::Advance(fresh->durationX + 0.05f);
    EXPECT_NE(fresh->Owner().LocalPosition().x, 0) << "it plays at once";
    // This ends just after the fresh card's play. A card left over from the earlier queue would be
    // running by now and keep isPickUpItemRun true.
    Loop::Advance(CardSeconds(*fresh));
    EXPECT_FALSE(PickUpItem::isPickUpItemRun()) << "no card from before plays after it";
}

}  // namespace
}  // namespace Game::UI
