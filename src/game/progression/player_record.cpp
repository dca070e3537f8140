/*
 * Changes the player's row in place and then passes it whole to the table, with the setters here
 * adding an upload, an event or a callback to the plain store.
 */
#include "game/progression/player_record.h"

#include "framework/core/events/event_center.h"
#include "framework/core/log/game_log.h"
#include "game/data/config/common_data.h"
#include "game/data/data_system.h"
#include "game/data/event_id.h"
#include "game/services/rank_list_system.h"

namespace Game {

Ptr<PlayerData> PlayerRecord::playerData() const {
    return DataSystem::GetPlayerTable<PlayerData>()->First();
}

void PlayerRecord::UpdateSql(const Action& callBack) {
    DataSystem::GetPlayerTable<PlayerData>()->Update(playerData(), callBack);
}

void PlayerRecord::UpdatePlayerUid(const std::string& uid, const Action& callback) {
    playerData()->playerId = uid;
    UpdateSql(callback);
}

void PlayerRecord::SetRankListScore(int value) {
    playerData()->rankListScore = value;
    // The upload sits in the update's callback so that it follows the storing of the new score.
    UpdateSql([] {
        GameLog::Log("排行榜系统上传玩家数据--->>>玩家排行榜赛季积分发生变化");
        RankListSystem::Instance().UploadPlayerInfo2Server(nullptr);
    });
}

void PlayerRecord::SetDivineSkillCount(int value) {
    const int maximum = DataSystem::GetConfigTable<CommonData>()->First()->maxDivineSkillPoint;
    // With a maximum of 100, setting 120 stores 100 and sends the event with 100, setting 100
    // sends it too, and setting 99 stores 99 silently.
    playerData()->divineSkillCount = std::min(value, maximum);
    if (value >= maximum) EventCenter::SendEvent(EventType::UI, EventID::OnDivineSkillPointMax, maximum);
    UpdateSql();
}

}  // namespace Game
