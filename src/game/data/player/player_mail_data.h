#pragma once

#include <cstdint>
#include <string>

#include "engine/base/date_time.h"
#include "framework/data/sql_data.h"
#include "framework/ui/red_dot/red_dot_data.h"
#include "game/data/enums/player_enums.h"
#include "game/namespace.h"

namespace Game {

/// A mail in the local mailbox.
struct PlayerMailData : SQLData, IRedDotData {
    MailType type = MailType::MailMessage;
    std::string title;     // text key
    std::string describe;  // text key
    DateTime startTime;    // device clock
    DateTime endTime;      // device clock
    bool haveRead = false;
    bool isReceived = false;  // its attachments have been taken
    std::string items;
    std::int64_t soul = 0;
    std::int64_t gold = 0;
    std::int64_t mithrilOre = 0;
    std::string skins;
    std::string headPictures;
    std::string petSkins;

    /// Fills a new, unread mail that expires in three days. The sender of a RankReward gives it its own texts.
    void InitBaseData(MailType mailType);
};

}  // namespace Game
