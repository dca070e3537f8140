#include "game/support/seeded_opponent.h"

#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/paths.h"
#include "framework/core/net/compress_tools.h"
#include "game/modes/pvp/pvp_system.h"

namespace Testing {

Engine::Ptr<Game::PVPMatchData> SeededOpponent(std::size_t index) {
    using namespace Engine;
    const Json seed = Json::Parse(Files::ReadText(Paths::PackageDir() / "pvp_opponents.json")).Items().at(index);
    Game::PVPMsg msg{.uid = seed.At("uid").AsString(),
                     .winRate = static_cast<float>(seed.At("winRate").AsDouble()),
                     .cup = seed.At("cup").AsInt(),
                     .level = seed.At("level").AsInt(),
                     .rank = seed.At("rank").AsInt(),
                     .saved = Torvex::CompressTools::CompressString(seed.At("tables").Dump())};
    return New<Game::PVPMatchData>(msg);
}

}  // namespace Testing
