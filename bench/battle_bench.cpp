#include <benchmark/benchmark.h>
#include <fmt/core.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

#include "allocation_count.h"
#include "app/application.h"
#include "engine/assets/asset_groups.h"
#include "engine/assets/assets.h"
#include "engine/assets/template.h"
#include "engine/base/random.h"
#include "engine/core/clock.h"
#include "engine/core/loop.h"
#include "engine/io/json.h"
#include "engine/io/json_binding.h"
#include "engine/io/paths.h"
#include "engine/render/gl_internal.h"
#include "engine/render/graphics.h"
#include "engine/scene/scene.h"
#include "framework/core/services/async_process.h"
#include "framework/core/time/time_util.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/battle/battle_flow.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/controllers/battle_monster_ctrl.h"
#include "game/battle/controllers/battle_npc_ctrl.h"
#include "game/battle/controllers/battle_pet_ctrl.h"
#include "game/battle/level/known_levels.h"
#include "game/battle/level/level_info.h"
#include "game/battle/level/level_mgr.h"
#include "game/data/config/entry_data.h"
#include "game/data/config/equipment_data.h"
#include "game/data/data_system.h"
#include "game/engagement/task.h"
#include "game/engagement/task_system.h"
#include "game/items/equipment/equipment_info.h"
#include "game/items/item_system.h"
#include "game/modes/battle_mode_system.h"
#include "game/modes/pvp/pvp_role.h"
#include "game/modes/pvp/pvp_role_view.h"
#include "game/modes/pvp/pvp_system.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/kinds/mammon.h"
#include "game/monsters/skills/monster_skill_effect.h"
#include "game/pets/battle_npc.h"
#include "game/pets/battle_pet.h"
#include "game/pets/battle_pet_view.h"
#include "game/pets/pet_system.h"
#include "game/progression/level_system.h"
#include "game/progression/vigor_system.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_equipment_ctrl.h"
#include "game/role/battle_role_skill_ctrl.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/role/damage/damage_info.h"
#include "game/role/damage/damage_part.h"
#include "game/role/entries/battle_entry_ctrl.h"
#include "game/role/entries/entry_info.h"
#include "game/role/weapons/weapon4battle.h"
#include "game/scene/machines/doors.h"
#include "game/scene/machines/interactive_object.h"
#include "game/scene/pickables/pvp_energy_ball.h"
#include "game/startup/game_entry.h"
#include "game/support/seeded_opponent.h"
#include "game_benchmarks.h"
#include "packed_game.h"

// A fight of the packed game, headless: the role stands in the middle of the first level's court and fires at the
// nearest monster, while a crowd of the six first kinds comes for it.

namespace Game::BattleBench {
namespace {

/// The six kinds of the first chapter, by model and row.
constexpr std::pair<std::string_view, int> kKinds[] = {{"Zombie", 101},   {"YoungDeal", 201},  {"ZombieArmed", 301},
                                                       {"TankDeal", 401}, {"SpiderDeal", 501}, {"HellHunter", 601}};
/// The crowd stands on an arc ahead of the role, between these distances.
constexpr float kNearest = 7;
constexpr float kFarthest = 13;
constexpr float kArcDegrees = 100;
/// A monster below this share of its health is healed, so that the crowd stays whole however long the run.
constexpr float kHealBelow = 0.5f;

using Bench::WaitUntil;
using Game = Bench::PackedGame;

/// The first node sends it as it is entered, and the packed ally comes into the fight on it.
constexpr char kAllyEvent[] = "Event_AllyJoins";
constexpr int kAlly = 1;

/// One node that lasts long enough, with `count` monsters of the six kinds in turn; with the ally's event on entry.
std::string Node(int count, bool withAlly = false) {
    std::string monsters;
    for (int i = 0; i < count; ++i) {
        const auto& [model, dataId] = kKinds[i % std::size(kKinds)];
        const float share = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.5f;
        const float angle = glm::radians((share - 0.5f) * kArcDegrees);
        const float distance = kNearest + (kFarthest - kNearest) * static_cast<float>(i % 3) / 2;
        monsters +=
            fmt::format(R"({}{{"UID": {}, "model": "{}", "dataId": {}, "pos": "{}_0_{}", "angle": "0_180_0"}})",
                        i ? "," : "", i + 1, model, dataId, distance * std::sin(angle), distance * std::cos(angle));
    }
    return fmt::format(R"([{{"nodeID": 0, "isLastNode": true, "roleBronPos": "0#0.1#0_0#0#0", {}
        "taskInfos": [{{"condition": "LiveNSecond", "args": "3600"}}],
        "monsterWaveDatas": [{{"wave": 0, "monsterWaveEndObj": [{{"endConditon": "MWED_RemainNMonster", "args": "0"}}],
            "monsters": [{}]}}]}}])",
                       withAlly ? fmt::format(R"("startEvendId": "{}",)", kAllyEvent) : "", monsters);
}

