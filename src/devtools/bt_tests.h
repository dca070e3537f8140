#pragma once

#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "framework/resources/behaviour_tree/bt_node.h"
#include "game/namespace.h"

namespace Torvex {
class BTTree;
}

// The trees' test nodes keep the names that a graph gives them, "Game.BTAT1" and so on.
namespace Game {

/// An action that logs its stance when it starts.
class BTStanceAction : public BTNode_Action {
public:
    explicit BTStanceAction(const char* stance) : stance_(stance) {}
    void OnStart() override;

private:
    const char* stance_;
};

/// Idles: it answers `Running` at every step, so that it never ends by itself.
class BTAT1 final : public BTStanceAction {
public:
    BTAT1() : BTStanceAction("待机") {}
    BTNodeResult OnUpdate() override;
};

// These end as any action does.
class BTAT2 final : public BTStanceAction {
public:
    BTAT2() : BTStanceAction("逃跑") {}
};
class BTAT3 final : public BTStanceAction {
public:
    BTAT3() : BTStanceAction("防御") {}
};
class BTAT4 final : public BTStanceAction {
public:
    BTAT4() : BTStanceAction("狂暴") {}
};
class BTAT5 final : public BTStanceAction {
public:
    BTAT5() : BTStanceAction("嘲讽") {}
};
class BTAT6 final : public BTStanceAction {
public:
    BTAT6() : BTStanceAction("防守") {}
};

/// A condition without a test of its own: asking it throws `std::logic_error`.
class BTUntestedCondition : public BTNode_Condition {
public:
    BTNodeResult OnUpdate() override;
};

class BTCT1 final : public BTUntestedCondition {};
class BTCT2 final : public BTUntestedCondition {};
class BTCT3 final : public BTUntestedCondition {};
class BTCT4 final : public BTUntestedCondition {};
class BTCT5 final : public BTUntestedCondition {};
class BTCT6 final : public BTUntestedCondition {};

}  // namespace Game

namespace Game::Devtools {

/// Runs the tree "TestBT" for its object, with the log on, once the scheduler is up.
class BTTest final : public Component {
public:
    Ptr<BTTree> btTree;

private:
    void OnStarted() override;
    void OnDestroyed() override;
    Routine StartUp();
};

}  // namespace Game::Devtools
