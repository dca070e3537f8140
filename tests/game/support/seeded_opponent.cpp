#include "game/support/seeded_opponent.h"

#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/json_binding.h"
#include "engine/io/paths.h"
#include "framework/core/net/compress_tools.h"
#include "game/modes/pvp/pvp_system.h"

namespace Testing {

Engine::Ptr<Game::PVPMatchData> SeededOpponent(std::size_t index) {
    using namespace Engine;
    // A seed carries the figures of a match's reply, with its tables as they are where the reply has them packed.
    Json reply = Json::Parse(Files::ReadText(Paths::PackageDir() / "pvp_opponents.json")).Items().at(index);
    reply["saved"] = Json(Torvex::CompressTools::CompressString(reply.At("tables").Dump()));
    reply.Remove("tables");
    return New<Game::PVPMatchData>(FromJson<Game::PVPMsg>(reply));
}

}  // namespace Testing