/// The packed ally and his pet, a little behind the role.
Ptr<BattleNpcInfo> Ally() {
    const auto info = New<BattleNpcInfo>();
    info->eventId = kAllyEvent;
    info->npcId = kAlly;
    info->npcPosition = "-2#0.1#-2_0#0#0";
    info->petPosition = "2#0.1#-2_0#0#0";
    return info;
}

/// The role turns to the nearest monster that it can aim at, and its weapon fires by itself.
void FaceNearest() {
    const Ref<BattleRole> role = BattleMediation::role;
    const Vector3 at = role->ViewCtrl->Owner().Position();
    Ptr<FrameMonster> nearest;
    float nearestDistance = 0;
    for (const Ptr<FrameMonster>& monster : BattleMonsterCtrl::Instance().curNodeMonsters) {
        if (!monster->CanBeAiming()) continue;
        const float distance = glm::distance(monster->location()->Position(), at);
        if (nearest && distance >= nearestDistance) continue;
        nearest = monster;
        nearestDistance = distance;
    }
    if (!nearest) return;
    const Vector3 way = nearest->location()->Position() - at;
    role->ViewCtrl->SetPosition(at, Vector3(0, glm::degrees(std::atan2(way.x, way.z)), 0));
}

void KeepTheCrowd() {
    for (const Ptr<FrameMonster>& monster : BattleMonsterCtrl::Instance().curNodeMonsters) {
        if (monster->IsLiving() && monster->RunData->curHp < monster->RunData->maxHp * kHealBelow) {
            monster->RunData->curHp = monster->RunData->maxHp;
        }
    }
}

/// A frame of the fight.
void Fight() {
    FaceNearest();
    KeepTheCrowd();
    Loop::Step();
}

/// The player's first egg hatches, and its pet is sent to fight.
void SendPetToFight() {
    PetSystem& pets = PetSystem::Instance();
    pets.AddPet(8001, nullptr, false);
    if (pets.ownedPets.empty()) throw std::runtime_error("the egg brought no pet");
    pets.ownedPets.back()->Idle();
    pets.ownedPets.back()->Battle();
    // Its blows land for nothing, so that the crowd stays whole.
    pets.ownedPets.back()->petProperty.damage = 0;
}

/// A battle of its own for one benchmark, from the monsters' births to the way back to the lobby.
class Battle {
public:
    explicit Battle(int monsters, bool withPet = false, bool withAlly = false)
        : Battle(Node(monsters, withAlly), monsters, withPet, withAlly) {}

    /// The nodes are JSON, of which the first holds that many monsters. With a pet, the player's first egg hatches and
    /// its pet fights beside the role; with the ally, the packed ally and his pet join on the first node's event.
    Battle(const std::string& nodes, int monsters, bool withPet = false, bool withAlly = false)
        : Battle(KnownLevel::kTutorial, nodes, monsters, withPet, withAlly) {}

