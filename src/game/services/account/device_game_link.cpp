// The game's side of the device bridges: what they hear from the device goes on to the game's server, and the desktop
// store sells the shop's products. It is in place from the program's start.

#include "device/account_bridges.h"
#include "device/common_bridge.h"
#include "device/game_link.h"
#include "device/sdk_log.h"
#include "engine/io/json.h"
#include "framework/core/config/game_config.h"
#include "game/data/config/shop_data.h"
#include "game/data/data_system.h"
#include "game/services/account/request_archived_server.h"
#include "game/services/account/request_login_serve.h"
#include "game/services/html_helper.h"

namespace Game {
namespace {

constexpr int kPushTimeOutMilliseconds = 10000;

// Without a stored login there is nothing to renew, and a token that has not expired is kept.
void RenewAtExpiry(const std::optional<LoginServerInfo>& login, SDK::E_Channel channel) {
    if (login && SDK::CommonBase::IsTokenExpire(login->expire)) {
        RequestLoginServe::RestartRequestServerLogin(EnumName(channel));
    }
}

// Passes the device's requests on to the static request classes and holds no state of its own, so
// one object can serve the whole program.
class ServerGameLink final : public SDK::GameLink {
public:
    void RequestServerLogin(const std::string& userId) override { RequestLoginServe::RequestServerLogin(userId); }

    void RequestServerLogin(const std::string& result, const std::string& channel) override {
        RequestLoginServe::RequestServerLogin(result, channel);
    }

    void RenewExpiredLogins() override {
        // Each channel keeps its own login with its own expiry, so one may be renewed while the
        // others stay.
        RenewAtExpiry(LoginServerInfo::Instance, SDK::E_Channel::google);
        RenewAtExpiry(LoginServerInfo::FBInstance, SDK::E_Channel::facebook);
        RenewAtExpiry(LoginServerInfo::VisitorInstance, SDK::E_Channel::visitor);
    }

    void RequestUploadData(const std::string& data, const std::string& channel) override {
        RequestArchivedServer::RequestUploadData(data, channel);
    }

    void RequestGetAllData(const std::string& channel) override { RequestArchivedServer::RequestGetAllData(channel); }

    void SendPushToken(const std::string& token) override {
        // The player id comes from this login; without it the token cannot be assigned to a player
        // and is dropped.
        if (!LoginServerInfo::Instance) return;

        using SDK::Log::D;
        // The outcome is only logged; no caller hears of it.
        HtmlHelperNew::PostBody(
            GameConfig::ServerAdress() + "/api/v1/user/firebase",
            [](const std::string& reply) { D("PushUACommunication --- GetFirebaseToken  msg: " + reply); },
            [](const std::string& error) { D("PushUACommunication --- GetFirebaseToken  errorMsg: " + error); },
            HtmlHelperNew::GetServerHeader(),
            Json::Object({{"playerID", LoginServerInfo::Instance->userId}, {"token", token}}),
            kPushTimeOutMilliseconds);
    }

    std::vector<SDK::StoreProduct> StoreProducts() override {
        std::vector<SDK::StoreProduct> products;
        // Rows without a sku have nothing the store could sell under: skus "a", "" and "b" give
        // two products.
        const auto sold = [](const IapData& row) { return !row.sku.empty(); };
        for (const Ptr<IapData>& row : DataSystem::GetConfigTable<IapData>()->WhereList(sold)) {
            products.push_back({.sku = row->sku, .name = row->name, .usPrice = row->usPrice});
        }
        return products;
    }
};

// Must stand above isLinked: statics of one file are initialized from top to bottom, so the object
// exists before its address is handed out.
ServerGameLink serverLink;
// The initializer is there for its side effect: the comma runs Set, drops its result and stores
// true. All names here are local to the file, so no other file can refer to them to pull it into a
// link.
[[maybe_unused]] const bool isLinked = (SDK::GameLink::Set(&serverLink), true);

}  // namespace
}  // namespace Game
