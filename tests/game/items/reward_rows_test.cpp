/*
 * Checks the merging and counting of reward rows on one shared list, and that neither call changes
 * the rows it is given.
 */
#include "game/items/rewards/reward_rows.h"

#include <gmock/gmock.h>

#include "game/support/player_world.h"

namespace Game {
namespace {

using ::testing::ElementsAre;

class RewardRowsTest : public Testing::PlayerWorld {
protected:
    Ptr<ItemShow> Row(int id, int count) const { return ItemShow::CreateItemShowByItem(Make(id), count); }

    static std::vector<int> Counts(const ItemShows& rows) {
        std::vector<int> counts;
        for (const Ptr<ItemShow>& row : rows) {
            counts.push_back(row->count);
        }
        return counts;
    }
};

TEST_F(RewardRowsTest, MergingLeavesTheSharedRowsAsTheyWere) {
    Start();
    const ItemShows rows = {Row(kScrap, 2), ItemShow::CreateItemShowByGold(40), Row(kCrystal, 7), Row(kWeakRifle, 1),
                            Row(kScrap, 3)};
    // The second pass would show a merge that writes into the shared rows: the scrap rows 2 and 3
    // give 5, but a first row left at 5 would give 8 the next time.
    for (int showing = 0; showing < 2; ++showing) {
        EXPECT_THAT(Counts(RewardRows::Merge(rows, {ItemShowType::Gold, ItemShowType::Material})),
                    ElementsAre(40, 5, 7));
    }
    EXPECT_THAT(Counts(RewardRows::CountMaterials(rows)), ElementsAre(40, 1, 2, 1));
    EXPECT_THAT(Counts(rows), ElementsAre(2, 40, 7, 1, 3));
}

}  // namespace
}  // namespace Game
