// The payments that the game reports after the store has charged the player.

#include "engine/io/sql.h"
#include "server/api.h"

namespace Server {
namespace {

constexpr size_t kMaxFieldBytes = 128;

const Schema kSchema(R"(
    CREATE TABLE IF NOT EXISTS payments (
        orderId TEXT PRIMARY KEY, userId TEXT REFERENCES users ON DELETE CASCADE, channel INTEGER, version TEXT,
        sku TEXT, amount INTEGER, money INTEGER, source TEXT, region TEXT, os TEXT, manufacturer TEXT, platform TEXT,
        isSub INTEGER, payTime TEXT, receivedAt TEXT);
)");

/// A whole number of the body, or 0 when it is absent.
std::int64_t Number(const Call& call, const char* member) {
    const Json* value = call.body.Find(member);
    if (!value || value->IsNull()) return 0;
    if (!value->IsNumber()) throw Refusal(Refusal::kBadRequest, std::string(member) + " is no number");
    return value->AsLong();
}

/// An order is kept once, however often the game sends it.
Json StorePayment(const Call& call) {
    const std::string orderId = call.Text("orderId", kMaxFieldBytes);
    const std::string sku = call.Text("sku", kMaxFieldBytes);
    if (orderId.empty() || sku.empty()) throw Refusal(Refusal::kBadRequest, "a payment needs an orderId and a sku");

    call.db.Run(
        "INSERT OR IGNORE INTO payments VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {orderId, call.userId, Number(call, "channel"), call.Text("version", kMaxFieldBytes), sku,
         Number(call, "amount"), Number(call, "money"), call.Text("from", kMaxFieldBytes),
         call.Text("region", kMaxFieldBytes), call.Text("os", kMaxFieldBytes),
         call.Text("manufacturer", kMaxFieldBytes), call.Text("platform", kMaxFieldBytes), Number(call, "isSub"),
         call.Text("payTime", kMaxFieldBytes), call.now.ToString("yyyy-MM-dd HH:mm:ss")});
    return Success();
}

const Route kPayment("POST", "/api/v1/user/payment", Access::LoggedIn, StorePayment);

}  // namespace
}  // namespace Server
