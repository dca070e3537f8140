#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/battle/battle_flow_args.h"
#include "game/battle/level/known_levels.h"
#include "game/battle/level/level_info.h"
#include "game/data/enums/monster_enums.h"
#include "game/support/started_game.h"

namespace Game {
class FrameMonster;
}

namespace Testing {

/// The packed game, past its tutorial, and ready to fight the first level with the nodes that the test gives it. Every
/// wait throws when it is not over in time.
///
///     Testing::BattleWorld world;
///     world.SetNodes(R"([{"taskInfos": [{"condition": "LiveNSecond", "args": "5"}]}])");
///     world.Begin();
///     world.WaitForPhase("OnGameEnd Win");
class BattleWorld {
public:
    static constexpr int kLevel = Game::KnownLevel::kTutorial;
    /// A node of ten minutes without monsters.
    static constexpr std::string_view kQuietNode = R"([{"taskInfos": [{"condition": "LiveNSecond", "args": "600"}]}])";
    /// The same before a node of a second. A last node without monsters counts as won, and a won battle hurts nobody:
    /// here the quiet one comes first.
    static constexpr std::string_view kQuietNodeFirst =
        R"([{"taskInfos": [{"condition": "LiveNSecond", "args": "600"}]},
        {"taskInfos": [{"condition": "LiveNSecond", "args": "1"}]}])";
    /// Three zombies of the packed rows side by side, 24 ahead of the origin, before a quiet node, so that their deaths
    /// do not end the battle.
    static constexpr std::string_view kThreeZombies = R"([{"taskInfos": [{"condition": "KillAllMonster"}],
        "monsterWaveDatas": [{"wave": 0, "monsterWaveEndObj": [{"endConditon": "MWED_RemainNMonster", "args": "0"}],
            "monsters": [{"UID": 1, "model": "Zombie", "dataId": 101, "pos": "-1_0_24", "angle": "0_180_0"},
                         {"UID": 2, "model": "Zombie", "dataId": 101, "pos": "0_0_24", "angle": "0_180_0"},
                         {"UID": 3, "model": "Zombie", "dataId": 101, "pos": "1_0_24", "angle": "0_180_0"}]}]},
        {"taskInfos": [{"condition": "LiveNSecond", "args": "600"}]}])";

    BattleWorld();
    BattleWorld(const BattleWorld&) = delete;
    /// The phases that the battle sends later, as its objects are torn down, reach nobody.
    ~BattleWorld() { *isAlive_ = false; }

    /// A JSON list of nodes. Their ids, their starts and `isLastNode` are filled in.
    void SetNodes(std::string_view json);

    bool StartBattle();
    /// Starts the battle, and runs it until its first node has been entered.
    void Begin();
    /// Runs until the lobby's scene is back.
    void Leave();

    /// The phases announced since the last call, each as "OnReady", "OnNodeEnter 1" or "OnGameEnd Win".
    std::vector<std::string> TakePhases();
    bool HasSeen(std::string_view phase) const;
    void WaitForPhase(std::string_view phase);
    static void WaitUntil(const std::function<bool()>& condition, std::string_view what);
    /// Plays that many battles with `play`, which is given the battle's number from 1 and leaves it, and expects as
    /// many live objects of each type after the last as after the second.
    static void ExpectNothingLeftBehind(int battles, const std::function<void(int battle)>& play);

    /// A monster of that model and data row at `position`, turned to face the origin, made as a level makes one; null
    /// when it cannot be made. One from the cache arrives at once.
    Engine::Ptr<Game::FrameMonster> AllocateMonster(Game::MonsterModel model, int dataId, Engine::Vector3 position,
                                                    int uid);
    /// The same, born, and standing ready.
    Engine::Ptr<Game::FrameMonster> SpawnMonster(Game::MonsterModel model, int dataId, Engine::Vector3 position,
                                                 int uid);

    /// Runs until that many of the node's monsters are born and stand ready.
    static std::vector<Engine::Ptr<Game::FrameMonster>> WaitForMonsters(int count);
    /// With a hit that earns its bounty.
    static void Kill(Game::FrameMonster& monster);
    static void PlaceRole(Engine::Vector3 position);
    /// Stands the role at the origin with its back to +z, where the tests' monsters stand, so that its weapon, which
    /// fires by itself at what it aims at, stays silent.
    static void TurnRoleAway();

    StartedGame game;

private:
    void OnPhase(const Game::BattleFlowArgs& flow);

    /// Ends the subscription with the fixture.
    const Engine::Ptr<Engine::Object> listener_ = Engine::New<Engine::Object>();
    /// The object goes only at the end of the next frame.
    const std::shared_ptr<bool> isAlive_ = std::make_shared<bool>(true);
    std::vector<std::string> phases_;
};

}  // namespace Testing