    /// A main level as its files have it.
    struct OfLevel {
        int id;
    };
    explicit Battle(OfLevel level) {
        Game::Started();
        Enter(level.id);
        BattleMediation::role->AddGod();
    }

    /// The nodes played in the level's own scene, in place of its own nodes until the battle is left.
    Battle(OfLevel level, const std::string& nodes, int monsters) : Battle(level.id, nodes, monsters, false, false) {}

    // A battle that cannot be left ends the run.
    // NOLINTNEXTLINE(bugprone-exception-escape)
    ~Battle() {
        UIMgr::UILoading().Open(0, false, true, false);
        BattleFlow::Instance().ExitBattle();
        WaitUntil([] { return !UIMgr::UILoading().isLoading(); }, "the lobby");
        if (!level_) return;
        level_->nodeDatas = std::move(levelNodes_);
        level_->battleNpcInfo = std::move(levelAlly_);
    }

    static void Enter(int levelId) {
        const bool isStarted = BattleModeSystem::Instance()
                                   .SetBattleMode(BattleMode::BattleMode_Main, HardMode::Easy)
                                   ->StartBattle({levelId});
        if (!isStarted) throw std::runtime_error("the battle was refused");
        WaitUntil([] { return BattleMediation::allInitComplete && BattleMediation::curNode; }, "the first node");
    }

    static int Living() {
        return static_cast<int>(
            std::ranges::count_if(BattleMonsterCtrl::Instance().curNodeMonsters,
                                  [](const Ptr<FrameMonster>& monster) { return monster->IsLiving(); }));
    }

private:
    Battle(int levelId, const std::string& nodes, int monsters, bool withPet, bool withAlly) {
        Game::Started();
        if (withPet) SendPetToFight();
        level_ = LevelMgr::GetLevelInfo(levelId);
        levelNodes_ = std::exchange(level_->nodeDatas,
                                    FromJson<std::vector<Ptr<NodeInfo>>>(Json::Parse(nodes), UnknownMembers::Refuse));
        levelAlly_ = std::exchange(level_->battleNpcInfo, withAlly ? Ally() : nullptr);
        Enter(levelId);
        // The shock wave that the pet lends the role would thin the crowd.
        if (withPet) BattleMediation::role->SkillCtrl->curActiveSkill = nullptr;
        const auto& crowd = BattleMonsterCtrl::Instance().curNodeMonsters;
        WaitUntil(
            [&] {
                return std::ranges::count_if(crowd, [](const Ptr<FrameMonster>& monster) {
                           return !monster->State->ContainsState(MonsterState::Born);
                       }) == monsters;
            },
            "the monsters");
        // Their blows still land, and are turned away.
        BattleMediation::role->AddGod();
        // Past the first bites and shots, so that every pool holds what the fight needs.
        for (int frame = 0; frame < 120; ++frame) {
            Fight();
        }
    }

    /// The level whose nodes and ally were replaced, and its own.
    Ptr<LevelInfo> level_;
    std::vector<Ptr<NodeInfo>> levelNodes_;
    Ptr<BattleNpcInfo> levelAlly_;
};

/// The player holds this many tasks through the fight, as a player well into the game does.
constexpr int kHeldTasks = 60;

/// Starts the task system, which the lobby would, and takes packed tasks until the player holds `count`.
void HoldTasks(int count) {
    TaskSystem& tasks = TaskSystem::Instance();
    if (std::ssize(tasks.doingTaskList) >= count) return;
    tasks.Init(New<AsyncProcess>());
    for (const Ptr<TaskData>& row : std::vector(tasks.taskDatas)) {
        if (std::ssize(tasks.doingTaskList) >= count) return;
        if (tasks.IsGetTask(row->ID)) continue;
        if (const Ptr<Task> task = Task::CreateTask(row->ID, std::nullopt, false, false, 0, TimeUtil::NetNow())) {
            tasks.GetTask(task);
        }
    }
    if (std::ssize(tasks.doingTaskList) < count) throw std::runtime_error("too few packed tasks");
}

