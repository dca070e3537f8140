#pragma once

#include "game/items/backpack/backpack.h"

namespace Game {

/// The player's bag: its slots are bought with soul, sales pay gold, and what does not fit goes to the mailbox.
class WzBackpack final : public Backpack {
public:
    /// Stores "id_count@..." in a deposit mail, for which older mails make room if they must.
    static void AddItemToMail(const std::string& items);

private:
    int curUnlockBoxCount() const override;
    int maxBoxCount() const override;
    void OnBackPackBoxUnlocked(int count) override;
    void OnUnlockBackPackBoxByPrice(int count, int price, const Answer& callBack) override;

    Ptr<IItemInfo> CreateItemInfo(int id, const std::string& guid) const override;
    bool IsHeldElsewhere(const std::string& guid) const override;

    void OnAddItemEnd(const Ptr<IItemInfo>& item, int count) override;
    void OnTryAddItemEnd(const Ptr<IItemInfo>& item, int count) override;
    void OnAddItemLeft(const std::string& items) override;
    void OnSellItem(std::int64_t price) override;
    void OnUpdatePlayerBackpackDataStart() override;
    void OnUpdatePlayerBackpackDataEnd() override;
};

}  // namespace Game
