/*
 * Builds one talent for each configuration row, ties it to the player's saved record, and handles
 * paying for, learning and resetting talents. Each `Talent` holds a pointer to its record, null
 * until the first level, so learning and resetting have to change both the table and that pointer.
 * A purchase runs from `DoLearn` through `LearnTalent`, which writes the record, to `OnLearn`,
 * which tells the listeners. The configuration and player tables must be readable before `Init`.
 */
#include "game/progression/talent_system.h"

#include "framework/core/collections/list_ex.h"
#include "framework/data/table.h"
#include "game/data/config/role_data.h"
#include "game/data/data_system.h"
#include "game/data/player/player_role_data.h"
#include "game/progression/player_system.h"
#include "game/role/entries/entry_system.h"

namespace Game {
namespace {

Ptr<Table<PlayerTalentData>> Records() {
    return DataSystem::GetPlayerTable<PlayerTalentData>();
}

}  // namespace

// The record is looked up in the player table, not in `talents`, so this works while `Init` is
// still filling that list.
Talent::Talent(Ptr<TalentData> data)
    : entryData(EntrySystem::Instance().GetEntryDataById(data->entryId)),
      talentData(data),
      curPlayerTalenData(TalentSystem::Instance().GetPlayerTalentData(data->ID)) {}

// For the preceding talent a record is enough, whatever its level. With a `maxLevel` of 3, a
// following talent at level 2 passes and one at level 3 does not.
bool Talent::IsLearnable() const {
    if (talentData->preTalentId == 0) return true;
    if (!TalentSystem::Instance().GetPlayerTalentData(talentData->preTalentId)) return false;
    return !curPlayerTalenData || curPlayerTalenData->talentLevel < talentData->maxLevel;
}

bool Talent::IsPointsEnough() const {
    return PlayerSystem::Instance().playerData()->curTalentPoints >= talentData->talentPoints;
}

void Talent::DoLearn(CurrencyType currencyType, const Callback<void(CurrencyType, bool)>& callBack) {
    const int price = currencyType == CurrencyType::SoulFragment ? talentData->soulFragment : talentData->gold;
    // The price, the learned level and the points it takes reach the save together.
    const TableWriteGroup paidWithTheLevel;
    const bool isPaid = PlayerSystem::Instance().TryCostCurrency(currencyType, price);
    if (isPaid) {
        // The new record is attached before `OnLearn`, so listeners already find the new level on
        // the talent.
        curPlayerTalenData = TalentSystem::Instance().LearnTalent(this);
        TalentSystem::Instance().OnLearn(this);
    }
    // Runs after a refused payment too, with false.
    if (callBack) callBack(currencyType, isPaid);
}

Ptr<AsyncProcess> TalentSystem::Init(Ptr<AsyncProcess> process) {
    process->SetCompelete(false);
    // Keeps a second `Init` from listing every talent twice.
    talents.clear();
    for (const Ptr<TalentData>& data : DataSystem::GetConfigTable<TalentData>()->Rows()) {
        talents.push_back(New<Talent>(data));
    }
    process->SetCompelete(true);
    return process;
}

Ptr<PlayerTalentData> TalentSystem::GetPlayerTalentData(int talentId) const {
    return Records()->Where([&](const PlayerTalentData& record) { return record.talentId == talentId; });
}

Ptr<TalentData> TalentSystem::GetTalentData(int talentId) const {
    return DataSystem::GetConfigTable<TalentData>()->Where([&](const TalentData& data) { return data.ID == talentId; });
}

std::vector<Ptr<Talent>> TalentSystem::GetLearnedTalent() const {
    return ListEx::FindAll(talents,
                           [](const Ptr<Talent>& talent) { return static_cast<bool>(talent->curPlayerTalenData); });
}

Ptr<PlayerTalentData> TalentSystem::LearnTalent(const Ptr<Talent>& talent) {
    if (const Ptr<PlayerTalentData> record = GetPlayerTalentData(talent->talentData->ID)) {
        ++record->talentLevel;
        Records()->Update(record);
        return record;
    }
    const auto record = New<PlayerTalentData>();
    record->talentId = talent->talentData->ID;
    // The first level creates the row and later ones raise it, so three calls leave level 3 in a
    // single row.
    record->talentLevel = 1;
    Records()->Insert(record);
    return record;
}

void TalentSystem::OnLearn(const Ptr<Talent>& talent) {
    OnTalentLearn.Raise(talent);
}

void TalentSystem::ResetTalent() {
    // The learnt talents and the points they give back leave and reach the save together.
    const TableWriteGroup givenBackOnce;
    int points = 0;
    // The loop runs over a separate list, so clearing the pointers that `GetLearnedTalent` filters
    // by does not disturb it.
    for (const Ptr<Talent>& talent : GetLearnedTalent()) {
        points += talent->talentData->talentPoints;
        talent->curPlayerTalenData = nullptr;
    }
    Records()->DeleteAll();
    // Raised even when nothing was learnt, with 0. Learnt talents priced at 2 and 3 points give 5.
    OnTalentReset.Raise(points);
}

}  // namespace Game
