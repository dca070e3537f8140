#include "game/services/redeem_system.h"

#include <stdexcept>

#include "engine/base/text.h"
#include "engine/core/format.h"
#include "engine/io/encoding.h"
#include "engine/io/json.h"
#include "framework/core/log/game_log.h"
#include "framework/core/net/http_helper.h"
#include "framework/data/table.h"
#include "game/data/data_system.h"
#include "game/data/player/player_shop_data.h"
#include "game/items/rewards/reward.h"
#include "game/progression/player_system.h"
#include "game/services/html_helper.h"

namespace Game {
namespace {

constexpr char kJsonContent[] = "application/json";
constexpr int kTimeoutSeconds = 5;

struct Grant {
    Ptr<Reward> reward;
    int count = 0;
};

Ptr<Table<PlayerRedeemCodeData>> PaidCodes() {
    return DataSystem::GetPlayerTable<PlayerRedeemCodeData>();
}

/// The codes by which the server refuses what was asked, as a code that does not exist or has no use left.
bool IsRefusal(int status) {
    constexpr int kFirstRefusal = 400;
    constexpr int kFirstFailure = 500;
    return status >= kFirstRefusal && status < kFirstFailure;
}

/// Made at each request, so that the server's address may be set after the system was first used.
std::string GetRedeemInfoUrl() {
    return Format("{0}/api/v1/global_config", ConstKey::server_address());
}

}  // namespace

void RedeemSystem::GetRedeemInfo(ChannelType type, const Callback<void(bool)>& callBack) {
    // The server reads the address in exactly this form, with "featue" and a second "?".
    const std::string url = Format("{0}?featue={1}?channel={2}", GetRedeemInfoUrl(),
                                   static_cast<int>(RedeemType::Redeem), static_cast<int>(type));
    HttpHelper::GetAsync(url, kJsonContent, kTimeoutSeconds, HtmlHelper::GetServerHeader())
        ->Then(Bind(this, [callBack](const std::string& reply) {
            const auto answer = [&callBack](bool isOpen) {
                if (callBack) callBack(isOpen);
            };
            if (reply.empty()) {
                GameLog::LogError("兑换信息获取失败：json = string.Empty");
                return answer(false);
            }
            try {
                const std::optional<Json> json = Json::TryParse(reply);
                if (!json) throw std::runtime_error("the reply is no JSON");
                const int code = json->At("code").AsInt();
                if (code != kServerSuccess) {
                    GameLog::LogErrorFormat("兑换信息获取失败：code = {0}", code);
                    return answer(false);
                }
                const Json& data = json->At("data");
                if (data.IsNull()) {
                    GameLog::LogErrorFormat("兑换信息获取失败：{0}", reply);
                    return answer(false);
                }
                // Only true, as a truth value or as text in any case, opens it.
                const Json& open = data.At("open");
                const bool isOpen =
                    open.IsBool() ? open.AsBool() : open.IsString() && ToLower(open.AsString()) == "true";
                GameLog::LogFormat("兑换信息获取成功：{0}", isOpen);
                answer(isOpen);
            } catch (const std::exception& failure) {
                GameLog::LogErrorFormat("兑换信息异常：{0}", failure.what());
                answer(false);
            }
        }));
}

void RedeemSystem::Redeem(const std::string& codeStr, const RedeemAnswer& callBack) {
    // The player comes from the login; the id goes along because the server expects it.
    const std::string url =
        Format("{0}?code={1}&playerId={2}", ConstKey::server_redeem(), Engine::PercentEncode(codeStr),
               Engine::PercentEncode(PlayerSystem::Instance().playerId()));
    HttpHelper::GetAsync(url, kJsonContent, kTimeoutSeconds, HtmlHelper::GetServerHeader())
        ->Then(
            Bind(this, [this, codeStr, callBack](const std::string& reply) { OnRedeemed(reply, codeStr, callBack); }));
}

void RedeemSystem::OnRedeemed(const std::string& reply, const std::string& code, const RedeemAnswer& callBack) const {
    const auto fail = [&callBack] {
        if (callBack) callBack(false, {});
    };
    if (reply.empty()) {
        GameLog::LogError("兑换失败：json = string.Empty");
        return fail();
    }
    std::vector<Grant> grants;
    bool isRepeat = false;
    try {
        const std::optional<Json> json = Json::TryParse(reply);
        if (!json) throw std::runtime_error("the reply is no JSON");
        const int status = json->At("code").AsInt();
        if (status != kServerSuccess) {
            // A code that the server refuses, mistyped or used up, is the player's; any other answer is a fault.
            if (IsRefusal(status)) {
                GameLog::LogWarningFormat("兑换失败：{0}", reply);
            } else {
                GameLog::LogErrorFormat("兑换失败：{0}", reply);
            }
            return fail();
        }
        const Json& data = json->At("data");
        if (const Json* repeat = data.Find("repeat")) isRepeat = repeat->AsBool();
        for (const Json& element : data.At("rewards").Items()) {
            const int id = element.At("id").AsInt();
            const int count = element.At("count").AsInt();
            if (count < 0 || count > kMaxCount)
                throw std::runtime_error(Format("a count of {0} is out of range", count));
            const Ptr<Reward> reward = Reward::CreateReward(id, RewardFrom::RedeemCode);
            if (reward && count > 0) grants.push_back({reward, count});
        }
    } catch (const std::exception& failure) {
        GameLog::LogErrorFormat("兑换异常：{0}", failure.what());
        return fail();
    }

    if (IsPaid(code)) {
        GameLog::LogWarningFormat("RedeemSystem: the code {0} has been paid before (repeat = {1}); nothing is paid",
                                  code, isRepeat);
        return fail();
    }

    std::vector<Ptr<Reward>> granted;
    for (const Grant& grant : grants) {
        granted.insert(granted.end(), grant.count, grant.reward);
    }
    Pay(code, granted);
    GameLog::LogFormat("兑换成功：{0}", reply);
    if (callBack) callBack(true, granted);
}

bool RedeemSystem::IsPaid(const std::string& code) {
    return PaidCodes()->Where([&code](const PlayerRedeemCodeData& row) { return row.code == code; }) != nullptr;
}

/// One write group, so that a kill leaves either the rewards with the record or neither.
void RedeemSystem::Pay(const std::string& code, const std::vector<Ptr<Reward>>& granted) {
    const TableWriteGroup group;
    for (const Ptr<Reward>& reward : granted) {
        reward->GetReward();
    }
    const auto paid = New<PlayerRedeemCodeData>();
    paid->code = code;
    PaidCodes()->Insert(paid);
}

}  // namespace Game