/// A simulated frame. The budget for 20 monsters is 0.5 ms, with the player's tasks held, and at most 4.5 times the
/// figure for 5. The allocations a frame are counted over the first and the second half of the frames, so that a
/// growth shows.
void SimulateMonsters(benchmark::State& state, bool withPet, bool withAlly) {
    Game::Started();
    HoldTasks(kHeldTasks);
    const Battle battle(static_cast<int>(state.range(0)), withPet, withAlly);
    const Ptr<BattlePet>& pet = BattlePetCtrl::Instance().battlePet;
    if (withPet && !(pet && pet->petView)) {
        state.SkipWithError("the pet is not in the fight");
        return;
    }
    const BattleNpcCtrl& allies = BattleNpcCtrl::Instance();
    if (withAlly && !(allies.npc && allies.npc->isStartUp && allies.npc->view)) {
        state.SkipWithError("the ally is not in the fight");
        return;
    }

    const benchmark::IterationCount half = state.max_iterations / 2;
    benchmark::IterationCount frame = 0;
    const std::int64_t atStart = AllocationCount();
    std::int64_t atHalf = atStart;
    for (auto _ : state) {
        if (frame++ == half) atHalf = AllocationCount();
        Fight();
    }
    const auto perFrame = [](std::int64_t allocations, benchmark::IterationCount frames) {
        return frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    };
    state.counters["living"] = Battle::Living();
    state.counters["tasks"] = static_cast<double>(TaskSystem::Instance().doingTaskList.size());
    state.counters["allocations"] = perFrame(atHalf - atStart, half);
    state.counters["laterAllocations"] = perFrame(AllocationCount() - atHalf, frame - half);
}

/// The first `count` packed triggered entries, one of each effect, on an armour core that the role wears in the fight.
void WearTriggeredEntries(int count) {
    const int coreId = DataSystem::GetConfigTable<ArmorCoreData>()->First()->ID;
    const Ptr<ArmorCoreInfo> core = ItemSystem::Instance().CreateItemInfo<ArmorCoreInfo>(coreId);
    core->entries.clear();
    for (const Ptr<EntryData>& row : DataSystem::GetConfigTable<EntryData>()->WhereList(
             [](const EntryData& entry) { return entry.activeType != EntryActiveType::Now; })) {
        if (std::ssize(core->entries) == count) break;
        core->entries.push_back(New<EntryInfo>(row->ID, EntryGroupType::Equip_Random, RoleChangableProperty()));
    }
    if (std::ssize(core->entries) < count) throw std::runtime_error("too few triggered entries");

    BattleRole& role = *BattleMediation::role;
    role.entryCtrl->Dispose();
    role.entryCtrl = New<BattleEntryCtrl>(&role, &role, &role);
    role.entryCtrl->UpdateArmorEntry({core});
    role.entryCtrl->UpdateWeaponEntry(role.EquipmentCtrl->currentWeapon->weaponInfo);
}

/// Battle/Monsters/20 with 30 triggered effects, which may cost at most 1.15 times the fight without them. Raising a
/// moment that has no effects may not allocate.
void SimulateEntries(benchmark::State& state) {
    const Battle battle(20);
    WearTriggeredEntries(static_cast<int>(state.range(0)));
    const std::int64_t before = AllocationCount();
    constexpr int kQuietMoments = 1000;
    for (int i = 0; i < kQuietMoments; ++i)
        BattleMediation::role->RunEntries(EntryActiveType::OnMonsterBorn);
    state.counters["quietAllocations"] = static_cast<double>(AllocationCount() - before) / kQuietMoments;
    for (auto _ : state) {
        Fight();
    }
    state.counters["effects"] = static_cast<double>(BattleMediation::role->entryCtrl->entryEffects().size());
    state.counters["living"] = Battle::Living();
}

