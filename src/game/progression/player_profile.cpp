/*
 * Changes the player's name and worn decorations and unlocks new decorations. The Request methods
 * post to the game server and report through a callback whether it accepted, without touching the
 * save. The Set methods write the player's row, report to analytics and upload to the
 * leaderboards, but do not post these requests, so a caller that needs both has to call both.
 * Unlocking is separate from wearing: it spends soul fragments and inserts an ownership row.
 */
#include "engine/io/json.h"
#include "framework/core/config/game_config.h"
#include "framework/core/log/game_log.h"
#include "framework/core/net/http_helper.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/data/table.h"
#include "framework/ui/red_dot/red_dot_tree.h"
#include "game/data/config/common_data.h"
#include "game/data/config/skin_data.h"
#include "game/data/data_system.h"
#include "game/data/player/player_skin_data.h"
#include "game/progression/player_system.h"
#include "game/services/analytics.h"
#include "game/services/html_helper.h"
#include "game/services/rank_list_system.h"

namespace Game {
namespace {

constexpr int kRequestTimeOut = 10;
constexpr int kAcceptedCode = 200;

// The texts that set one request apart, so that Send and IsAccepted can serve them all. In url,
// {0} takes the server address; refusedLog takes the code and the message, badReplyLog takes the
// error text, and the other two are logged as they are.
struct ProfileRequest {
    const char* url;
    const char* acceptedLog;
    const char* refusedLog;
    const char* noReplyLog;
    const char* badReplyLog;
};

constexpr ProfileRequest kRename{
    "{0}/api/v1/user/change_name",
    "玩家系统--->>>请求修改玩家昵称成功",
    "玩家系统--->>>请求修改玩家昵称失败,code={0},msg={1}",
    "玩家系统--->>>请求修改玩家昵称失败,json is Empty",
    "玩家系统--->>>请求修改玩家昵称异常:{0}",
};

constexpr ProfileRequest kChangeHead{
    "{0}/api/v1/user/change_head_and_headframe",
    "玩家系统--->>>请求修改玩家头像或头像框成功",
    "玩家系统--->>>请求修改玩家头像或头像框失败,code={0},msg={1}",
    "玩家系统--->>>请求修改玩家头像或头像框失败,json is Empty",
    "玩家系统--->>>请求修改玩家头像或头像框异常：{0}",
};

// Reduces a reply to yes or no. The code is read from the JSON body, and 200 alone gives true; an
// empty body, another code or a JsonError is logged and gives false, so the caller cannot tell
// these apart.
bool IsAccepted(const ProfileRequest& request, const std::string& text) {
    if (text.empty()) {
        GameLog::LogError(request.noReplyLog);
        return false;
    }
    try {
        const Json reply = Json::Parse(text);
        const int code = ToInt(reply.At("code").ToText());
        const std::string msg = reply.At("msg").ToText();
        if (code == kAcceptedCode) {
            GameLog::Log(request.acceptedLog);
            return true;
        }
        GameLog::LogErrorFormat(request.refusedLog, code, msg);
    } catch (const JsonError& error) {
        GameLog::LogErrorFormat(request.badReplyLog, error.what());
    }
    return false;
}

// The parameters are taken by value because a coroutine keeps its own copies of them across
// co_await; references could dangle once the calling method has returned.
Routine Send(ProfileRequest request, Json body, PlayerSystem::Answer callBack) {
    const std::string reply =
        co_await HttpHelper::PostAsync(Format(request.url, GameConfig::ServerAdress()), body.Dump(), "application/json",
                                       kRequestTimeOut, HtmlHelper::GetServerHeader());
    callBack(IsAccepted(request, reply));
}

/// How a change of decoration is reported.
struct DecorationReport {
    const char* event;
    const char* attribute;
    const char* log;
};

constexpr DecorationReport kPicture{"head_portrait", "change_head", "排行榜系统上传玩家数据--->>>玩家修改了头像"};
constexpr DecorationReport kFrame{"head_frame", "change_frame", "排行榜系统上传玩家数据--->>>玩家修改了头像框"};

// The shared end of the decoration setters. Analytics needs a config row with a non-empty sdkPic,
// while the log and the upload happen without one. The callback gets true without regard to how
// the upload turns out.
void Announce(const DecorationReport& report, int id, const PlayerSystem::Answer& callBack) {
    const auto data = PlayerSystem::Instance().GetHeadPictureDataById(id);
    if (data && !data->sdkPic.empty()) Analytics::Report(report.event, {{report.attribute, data->sdkPic}});
    GameLog::Log(report.log);
    RankListSystem::Instance().UploadPlayerInfo2Server(nullptr);
    callBack(true);
}

}  // namespace

void PlayerSystem::SetPlayerName(const std::string& str, bool isUpload) {
    SetName(str);
    SetReNameCount(reNameCount() + 1);
    // Raised after both stores, so a listener finds the new name and the new count in the row.
    onPlayerNameChanged.Raise(name());
    Analytics::Report("change_name", {{"name_type", "character"}});
    // Skips the leaderboard upload alone; the rename is already stored, counted and reported by
    // now.
    if (!isUpload) return;

    GameLog::Log("排行榜系统上传玩家数据--->>>玩家修改了昵称");
    RankListSystem::Instance().UploadPlayerInfo2Server(nullptr);
}

bool PlayerSystem::IsSoulEnough2ModifyPlayerName() const {
    // Compares against the price in the first CommonData row and spends nothing.
    return IsCurrencyEnough(CurrencyType::SoulFragment, DataSystem::GetConfigTable<CommonData>()->First()->reNamePrice);
}

void PlayerSystem::RequestModifyPlayerName(const std::string& name, const Answer& callBack) {
    // The saved name stays as it is, even when the server accepts, until SetPlayerName is called.
    StartRoutine(Send(kRename, Json::Object({{"playerId", playerId()}, {"name", name}}), callBack));
}

void PlayerSystem::RequestModifyPlayerHead(const Answer& callBack) {
    // The ids come from the player's row, so a new picture or frame must be stored before this
    // call, or the server is sent the old one.
    const Json body = Json::Object({{"playerId", playerId()}, {"head", headPicture()}, {"headFrame", headFrame()}});
    StartRoutine(Send(kChangeHead, body, callBack));
}

void PlayerSystem::SetHeadPicture(int id, const Answer& callBack) {
    // Stored before the event, so a listener that reads headPicture() gets the new id.
    Store(&PlayerData::curHeadPicture, id);
    onHeadPictureChanged.Raise(id);
    Announce(kPicture, id, callBack);
}

void PlayerSystem::SetHeadFrame(int id, const Answer& callBack) {
    Store(&PlayerData::curHeadFrame, id);
    onHeadFrameChanged.Raise(id);
    Announce(kFrame, id, callBack);
}

// Raises no change event, unlike SetHeadPicture and SetHeadFrame; the callback is what tells the
// caller that the id is stored.
void PlayerSystem::SetBackFram(int id, const Answer& callBack) {
    Store(&PlayerData::curBackFrame, id);
    Announce(kFrame, id, callBack);
}

void PlayerSystem::SetPendant(int id, const Answer& callBack) {
    Store(&PlayerData::curPendant, id);
    Announce(kFrame, id, callBack);
}

void PlayerSystem::SetBack(int id, const Answer& callBack) {
    Store(&PlayerData::curBack, id);
    Announce(kFrame, id, callBack);
}

// One config table serves all the worn decorations, since Announce looks up pictures, frames,
// pendants and backs here. An unknown id gives null.
Ptr<HeadPictureData> PlayerSystem::GetHeadPictureDataById(int id) const {
    return DataSystem::GetConfigTable<HeadPictureData>()->Where(
        [id](const HeadPictureData& row) { return row.ID == id; });
}

bool PlayerSystem::IsUnlockHeadPicture(int id) const {
    const auto owned = DataSystem::GetPlayerTable<PlayerHeadPictureData>();
    return static_cast<bool>(owned->Where([id](const PlayerHeadPictureData& row) { return row.headPictureId == id; }));
}

void PlayerSystem::GetHeadPicture(int id) {
    // Granting the same decoration twice leaves a single ownership row, and an id without a config
    // row is never recorded.
    if (!GetHeadPictureDataById(id) || IsUnlockHeadPicture(id)) return;

    const auto row = New<PlayerHeadPictureData>();
    row->headPictureId = id;
    DataSystem::GetPlayerTable<PlayerHeadPictureData>()->Insert(row);
    for (const char* redDot : {"RedDotHeadPicture", "RedDotHeadPicture1", "RedDotHeadPicture2", "RedDotHeadPicture3"}) {
        RedDotTree::UpdateRedDot(redDot);
    }
}

void PlayerSystem::TryUnlockHeadPicture(int id, int price, const Answer& callBack) {
    if (!GetHeadPictureDataById(id)) return;

    // The price and the decoration reach the save together.
    const TableWriteGroup paidWithTheDecoration;
    // Ownership is tested first, so a decoration the player already has costs nothing and the
    // callback gets false. A failed payment also gives false, and nothing is granted.
    const bool isBought = !IsUnlockHeadPicture(id) && TryCostCurrency(CurrencyType::SoulFragment, price);
    if (isBought) GetHeadPicture(id);
    callBack(isBought);
}

}  // namespace Game
