/*
 * Two scene components for trying path seeking by hand. One turns each frame's mouse and key
 * presses into seek commands on `Move` and hears of the end through a bound method. The other
 * starts its chain as a routine and ticks the awaitables from the frame method without waiting for
 * the chain.
 */
#include "devtools/path_tests.h"

#include "devtools/destination_setter.h"
#include "devtools/start_up_chain.h"
#include "engine/core/reflection.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "framework/core/log/game_log.h"
#include "framework/core/tasks/async.h"
#include "framework/core/tasks/coroutine_manager.h"
#include "game/data/data_system.h"
#include "game/data/player_tag_system.h"
#include "game/startup/app_starter.h"

namespace Game::Devtools {

TORVEX_TYPE(AStartTest, Component, Move, target);
TORVEX_TYPE(AStart3DSpaceTest, Component, target);

void AStartTest::OnFrame() {
    if (!Move) return;
    // The presses are tested one by one, not as alternatives: A and B in the same frame pause and
    // then resume.
    if (Input::WasKeyPressed(Input::kMouseRight)) Move->StartSeek(target, nullptr, Bind(this, &AStartTest::OnMoveEnd));
    if (Input::WasKeyPressed("A")) Move->PauseSeek();
    if (Input::WasKeyPressed("B")) Move->UnPauseSeek();
    if (Input::WasKeyPressed("C")) Move->StopSeek();
}

void AStartTest::OnMoveEnd() {
    GameLog::Log("移动结束");
}

void AStartTest::OnPathComplete(const NavPath&) {
    GameLog::Log("寻找路径完成");
}

void AStart3DSpaceTest::OnStarted() {
    StartRoutine(StartUp());
}

Routine AStart3DSpaceTest::StartUp() {
    // The databases open the configuration of the player's tag, which is read just before them.
    co_await StartUpChain({InitOf<CoroutineManager>, InitOf<APPStarter>, InitOf<PlayerTagSystem>, InitOf<DataSystem>});
}

void AStart3DSpaceTest::OnFrame() {
    Async::Update();
    for (const char* key : {"A", "B", "C", "D"}) {
        Input::WasKeyPressed(key);
    }
}

}  // namespace Game::Devtools
