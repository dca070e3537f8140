// Matching: the request to the game server, its retries, and the opponent built from the snapshot of its tables.

#include <stdexcept>

#include "engine/base/text.h"
#include "engine/core/format.h"
#include "engine/io/json.h"
#include "engine/io/json_binding.h"
#include "framework/core/log/game_log.h"
#include "framework/core/net/compress_tools.h"
#include "framework/core/net/http_helper.h"
#include "framework/core/tasks/async.h"
#include "framework/core/text/splite_key.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/data/cloud_save.h"
#include "framework/data/table.h"
#include "game/data/config/equipment_data.h"
#include "game/data/config/item_data.h"
#include "game/data/config/pet_data.h"
#include "game/data/config/role_data.h"
#include "game/data/config/skin_data.h"
#include "game/data/data_system.h"
#include "game/data/player/player_data.h"
#include "game/data/player/player_item_data.h"
#include "game/data/player/player_pet_data.h"
#include "game/data/player/player_skin_data.h"
#include "game/data/properties/role_property_layers.h"
#include "game/modes/pvp/pvp_system.h"
#include "game/pets/pet.h"
#include "game/progression/player_system.h"
#include "game/progression/role/role_system.h"
#include "game/progression/role/skin.h"
#include "game/role/entries/equipment_properties.h"
#include "game/services/html_helper.h"