/// Where the race's balls lie, out of both racers' way so that nobody collects them.
constexpr Vector3 kBallPlaces[] = {{-10, 0, -6}, {0, 0, -8}, {10, 0, -6}};

/// Three balls in play, a new one put down whenever one has vanished.
void KeepThreeBalls() {
    while (PVPEnergyBall::curCount < PVPEnergyBall::maxCount) {
        const Ref<PVPEnergyBall> ball = PVPEnergyBall::GetPVPEnergyBall();
        if (!ball) return;
        ball->Owner().SetPosition(kBallPlaces[PVPEnergyBall::curCount - 1]);
    }
}

/// A simulated frame of a PVP race: the crowd of Battle/Monsters/20 between the role with its pet and the seeded
/// opponent with its own, both firing, and three energy balls in play. The budget is 0.8 ms.
void SimulatePvp(benchmark::State& state) {
    const Battle battle(20, true);
    // Monsters choose between the racers, and credit the opponent, only in a duel.
    BattleModeSystem& modes = BattleModeSystem::Instance();
    const Ptr<BattleModeBase> story = modes.curBattleMode;
    modes.curBattleMode = modes.GetBattleMode(BattleMode::BattleMode_PVP);
    const Ptr<PVPMatchData> match = Testing::SeededOpponent();
    PVPSystem::Instance().curMatchPlayer = match;
    const Ptr<LevelInfo> level = LevelMgr::GetLevelInfo(KnownLevel::kTutorial);
    level->nodeDatas.front()->rolePVPBronPos = "3#0.1#0_0#0#0";
    level->nodeDatas.front()->petPVPBronPos = "5#0.1#-1_0#0#0";

    const Ptr<PVPRole> opponent = New<PVPRole>();
    bool isReady = false;
    opponent->Init(match, level, Unowned([&isReady] { isReady = true; }));
    WaitUntil([&isReady] { return isReady; }, "the opponent");
    BattleMediation::pvpRole = opponent;
    opponent->StartUp();
    const Ptr<BattlePet> opponentPet = New<BattlePet>();
    bool isPetReady = !match->pet;
    if (match->pet) opponentPet->Init(opponent, match->pet, level, Unowned([&isPetReady] { isPetReady = true; }));
    WaitUntil([&isPetReady] { return isPetReady; }, "the opponent's pet");
    if (!match->pet) {
        state.SkipWithError("the seeded opponent has no pet");
        return;
    }
    if (!opponentPet->petView) {
        state.SkipWithError("the opponent's pet is not in the fight");
        return;
    }

    const auto frame = [&opponent] {
        KeepThreeBalls();
        opponent->God(1);
        Fight();
    };
    for (int warmUp = 0; warmUp < 120; ++warmUp) {
        frame();
    }
    for (auto _ : state) {
        frame();
    }
    state.counters["living"] = Battle::Living();
    state.counters["balls"] = PVPEnergyBall::curCount;
    state.counters["opponentAlive"] = opponent->isAlive() ? 1 : 0;

    opponentPet->Dispose();
    opponent->OnGameEnd(BattleResult::Win);
    PVPEnergyBall::Dispose();
    BattleMediation::pvpRole = nullptr;
    modes.curBattleMode = story;
}

/// Plays `warmUp` frames of a boss fight, then measures them, counting the most skill shots in flight at once.
void FightBoss(benchmark::State& state, int warmUp, const std::function<void()>& frame) {
    for (int played = 0; played < warmUp; ++played) {
        frame();
    }
    size_t mostShots = 0;
    for (auto _ : state) {
        frame();
        mostShots = std::max(mostShots, MonsterSkillEffect::effectList().size());
    }
    state.counters["living"] = Battle::Living();
    state.counters["mostShots"] = static_cast<double>(mostShots);
}

/// The last level of the second chapter, whose boss it is.
constexpr int kMammonLevel = 110213;
constexpr int kMammonChapter = 2;
constexpr int kEnoughVigor = 100;

