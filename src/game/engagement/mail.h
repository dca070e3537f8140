#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/value.h"
#include "framework/core/collections/sort_util.h"
#include "game/data/player/player_mail_data.h"

namespace Game {

class IItemInfo;

TORVEX_ENUM(MailItemType, Soul = 0, Gold = 1, Item = 2, Skin = 3, PetSkin = 4, HeadPicture = 5, MithrilOre = 6);

/// An attachment of a mail.
struct MailItem : Object {
    /// Grants it.
    virtual void OnReceive() = 0;
};

struct MailItem_Soul final : MailItem {
    explicit MailItem_Soul(std::int64_t soul) : soul(soul) {}
    void OnReceive() override;

    std::int64_t soul;
};

struct MailItem_Gold final : MailItem {
    explicit MailItem_Gold(std::int64_t gold) : gold(gold) {}
    void OnReceive() override;

    std::int64_t gold;
};

struct MailItem_MithrilOre final : MailItem {
    explicit MailItem_MithrilOre(std::int64_t mithrilOre) : mithrilOre(mithrilOre) {}
    void OnReceive() override;

    std::int64_t mithrilOre;
};

struct MailItem_Item final : MailItem {
    /// From "id_count@...". An entry that names no item or has no count is left out.
    explicit MailItem_Item(const std::string& items);
    void OnReceive() override;

    /// One for each unit.
    std::vector<Ptr<IItemInfo>> itemInfos;
};

// These three are made from ids joined by "_".

struct MailItem_Skin final : MailItem {
    explicit MailItem_Skin(const std::string& skin);
    void OnReceive() override;

    std::vector<int> skinList;
};

struct MailItem_PetSkin final : MailItem {
    explicit MailItem_PetSkin(const std::string& petSkin);
    void OnReceive() override;

    std::vector<int> petSkinList;
};

struct MailItem_HeadPicture final : MailItem {
    explicit MailItem_HeadPicture(const std::string& head);
    void OnReceive() override;

    std::vector<int> headList;
};

/// What a mail says and holds: its row, and the attachments made from it.
struct MailInfo {
    explicit MailInfo(Ptr<PlayerMailData> row);

    int id() const { return playerMailData->ID; }
    MailType type() const { return playerMailData->type; }
    const std::string& title() const { return playerMailData->title; }
    const std::string& describe() const { return playerMailData->describe; }
    DateTime startTime() const { return playerMailData->startTime; }
    DateTime endTime() const { return playerMailData->endTime; }
    bool haveRead() const { return playerMailData->haveRead; }
    bool isReceived() const { return playerMailData->isReceived; }

    /// The first attachment of that kind, or none.
    template <class T>
    Ptr<T> GetItem() const {
        for (const Ptr<MailItem>& item : mailItems) {
            if (item.Is<T>()) return item.As<T>();
        }
        return nullptr;
    }
    bool IsHaveItem() const { return static_cast<bool>(GetItem<MailItem_Item>()); }

    Ptr<PlayerMailData> playerMailData;
    std::vector<Ptr<MailItem>> mailItems;
};

/// A mail of the local mailbox.
class Mail final : public Object, public ISortable {
public:
    explicit Mail(Ptr<PlayerMailData> row) : mailInfo(std::move(row)) {}

    /// For the callback of `MailSystem::CreateAMail`. The content is an amount, or the text that the kind is made from.
    Mail& AddMailItem(MailItemType kind, const Value& content);

    void Read();
    /// Grants the attachments, once, unless the items do not fit into the bag.
    void Receive();
    void Delete();

    bool HasExpired() const;
    /// The age in seconds, as it was when first read.
    std::vector<int> sortBy() const override;

    MailInfo mailInfo;

private:
    mutable std::optional<int> age_;
};

}  // namespace Game
