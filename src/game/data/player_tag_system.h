#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/ordered_map.h"
#include "engine/core/request.h"
#include "engine/core/value.h"
#include "framework/core/services/singleton.h"
#include "game/data/enums/player_enums.h"

namespace Game {

/// What a statistics record is about.
TORVEX_ENUM(PlayerTagField, level = 0, rank = 1, combat = 2, vipCount = 3, demonGold = 4, soulFragment = 5,
            mithrilOre = 6, gameTime = 7, isPaid = 8, mainModeMaxLevel = 9, roleSkins = 10, meleeWeapons = 11,
            fightTime = 12, towerModeEnterCount = 13, towerModeMaxNode = 14, taskCompleteJson = 15,
            currencyGetJson = 16, currencyCostJson = 17, iapJson = 18, dealShopJson = 19, openSkinChestCount = 20,
            phoneInfo = 21);

/// One statistics record. Its values are numbers, enumeration members, flags and texts.
struct PlayerTagDataObject {
    static PlayerTagDataObject NewOne(PlayerTagField key, Args values) { return {EnumName(key), std::move(values)}; }

    std::string key;
    Args value;
};

/// The content of "PlayerTag.json".
struct TagJsonObject {
    DataTag tag = DataTag::A;
    /// The app's version when the tag was given.
    std::string version;
};

/// Only "A", "B" and "C" are tags, in either letter case.
std::optional<DataTag> ParseDataTag(std::string_view text);

/// Keeps the installation's A/B/C tag, which selects the configuration database, and reports statistics under it.
class PlayerTagSystem final : public Singleton<PlayerTagSystem> {
public:
    /// Reads the tag, or draws one on the first run and when its file is damaged.
    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override;

    /// None before `Init`.
    const std::optional<TagJsonObject>& CurTagJsonObject() const { return curTagJsonObject_; }
    /// The configuration database's name for each tag.
    const OrderedMap<DataTag, std::string>& TagDataDic() const { return tagDataDic_; }
    std::optional<std::string> GetConfigDBNameByTag(DataTag tag) const;
    static std::string GetTagConfigFilePath();

    /// Copies the tag into the player's row.
    void SetTag();
    /// The configuration and the player's row follow at the next start. False, with no change, for what is no tag.
    bool UpdateTag(std::string_view tag);
    /// Lets the game server reassign the tag. The result says whether it changed.
    Ptr<Reply<bool>> RequestTagFromServer();

    /// Sends the records to the game server and does not wait for an answer.
    void PostPlayerTag(const std::vector<PlayerTagDataObject>& data);
    /// Posts the phoneInfo record, given the quality preset's name and the device's facts as JSON.
    void PostPhoneInfo(const std::string& quality, std::string_view platformInfo);

private:
    void AssignTag();
    void LoadTagConfig();
    void StoreTag(const TagJsonObject& record);
    bool AdoptServerTag(const std::string& reply);

    std::optional<TagJsonObject> curTagJsonObject_;
    OrderedMap<DataTag, std::string> tagDataDic_;
};

}  // namespace Game