/// Fetches the files of Mammon's chapter from the package, as the game downloads them, and opens its last level.
void OpenMammonsLevel() {
    Game::Started();
    AssetGroups::SetSource((Paths::PackageDir() / "downloads").string());
    const Ptr<GroupDownload> download = AssetGroups::Download({"Chapter2"});
    WaitUntil([&download] { return download->IsDone(); }, "the chapter's files");
    if (!download->Succeeded()) throw std::runtime_error(download->Error());

    LevelSystem::Instance().UnLockLevel(kMammonLevel, kMammonChapter);
    // The level costs vigor, which a player who has not entered the lobby yet lacks.
    VigorSystem::Instance().AddVigor(kEnoughVigor, false);
}

/// Mammon alone, where its level places it in its hall.
constexpr std::string_view kMammonNode = R"([{"nodeID": 0, "isLastNode": true, "roleBronPos": "0#0.1#0_0#0#0",
    "taskInfos": [{"condition": "LiveNSecond", "args": "3600"}],
    "monsterWaveDatas": [{"wave": 0, "monsterWaveEndObj": [{"endConditon": "MWED_RemainNMonster", "args": "0"}],
        "monsters": [{"UID": 1, "model": "Mammon", "dataId": 1930, "pos": "0_0_34", "angle": "0_180_0",
                      "isBoss": true}]}]}])";
/// Long enough for its barrage to have come round, and the core to have fired a few volleys.
constexpr int kMammonWarmUp = 600;

/// A simulated frame of the fight with Mammon in its hall while the role fires at it from the core's arena, where the
/// hall's door has taken it: the core fires its fans at the role beside the boss's own barrage. The game opens the door
/// when a weak point breaks and stuns the boss; here the boss's health and weak points are kept whole, so that no stun
/// pauses its skills. The budget is 0.6 ms.
void SimulateMammon(benchmark::State& state) {
    OpenMammonsLevel();
    const Battle battle(Battle::OfLevel{kMammonLevel}, std::string(kMammonNode), 1);
    const Ptr<FrameMonster> boss = BattleMonsterCtrl::Instance().curNodeMonsters.front();
    const Ref<TransferDoor> door = Scene::FindComponent<TransferDoor>(Search::IncludeInactive);
    if (!door) throw std::runtime_error("the hall has no door into the core's arena");
    door->Interactive();
    const std::vector<Ref<MammonWeakPoint>> points =
        boss->View->MonoComponent->Owner().GetComponentsInChildren<MammonWeakPoint>();
    const auto frame = [&] {
        FaceNearest();
        boss->RunData->curHp = boss->RunData->maxHp;
        for (const Ref<MammonWeakPoint>& point : points) {
            if (!point->isBroken) point->curHp = point->maxHp;
        }
        Loop::Step();
    };
    FightBoss(state, kMammonWarmUp, frame);
}

/// The FoodKing alone, 14 units ahead of the role.
constexpr std::string_view kFoodKingNode = R"([{"nodeID": 0, "isLastNode": true, "roleBronPos": "0#0.1#0_0#0#0",
    "taskInfos": [{"condition": "LiveNSecond", "args": "3600"}],
    "monsterWaveDatas": [{"wave": 0, "monsterWaveEndObj": [{"endConditon": "MWED_RemainNMonster", "args": "0"}],
        "monsters": [{"UID": 1, "model": "FoodKing", "dataId": 860, "pos": "0_0_14", "angle": "0_180_0",
                      "isBoss": true}]}]}])";
/// Below this share of its health the FoodKing is frantic, and fires its three stronger skills at once.
constexpr float kFranticShare = 0.3f;
/// Its tree waits five seconds before its first skill.
constexpr int kFoodKingWarmUp = 600;

