/*
 * Draws the level of a race between two sides, chooses the racer a monster chases and counts win
 * and loss streaks. OnEnter clears the ended flag and notes the cups, OnGameEnd sets the flag and
 * moves one streak on, and OnExit compares the cups with the noted number to decide on an upload.
 * TryPopGiftPack works from what OnGameEnd left behind. The draw pool and the last difficulty are
 * static, while the streaks live in the mode object.
 */
#include "game/modes/battle_mode_pvp.h"

#include <string>
#include <vector>

#include "engine/core/reflection.h"
#include "framework/core/log/game_log.h"
#include "framework/core/scene/perception.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/controllers/battle_value_ctrl.h"
#include "game/data/config/level_data.h"
#include "game/data/game_const.h"
#include "game/modes/pvp/pvp_role.h"
#include "game/modes/pvp/pvp_system.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/modules/frame_monster_mind.h"
#include "game/monsters/modules/frame_monster_view.h"
#include "game/progression/player_system.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/services/rank_list_system.h"
#include "game/shop/gift_pack_push_system.h"

namespace Game {

TORVEX_TYPE(BattleMode_PVP, BattleMode_CountDown);

namespace {

/// How far and how wide a monster that nobody has hurt looks for a racer.
constexpr float kSeekViewDistance = 5;
constexpr float kSeekViewAngle = 180;
/// A racer this far away is never chased.
constexpr float kSeekMaxDistance = 5000;

struct Racer {
    Ref<IDamagable> target;
    Ref<SceneObject> body;
    Ref<SceneObject> fieldPoint;
};

// A missing view gives an empty Racer, which Racers() drops. A view without field points stays in
// the race, but Sees() is false for it, so a monster can find it by distance only.
template <class View>
Racer RacerOf(const Ref<View>& view) {
    if (!view) return {};
    const Ref<SceneObject> point = view->fieldPoints.empty() ? nullptr : view->fieldPoints.front();
    return {view.template As<IDamagable>(), view->Trans(), point};
}

/// The player's role first, then the opponent.
std::vector<Racer> Racers() {
    std::vector<Racer> racers;
    if (const Ref<BattleRole> role = BattleMediation::role) racers.push_back(RacerOf(role->ViewCtrl));
    if (const Ref<PVPRole> opponent = BattleMediation::pvpRole) racers.push_back(RacerOf(opponent->pvpRoleView));
    // SeenOrNearest reads the body's position directly, so a racer lacking its body or target must
    // be gone before the list is returned.
    std::erase_if(racers, [](const Racer& racer) { return !racer.target || !racer.body; });
    return racers;
}

bool Sees(const FrameMonster& monster, const Racer& racer) {
    const Ref<FrameMonsterPerceive> senses = monster.Perceive;
    if (!senses || !racer.fieldPoint) return false;
    return TransformEx::IsSeeTarget(monster.location(), racer.body, kSeekViewDistance, kSeekViewAngle,
                                    senses->eyeRayPoint, racer.fieldPoint, GameConst::Tag_Player, senses->ignoreLayer,
                                    false);
}

Ref<IDamagable> SeenOrNearest(const FrameMonster& monster, const std::vector<Racer>& racers) {
    // The list order decides when both racers are in sight: the player's role is taken even if the
    // opponent stands closer.
    for (const Racer& racer : racers) {
        if (Sees(monster, racer)) return racer.target;
    }
    const Vector3 from = monster.location()->Position();
    Ref<IDamagable> nearest;
    // The limit doubles as the first distance to beat. With racers at 5000 and 6000 nothing is
    // chosen and the result is null; at equal distances the one listed first stays.
    float nearestDistance = kSeekMaxDistance;
    for (const Racer& racer : racers) {
        const float distance = glm::distance(from, racer.body->Position());
        if (distance < nearestDistance) {
            nearest = racer.target;
            nearestDistance = distance;
        }
    }
    return nearest;
}

}  // namespace

bool BattleMode_PVP::IsWonAtEnd() const {
    const BattleValueCtrl& values = BattleValueCtrl::Instance();
    return values.pvpPlayerScore >= values.pvpAIScore;
}

void BattleMode_PVP::ForgetDraws() {
    randomList.Forget();
    lastHard = 0;
}

Ptr<LevelData> BattleMode_PVP::RandomLevel() {
    const int chapter = PlayerSystem::Instance().maxChapter();
    // Must be set before the draw, because it is the key of the pool and the row filter reads the
    // member.
    hard = PVPSystem::Instance().GetHardByLevel();
    // Only a change of difficulty starts a new pool: after a new chapter the levels left of the old one come first.
    Ptr<LevelData> level = randomList.Draw(std::to_string(hard), [this, chapter](const LevelData& row) {
        return row.pvpHard == hard && row.mode == BattleMode::BattleMode_PVP && row.chapter == chapter;
    });
    if (!level) {
        GameLog::LogErrorFormat("pvp模式找不到：难度={0}，章节={1}的关卡", hard, chapter);
        return nullptr;
    }
    // A failed draw returns above, so lastHard keeps the difficulty of the last level really
    // drawn.
    lastHard = hard;
    GameLog::LogFormat("PVP模式随机关卡：{0}", level->ID);
    return level;
}

Ptr<Iap_NormalGiftPack> BattleMode_PVP::TryPopGiftPack() const {
    if (!isGameEnd) return nullptr;
    // Splits the results as OnGameEnd does: whatever is not a Defeat reads the win streak. After
    // two defeats in a row the offer gets Defeat and 2.
    const int streak = battleResult == BattleResult::Defeat ? loseCount : winCount;
    return GiftPackPushSystem::Instance().TryPushNormalGiftPack(PushTime::P5, {battleResult, streak});
}

Ref<IDamagable> BattleMode_PVP::MonsterSeekTarget(FrameMonster& monster) {
    const std::vector<Racer> racers = Racers();
    if (racers.empty()) return nullptr;
    if (monster.damages.empty()) return SeenOrNearest(monster, racers);

    Ref<IDamageMaker> worst;
    float most = 0;
    // Lets the first entry in even if its damage is 0, so worst is set whenever the table has
    // entries. On a tie the earlier entry stays.
    bool first = true;
    for (const auto& [maker, damage] : monster.damages) {
        if (first || damage > most) {
            worst = maker;
            most = damage;
            first = false;
        }
    }
    const Ref<PVPRole> opponent = BattleMediation::pvpRole;
    const bool byOpponent = worst.Is<PVPRoleWeapon>();
    // Damage from other makers, or from an opponent whose view is gone, falls through to the
    // player's role, and without a role view the result is null.
    if (byOpponent && opponent && opponent->pvpRoleView) return opponent->pvpRoleView.As<IDamagable>();
    const Ref<BattleRole> role = BattleMediation::role;
    return role && role->ViewCtrl ? role->ViewCtrl.As<IDamagable>() : nullptr;
}

void BattleMode_PVP::OnEnter(Ptr<LevelInfo> level) {
    BattleMode_CountDown::OnEnter(level);
    isGameEnd = false;
    const Ptr<PlayerP2PData> record = PVPSystem::Instance().pvpPlayerData;
    // Taken before the battle can change the cups, as OnExit needs the old number; a missing
    // record counts as 0.
    lastCup = record ? record->cup : 0;
}

void BattleMode_PVP::OnNodeExit(Ptr<NodeInfo> node) {
    if (isActive()) ExitNode(node, false);
}

void BattleMode_PVP::OnGameEnd(BattleResult result) {
    BattleMode_CountDown::OnGameEnd(result);
    isGameEnd = true;
    battleResult = result;
    // One streak grows while the other returns to 0: after three wins a defeat leaves winCount 0
    // and loseCount 1.
    if (result == BattleResult::Defeat) {
        winCount = 0;
        ++loseCount;
    } else {
        ++winCount;
        loseCount = 0;
    }
}

void BattleMode_PVP::OnExit() {
    const Ptr<PlayerP2PData> record = PVPSystem::Instance().pvpPlayerData;
    if (!record || record->cup == lastCup) return;
    GameLog::Log("排行榜系统上传玩家数据--->>>玩家奖杯数目发生变化");
    RankListSystem::Instance().UploadPlayerInfo2Server();
}

}  // namespace Game
