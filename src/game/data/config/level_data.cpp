/*
 * Describes levels, chapters and their reward tables to reflection. The tables refer to each other
 * by id, for example from LevelData::starTask to StarTaskData.
 */
#include "game/data/config/level_data.h"

#include "engine/core/reflection.h"

namespace Game {

TORVEX_TYPE(LevelData, SQLData, mode, hardMode, pvpHard, index, name, levelType, describe, args, costVit, chapter,
            starTask, icon, reward1, reward2, rewardLord1, rewardLord2, rewardTips, recommendBattlePower, roleSkillId,
            unlockMode, growthCount, isBoss, challengeTicketCount, dropItemstr, dominateTime, describe2, isAbandon,
            isGiftTicket, isFollowLevel, followLevel);

TORVEX_TYPE(LevelLoadingTipsData, SQLData, type, chapter, tips);

// A conquerUnlockStr of "10_20_15_30" opens stage 2 at 10 and stage 3 at 20; 15 and 30 are the two
// stage maxima.
TORVEX_TYPE(ChapterData, SQLData, name, icon, unlockPrice, describe, battleMode, bossId, bossIcon, starReward,
            starRewardCount, maxConquerCount, conquerUnlockStr, needConquerCount, dropTipText, isOpen, maxLevel,
            needOpenLevelId);

TORVEX_TYPE(StarTaskData, SQLData, type, args, describe, reward);

TORVEX_TYPE(MainStarRewardData, SQLData, index, reward);

TORVEX_TYPE(HellWayData, SQLData, chapter, level, reward1, reward2, needPassCount);

// args and reward run in parallel: with "10_50_100" and "1_2_3", the stage at 50 kills gives
// reward 2.
TORVEX_TYPE(HandbookData, SQLData, handbookId, baseId, icon, describe, args, reward, levelId, icon2, mode, sortIndex);

}  // namespace Game
