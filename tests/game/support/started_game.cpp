#include "game/support/started_game.h"

#include <stdexcept>

#include "app/application.h"
#include "engine/base/random.h"
#include "engine/core/clock.h"
#include "engine/core/loop.h"
#include "framework/core/time/time_util.h"
#include "game/startup/game_entry.h"
#include "game/startup/gm.h"
#include "game/support/game_data.h"
#include "support/test_assets.h"

using namespace Game;

namespace Testing {

StartedGame::StartedGame() {
    SDK::DeviceLink::Install(device);
    GameEntry::insteadOfStartGame = Unowned([this] { isStarted_ = true; });
    Random::Shared().Seed(1);
    Clock::SetUtcNow(GameData::kStartTime);
}

StartedGame::~StartedGame() {
    Loop::Quit();
}

void StartedGame::SkipTutorial() {
    skipsTutorial_ = true;
}

void StartedGame::UseBuiltInServer() {
    isOnline_ = true;
}

void StartedGame::Boot() {
    App::Start({.headless = true, .offline = !isOnline_});

    // A guide that is not in the list counts as done.
    if (skipsTutorial_) MountAssets({{"guides/GuideList.txt", ""}});
}

void StartedGame::Start() {
    Boot();
    if (!Loop::StepUntil([this] { return isStarted_; })) throw std::runtime_error("the start did not reach StartGame");
    // There is no time service to ask. The network clock allows a second for the reply's way.
    TimeUtil::SetNetTime(Clock::UtcNow().AddSeconds(-1));
}

}  // namespace Testing
