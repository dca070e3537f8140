#include "support/engine_resets.h"

#include <iostream>

#include "engine/assets/assets.h"
#include "engine/base/log.h"
#include "engine/core/clock.h"
#include "engine/core/loop.h"
#include "engine/host/haptics.h"
#include "engine/host/host.h"
#include "engine/host/screen.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/graphics.h"
#include "engine/scene/scene.h"

namespace Testing {

void ResetEngine() {
    // The objects that a test leaves are destroyed after its fixture has closed what they may still reach for, as
    // they never are in a process of their own: what they log then is shown, and is not the test's failure.
    const Engine::Log::Sink testSink = Engine::Log::SetSink(
        [](Engine::Log::Level, std::string_view text) { std::cerr << "after the test: " << text << '\n'; });
    Engine::Scene::DestroyEverything();
    Engine::Loop::Reset();
    Engine::Input::Reset();
    // Frees what was destroyed, and delivers the background work that the test left.
    Engine::Loop::Step();
    Engine::Clock::Reset();
    Engine::Graphics::Settings() = {};
    // The layers' collisions follow the mounts, and keep what they read when the table goes.
    Engine::Assets::UnmountAll();
    Engine::Physics::Reset();
    Engine::Host::Reset();
    Engine::Screen::Reset();
    Engine::Haptics::Reset();
    Engine::Log::SetSink(testSink);
}

}  // namespace Testing
