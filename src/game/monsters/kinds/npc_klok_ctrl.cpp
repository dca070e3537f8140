/*
 * Turns damage to the goblin into gold and falling coins. A hit enters through DoHurt, which pays
 * for it from the health before the hit and then hands it to the base control; OnHurt and OnDie
 * add the reaction and the death payout. Gold goes straight into the battle's klokGold, while the
 * coins that show it fall later from timers kept in coinTimers_. dropCount remembers how many
 * steps of health are paid, so it must return to zero before a new life. A restart or the
 * destructor stops the coins still due.
 */
#include "game/monsters/kinds/npc_klok_ctrl.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/core/text/splite_key.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/time_task.h"
#include "framework/resources/effects/scene_effect.h"
#include "framework/resources/loading/object_mgr.h"
#include "game/battle/battle_value_data.h"
#include "game/battle/controllers/battle_value_ctrl.h"
#include "game/data/config/monster_data.h"
#include "game/engagement/task_system.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/game_monster_component.h"
#include "game/monsters/skills/skill_directions.h"
#include "game/role/damage/damage_info.h"
#include "game/scene/pickables/monster_drop_objects.h"
#include "game/services/analytics.h"
#include "game/startup/audio_system.h"

namespace Game {
namespace {

constexpr char kHitEffect[] = "Particle_KlokHit";
constexpr char kFirstHitCoin[] = "Particle_KlokDrop1";
constexpr char kStepCoin[] = "Particle_KlokDrop2";
constexpr char kDeathCoin[] = "Particle_KlokDrop3";
constexpr char kDeathShower[] = "Particle_KlokDrop";
constexpr char kCoinSound[] = "bs_m_gebulin_diaoluo";
constexpr char kHurtClip[] = "NPC_Klok@Hurt@Hurt";
constexpr float kHurtStateTime = 0.2f;
constexpr float kDropRadius = 2;
constexpr float kDropLift = 0.2f;
/// The death coins wait this much longer than a hurt's coin.
constexpr float kDeathDelay = 1;

// Returns a reference into the battle's data, so each += below changes the shared total itself and
// not a copy.
int& KlokGold() {
    return BattleValueCtrl::Instance().data->klokGold;
}

}  // namespace

// The timers' callbacks capture this object, so they are stopped before it goes away.
NPC_KlokCtrl::~NPC_KlokCtrl() {
    StopCoins();
}

void NPC_KlokCtrl::ReInit() {
    GameMonsterCtrl::ReInit();
    // Each life pays all its steps again.
    dropCount = 0;
}

// Without a first piece in the row's args, the current value of bloodTranferGold stands.
float NPC_KlokCtrl::GoldPerPoint() const {
    const std::vector<std::string> pieces = Split(Monster->RunData->monsterData->args, SpliteKey::splite1);
    return pieces.empty() || pieces.front().empty() ? bloodTranferGold : TypeCastEx::ToFloat(pieces.front());
}

void NPC_KlokCtrl::DoHurt(Ptr<DamageInfo> damageInfo, Ref<DamagePart> damagePart) {
    // Hits after the turn to gold or after death end here, so they neither pay nor reach the base
    // control.
    if (isGold || !Monster->RunData->IsAlive()) return;

    // Must come before the base call: PayForHurt adds this damage to the health already lost, so
    // curHp has to be the value from before the hit.
    PayForHurt(damageInfo->damageValue);
    GameMonsterCtrl::DoHurt(damageInfo, damagePart);
}

void NPC_KlokCtrl::PayForHurt(float damage) {
    const float maxHp = Monster->RunData->maxHp;
    const float curHp = Monster->RunData->curHp;
    // A maximum of zero would make stepHp zero and the division below meaningless.
    if (maxHp <= 0) return;

    // Full health marks the first hit, which earns a bonus on top of the steps below. With maxHp
    // 1000, 0.5 gold a point and limitPercent 0.1, the cap is 50: a hit of 60 earns 30, and a hit
    // of 300 would earn 150 but gets 50.
    if (curHp >= maxHp) {
        if (const Ref<GameMonsterComponent> body = Body()) {
            SceneEffect::Allocate(kHitEffect)
                ->Play(&body->Owner(), body->Owner().Position(), Vector3(0), Vector3(0), Vector3(1));
        }
        bloodTranferGold = GoldPerPoint();
        const float cap = maxHp * bloodTranferGold * limitPercent;
        float gold = std::min(damage * bloodTranferGold, maxHp * bloodTranferGold);
        if (gold >= cap) gold = cap;
        KlokGold() += static_cast<int>(gold);
        DropLater(kFirstHitCoin, static_cast<int>(gold), dropDelay);
    }

    // In 32-bit floats 1 / 0.1 is 10 exactly.
    const int steps = static_cast<int>(1.0f / limitPercent);
    const float stepHp = maxHp * limitPercent;
    // Counts whole steps lost, this hit included. With maxHp 1000 a step is 100 health, so a first
    // hit of 300 gives 3 steps of 50 gold each; a next hit of 150 gives 450 / 100, cut to 4, and
    // pays only the one new step.
    int lost = static_cast<int>((maxHp - curHp + damage) / stepHp);
    const float stepGold = stepHp * GoldPerPoint();
    // Damage beyond the health that is left would count steps that do not exist; a hit of 5000 on
    // 1000 health stops at 10.
    lost = std::min(lost, steps);
    PayStep(lost - dropCount, stepGold);
    dropCount = lost;
}

void NPC_KlokCtrl::PayStep(int steps, float stepGold) {
    for (int step = 0; step < steps; ++step) {
        // The fraction is cut on each step, so a stepGold of 12.5 counts 12 every time. The total
        // rises now, and only the coin waits for dropDelay.
        KlokGold() += static_cast<int>(stepGold);
        if (const Ref<GameMonsterComponent> body = Body()) {
            SceneEffect::Allocate(kHitEffect)
                ->Play(&body->Owner(), body->Owner().Position(), Vector3(0), Vector3(0), Vector3(1));
        }
        DropLater(kStepCoin, static_cast<int>(stepGold), dropDelay);
    }
}

void NPC_KlokCtrl::DropLater(const char* effectName, int gold, float delay) {
    // Forgets the timers that have run out, so the list does not grow with every coin of a long
    // fight.
    std::erase_if(coinTimers_, [](const Ptr<TimeTask>& timer) { return !timer->isActive(); });
    const Ptr<TimeTask> timer = TimeTask::Allocate(delay, 1);
    timer->AddEndListener(Bind(this, [this, effectName, gold] {
        PlaySound(kCoinSound);
        Drop(effectName, gold);
    }));
    coinTimers_.push_back(timer);
    timer->Start();
}

void NPC_KlokCtrl::Drop(const char* effectName, int gold) const {
    // The cast gives null when the named effect carries no KlokDrop; that is logged and no coin
    // appears, but gold already added to the total stays.
    const Ref<KlokDrop> coin = SceneEffect::Allocate(effectName, SceneEffect::kUntilRecycled).As<KlokDrop>();
    if (!coin) {
        Log::Error(Format("the goblin's coin \"{0}\" is no KlokDrop", effectName));
        return;
    }
    coin->SetData(gold);
    // The coin hangs under the shared temporary parent and not under the goblin, so it does not
    // follow the body.
    coin->Play(CommonSceneObjects::Instance().MTempMemoryTrans(), GetRandomPos(), Vector3(0), Vector3(0), Vector3(1));
}

Vector3 NPC_KlokCtrl::GetRandomPos() const {
    const Vector3 position = Monster->View->Transform()->Position();
    return RandomPointAround(position, 0, kDropRadius) + Vector3(0, kDropLift, 0);
}

void NPC_KlokCtrl::OnHurt(Ptr<DamageInfo> damageInfo, Ref<DamagePart>) {
    Monster->State->AddStation(MonsterState::Hurt, {damageInfo});
    // The Hurt state is set on every hit, but sound and clip wait for the cooldown, so rapid fire
    // does not restart them each time.
    if (canPlayHurt) {
        EnterPlayHurtCD();
        PlaySound(Monster->RunData->monsterBaseData->hurtSound);
        Monster->Anim->Play(kHurtClip);
    }
    // Each hit starts the slot anew, so the state ends 0.2 seconds after the last hit, not the
    // first.
    hurtStateTT.Start(kHurtStateTime, Bind(this, [this] { Monster->State->RemoveStation(MonsterState::Hurt); }));
}

void NPC_KlokCtrl::EnterPlayHurtCD() {
    canPlayHurt = false;
    const Ref<GameMonsterComponent> body = Body();
    // Without a body component the cooldown is zero seconds.
    hurtTimeTask.Start(body ? body->hurtTime : 0, Bind(this, [this] { canPlayHurt = true; }));
}

void NPC_KlokCtrl::OnDie(Ptr<DamageInfo> damageInfo, Ref<DamagePart> damagePart) {
    GameMonsterCtrl::OnDie(damageInfo, damagePart);
    const Ref<GameMonsterComponent> body = Body();
    if (body && body->dropFromPoint) {
        SceneEffect::Allocate(kDeathShower)
            ->Play(body->dropFromPoint, body->dropFromPoint->Position(), Vector3(0), Vector3(0), Vector3(1));
    }
    std::erase_if(coinTimers_, [](const Ptr<TimeTask>& timer) { return !timer->isActive(); });
    // With the default dropDelay this fires once after 1.2 seconds, a second behind the coins of
    // the killing hit.
    const Ptr<TimeTask> timer = TimeTask::Allocate(dropDelay + kDeathDelay, 1);
    timer->AddEndListener(Bind(this, &NPC_KlokCtrl::PayForDeath));
    coinTimers_.push_back(timer);
    timer->Start();

    Analytics::Report("gold_goblin", {{"goblin_killed", "success"}});
    TaskSystem::Instance().TryGetBranchTask(BranchType::KillMonster, {Monster->RunData->monsterData->ID});
}

void NPC_KlokCtrl::PayForDeath() {
    PlaySound(kCoinSound);
    const MonsterData& row = *Monster->RunData->monsterData;
    const std::vector<std::string> pieces = Split(row.args, SpliteKey::splite1);
    // The second args piece is the number of death coins; a missing piece reads as 0 and takes the
    // single-coin branch, which also keeps the division below from dividing by zero.
    const int count = pieces.size() > 1 ? TypeCastEx::ToInt(pieces[1]) : 0;
    KlokGold() += row.demonGold;
    if (count < 1) {
        // The gold is counted all the same; it falls as one coin.
        Log::Error(Format("goblin {0} has the args \"{1}\", without a number of death coins", row.ID, row.args));
        Drop(kDeathCoin, row.demonGold);
        return;
    }
    // Whole-number division: 100 gold over 7 coins puts 14 on each, 98 in all, while klokGold has
    // already received the full 100.
    const int coinGold = row.demonGold / count;
    const Ptr<TimeTask> timer = TimeTask::Allocate(dieDelayDrop, count);
    timer->AddEndListener(Bind(this, [this, coinGold] { Drop(kDeathCoin, coinGold); }));
    coinTimers_.push_back(timer);
    timer->Start();
}

void NPC_KlokCtrl::OnRecycle() {
    GameMonsterCtrl::OnRecycle();
    hurtTimeTask.Stop();
    // The cooldown's callback is what normally sets this flag, so with its timer stopped it is set
    // by hand; otherwise the next life could begin unable to show a hurt. Coin timers are not
    // stopped here.
    canPlayHurt = true;
    hurtStateTT.Stop();
    isGold = false;
}

void NPC_KlokCtrl::OnReStart() {
    GameMonsterCtrl::OnReStart();
    StopCoins();
    // StopCoins covers only coins yet to fall. Those already out are not tracked here, so they are
    // recycled by effect name.
    for (const char* coin : {kFirstHitCoin, kStepCoin, kDeathCoin}) {
        IPoolableExtension::RecycleAllNamed<SceneEffect>(coin);
    }
    isGold = false;
    dropCount = 0;
}

void NPC_KlokCtrl::StopCoins() {
    for (const Ptr<TimeTask>& timer : coinTimers_) {
        timer->repeatCount = 1;
        timer->Stop();
    }
    coinTimers_.clear();
}

}  // namespace Game
