#pragma once

#include <string>
#include <vector>

#include "device/namespace.h"

namespace SDK {

/// A product of the store, as the game's shop lists it.
struct StoreProduct {
    std::string sku;
    /// Its text key.
    std::string name;
    double usPrice = 0;
};

/// What the bridges hand on to the game above them: the logins and saves that go to the game's server, and the
/// products that the desktop store sells. The game sets it as the program starts; without it, a login or a save goes
/// nowhere and the store sells nothing.
class GameLink {
public:
    /// A visitor logs in by its user id.
    virtual void RequestServerLogin(const std::string& userId) = 0;
    /// A platform login, given as the platform's answer and its channel.
    virtual void RequestServerLogin(const std::string& result, const std::string& channel) = 0;
    /// Logs in again where a login's token has expired.
    virtual void RenewExpiredLogins() = 0;
    virtual void RequestUploadData(const std::string& data, const std::string& channel) = 0;
    virtual void RequestGetAllData(const std::string& channel) = 0;
    /// Tells the server where to send the logged-in player's pushes.
    virtual void SendPushToken(const std::string& token) = 0;
    /// The products with a store id.
    virtual std::vector<StoreProduct> StoreProducts() = 0;

    /// The link in place, or null.
    static GameLink* Get();
    /// Puts `link` in place, or none for null, and returns the one it replaces.
    static GameLink* Set(GameLink* link);

protected:
    ~GameLink() = default;
};

}  // namespace SDK
