/*
 * Condenses the local save or a downloaded archive into the same short summary, so that the two
 * can be compared. Both go through SummaryOf; an archive is parsed and checked first, and then
 * gets its account version and the server's uid.
 */
#include "game/services/account/server_player_info.h"

#include "engine/io/json_binding.h"
#include "game/data/data_system.h"
#include "game/data/player/player_data.h"
#include "game/services/account/request_archived_server.h"

namespace Game {
namespace {

ServerPlayerInfo SummaryOf(const PlayerData& player) {
    return {.curRank = player.curRank,
            .curLevel = player.curLevel,
            .demonGold = player.demonGold,
            .soulFragment = player.soulFragment,
            .mithrilOre = player.mithrilOre,
            .maxChapter = player.maxChapter,
            .maxMainLevel = player.maxMainLevel,
            .playerId = player.playerId,
            .playerTag = player.playerTag};
}

}  // namespace

ServerPlayerInfo ServerPlayerInfo::OfLocalSave() {
    // The local save must already have a player row, because the first one is dereferenced here.
    return SummaryOf(*DataSystem::GetPlayerTable<PlayerData>()->First());
}

std::optional<ServerPlayerInfo> ServerPlayerInfo::OfArchive(const ServerPlayerDataInfo& archive) {
    try {
        const Json save = Json::Parse(archive.content);
        const Json& row = save.At("PlayerData").At(0);
        if (!row["curLevel"].IsInteger()) return std::nullopt;

        ServerPlayerInfo info = SummaryOf(*FromJson<Ptr<PlayerData>>(row));
        // A number in the save can be cast to the enum without naming a member, so the tag is
        // looked up before it is used.
        if (!EnumTypeOf<DataTag>().FindMember(static_cast<int>(info.playerTag))) return std::nullopt;
        info.accountVersion = save.At("PlayerAccountData").At(0).At("version").AsInt();
        // The server's uid replaces the id stored inside the save.
        info.playerId = archive.uid;
        return info;
    } catch (const JsonError&) {
        return std::nullopt;
    }
}

bool ServerPlayerInfo::HasSameProgress(const ServerPlayerInfo& other) const {
    // The ore, the highest main level, the id and the tag do not count: saves that differ in
    // mithrilOre alone have the same progress.
    return curLevel == other.curLevel && curRank == other.curRank && maxChapter == other.maxChapter &&
           soulFragment == other.soulFragment && demonGold == other.demonGold;
}

}  // namespace Game
