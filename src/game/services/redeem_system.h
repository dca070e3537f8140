#pragma once

#include <string>
#include <vector>

#include "engine/core/callback.h"
#include "engine/core/enumeration.h"
#include "framework/core/services/singleton.h"
#include "game/namespace.h"

namespace Game {

class Reward;

/// The distribution channel that the feature switch is asked about.
TORVEX_ENUM(ChannelType, Test = 0, All = 1, Apple = 2, Google = 3, HuaWeiHaiWai = 4, Facebook = 5, Apple_CH = 102);
/// The feature that the switch is asked about.
TORVEX_ENUM(RedeemType, Redeem = 1);

/// Gift codes exchanged for rewards at the game server, and whether redeeming is offered at all.
class RedeemSystem final : public Singleton<RedeemSystem> {
public:
    /// A bundle granted n times is listed n times.
    using RedeemAnswer = Callback<void(bool, const std::vector<Ptr<Reward>>&)>;

    /// The most that one element of a reply may grant; a reply above it grants nothing.
    static constexpr int kMaxCount = 1000;

    /// Whether redeeming is open on the channel; false on any failure.
    void GetRedeemInfo(ChannelType type, const Callback<void(bool)>& callBack);
    /// Redeems the code for the logged-in player. Every element of the reply is checked before anything is granted.
    /// The rewards and the record that the code is paid are saved together, and a code is paid once: asking again
    /// after a lost reply pays what the server answers again, and asking after a payment pays nothing.
    void Redeem(const std::string& codeStr, const RedeemAnswer& callBack);

private:
    void OnRedeemed(const std::string& reply, const std::string& code, const RedeemAnswer& callBack) const;
    static bool IsPaid(const std::string& code);
    static void Pay(const std::string& code, const std::vector<Ptr<Reward>>& granted);
};

}  // namespace Game
