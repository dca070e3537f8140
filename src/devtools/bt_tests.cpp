/*
 * Supplies the nodes of a test behaviour tree and the component that runs it. The actions share a
 * base that logs their stance when they start, and the conditions share one that refuses to be
 * evaluated. The component waits for the scheduler, then creates, initialises and starts the tree
 * in that order, and stops it when it is destroyed.
 */
#include "devtools/bt_tests.h"

#include <stdexcept>

#include "devtools/start_up_chain.h"
#include "engine/core/reflection.h"
#include "framework/core/log/game_log.h"
#include "framework/core/tasks/coroutine_manager.h"
#include "framework/resources/behaviour_tree/bt_tree.h"

namespace Game {

TORVEX_TYPE(BTStanceAction, BTNode_Action);
TORVEX_TYPE(BTAT1, BTStanceAction);
TORVEX_TYPE(BTAT2, BTStanceAction);
TORVEX_TYPE(BTAT3, BTStanceAction);
TORVEX_TYPE(BTAT4, BTStanceAction);
TORVEX_TYPE(BTAT5, BTStanceAction);
TORVEX_TYPE(BTAT6, BTStanceAction);
TORVEX_TYPE(BTUntestedCondition, BTNode_Condition);
TORVEX_TYPE(BTCT1, BTUntestedCondition);
TORVEX_TYPE(BTCT2, BTUntestedCondition);
TORVEX_TYPE(BTCT3, BTUntestedCondition);
TORVEX_TYPE(BTCT4, BTUntestedCondition);
TORVEX_TYPE(BTCT5, BTUntestedCondition);
TORVEX_TYPE(BTCT6, BTUntestedCondition);

void BTStanceAction::OnStart() {
    BTNode_Action::OnStart();
    GameLog::Log(stance_);
}

BTNodeResult BTAT1::OnUpdate() {
    GameLog::Log("待机 running!!!");
    return Report(BTNodeResult::Running);
}

BTNodeResult BTUntestedCondition::OnUpdate() {
    // The runtime type is that of the concrete node, so this one body reports `BTCT3` by name when
    // that condition is asked.
    throw std::logic_error(Format("{0} is not implemented", RuntimeType().Name()));
}

}  // namespace Game

namespace Game::Devtools {

TORVEX_TYPE(BTTest, Component);

void BTTest::OnStarted() {
    StartRoutine(StartUp());
}

Routine BTTest::StartUp() {
    co_await StartUpChain({InitOf<CoroutineManager>});
    // The log goes on before the tree starts, or the first stance lines could be lost.
    GameLog::SetEnable(true);
    btTree = New<BTTree>("TestBT", Owner());
    btTree->Init({});
    btTree->Start();
}

void BTTest::OnDestroyed() {
    // The tree is still empty if the object is destroyed while the start-up is waiting.
    if (btTree) btTree->Stop();
}

}  // namespace Game::Devtools
