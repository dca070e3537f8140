// The badges of the character side: the backpack and equipment, pets, head pictures, skills, the handbook, rank-up and
// the divine skills. Each is made by name by the badge that shows it.

#include <algorithm>
#include <ranges>
#include <string>

#include "engine/core/reflection.h"
#include "framework/core/time/time_util.h"
#include "framework/data/table.h"
#include "game/data/config/pet_data.h"
#include "game/data/config/skin_data.h"
#include "game/data/data_system.h"
#include "game/data/player/player_item_data.h"
#include "game/data/player/player_level_data.h"
#include "game/data/player/player_pet_data.h"
#include "game/data/player/player_role_data.h"
#include "game/data/player/player_skin_data.h"
#include "game/engagement/red_dot_conditions.h"
#include "game/engagement/red_dots/red_dot_rules.h"
#include "game/items/backpack/backpack_system.h"
#include "game/items/equipment/equipment_info.h"
#include "game/pets/pet_system.h"
#include "game/progression/handbook_system.h"
#include "game/progression/player_system.h"
#include "game/progression/role/role_system.h"
#include "game/progression/unlock_function_system.h"

namespace Game {
namespace {

// Backpack and equipment

/// The bag's item types that have a tab of their own; every other type shares the last tab.
bool IsOtherItemType(ItemType type) {
    // Defined by exclusion, so an item type added later lands in the last tab without a change
    // here.
    return type != ItemType::Weapon && type != ItemType::ArmorCore && type != ItemType::Material;
}

// Asks the items of the bag in memory and not the saved rows, which is why a click has to change
// both.
template <class TypeFilter>
bool AnyUnseenItem(const TypeFilter& fits) {
    return std::ranges::any_of(BackPackSystem::Instance().GetAllItem(), [&fits](const Ptr<WzBackPackItem>& entry) {
        return entry->redDotState != RedDotState::Clicked && fits(entry->item->type());
    });
}

/// Marks the rows and the items of the bag that fit as seen.
template <class TypeFilter>
void SeeItems(const TypeFilter& fits) {
    // The seen state exists twice: in the saved rows, which keep it, and in the bag's items, which
    // AnyUnseenItem reads. Changing only the rows would leave the badge lit, and changing only the
    // items would leave the save as it was.
    const auto table = DataSystem::GetPlayerTable<PlayerBackPackData>();
    for (const Ptr<PlayerBackPackData>& row : table->All()) {
        // Rows already seen are skipped, so that a click writes only what it changes.
        if (row->redDotState == RedDotState::Clicked || !fits(row->itemType)) continue;
        row->redDotState = RedDotState::Clicked;
        table->Update(row);
    }
    for (const Ptr<WzBackPackItem>& entry : BackPackSystem::Instance().GetAllItem()) {
        if (fits(entry->item->type())) entry->redDotState = RedDotState::Clicked;
    }
}

// The filters are constants without captures, which lets them be template arguments: each tab
// becomes a class of its own with no code beyond its filter.
constexpr auto kAnyItem = [](ItemType) { return true; };

template <ItemType Type>
constexpr auto kItemOf = [](ItemType type) { return type == Type; };

/// The badge of a backpack tab: lit while an item of its types is unseen, and seen on click.
template <class Filter, Filter fits>
class UnseenItems : public WzRedDotObj {
public:
    bool IsRed() override { return AnyUnseenItem(fits); }
    void OnClick(RedDotItem&) override { SeeItems(fits); }
};

}  // namespace

// Covers the whole bag and adds no click of its own: it goes dark when the last unseen item has
// been seen through a tab or a cell.
class RedDotPlayer final : public WzRedDotObj {
public:
    bool IsRed() override { return AnyUnseenItem(kAnyItem); }
};

// Its filter keeps every type, so one click here marks the whole bag as seen, the items of the
// other tabs included.
class RedDotPlayer1 final : public UnseenItems<decltype(kAnyItem), kAnyItem> {};
class RedDotPlayer2 final : public UnseenItems<decltype(kItemOf<ItemType::Weapon>), kItemOf<ItemType::Weapon>> {};
class RedDotPlayer3 final : public UnseenItems<decltype(kItemOf<ItemType::ArmorCore>), kItemOf<ItemType::ArmorCore>> {};
class RedDotPlayer4 final : public UnseenItems<decltype(kItemOf<ItemType::Material>), kItemOf<ItemType::Material>> {};
class RedDotPlayer5 final : public UnseenItems<decltype(&IsOtherItemType), &IsOtherItemType> {};

/// One cell of the bag, keyed by the guid of its item.
class RedDotPlayer6 final : public WzRedDotObj {
public:
    bool IsRed() override {
        const std::string guid = RedKey();
        // A cell without a key stays dark; otherwise the empty text could match an item whose guid
        // is empty.
        if (guid.empty()) return false;
        return std::ranges::any_of(BackPackSystem::Instance().GetAllItem(), [&guid](const Ptr<WzBackPackItem>& entry) {
            return entry->redDotState != RedDotState::Clicked && entry->item->guid == guid;
        });
    }
    void OnClick(RedDotItem&) override {
        const std::string guid = RedKey();
        if (guid.empty()) return;
        const auto table = DataSystem::GetPlayerTable<PlayerBackPackData>();
        // The filter also asks for the unseen state, so a second click finds no row and writes
        // nothing.
        if (const Ptr<PlayerBackPackData> row = table->Where([&guid](const PlayerBackPackData& row) {
                return row.guid == guid && row.redDotState != RedDotState::Clicked;
            })) {
            row->redDotState = RedDotState::Clicked;
            table->Update(row);
        }
        // The item in memory follows its row, as in SeeItems, because IsRed reads the item.
        for (const Ptr<WzBackPackItem>& entry : BackPackSystem::Instance().GetAllItem()) {
            if (entry->redDotState == RedDotState::Clicked || entry->item->guid != guid) continue;
            entry->redDotState = RedDotState::Clicked;
            // A guid names one item, so the search ends at the first unseen match.
            break;
        }
    }
};

class RedDotPlayer7 final : public WzRedDotObj {
public:
    // Has no seen state: it stays lit, however often it is looked at, until the best equipment is
    // worn.
    bool IsRed() override { return !BackPackSystem::Instance().IsBestEquiped(); }
};

/// An equipment slot, keyed by its sub-type name: lit while what it wears can be enhanced.
class RedDotPlayer8 final : public WzRedDotObj {
public:
    bool IsRed() override {
        // Until enhancing is unlocked no slot is lit, whatever it wears.
        if (!UnlockFunctionSystem::Instance().IsUnlockFunction(FunctionName::Enhance)) return false;
        const std::string subType = RedKey();
        if (subType.empty()) return false;
        const RoleSystem& role = RoleSystem::Instance();
        for (const Ptr<WeaponInfo>& weapon : role.GetEquippedItems<WeaponInfo>()) {
            // The first weapon of the sub-type decides, even when the answer is no; the armor
            // cores are searched only if no weapon matched.
            if (weapon->subTypeString() == subType) return weapon->IsEnhancable();
        }
        for (const Ptr<ArmorCoreInfo>& armorCore : role.GetEquippedItems<ArmorCoreInfo>()) {
            if (armorCore->subTypeString() == subType) return armorCore->IsEnhancable();
        }
        return false;
    }
};

// Pets

namespace {

/// Whether the pet skin is worn by the pet's model.
bool SkinFits(const PlayerPetSkinData& skin, const PlayerPetData& pet) {
    // The skin and the pet have no id in common, so both are looked up in the configuration and
    // compared by prefab. If either has no configuration, the skin does not fit.
    const PetSystem& pets = PetSystem::Instance();
    const Ptr<PetSkinData> skinData = pets.GetPetSkinDataById(skin.petSkinID);
    const Ptr<PetData> petData = pets.GetPetDataById(pet.petId);
    return skinData && petData && skinData->prefab == petData->prefab;
}

}  // namespace

// Declared in red_dot_rules.h for other condition sources, so it has to stay outside the unnamed
// namespace. It runs through the player's skins for one pet and stops at the first unseen one that
// fits.
bool AnyUnseenSkinFits(const PlayerPetData& pet) {
    return static_cast<bool>(DataSystem::GetPlayerTable<PlayerPetSkinData>()->Where(
        [&pet](const PlayerPetSkinData& skin) { return IsUnseen(skin) && SkinFits(skin, pet); }));
}

class RedDotPet final : public WzRedDotObj {
public:
    bool IsRed() override {
        const auto pets = DataSystem::GetPlayerTable<PlayerPetData>();
        // The pets' own rows are asked first. The second search goes through the skins once for
        // each pet, so it runs only when no pet is unseen or back from its search.
        if (pets->Where([](const PlayerPetData& pet) { return IsUnseen(pet) || pet.curState == PetState::SeekDone; }))
            return true;
        return static_cast<bool>(pets->Where([](const PlayerPetData& pet) { return AnyUnseenSkinFits(pet); }));
    }
};

/// A pet card, keyed by the pet's guid: lit once its exploring has run a whole day.
class RedDotPet1 final : public WzRedDotObj {
public:
    bool IsRed() override {
        const std::string guid = RedKey();
        if (guid.empty()) return false;
        // Read once before the search, so that every row is measured against the same moment.
        const DateTime now = TimeUtil::NetNow();
        // Only whole days count: after 23 hours the difference has 0 days and the card stays dark,
        // after 25 hours it has 1.
        return static_cast<bool>(DataSystem::GetPlayerTable<PlayerPetData>()->Where(
            [&](const PlayerPetData& pet) { return pet.guid == guid && (now - pet.seekStateTime).Days() > 0; }));
    }
};

// Lit as long as some pet is idle; it follows the pets' state, so looking at it does not clear it.
class RedDotPet2 final : public WzRedDotObj {
public:
    bool IsRed() override {
        return static_cast<bool>(DataSystem::GetPlayerTable<PlayerPetData>()->Where(
            [](const PlayerPetData& pet) { return pet.curState == PetState::Idle; }));
    }
};

// A pet keyed by its guid: lit while the pet itself or a skin that fits it is unseen. The click
// marks only the pet, so the badge stays lit for such a skin until the skin's own cell,
// RedDotPet7, has been clicked.
class RedDotPet3 final : public WzRedDotObj {
public:
    bool IsRed() override {
        const Ptr<PlayerPetData> pet = Pet();
        return pet && (IsUnseen(*pet) || AnyUnseenSkinFits(*pet));
    }
    void OnClick(RedDotItem&) override {
        if (const Ptr<PlayerPetData> pet = Pet()) See(DataSystem::GetPlayerTable<PlayerPetData>(), pet);
    }

private:
    // Shared by the condition and the click, so that both mean the same row. Null for an empty key
    // or a guid the player does not own.
    Ptr<PlayerPetData> Pet() {
        const std::string guid = RedKey();
        if (guid.empty()) return nullptr;
        return DataSystem::GetPlayerTable<PlayerPetData>()->Where(
            [&guid](const PlayerPetData& pet) { return pet.guid == guid; });
    }
};

class RedDotPet4 final : public WzRedDotObj {
public:
    bool IsRed() override { return false; }
};

class RedDotPet5 final : public WzRedDotObj {
public:
    bool IsRed() override { return true; }
};

/// A pet-skin cell, keyed by the skin's id.
class RedDotPet7 final : public WzRedDotObj {
public:
    // The member pointer names both the id field and, through its class, the player table to
    // search.
    bool IsRed() override { return IsKeyedUnseen(RedKey(), &PlayerPetSkinData::petSkinID); }
    void OnClick(RedDotItem&) override { SeeKeyed(RedKey(), &PlayerPetSkinData::petSkinID); }
};

// Head pictures and frames

namespace {

// The badge of one kind of head picture. The player's row holds only the id, so the kind comes
// from the configuration.
template <HeadType Type>
class UnseenHeadPictures : public WzRedDotObj {
public:
    bool IsRed() override {
        const auto config = DataSystem::GetConfigTable<HeadPictureData>();
        return static_cast<bool>(
            DataSystem::GetPlayerTable<PlayerHeadPictureData>()->Where([&config](const PlayerHeadPictureData& row) {
                // Tested first, so that the configuration is searched only for rows that could
                // light the badge.
                if (!IsUnseen(row)) return false;
                const Ptr<HeadPictureData> data =
                    config->Where([&row](const HeadPictureData& data) { return data.ID == row.headPictureId; });
                // A picture without a configuration belongs to no kind and lights none of these
                // badges, though RedDotHeadPicture, which does not ask the configuration, still
                // counts it.
                return data && data->type == Type;
            }));
    }
};

}  // namespace

class RedDotHeadPicture final : public WzRedDotObj {
public:
    bool IsRed() override { return AnyUnseen<PlayerHeadPictureData>(); }
};

class RedDotHeadPicture1 final : public WzRedDotObj {
public:
    bool IsRed() override { return IsKeyedUnseen(RedKey(), &PlayerHeadPictureData::headPictureId); }
    void OnClick(RedDotItem&) override { SeeKeyed(RedKey(), &PlayerHeadPictureData::headPictureId); }
};

class RedDotHeadPicture2 final : public UnseenHeadPictures<HeadType::HeadPicture> {};
class RedDotHeadPicture3 final : public UnseenHeadPictures<HeadType::HeadBox> {};
class RedDotHeadPicture4 final : public UnseenHeadPictures<HeadType::Pendant> {};
class RedDotHeadPicture5 final : public UnseenHeadPictures<HeadType::BackFrame> {};
class RedDotHeadPicture6 final : public UnseenHeadPictures<HeadType::Back> {};

// Role skills

namespace {

/// Always unlocked, so never announced.
constexpr int kFirstSkill = 1;

}  // namespace

// Only the state None counts as unannounced here, which is narrower than IsUnseen, where every
// state but Clicked counts.
class RedDotUnlockSkill final : public WzRedDotObj {
public:
    bool IsRed() override {
        return static_cast<bool>(DataSystem::GetPlayerTable<PlayerSkillData>()->Where([](const PlayerSkillData& row) {
            return row.skillId != kFirstSkill && row.redDotState == RedDotState::None;
        }));
    }
};

class RedDotUnlockSkill1 final : public WzRedDotObj {
public:
    bool IsRed() override {
        // An empty key needs no check of its own: the text of a number is never empty, so no row
        // matches.
        const std::string id = RedKey();
        return static_cast<bool>(
            DataSystem::GetPlayerTable<PlayerSkillData>()->Where([&id](const PlayerSkillData& row) {
                return IdText(row.skillId) == id && row.redDotState == RedDotState::None;
            }));
    }
    void OnClick(RedDotItem&) override {
        // Without a row nothing has changed, and the other badge is not refreshed.
        if (!SeeKeyed(RedKey(), &PlayerSkillData::skillId)) return;
        // RedDotUnlockSkill reads the same rows and may have lost its last reason to be lit, so it
        // is asked again after the row was marked.
        RedDotTree::UpdateRedDot("RedDotUnlockSkill");
    }
};

// The monster handbook

namespace {

// Compares counts only: with 3 stages complete and 2 rewards taken, one is still waiting.
bool HasClaimableStage(const Handbook& entry) {
    return entry.rewardCount < entry.completeCount;
}

bool IsHandbookRowUnseen(int handbookId) {
    return static_cast<bool>(DataSystem::GetPlayerTable<PlayerHandbookData>()->Where(
        [handbookId](const PlayerHandbookData& row) { return row.handbookId == handbookId && IsUnseen(row); }));
}

// The badge of one monster grade: lit while an entry of that grade has a reward waiting or its row
// is unseen. An entry without a player row can still light it through its counts.
template <MonsterLevel Grade>
class HandbookGrade : public WzRedDotObj {
public:
    bool IsRed() override {
        // The list is shared and refilled by the next call: it is read before anything else is asked.
        const std::vector<Ptr<Handbook>> entries = HandbookSystem::Instance().GetHandbookListByMonsterLevel(Grade);
        return std::ranges::any_of(entries, [](const Ptr<Handbook>& entry) {
            return HasClaimableStage(*entry) || IsHandbookRowUnseen(entry->data->handbookId);
        });
    }
};

}  // namespace

// Sums up all the grades: rewards waiting are read from the handbook's entries, unseen rows from
// the player's table. It has no click of its own, so both reasons have to be settled elsewhere.
class RedDotHandbook final : public WzRedDotObj {
public:
    bool IsRed() override {
        if (std::ranges::any_of(HandbookSystem::Instance().handbookList,
                                [](const Ptr<Handbook>& entry) { return HasClaimableStage(*entry); }))
            return true;
        return AnyUnseen<PlayerHandbookData>();
    }
};

/// A handbook entry, keyed by its handbook id.
class RedDotHandbook1 final : public WzRedDotObj {
public:
    bool IsRed() override {
        const std::string id = RedKey();
        if (id.empty()) return false;
        if (IsKeyedUnseen(id, &PlayerHandbookData::handbookId)) return true;
        // A waiting reward lights the entry even after it has been seen, so a click alone does not
        // always turn it dark.
        return std::ranges::any_of(HandbookSystem::Instance().handbookList, [&id](const Ptr<Handbook>& entry) {
            return IdText(entry->data->handbookId) == id && HasClaimableStage(*entry);
        });
    }
    void OnClick(RedDotItem&) override {
        const std::string id = RedKey();
        const auto table = DataSystem::GetPlayerTable<PlayerHandbookData>();
        const Ptr<PlayerHandbookData> row =
            table->Where([&id](const PlayerHandbookData& row) { return IdText(row.handbookId) == id; });
        // An entry already seen is not stored again, and the badge is not refreshed for nothing.
        if (!row || row->state == RedDotState::Clicked) return;
        row->state = RedDotState::Clicked;
        // The refresh is handed to the update, so that it follows the storing of the row it
        // depends on.
        table->Update(row, [] { RedDotTree::UpdateRedDot("RedDotHandbook1"); });
    }
};

/// A stage of a handbook entry, keyed "handbook id_stage index".
class RedDotHandbook2 final : public WzRedDotObj {
public:
    bool IsRed() override {
        const std::vector<std::string> parts = SplitKey(RedKey());
        if (parts.size() < 2) return false;
        // The index counts from 0, so "12_0" is the first stage of entry 12. Text that is no
        // number also reads as stage 0.
        const int stage = ToIntOrZero(parts[1]);
        const Ptr<PlayerHandbookData> row = DataSystem::GetPlayerTable<PlayerHandbookData>()->Where(
            [&parts](const PlayerHandbookData& row) { return IdText(row.handbookId) == parts[0]; });
        // Stage 1 needs two completed stages: with a completeCount of 2 it passes, while stage 2
        // needs 3 and stays dark.
        if (!row || row->completeCount < stage + 1) return false;
        const std::vector<std::string> flags = SplitKey(row->rewardStr);
        // In "1_0_0" the reward of stage 0 has been taken and that of stage 1 has not. The bounds
        // are needed because the index comes from the key: a negative one gets past the count
        // above, and the text may hold fewer flags than there are completed stages.
        return stage >= 0 && stage < static_cast<int>(flags.size()) && flags[stage] == "0";
    }
};

// One class per grade, since a badge is made by its class name and cannot be given the grade as an
// argument.
class RedDotHandbook_S final : public HandbookGrade<MonsterLevel::S> {};
class RedDotHandbook_A final : public HandbookGrade<MonsterLevel::A> {};
class RedDotHandbook_B final : public HandbookGrade<MonsterLevel::B> {};
class RedDotHandbook_C final : public HandbookGrade<MonsterLevel::C> {};
class RedDotHandbook_D final : public HandbookGrade<MonsterLevel::D> {};

// Rank-up

namespace {

bool CanRankUp(RankType rankType) {
    return PlayerSystem::Instance().IsRankUpConditionTrue(rankType);
}

}  // namespace

// The badge above the three ways: it asks for the Gold condition alone and goes dark only when all
// three flags are set. After clicks on the first two, the third flag still keeps it lit.
class RedDotUpGrade final : public WzRedDotObj {
public:
    bool IsRed() override {
        const bool allWatched = RedDotUpGrade1::isWatched && RedDotUpGrade2::isWatched && RedDotUpGrade3::isWatched;
        return CanRankUp(RankType::Gold) && !allWatched;
    }
};

bool RedDotUpGrade1::IsRed() {
    // Two separate reasons: the condition comes from the player's progress, the flag from the
    // click. A click silences the badge while the rank-up is still possible.
    return CanRankUp(RankType::Gold) && !isWatched;
}

void RedDotUpGrade1::OnClick(RedDotItem&) {
    isWatched = true;
}

bool RedDotUpGrade2::IsRed() {
    return CanRankUp(RankType::Diamond) && !isWatched;
}

void RedDotUpGrade2::OnClick(RedDotItem&) {
    isWatched = true;
}

bool RedDotUpGrade3::IsRed() {
    return CanRankUp(RankType::King) && !isWatched;
}

void RedDotUpGrade3::OnClick(RedDotItem&) {
    isWatched = true;
}

// Divine skills

bool RedDotDivineSkill::IsRed() {
    // Either flag is enough. Both are raised from elsewhere, and nothing is read from the save.
    return isFunctionUnlock || isTreeUnlock;
}

void RedDotDivineSkill::OnClick(RedDotItem&) {
    // One look answers both notices, so both flags fall together; clearing only one could leave
    // the badge lit.
    isFunctionUnlock = false;
    isTreeUnlock = false;
}

// These lines make the conditions known under their class names. The names are also used as text,
// as in UpdateRedDot("RedDotHandbook1"), so renaming a class means changing its line here and
// every such text. A new condition needs its own line.
TORVEX_TYPE(RedDotPlayer, WzRedDotObj);
TORVEX_TYPE(RedDotPlayer1, WzRedDotObj);
TORVEX_TYPE(RedDotPlayer2, WzRedDotObj);
TORVEX_TYPE(RedDotPlayer3, WzRedDotObj);
TORVEX_TYPE(RedDotPlayer4, WzRedDotObj);
TORVEX_TYPE(RedDotPlayer5, WzRedDotObj);
TORVEX_TYPE(RedDotPlayer6, WzRedDotObj);
TORVEX_TYPE(RedDotPlayer7, WzRedDotObj);
TORVEX_TYPE(RedDotPlayer8, WzRedDotObj);
TORVEX_TYPE(RedDotPet, WzRedDotObj);
TORVEX_TYPE(RedDotPet1, WzRedDotObj);
TORVEX_TYPE(RedDotPet2, WzRedDotObj);
TORVEX_TYPE(RedDotPet3, WzRedDotObj);
TORVEX_TYPE(RedDotPet4, WzRedDotObj);
TORVEX_TYPE(RedDotPet5, WzRedDotObj);
TORVEX_TYPE(RedDotPet7, WzRedDotObj);
TORVEX_TYPE(RedDotHeadPicture, WzRedDotObj);
TORVEX_TYPE(RedDotHeadPicture1, WzRedDotObj);
TORVEX_TYPE(RedDotHeadPicture2, WzRedDotObj);
TORVEX_TYPE(RedDotHeadPicture3, WzRedDotObj);
TORVEX_TYPE(RedDotHeadPicture4, WzRedDotObj);
TORVEX_TYPE(RedDotHeadPicture5, WzRedDotObj);
TORVEX_TYPE(RedDotHeadPicture6, WzRedDotObj);
TORVEX_TYPE(RedDotUnlockSkill, WzRedDotObj);
TORVEX_TYPE(RedDotUnlockSkill1, WzRedDotObj);
TORVEX_TYPE(RedDotHandbook, WzRedDotObj);
TORVEX_TYPE(RedDotHandbook1, WzRedDotObj);
TORVEX_TYPE(RedDotHandbook2, WzRedDotObj);
TORVEX_TYPE(RedDotHandbook_S, WzRedDotObj);
TORVEX_TYPE(RedDotHandbook_A, WzRedDotObj);
TORVEX_TYPE(RedDotHandbook_B, WzRedDotObj);
TORVEX_TYPE(RedDotHandbook_C, WzRedDotObj);
TORVEX_TYPE(RedDotHandbook_D, WzRedDotObj);
TORVEX_TYPE(RedDotUpGrade, WzRedDotObj);
TORVEX_TYPE(RedDotUpGrade1, WzRedDotObj);
TORVEX_TYPE(RedDotUpGrade2, WzRedDotObj);
TORVEX_TYPE(RedDotUpGrade3, WzRedDotObj);
TORVEX_TYPE(RedDotDivineSkill, WzRedDotObj);

}  // namespace Game