/// A simulated frame of the fight with a frantic FoodKing, its barrage, hell fire and swallow all under way while the
/// role fires at it. The budget is 0.6 ms.
void SimulateFoodKing(benchmark::State& state) {
    const Battle battle(std::string(kFoodKingNode), 1);
    const Ptr<FrameMonster> king = BattleMonsterCtrl::Instance().curNodeMonsters.front();
    const auto frame = [&king] {
        FaceNearest();
        king->RunData->curHp = king->RunData->maxHp * kFranticShare;
        Loop::Step();
    };
    FightBoss(state, kFoodKingWarmUp, frame);
}

/// The scene's machines of every kind that runs by itself, each as its template builds it.
constexpr std::string_view kMachines[] = {"MachineFan",        "MachineBelt",          "MachineTurret", "MachineBlades",
                                          "MachinePoisonZone", "MachineShellLauncher", "MachineLift",   "MachineDoor",
                                          "MachineKey",        "MachineSwitch"};

/// `count` machines in rows round the role, which stands among them.
std::vector<Ref<InteractiveObject>> PlaceMachines(int count) {
    std::vector<Ref<InteractiveObject>> machines;
    for (int i = 0; i < count; ++i) {
        const Ref<SceneObject> spot = SceneObject::Create("MachineSpot");
        const int row = i / 6;
        spot->SetPosition(Vector3(static_cast<float>(i % 6) * 6 - 15, 0, static_cast<float>(row) * 6 + 4));
        const Ref<SceneObject> object = Assets::Load<Template>(kMachines[i % std::size(kMachines)])->Instantiate(spot);
        for (const Ref<InteractiveObject>& machine : object->GetComponentsInChildren<InteractiveObject>()) {
            machines.push_back(machine);
        }
    }
    Loop::Step();
    for (const Ref<InteractiveObject>& machine : machines) {
        machine->OnBattleRestart();
    }
    return machines;
}

/// A simulated frame of a battle without monsters whose scene runs that many machines. The budget for 30 is 0.2 ms.
void SimulateMachines(benchmark::State& state) {
    const Battle battle(0);
    const std::vector<Ref<InteractiveObject>> machines = PlaceMachines(static_cast<int>(state.range(0)));
    for (int frame = 0; frame < 180; ++frame) {
        Loop::Step();
    }
    for (auto _ : state) {
        Loop::Step();
    }
    state.counters["machines"] = static_cast<double>(machines.size());
    for (const Ref<SceneObject>& spot : SceneObject::World().Children()) {
        if (spot->Name() == "MachineSpot") spot->Destroy();
    }
}

/// The frames that Render/Battle draws. As monsters fall the frames grow lighter, so each run draws the same ones.
constexpr benchmark::IterationCount kBattleFrames = 120;

/// The processor time that the driver's own GL thread has taken so far, in seconds: none without such a thread.
double DriverThreadSeconds() {
    double seconds = 0;
    for (const auto& thread : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream file(thread.path() / "comm");
        std::string name;
        if (!std::getline(file, name) || !name.ends_with(":gl0")) continue;
        // The clock of one thread of the process, as Linux numbers them.
        const auto id = static_cast<clockid_t>(std::stoi(thread.path().filename().string()));
        timespec time{};
        if (clock_gettime((~id << 3) | 6, &time) == 0)
            seconds += static_cast<double>(time.tv_sec) + time.tv_nsec * 1e-9;
    }
    return seconds;
}

