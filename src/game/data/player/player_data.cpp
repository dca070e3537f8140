/*
 * Describes the player, account and login-secret rows to reflection and builds the rows of a fresh
 * save. PlayerData::Default overrides only the fields whose start differs from their member
 * initialisers, taking most ids from NewPlayer. DataDetection repairs a row that lacks newer
 * fields. PlayerLoginSecretData has no Default, so no starting row is built for it here.
 */
#include "game/data/player/player_data.h"

#include "engine/base/random.h"
#include "engine/core/reflection.h"
#include "engine/io/crypto.h"
#include "engine/io/encoding.h"
#include "game/data/player/new_player.h"

namespace Game {

TORVEX_TYPE(PlayerData, SQLData, playerId, playerTag, nickName, curRank, reNameCount, curRankType, curLevel, curExp,
            curBasePropertyEnhance, curPassCount, curPassLevel, curHeadPicture, curHeadFrame, curPendant, curBackFrame,
            curBack, rankUpPath, rankUpTypes, curSkinId, curMeleeWeaponSkinId, curBoothId, curAnimation, maxLevel,
            maxPassLevel, baseCombatScore, baseCombatScoreFinally, totalCombat, survivalModeMaxScore, pvpScore, md5Key,
            pvpRoadCount, pvpRoadWeekCount, starCount, getStarBoxCount, rankListScore, alloyCount, killScore,
            totalAlloyCount, demonGold, soulFragment, mithrilOre, medal, getTotalMedal, currentSkillId,
            divineSkillCount, divineSkillTotalCount, backpackUnlock, backpackMax, useRedDNACount, useOrangeDNACount,
            usePurpleDNACount, useBlueDNACount, useGreenDNACount, petBarCount, petBarMaxCount, iapLimiteStartTime,
            lastLogInTime, logInDays, lastLogInSeason, curTalentPoints, todayId, tomorrowId, maxChapter, maxMainLevel,
            petIntensifyFaildCount);

std::vector<Ptr<PlayerData>> PlayerData::Default() {
    const auto row = New<PlayerData>();
    // The number comes from a small range, so two players can get the same name; it is no
    // identifier.
    row->nickName = "Player_" + std::to_string(Random::Shared().Range(0, 100));
    row->curLevel = 1;
    row->curPassLevel = 1;
    row->curHeadPicture = NewPlayer::kHeadPicture;
    row->curSkinId = NewPlayer::kRoleSkin;
    row->curMeleeWeaponSkinId = NewPlayer::kMeleeWeaponSkin;
    row->curBoothId = NewPlayer::kBooth;
    row->curAnimation = NewPlayer::kBattleEndAnimation;
    // Ten times maxChapter, which starts at NewPlayer::kChapter: 10 * 1 = 10. Change the two
    // together.
    row->maxLevel = 10;
    // A digest of a fixed text, so each fresh save starts with the same 32 hex digits.
    row->md5Key = HexEncode(Crypto::Md5("newplayer"));
    // Set explicitly because the member initialiser would leave 0.
    row->currentSkillId = -1;
    row->backpackMax = 400;
    row->petBarCount = 2;
    row->petBarMaxCount = 7;
    row->maxChapter = NewPlayer::kChapter;
    return {row};
}

// Id 0 means unset: both fields initialise to 0, while a fresh save gets 301 and 401. A choice the
// player has already made is not 0 and is kept.
bool PlayerData::DataDetection() {
    if (curBoothId == 0) curBoothId = NewPlayer::kBooth;
    if (curAnimation == 0) curAnimation = NewPlayer::kBattleEndAnimation;
    return true;
}

TORVEX_TYPE(PlayerAccountData, SQLData, version);

TORVEX_TYPE(PlayerLoginSecretData, SQLData, userId, secret);

std::vector<Ptr<PlayerAccountData>> PlayerAccountData::Default() {
    return {New<PlayerAccountData>()};
}

}  // namespace Game
