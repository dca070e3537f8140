/*
 * Keeps the player's data tag in memory, in a local JSON file and in the PlayerData row, and maps
 * tags to config database names. Init restores the stored record or draws a tag, then loads the
 * map; it must run before the methods that read the current record. A changed tag from the server
 * goes to memory and file first and then to the row. Reports to the server take their tag from the
 * row.
 */
#include "game/data/player_tag_system.h"

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/text.h"
#include "engine/io/encoding.h"
#include "engine/io/files.h"
#include "engine/io/json_binding.h"
#include "framework/core/config/game_config.h"
#include "framework/core/log/game_log.h"
#include "framework/core/net/http_helper.h"
#include "framework/resources/file_path_util.h"
#include "game/data/data_system.h"
#include "game/data/player/player_data.h"
#include "game/services/html_helper.h"

namespace Game {
namespace {

constexpr char kJsonContent[] = "application/json";
constexpr int kTimeoutSeconds = 10;
constexpr int kSuccessCode = 200;

std::string TagFilePath() {
    return FilePathUtil::PersistentDataPath4Res() + "PlayerTag.json";
}

/// Null when the file is missing or unreadable.
Json LoadIfSound(const std::string& path) {
    // Checking existence first lets a start without the file pass without a warning; only text
    // that was read but is not a JSON object is logged as damaged.
    const std::optional<std::string> text = Files::Exists(path) ? FilePathUtil::SafeReadAllText(path) : std::nullopt;
    if (!text) return {};

    const std::optional<Json> json = Json::TryParse(*text);
    if (json && json->IsObject()) return *json;
    Log::Warning(path + " is damaged");
    return {};
}

// The tag decides whether there is a record at all; a missing version is tolerated and becomes
// empty text.
std::optional<TagJsonObject> ReadTagRecord(const Json& json) {
    const std::optional<DataTag> tag = ParseDataTag(json["tag"].StringOr(""));
    if (!tag) return std::nullopt;
    return TagJsonObject{*tag, json["version"].StringOr("")};
}

Ptr<PlayerData> PlayerRow() {
    return DataSystem::GetPlayerTable<PlayerData>()->First();
}

Json RecordsToJson(const std::vector<PlayerTagDataObject>& records) {
    // Starting from an array makes an empty report come out as [] and not as null.
    Json list = Json::Array();
    for (const PlayerTagDataObject& record : records) {
        list.Add(Json::Object({{"key", record.key}, {"value", ToJson(record.value)}}));
    }
    return list;
}

}  // namespace

// Letter case is ignored but nothing is trimmed: "b" gives B, while " b" gives no tag.
std::optional<DataTag> ParseDataTag(std::string_view text) {
    for (const DataTag tag : EnumValues<DataTag>()) {
        if (EqualsIgnoreCase(text, EnumName(tag))) return tag;
    }
    return std::nullopt;
}

// All work is done within the call, so the process is already complete when it is returned. The
// server is not asked here, and the player's row is not touched.
Ptr<AsyncProcess> PlayerTagSystem::Init(Ptr<AsyncProcess> process) {
    curTagJsonObject_ = ReadTagRecord(LoadIfSound(TagFilePath()));
    if (!curTagJsonObject_) AssignTag();
    LoadTagConfig();
    process->SetCompelete(true);
    return process;
}

void PlayerTagSystem::AssignTag() {
    const std::vector<DataTag> tags = EnumValues<DataTag>();
    // The draw is over all values of the enum, so a value added to DataTag joins it without a
    // change here.
    const DataTag tag = tags[Random::Shared().Range(0, static_cast<int>(tags.size()))];
    GameLog::LogFormat("客户端初次分配Tag,结果是：{0}", tag);
    StoreTag({tag, GameConfig::Config().version});
}

void PlayerTagSystem::LoadTagConfig() {
    // Emptied first, so that a reload keeps no old entries. If the file is missing or damaged the
    // map stays empty and lookups find nothing.
    tagDataDic_ = {};
    const Json config = LoadIfSound(GetTagConfigFilePath());
    for (const auto& [key, dbName] : config.Members()) {
        // With the keys "x" and "A", A ends up with its own database in either order: "x" is
        // skipped if A is there, or overwritten when A comes. With only "x" and "y", the first one
        // read stands for A.
        const std::optional<DataTag> tag = ParseDataTag(key);
        if (!tag) GameLog::LogErrorFormat("{0} 转枚举失败！", key);
        // A key that is no tag counts as A, but does not displace A's own database.
        if (tag || !GetConfigDBNameByTag(DataTag::A)) tagDataDic_[tag.value_or(DataTag::A)] = dbName.ToText();
    }
}

std::optional<std::string> PlayerTagSystem::GetConfigDBNameByTag(DataTag tag) const {
    if (!tagDataDic_.contains(tag)) return std::nullopt;
    return tagDataDic_.at(tag);
}

std::string PlayerTagSystem::GetTagConfigFilePath() {
    return FilePathUtil::PersistentDataPath4Res() + "PlayerTagDataConfig.json";
}

// Replaces the record in memory and on disk only; the player's row follows through SetTag.
void PlayerTagSystem::StoreTag(const TagJsonObject& record) {
    curTagJsonObject_ = record;
    const Json json = Json::Object({{"tag", EnumName(record.tag)}, {"version", record.version}});
    FilePathUtil::SafeWriteAllText(TagFilePath(), json.Dump());
}

// Needs a current record, since value() throws without one, and a loaded player table, since the
// row is used unchecked.
void PlayerTagSystem::SetTag() {
    const Ptr<PlayerData> player = PlayerRow();
    player->playerTag = curTagJsonObject_.value().tag;
    DataSystem::GetPlayerTable<PlayerData>()->Update(player);
}

// Text that is no tag leaves the current record untouched and gives false. The row is not updated
// here.
bool PlayerTagSystem::UpdateTag(std::string_view tag) {
    const std::optional<DataTag> parsed = ParseDataTag(tag);
    if (!parsed) {
        GameLog::LogErrorFormat("{0} 转枚举失败！", tag);
        return false;
    }
    GameLog::LogFormat("玩家Tag系统--->>更新tag：{0}--->>>{1}", curTagJsonObject_.value().tag, *parsed);
    // Only the tag changes; the version of the earlier record is kept.
    StoreTag({*parsed, curTagJsonObject_->version});
    GameLog::Log("玩家Tag系统--->>更新成功");
    return true;
}

// The reply completes with true only if the tag has changed, so false covers both an unusable
// answer and an unchanged tag. The player's row must exist, as its id goes into the query.
Ptr<Reply<bool>> PlayerTagSystem::RequestTagFromServer() {
    const std::string url = Format("{0}/api/v1/user/tag?uid={1}&version={2}", GameConfig::ServerAdress(),
                                   PercentEncode(PlayerRow()->playerId), PercentEncode(GameConfig::Config().version));
    GameLog::LogFormat("玩家tag系统--->>尝试请求：{0}", url);

    const auto changed = New<Reply<bool>>();
    HttpHelper::GetAsync(url, kJsonContent, kTimeoutSeconds, HtmlHelper::GetServerHeader())
        ->Then(Bind(this, [this, url, changed](const std::string& reply) {
            GameLog::LogFormat("玩家tag系统--->>{0} 请求返回的结果是：{1}", url, reply);
            changed->Complete(AdoptServerTag(reply));
        }));
    return changed;
}

// Every check comes before the first write, so a rejected answer changes neither memory, file nor
// row.
bool PlayerTagSystem::AdoptServerTag(const std::string& reply) {
    const std::optional<Json> json = Json::TryParse(reply);
    if (!json) {
        GameLog::LogWarning("玩家tag系统--->>更新玩家tag失败:json is null");
        return false;
    }
    // This is the code inside the JSON body. When it is missing, IntOr gives 0 and the answer is
    // rejected.
    if (const Json& code = (*json)["code"]; code.IntOr(0) != kSuccessCode) {
        GameLog::LogWarningFormat("玩家tag系统--->>更新玩家tag失败：code:{0}", code.ToText());
        return false;
    }
    const std::optional<TagJsonObject> record = ReadTagRecord((*json)["data"]);
    if (!record) {
        Log::Warning("The game server assigned a tag that is not A, B or C");
        return false;
    }
    // An equal tag ends here, so a differing version in the answer is not stored either.
    if (record->tag == curTagJsonObject_.value().tag) return false;

    GameLog::LogFormat("玩家tag系统--->>更新tag：{0}--->>>{1}", curTagJsonObject_->tag, record->tag);
    // Must come before SetTag, which copies the tag out of the current record.
    StoreTag(*record);
    SetTag();
    return true;
}

// Sends the tag saved in the row, not the one in the current record; the two differ after
// UpdateTag until SetTag is called.
void PlayerTagSystem::PostPlayerTag(const std::vector<PlayerTagDataObject>& data) {
    const Ptr<PlayerData> player = PlayerRow();
    const Json report = Json::Object({
        {"dataVersion", GameConfig::Config().version},
        {"playerId", player->playerId},
        {"playerTag", EnumName(player->playerTag)},
        {"data", RecordsToJson(data)},
    });
    const std::string body = report.Dump();
    GameLog::LogFormat("玩家tag系统--->>尝试发送玩家tag数据到服务器成功：数据为：{0}", body);
    HttpHelper::PostNoResponseAsync(GameConfig::ServerAdress() + "/api/v1/user/statistic", body, kJsonContent,
                                    kTimeoutSeconds, HtmlHelper::GetServerHeader());
}

void PlayerTagSystem::PostPhoneInfo(const std::string& quality, std::string_view platformInfo) {
    const Json facts = Json::TryParse(platformInfo).value_or(Json());
    // The facts as given and as read back are a trace of the report; only facts that do not read as an object are a
    // fault of the device, and the report then goes out with empty texts.
    if (facts.IsObject()) {
        GameLog::LogFormat("json:{0},data转string:{1}", platformInfo, facts.Dump());
    } else {
        GameLog::LogErrorFormat("json:{0},data转string:{1}", platformInfo, facts.Dump());
    }

    // The keys are not sent with the values, so position alone tells them apart: quality is at 0,
    // model at 1 and availableMemory at 8. A new key belongs at the end, or the later ones shift.
    Args values = {quality};
    for (const char* key : {"model", "manufacturer", "maxCpuFreq", "minCpuFreq", "cpuModel", "cpuNuclearNumber",
                            "totalMemory", "availableMemory"}) {
        values.emplace_back(facts[key].ToText());
    }
    PostPlayerTag({PlayerTagDataObject::NewOne(PlayerTagField::phoneInfo, values)});
}

}  // namespace Game
