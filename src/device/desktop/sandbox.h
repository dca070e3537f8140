#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "device/iap_bridge.h"

// The desktop's store, adverts and platform login, where no money changes hands and no platform is asked. Unless
// "sandbox" is set in GameConfig.json, every purchase, advert and platform login fails.
namespace SDK {

/// Sells the products of the configuration database at their US prices, after the player has confirmed. Orders that
/// are paid and not yet consumed are kept in a file of the data folder, as a store keeps them across restarts. A file
/// that cannot be read keeps the store from selling, so that no order is written over it.
class SandboxStore final : public Object {
public:
    void Call(std::string_view method, const Args& args);

    /// The file of the orders still to be consumed.
    static std::filesystem::path OrdersFile();

private:
    void Purchase(const std::string& sku);
    void Deliver(const std::string& sku);
    void Consume(const std::string& sku, const std::string& token);
    void SendUnconsumed();
    /// Reads the file the first time that it is needed, since the data folder is set after the device. None while the
    /// file is there but cannot be read: it is left as it is, and read again at the next call.
    std::vector<IapResult>* Unconsumed();
    void SaveUnconsumed() const;

    std::optional<std::vector<IapResult>> unconsumed_;
    int orderCount_ = 0;
};

/// A short placeholder that can be watched to its end or closed.
namespace SandboxAdverts {

Value Call(std::string_view method);

}  // namespace SandboxAdverts

/// A window names the sandbox account of the install; confirmed, it logs in as a platform's library would. Each install
/// has an account of its own, made at its first login: an id marked as the sandbox's and a token that the game server
/// checks, so that nobody else who knows the id can open the account that it is bound to.
namespace SandboxLogin {

/// False when the sandbox is off, and nothing was asked.
bool ManualLogin(const std::string& channel);
/// The file that keeps the account, encrypted as the save is.
std::filesystem::path AccountFile();

}  // namespace SandboxLogin
}  // namespace SDK
