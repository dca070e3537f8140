#include "support/engine_resets.h"

#include "engine/animation/tween.h"
#include "engine/assets/assets.h"
#include "engine/core/background.h"
#include "engine/core/clock.h"
#include "engine/core/loop.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/host/haptics.h"
#include "engine/host/host.h"
#include "engine/host/screen.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/graphics.h"
#include "engine/scene/scene.h"

namespace Testing {

void ResetEngine() {
    Engine::Scene::DestroyEverything();
    Engine::Loop::Reset();
    Engine::Input::Reset();
    // Nothing of the game runs after its test, as nothing does once a process has quit: the test's fixture has closed
    // the data, and what outlives the scene (controllers, routines, tweens, the replies of background work) would work
    // on what is gone, then or in the next test. The routines and tweens that the test left are dropped, the work that
    // it left is let finish and its results forgotten, and what was destroyed is freed.
    Engine::AbandonRoutines();
    Engine::Tween::KillAll();
    Engine::WaitForBackgroundWork();
    Engine::DropBackgroundResults();
    Engine::FreeReleasedObjects();
    Engine::Clock::Reset();
    Engine::Graphics::Settings() = {};
    // The layers' collisions follow the mounts, and keep what they read when the table goes.
    Engine::Assets::UnmountAll();
    Engine::Physics::Reset();
    Engine::Host::Reset();
    Engine::Screen::Reset();
    Engine::Haptics::Reset();
}

}  // namespace Testing