/// Twenty monsters, simulated and drawn at the window's first size with the game's own cameras and HUD, from the same
/// seed whatever ran before. The budget is 150 draw calls and 33 ms a frame; the main thread's share at most 2.5 ms.
void DrawBattle(benchmark::State& state) {
    Game::Started();
    Random::Shared().Seed(1);
    const Battle battle(20);
    Graphics::Screenshot();  // The first frame compiles the shaders.
    int mostDrawCalls = 0;
    int mostTriangles = 0;
    const double driverThreadAtStart = DriverThreadSeconds();
    for (auto _ : state) {
        Fight();
        Graphics::DrawFrame();
        glFinish();
        mostDrawCalls = std::max(mostDrawCalls, Graphics::Stats().drawCalls);
        mostTriangles = std::max(mostTriangles, Graphics::Stats().triangles);
    }
    // The driver's work that its own thread takes off the game's thread, which the processor time does not show.
    state.counters["glThreadCpu"] =
        benchmark::Counter(DriverThreadSeconds() - driverThreadAtStart, benchmark::Counter::kAvgIterations);
    state.counters["drawCalls"] = Graphics::Stats().drawCalls;
    state.counters["mostDrawCalls"] = mostDrawCalls;
    state.counters["triangles"] = Graphics::Stats().triangles;
    state.counters["mostTriangles"] = mostTriangles;
    state.counters["living"] = Battle::Living();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

/// Mammon in its hall, with its chapter's files fetched from the package: the role stands by the sweep's safe ground
/// and fires at the boss, simulated and drawn at the window's first size. The budget is 180 draw calls and 30 frames a
/// second on the software driver.
void DrawBossArena(benchmark::State& state) {
    OpenMammonsLevel();
    const Battle battle(Battle::OfLevel{kMammonLevel});
    // The first node's monsters fall as they come, until the boss's node has begun.
    Ptr<FrameMonster> boss;
    WaitUntil(
        [&boss] {
            // A death takes its monster off the list at once, so the list is walked as it was.
            const BattleMonsterCtrl::Monsters monsters = BattleMonsterCtrl::Instance().curNodeMonsters;
            for (const Ptr<FrameMonster>& monster : monsters) {
                if (!monster->State || !monster->View || !monster->View->MonoComponent) continue;
                if (monster->State->ContainsState(MonsterState::Born) || !monster->IsLiving()) continue;
                if (monster->MonsterInfo->model == MonsterModel::Mammon) {
                    boss = monster;
                    return true;
                }
                const Ref<DamagePart> body = monster->View->MonoComponent->GetDamagePart(MonsterPart::Body);
                if (body) {
                    body->OnHurt(DamageInfo::CreateDamageInfo<DamageInfo_Normal>(nullptr, body, DamageType::None, "",
                                                                                 1e9f, Vector3(0), 0));
                }
            }
            return false;
        },
        "Mammon");
    BattleMediation::role->ViewCtrl->SetPosition(Vector3(8, 0.1f, 16), Vector3(0));
    const auto frame = [&boss] {
        FaceNearest();
        boss->RunData->curHp = boss->RunData->maxHp;
        Loop::Step();
        Graphics::DrawFrame();
        glFinish();
    };
    Graphics::Screenshot();  // The first frame compiles the shaders.
    for (int warmUp = 0; warmUp < 60; ++warmUp) {
        frame();
    }
    for (auto _ : state) {
        frame();
    }
    state.counters["drawCalls"] = Graphics::Stats().drawCalls;
    state.counters["triangles"] = Graphics::Stats().triangles;
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

void Register() {
    benchmark::RegisterBenchmark("Battle/Monsters", SimulateMonsters, false, false)
        ->Arg(5)
        ->Arg(20)
        ->Unit(benchmark::kMillisecond);
    // The same fight with the player's pet beside the role, and then with the allied soldier and his pet as well: at
    // most 0.6 ms a frame for 20 monsters.
    benchmark::RegisterBenchmark("Battle/Monsters/Pet", SimulateMonsters, true, false)
        ->Arg(20)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Battle/Monsters/PetAndAlly", SimulateMonsters, true, true)
        ->Arg(20)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Battle/PVP", SimulatePvp)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Battle/Entries", SimulateEntries)->Arg(30)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Battle/Machines", SimulateMachines)->Arg(0)->Arg(30)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Battle/Bosses/Mammon", SimulateMammon)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Battle/Bosses/FoodKing", SimulateFoodKing)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Render/Battle", DrawBattle)
        ->Iterations(kBattleFrames)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Render/BossArena", DrawBossArena)->UseRealTime()->Unit(benchmark::kMillisecond);
}
}  // namespace Game::BattleBench
