/*
 * Pays rewards to the role on contact and records each payment in a player table, which also
 * decides, on a later contact or creation, whether the reward is still to be had. Both triggers
 * follow the same path: refuse if recorded, announce and pay through PickUp, then insert the
 * record within one write group. A plain reward then disappears, while a collectible switches to
 * its opened look and may advance a task and an achievement.
 */
#include "game/scene/triggers/reward_triggers.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/events/event_center.h"
#include "framework/core/log/game_log.h"
#include "framework/data/table.h"
#include "game/battle/controllers/battle_value_ctrl.h"
#include "game/data/config/battle_data.h"
#include "game/data/data_system.h"
#include "game/data/event_id.h"
#include "game/data/player/player_battle_data.h"
#include "game/engagement/achievement_system.h"
#include "game/engagement/task_system.h"
#include "game/items/rewards/reward.h"
#include "game/modes/battle_mode_system.h"
#include "game/scene/pickables/pickable_object.h"
#include "game/scene/triggers/role_contact.h"
#include "game/startup/audio_system.h"

namespace Game {
namespace {

/// How a reward's items appear among the battle's finds.
enum class Listing { OncePerRow, OncePerUnit };

// Announces each row, whatever its kind, but lists just the item rows among the battle's finds.
// The reward is paid once, after the loop, and an empty sound plays nothing.
void PickUp(Reward& reward, Listing listing, const std::string& sound, Vector3 position) {
    std::vector<Ptr<IItemInfo>>& finds = BattleValueCtrl::Instance().data->pickUpEggsItems;
    for (const Ptr<ItemShow>& row : reward.GetAllItemShow()) {
        EventCenter::SendEvent(EventType::Battle, EventID::PickUpSomething,
                               PickableObjetInfo{row->icon, row->count, row->quality});
        if (const auto item = row.As<ItemShow_Item>()) {
            // An item row with a count of 3 adds three equal entries under OncePerUnit and one
            // under OncePerRow.
            finds.insert(finds.end(), listing == Listing::OncePerUnit ? row->count : 1, item->itemInfo);
        }
    }
    reward.GetReward();
    if (!sound.empty()) AudioSystem::PlayAudio(sound, position, false);
}

}  // namespace

void SceneTriggerItem_GetReward::OnTriggerEnter(Collider& other) {
    if (!IsRole(other) || IsTaken()) return;

    // The reward and the record that it was taken reach the save as one write, so that it is paid exactly once.
    const TableWriteGroup takenOnce;
    PickUp(*Reward::CreateReward(rewardId, RewardFrom::Other), Listing::OncePerRow, sound, Owner().Position());
    const auto record = New<PlayerOneTimeRewardData>();
    record->rewardId = rewardId;
    DataSystem::GetPlayerTable<PlayerOneTimeRewardData>()->Insert(record);
    Owner().SetActive(false);
}

void SceneTriggerItem_GetReward::OnCreated() {
    Owner().SetActive(!IsTaken());
}

bool SceneTriggerItem_GetReward::IsTaken() const {
    // The record is keyed by rewardId alone, so triggers that share a rewardId share one payment.
    return static_cast<bool>(DataSystem::GetPlayerTable<PlayerOneTimeRewardData>()->Where(
        [this](const PlayerOneTimeRewardData& row) { return row.rewardId == rewardId; }));
}

TORVEX_TYPE(SceneTriggerItem_GetReward, Component, rewardId, sound);

void SceneTriggerItem_ItemReward::OnTriggerEnter(Collider& other) {
    if (!IsRole(other) || IsFound()) return;

    const Ptr<GameEggData> egg = DataSystem::GetConfigTable<GameEggData>()->Where(
        [this](const GameEggData& row) { return row.gameEggId == gameEggId; });
    // Leaving before any write keeps the egg unrecorded and closed, so a later contact tries
    // again.
    if (!egg) {
        GameLog::LogError(Format("SceneTriggerItem_ItemReward: no GameEggData row {0}, nothing is paid", gameEggId));
        return;
    }
    // Rows of another type are paid and recorded too, but under another source and without task or
    // achievement progress.
    const bool counts = egg->type == GameEggType::Egg;
    // Held until the method returns, so the payment, the record and the progress below fall in the
    // same group.
    const TableWriteGroup foundOnce;
    PickUp(*Reward::CreateReward(egg->rewardId, counts ? RewardFrom::GameEgg : RewardFrom::GameEggOther),
           Listing::OncePerUnit, sound, Owner().Position());

    const auto record = New<PlayerGameEggData>();
    record->gameEggId = gameEggId;
    DataSystem::GetPlayerTable<PlayerGameEggData>()->Insert(record);
    if (counts) {
        TaskSystem::Instance().UpdateTask(TaskSubType::GetGameEgg, {1});
        AchievementSystem::Instance().UpdateAchievement(AchievementSubType::AchievementGetGameEgg, {egg->chapter, 1});
    }
    ShowOpened(true);
}

void SceneTriggerItem_ItemReward::OnCreated() {
    ShowOpened(IsFound());
    // An empty showMode matches no mode, so the object is then inactive.
    Owner().SetActive(
        std::ranges::any_of(showMode, [](BattleMode mode) { return BattleModeSystem::Instance().IsCurrent(mode); }));
}

bool SceneTriggerItem_ItemReward::IsFound() const {
    return static_cast<bool>(DataSystem::GetPlayerTable<PlayerGameEggData>()->Where(
        [this](const PlayerGameEggData& row) { return row.gameEggId == gameEggId; }));
}

void SceneTriggerItem_ItemReward::ShowOpened(bool isOpened) {
    if (effect) effect->SetActive(!isOpened);
    closedObj->SetActive(!isOpened);
    openedObj->SetActive(isOpened);
}

TORVEX_TYPE(SceneTriggerItem_ItemReward, Component, showMode, gameEggId, effect, sound, closedObj, openedObj);

}  // namespace Game