namespace Game {

// The same structure goes out as the request, with `saved` empty, and comes back as the opponent,
// with `saved` holding the packed tables.
TORVEX_STRUCT(PVPMsg, uid, winRate, cup, level, combat, rank, saved);

namespace {

constexpr int kMatchTimeOut = 10;
constexpr float kRetryDelay = 1;
// Replaces the sum of all health bonuses in SwitchRoleProperty, so an opponent's health does not
// depend on its level or gear.
constexpr int kOpponentMaxHp = 50;

template <class T>
Ptr<T> RowById(int id) {
    return DataSystem::GetConfigTable<T>()->Where([id](const T& row) { return row.ID == id; });
}

// The table must be in the snapshot: ReadPet and ReadDecoration test for theirs first, since a
// player may have none.
template <class Row>
std::vector<Ptr<Row>> Rows(const Json& snapshot, std::string_view table) {
    std::vector<Ptr<Row>> rows;
    for (const Ptr<SQLData>& row : CloudSave::ReadRows(TypeOf<Row>(), snapshot.At(table)))
        rows.push_back(row.template As<Row>());
    return rows;
}

// The stored equipment row is not asked for a quality, so the item table supplies it, and the
// enhancement row is then found by level, kind and quality together. Null when either lookup
// fails; the callers then leave the equipment without its bonus.
Ptr<EquipEnhanceData> EnhanceRow(int level, EquipmentType type, int itemId) {
    const Ptr<ItemData> item = RowById<ItemData>(itemId);
    if (!item) return nullptr;
    return DataSystem::GetConfigTable<EquipEnhanceData>()->Where([&](const EquipEnhanceData& row) {
        return row.level == level && row.equipmentType == type && row.quality == item->quality;
    });
}

template <class Layer>
RoleChangableProperty SkinLayer(const RoleChangableProperty& grow, int skinId) {
    const Ptr<SkinData> row = PlayerSystem::Instance().GetRoleSkinData(skinId);
    if (!row) {
        // An unknown skin costs the opponent just this layer, not the match.
        GameLog::LogErrorFormat("pvp系统--->>>unknown skin {0}", skinId);
        return {};
    }
    const Ptr<Skin> skin = Skin::GetSkin(row->ID);
    return Layer().InitProperty(grow, row->ID, skin ? skin->enhanceLevel : 0);
}

}  // namespace

// Builds the opponent's figures in layers from the unpacked tables. A rank of 0 in the message is
// read as R1. A snapshot without PlayerData throws, and MatchRun takes that as an opponent to pass
// over. The weapons stay apart in weaponsProperty, because SwitchRoleProperty adds just the one in
// hand.
PVPMatchData::PVPMatchData(const PVPMsg& msg)
    : uid(msg.uid),
      winRate(msg.winRate),
      cup(msg.cup),
      level(msg.level),
      combat(msg.combat),
      rank(msg.rank == 0 ? PVPRank::R1 : static_cast<PVPRank>(msg.rank)),
      saved(msg.saved) {
    // `saved` is compressed text; unpacked, it is a JSON object with the rows of each table under
    // the table's name.
    const Json snapshot = Json::Parse(CompressTools::DecompressString(saved));
    const std::vector<Ptr<PlayerData>> players = Rows<PlayerData>(snapshot, "PlayerData");
    if (players.empty()) throw std::runtime_error("the snapshot has no PlayerData");
    playerData = players.front();
    equippedData = Rows<PlayerEquippedData>(snapshot, "PlayerEquippedData");
    ReadPet(snapshot);
    ReadDecoration(snapshot);

    if (const Ptr<RoleData> role = DataSystem::GetConfigTable<RoleData>()->First())
        basicProperty = RoleBasicProperty().InitProperty(*role);
    levelUpProperty = RoleLevelUpProperty().InitPropertyForAIPlayer(level);
    rankUpProperty = RoleRankUpProperty().InitPropertyForAIPlayer(playerData->rankUpPath, playerData->rankUpTypes);
    // The growth from base, level and rank is the common ground for the DNA and skin layers. Each
    // of them is worked out from this sum and not from one another, so their order does not change
    // the result.
    const RoleChangableProperty grow = basicProperty.Add(levelUpProperty).Add(rankUpProperty);
    dnaProperty = RoleDNAProperty().InitPropertyForAIPlayer(grow, playerData->curBasePropertyEnhance);
    roleSkinProperty = SkinLayer<RoleSkinProperty>(grow, playerData->curSkinId);
    roleMeleeWeaponSkinProperty = SkinLayer<RoleMeleeWeaponSkinProperty>(grow, playerData->curMeleeWeaponSkinId);

    for (const Ptr<PlayerEquippedData>& row : equippedData) {
        if (row->itemType == ItemType::ArmorCore) AddArmorCore(*row);
        if (row->itemType == ItemType::Weapon) AddWeapon(*row);
    }
    // Comes after the loop above, as armorCoresProperty is not complete until the equipment rows
    // have been read.
    finallyProperty = basicProperty.Add(levelUpProperty)
                          .Add(rankUpProperty)
                          .Add(dnaProperty)
                          .Add(roleSkinProperty)
                          .Add(roleMeleeWeaponSkinProperty)
                          .Add(armorCoresProperty);
    // Kept for SwitchRoleProperty, which uses it as an index into the damage factors.
    matchLevel = GetMatchLevel(winRate);
}

// Takes the first pet in battle whose kind is in the pet table; an unknown kind is logged and the
// search goes on. If none is found, `pet` stays null and MatchRun asks for another opponent.
void PVPMatchData::ReadPet(const Json& snapshot) {
    if (!snapshot.Contains("PlayerPetData")) return;
    playerPetDatas = Rows<PlayerPetData>(snapshot, "PlayerPetData");
    for (const Ptr<PlayerPetData>& row : *playerPetDatas) {
        if (row->curState != PetState::Battle) continue;
        const Ptr<PetData> data = RowById<PetData>(row->petId);
        if (!data) {
            GameLog::LogErrorFormat("pvp系统--->>>unknown pet {0}", row->petId);
            continue;
        }
        // A pet that never changed its skin wears its kind's default one.
        if (row->petSkin == 0) row->petSkin = data->petSkin;
        petId = row->petId;
        petSkin = row->petSkin;
        petName = row->name;
        // Made from the row after its skin has been filled in, so that the pet and `petSkin`
        // agree.
        pet = New<Pet>(row);
        break;
    }
}

void PVPMatchData::ReadDecoration(const Json& snapshot) {
    if (!snapshot.Contains("PlayerRoleGarnisherData")) return;
    playerRoleGarnisherDatas = Rows<PlayerRoleGarnisherData>(snapshot, "PlayerRoleGarnisherData");
    for (const Ptr<PlayerRoleGarnisherData>& row : *playerRoleGarnisherDatas) {
        // The first equipped row is taken and later ones are ignored; without one, `garnisherData`
        // stays unset.
        if (!row->isEquipment) continue;
        garnisherData = row;
        break;
    }
}

void PVPMatchData::AddArmorCore(const PlayerEquippedData& row) {
    const Ptr<ArmorCoreData> data = RowById<ArmorCoreData>(row.itemId);
    if (!data) {
        GameLog::LogErrorFormat("pvp系统--->>>unknown armour core {0}", row.itemId);
        return;
    }
    // The enhancement is worked out from this core's own armor and health, not from the running
    // sum. With a first core of 10 armor and a second of 20, the bonus of the second is based on
    // 20 and not on 30.
    ArmorCoreProperty core;
    core.SetMaxArmor(data->armor);
    core.SetMaxHp(data->maxHp);
    armorCoresProperty = armorCoresProperty.Add(core);
    if (row.enhanceLevel < 1) return;
    if (const Ptr<EquipEnhanceData> enhance = EnhanceRow(row.enhanceLevel, EquipmentType::Aromor, row.itemId))
        armorCoresProperty = armorCoresProperty.Add(EnhanceProperty().InitProperty(core, enhance->propertyConfig));
}

void PVPMatchData::AddWeapon(const PlayerEquippedData& row) {
    const Ptr<WeaponData> data = RowById<WeaponData>(row.itemId);
    if (!data) {
        GameLog::LogErrorFormat("pvp系统--->>>unknown weapon {0}", row.itemId);
        return;
    }
    // One weapon of a kind is kept, because the map is keyed by kind and SwitchRoleProperty looks
    // it up that way. The first row wins.
    if (weaponsProperty.contains(data->weaponType)) {
        GameLog::LogErrorFormat("pvp系统--->>>a second weapon of kind {0} is left out", row.itemId);
        return;
    }
    RoleChangableProperty weapon;
    // Assigns just the weapon part of the property from the config row; the role fields keep their
    // defaults, so adding the weapon to the role's total brings in no second set of role figures.
    static_cast<IWeaponChangableProperty&>(weapon) = *data;
    if (row.enhanceLevel > 0) {
        if (const Ptr<EquipEnhanceData> enhance = EnhanceRow(row.enhanceLevel, EquipmentType::Weapon, row.itemId))
            weapon = weapon.Add(EnhanceProperty().InitProperty(weapon, enhance->propertyConfig));
    }
    weaponsProperty.emplace(data->weaponType, weapon);
}

RoleChangableProperty PVPMatchData::SwitchRoleProperty(WeaponType weaponType) {
    // Works on a copy, because finallyProperty is the base for the next switch as well.
    RoleChangableProperty total = RoleChangableProperty::Copy(finallyProperty);
    const auto weapon = weaponsProperty.find(weaponType);
    if (weapon == weaponsProperty.end()) {
        // Without a weapon of this kind the role's own figures are used, still with the fixed
        // health.
        total.SetMaxHp(kOpponentMaxHp);
        return total;
    }
    const Ptr<PVPData> config = PVPSystem::Instance().pvpData;
    const std::vector<float> factors =
        config ? TypeCastEx::ToFloatArray(Split(config->damageAdd, SpliteKey::splite1)) : std::vector<float>{};
    const auto index = static_cast<std::size_t>(matchLevel);
    // A match level beyond the end of the list gives a factor of 0, and the weapon keeps its
    // damage. With three factors, the indices 0 to 2 find one and 3 does not.
    const float factor = index < factors.size() ? factors[index] : 0;
    const float product = weapon->second.w_damage * factor;
    if (product != 0) weapon->second.InitDamage(product);
    RoleChangableProperty result = total.Add(weapon->second);
    // Set after the weapon is added, so that nothing summed before can shift the fixed health.
    result.SetMaxHp(kOpponentMaxHp);
    return result;
}

PVPSystem::PVPSystem() : matchUrl(Format("{0}/api/v1/activity/pvp/match", ConstKey::server_address())) {}

// Raising matchRun_ makes an earlier run out of date: it ends at its next check without calling
// its callback.
void PVPSystem::StartMatch(Callback<void(Ptr<PVPMatchData>)> callback) {
    StartRoutine(MatchRun(++matchRun_, std::move(callback)));
}

// The request on its way is not cut off; MatchRun sees the flag when the reply arrives and drops
// it.
void PVPSystem::StopMatch() {
    isMatching = false;
    GameLog::Log("pvp系统--->>>停止匹配");
}

// Asks until a usable opponent is found. An empty or unreadable reply ends the run with a null
// match, while a refusal by the server or an opponent that cannot fight leads to another request
// after kRetryDelay. A run that was stopped or replaced ends without its callback.
Routine PVPSystem::MatchRun(uint64_t run, Callback<void(Ptr<PVPMatchData>)> callback) {
    for (;;) {
        isMatching = true;
        PlayerSystem& player = PlayerSystem::Instance();
        // A player without PVP data yet is sent with no wins, no cups and rank 1.
        const PVPMsg request{.uid = player.playerData()->playerId,
                             .winRate = pvpPlayerData ? pvpPlayerData->winRate : 0,
                             .cup = pvpPlayerData ? pvpPlayerData->cup : 0,
                             .level = player.playerData()->curLevel,
                             .combat = RoleSystem::Instance().GetRoleCombatScore(),
                             .rank = pvpPlayerData ? static_cast<int>(pvpPlayerData->rank) : 1,
                             .saved = ""};
        const std::string reply = co_await HttpHelper::PostAsync(matchUrl, ToJson(request).Dump(), "application/json",
                                                                 kMatchTimeOut, HtmlHelper::GetServerHeader());
        // `isMatching` alone would not do: after a stop and a quick new start it is true again,
        // and the old run would go on beside the new one. The run number tells them apart.
        if (run != matchRun_) co_return;
        if (!isMatching) {
            GameLog::Log("pvp系统--->>>匹配失败:取消了匹配");
            co_return;
        }
        if (reply.empty()) {
            GameLog::LogError("pvp系统--->>>匹配失败 返回的json=null");
            callback(nullptr);
            co_return;
        }

        // An empty text means that the opponent is usable; anything else is the reason to try
        // again.
        std::string failure;
        Ptr<PVPMatchData> match;
        std::string data;
        // The outer try covers the reply itself, whose failure ends the run; the inner one covers
        // the opponent's tables, whose failure leads to a retry.
        try {
            const Json envelope = Json::Parse(reply);
            if (envelope.At("code").AsInt() != kServerSuccess) {
                failure = envelope.Contains("msg") ? envelope.At("msg").ToText() : std::string();
            } else {
                const Json& body = envelope.At("data");
                data = body.Dump();
                const PVPMsg msg = FromJson<PVPMsg>(body);
                try {
                    match = New<PVPMatchData>(msg);
                    if (!match->pet)
                        failure = "没有宠物数据";
                    else if (match->weaponsProperty.empty())
                        failure = "no firearm";
                } catch (const std::exception& error) {
                    // The snapshot is another player's save: one that cannot be read is passed over like an
                    // opponent that cannot fight.
                    failure = error.what();
                }
            }
        } catch (const std::exception& error) {
            GameLog::LogErrorFormat("pvp系统--->>>匹配失败：{0}", error.what());
            callback(nullptr);
            co_return;
        }

        if (failure.empty()) {
            GameLog::LogFormat("pvp系统--->>>匹配成功:匹配的玩家数据是:{0}", data);
            // Set before the callback, so that whoever is called can already read the opponent
            // from the system.
            curMatchPlayer = match;
            callback(match);
            co_return;
        }
        GameLog::LogErrorFormat("pvp系统--->>>匹配失败：{0}", failure);
        co_await Async::WaitSeconds(kRetryDelay);
        // Both may have changed during the wait, so they are checked again before isMatching is
        // set at the top of the loop.
        if (run != matchRun_ || !isMatching) co_return;
    }
}

}  // namespace Game
