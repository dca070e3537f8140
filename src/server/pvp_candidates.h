#pragma once

// The opponents of PVP matches: what a save holds that can fight, and what each player's last cloud archive makes,
// read when the archive is stored, so that a match reads no archive while the other routes wait.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "server/api.h"

namespace Engine {
class SqlConnection;
}

namespace Server {

/// A save's cups count up to this.
inline constexpr std::int64_t kMaxCup = 1'000'000;
/// The highest of the PVP ranks, which count from 1.
inline constexpr int kLastPvpRank = 15;

/// The four tables of a save that a match sends, or nothing when one is missing or no pet is in battle.
std::optional<Json> FightingTables(const Json& save);

/// Whether the game finds in the package's content each id that fighting tables name, and what it requires of them: a
/// battle pet and a firearm that it knows, and known skins and armour cores.
bool NamesOnlyKnownContent(const Json& tables, const std::filesystem::path& packageFolder);

/// The opponent that fighting tables make. `figures` may hold its win rate, cups, level, combat score and rank.
Json Opponent(const std::string& uid, const Json& tables, const Json& figures);

/// Cups as the game reads them, held to their range; 0 where they are no number.
std::int64_t BoundedCup(const Json* cup);

/// The opponent with each figure held to the range that the game reads it into, and whole where the game's field is.
Json BoundedOpponent(Json opponent);

/// The opponent that an archive makes, with an empty "uid"; null when it cannot be read, cannot fight, or has a figure
/// that the game could not read back. Refuses an archive that inflates past what any save takes. Slow, so it runs
/// before a route takes its turn.
Json ReadCandidate(const std::string& archive);

/// Reads, once for the package, the ids of its content that an opponent's tables must name for the game to build it.
/// Says so when they cannot be read, and then no player's archive fights. Runs as the server starts.
void ReadFightingContent(const std::filesystem::path& packageFolder);

/// Keeps the opponent that the caller's archive made, when the game can build it from the package's content; a null
/// one, or one that names content the game lacks, leaves the caller no candidate.
void StoreCandidate(const Call& call, const Json& opponent);

/// Up to `count` other players' opponents, the nearest to `cup` first, each bounded as it is read. One that names
/// content the game lacks is passed over.
std::vector<Json> NearestCandidates(const Call& call, std::int64_t cup, std::size_t count);

/// Reads the archives that were stored before their candidates were kept. Runs as the server starts.
void ReadMissingCandidates(Engine::SqlConnection& db);

}  // namespace Server
