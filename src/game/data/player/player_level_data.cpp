/*
 * Describes the level, chapter, hell way, handbook and vigor rows to reflection, and builds the
 * starting rows for levels, chapters and vigor.
 */
#include "game/data/player/player_level_data.h"

#include "engine/core/reflection.h"
#include "framework/core/time/time_util.h"
#include "game/data/player/new_player.h"

namespace Game {
namespace {

// The row's existence is what marks the level as open; isPass stays false and star empty. The
// chapter is fixed to the first one, so this suits only levels of that chapter.
Ptr<PlayerLevelData> OpenLevel(int levelId) {
    const auto row = New<PlayerLevelData>();
    row->levelId = levelId;
    row->chapter = NewPlayer::kChapter;
    row->mode = BattleMode::BattleMode_Main;
    return row;
}

}  // namespace

TORVEX_TYPE(PlayerLevelData, SQLData, levelId, chapter, star, isPass, mode, playTimes);

std::vector<Ptr<PlayerLevelData>> PlayerLevelData::Default() {
    return {OpenLevel(NewPlayer::kTutorialLevel), OpenLevel(NewPlayer::kFirstLevel)};
}

TORVEX_TYPE(PlayerChapterData, SQLData, chapterId, curStarRewardIndex, curConquerCount, curUnlockHardMode,
            curRecordNodeInTower, curRecordNodeCountInTower, maxWinLayer, mainModeMaxLevelIndex, passCount,
            isFullConquerCount, totalGetConquerCount, totalStar, curChapterMedal);

std::vector<Ptr<PlayerChapterData>> PlayerChapterData::Default() {
    const auto row = New<PlayerChapterData>();
    row->Init(NewPlayer::kChapter);
    return {row};
}

// Sets just these three fields. The other counters keep their values, so calling it on a used row
// doesn't clear it.
void PlayerChapterData::Init(int id) {
    chapterId = id;
    curStarRewardIndex = 0;
    totalStar = 0;
}

TORVEX_TYPE(PlayerHellWayData, SQLData, chapter, level, isGetReward1, isUnlock, isGetReward2, redDotState);

TORVEX_TYPE(PlayerHandbookData, SQLData, handbookId, killCount, completeCount, rewardCount, rewardStr, isShow, state);

TORVEX_TYPE(PlayerVigorData, SQLData, maxVigor, curVigor, lastTime);

std::vector<Ptr<PlayerVigorData>> PlayerVigorData::Default() {
    const auto row = New<PlayerVigorData>();
    // Both values come from the same constant, so the player starts full, at 8 of 8.
    row->maxVigor = NewPlayer::kVigor;
    row->curVigor = NewPlayer::kVigor;
    // Recovery is counted from this moment. Left unset, the time would lie far from the present
    // and distort the first count.
    row->lastTime = TimeUtil::NetNow();
    return {row};
}

}  // namespace Game
