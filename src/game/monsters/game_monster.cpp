/*
 * Builds an ordinary monster from its modules over several frames, and refits the same modules
 * when the monster returns from the cache. `Init` makes the controller and starts the `Build`
 * routine, which creates the modules one after another and reports the monster, or null, through
 * the callback. `ReInit` does its work within the call and creates nothing. Health cuts by value
 * or by percentage both pass through `Hurt`.
 */
#include "game/monsters/game_monster.h"

#include <algorithm>

#include "framework/core/tasks/async.h"
#include "game/monsters/modules/game_monster_ctrl.h"
#include "game/monsters/modules/game_monster_modules.h"
#include "game/role/damage/damage_info.h"
#include "game/scene/pickables/game_monster_drop.h"

namespace Game {
namespace {

/// Run data, view, animation, movement, behaviour tree, skills, battle, perception, state and drops.
constexpr int kModuleCount = 10;

}  // namespace

void GameMonster::Init(Ptr<FrameMonsterInfo> info, Arrived callback) {
    if (Initialized) return;

    monsterSystems.clear();
    MonsterInfo = info;
    // The controller exists before the other modules are built and stays out of `monsterSystems`,
    // so `StartUp` does not start it.
    Ctrl = InitCtrl();
    Ctrl->Init();
    StartRoutine(Build(this, std::move(callback)));
}

// The monster is a parameter so that the routine holds its own reference to it while it waits
// across frames.
Routine GameMonster::Build(Ptr<GameMonster> monster, Arrived callback) {
    std::vector<Ptr<FrameMonsterSystem>> built;
    for (int index = 0; index < kModuleCount; ++index) {
        const Ptr<FrameMonsterSystem> module = monster->BuildModule(index);
        if (!module) {
            monster->DestorySelf();
            if (callback) callback(nullptr);
            co_return;
        }
        // Collected here first: `monsterSystems` is filled only once all ten are complete, so an
        // abandoned build leaves that list empty.
        built.push_back(module);
        // The next module is not created until this one is complete. One that never completes
        // would hold the build here, which is why `BuildModule` turns down run data that is still
        // incomplete after its `Init`.
        co_await Async::WaitUntil([module] { return module->InitComplete; });
        // A battle left meanwhile took the body away with its scene: the monster is no longer wanted.
        if (monster->View && !monster->View->MonoComponent) {
            if (callback) callback(nullptr);
            co_return;
        }
    }
    for (const Ptr<FrameMonsterSystem>& module : built) {
        monster->AddSystem(module);
    }
    monster->Initialized = true;
    monster->InitComplete = true;
    if (callback) callback(monster);
}

Ptr<FrameMonsterSystem> GameMonster::BuildModule(int index) {
    // Each case also stores the module in its own member before `Init` runs, so the module can
    // already be reached through the monster while it sets itself up.
    Ptr<FrameMonsterSystem> module;
    switch (index) {
        case 0:
            module = RunData = InitRunData();
            break;
        case 1:
            module = View = New<GameMonsterView>(this);
            break;
        case 2:
            module = Anim = New<GameMonsterAnim>(this);
            break;
        case 3:
            module = Move = New<GameMonsterMove>(this);
            break;
        case 4:
            module = Dicision = New<GameMonsterBehaviourTree>(this);
            break;
        case 5:
            module = Skill = InitSkill();
            break;
        case 6:
            module = Battle = New<GameMonsterBattle>(this);
            break;
        case 7:
            module = Perceive = New<GameMonsterPerceive>(this);
            break;
        case 8:
            module = State = New<GameMonsterState>(this);
            break;
        default:
            module = Drop = New<GameMonsterDrop>(this);
            break;
    }
    // An exception becomes a null result, which lets `Build` clean up and answer its caller
    // instead of ending with no callback.
    try {
        module->Init();
    } catch (const std::exception& error) {
        Log::Error(Format("怪物{0}无法创建：{1}", MonsterInfo->dataId, error.what()));
        return nullptr;
    }

    // Without its rows a monster cannot be built; the run data has said why.
    if (module == RunData && !RunData->InitComplete) return nullptr;
    return module;
}

Ptr<FrameMonsterCtrl> GameMonster::InitCtrl() {
    return New<GameMonsterCtrl>(this);
}

Ptr<FrameMonsterSkill> GameMonster::InitSkill() {
    return New<GameMonsterSkill>(this);
}

Ptr<FrameMonsterRunData> GameMonster::InitRunData() {
    return New<GameMonsterRunData>(this);
}

bool GameMonster::ReInit(Ptr<FrameMonsterInfo> info) {
    MonsterInfo = info;
    // Run data goes first and alone, because its rows decide whether the other modules are touched
    // at all. On false, `Allocate` destroys the monster and reports null.
    RunData->ReInit();
    if (!RunData->monsterData || !RunData->monsterBaseData) return false;

    // The same order as in `Build`, except that the controller, which is made first there, comes
    // last here.
    for (const Ptr<FrameMonsterSystem>& module :
         {Ptr<FrameMonsterSystem>(View), Ptr<FrameMonsterSystem>(Anim), Ptr<FrameMonsterSystem>(Move),
          Ptr<FrameMonsterSystem>(Dicision), Ptr<FrameMonsterSystem>(Skill), Ptr<FrameMonsterSystem>(Battle),
          Ptr<FrameMonsterSystem>(Perceive), Ptr<FrameMonsterSystem>(State), Ptr<FrameMonsterSystem>(Drop),
          Ptr<FrameMonsterSystem>(Ctrl)}) {
        module->ReInit();
    }
    return true;
}

void GameMonster::CutHpByValue(Ref<IDamageMaker> damageMaker, DamageType damageType, const std::string& damageSubType,
                               float hp) {
    Hurt(damageMaker, damageType, damageSubType, hp);
}

void GameMonster::CutHpByPercent(Ref<IDamageMaker> damageMaker, DamageType damageType, const std::string& damageSubType,
                                 float percent, float maxValue) {
    // `percent` is a fraction of full health, not of what is left: 0.1 of 500 is 50, and a
    // `maxValue` of 30 lowers the cut to 30.
    Hurt(damageMaker, damageType, damageSubType, std::min(maxValue, RunData->maxHp * percent));
}

void GameMonster::Hurt(Ref<IDamageMaker> damageMaker, DamageType damageType, const std::string& damageSubType,
                       float hp) {
    // Counts as a hit on the body part and goes through the controller like a blow, rather than
    // lowering the health in the run data directly.
    const Ref<DamagePart> body = View->MonoComponent->GetDamagePart(MonsterPart::Body);
    const Ptr<DamageInfo> damage = DamageInfo::CreateDamageInfo<DamageInfo_Buff>(
        damageMaker, body, damageType, damageSubType, hp, Vector3(0), 0, {damageMaker, hp});
    Ctrl->DoHurt(damage, body);
}

}  // namespace Game
