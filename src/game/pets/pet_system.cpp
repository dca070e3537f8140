/*
 * Keeps the player's pets in step with their saved rows: it loads them, hatches new ones, and
 * handles their states, levels, enhancement, slots, exploring and skins. Init must run first,
 * since it fills `ownedPets`, `curBattlePet` and the config lists that the rest reads. Each live
 * Pet holds its PlayerPetData row, and a change is made on that row and then written with the
 * table's Update. State changes come through UpdatePet, which also keeps `curBattlePet` right.
 * Level and enhancement attempts answer with the small integer codes below, while purchases answer
 * through a callback.
 */
#include "game/pets/pet_system.h"

#include <algorithm>
#include <utility>

#include "engine/base/random.h"
#include "engine/base/text.h"
#include "engine/core/format.h"
#include "framework/core/collections/random_choice.h"
#include "framework/core/events/event_center.h"
#include "framework/core/log/game_log.h"
#include "framework/core/text/splite_key.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/daily.h"
#include "framework/core/time/daily_system.h"
#include "framework/core/time/time_util.h"
#include "framework/data/table.h"
#include "framework/ui/guide/guide_mgr.h"
#include "game/data/config/common_data.h"
#include "game/data/data_system.h"
#include "game/data/event_id.h"
#include "game/engagement/achievement_system.h"
#include "game/engagement/task_system.h"
#include "game/items/item_system.h"
#include "game/items/need_consumed_items.h"
#include "game/items/rewards/reward.h"
#include "game/progression/player_system.h"
#include "game/screens/showcase.h"
#include "game/services/analytics.h"
#include "game/services/statistics_system.h"
#include "game/startup/common_system.h"

namespace Game {
namespace {

constexpr char kDailyKey[] = "PetSystem";
/// Enhancement is free until the player has been shown how it works.
constexpr int kIntensifyGuide = 2201;
/// A skin that is already owned gives back its price divided by this, in soul fragments.
constexpr int kDuplicateSkinDivisor = 50;
constexpr float kPercent = 100;

// TryLevelUp's answers. With kNoNewLevel the experience was still added and saved; with
// kAtMaxLevel and kAtPlayerLevel it was not taken at all.
constexpr int kLevelled = 0;
constexpr int kNoNewLevel = -1;
constexpr int kAtMaxLevel = 1;
constexpr int kAtPlayerLevel = 2;

// TryIntensify's answers. Codes 1 to 3 mean that no attempt was rolled; kFailedKept and
// kFailedDropped mean that the roll was lost, with the level unchanged or one lower.
constexpr int kIntensified = 0;
constexpr int kAtMaxIntensify = 1;
constexpr int kCurrencyShort = 2;
constexpr int kItemsShort = 3;
constexpr int kFailedKept = 4;
constexpr int kFailedDropped = 5;

const CommonData& Tuning() {
    return *CommonSystem::Instance().commonData;
}

Ptr<PlayerData> Player() {
    return PlayerSystem::Instance().playerData();
}

Ptr<Table<PlayerPetData>> PetRows() {
    return DataSystem::GetPlayerTable<PlayerPetData>();
}

Ptr<Table<PlayerPetSkinData>> SkinRows() {
    return DataSystem::GetPlayerTable<PlayerPetSkinData>();
}

Ptr<PetUpgradData> UpgradRowOf(int level) {
    return DataSystem::GetConfigTable<PetUpgradData>()->Where(
        [level](const PetUpgradData& row) { return row.level == level; });
}

Ptr<PetIntensifyData> IntensifyRowOf(int petId, int level) {
    return DataSystem::GetConfigTable<PetIntensifyData>()->Where(
        [petId, level](const PetIntensifyData& row) { return row.petId == petId && row.level == level; });
}

bool IsHatched(const Pet& pet) {
    return pet.curState() != PetState::Egg && pet.curState() != PetState::Incubating;
}

void GrantReward(int rewardId) {
    if (const Ptr<Reward> reward = Reward::CreateReward(rewardId, RewardFrom::Other)) reward->GetReward();
}

}  // namespace

Ptr<AsyncProcess> PetSystem::Init(Ptr<AsyncProcess> process) {
    process->SetCompelete(false);
    petSkinDatas = DataSystem::GetConfigTable<PetSkinData>()->All();
    petDatas = DataSystem::GetConfigTable<PetData>()->All();
    petEggDatas = DataSystem::GetConfigTable<PetEggData>()->All();
    ownedPets.clear();
    curBattlePet = nullptr;
    changedPet = nullptr;

    daily_ = DailySystem::Instance().AddDaily(DailyUpdateType::Always, kDailyKey, Tuning().dailyRefreshTime,
                                              Bind(this, &PetSystem::OnDailyRefresh));
    // Works on the saved rows before LoadOwnedPets builds pets from them, so the pets start with
    // their clocks already filled in.
    DefaultSeekClocks();
    LoadOwnedPets();
    RefreshPetSeekDatas();
    EnsureSeekCounterRow();
    process->SetCompelete(true);
    return process;
}

void PetSystem::OnDailyRefresh() {
    // Goes over the saved rows and not `ownedPets`, so rows that could not be loaded are reset as
    // well.
    for (const Ptr<PlayerPetData>& row : PetRows()->All()) {
        row->fastSeekCount = 0;
        row->fastAdCount = 0;
        PetRows()->Update(row);
    }
}

void PetSystem::DefaultSeekClocks() {
    for (const Ptr<PlayerPetData>& row : PetRows()->All()) {
        // A clock equal to a default DateTime was never set. Eggs and incubating pets are passed
        // over: UpdatePet stamps their clock when they turn idle.
        if (row->seekStateTime != DateTime() || row->curState == PetState::Egg ||
            row->curState == PetState::Incubating) {
            continue;
        }
        row->seekStateTime = TimeUtil::NetNow();
        PetRows()->Update(row);
    }
}

// The later code relies on these checks: `basicData` is dereferenced without a test in the level
// and enhancement paths, and rows are looked up by guid, so two pets with one guid would both
// write to the first row. The state is compared with the enum's values because a saved number may
// match none of them.
bool PetSystem::IsReadable(const PlayerPetData& row, const std::vector<std::string>& guidsSoFar) const {
    const std::vector<PetState> states = EnumValues<PetState>();
    return GetPetDataById(row.petId) && !row.guid.empty() &&
           std::ranges::find(guidsSoFar, row.guid) == guidsSoFar.end() &&
           std::ranges::find(states, row.curState) != states.end();
}

void PetSystem::LoadOwnedPets() {
    std::vector<std::string> guids;
    for (const Ptr<PlayerPetData>& row : PetRows()->All()) {
        // A row that cannot be made into a pet stays in the save unloaded, and the others are loaded.
        if (!IsReadable(*row, guids)) {
            GameLog::LogError(Format("宠物存档行无法读取，已跳过：ID={0} petId={1} guid={2} curState={3}", row->ID,
                                     row->petId, row->guid, static_cast<int>(row->curState)));
            continue;
        }
        // Only accepted rows are remembered, so of two rows with the same guid the first readable
        // one becomes the pet and the second is skipped.
        guids.push_back(row->guid);
        const auto pet = New<Pet>(row);
        pet->Init();
        // An exploring trip is not resumed after loading: a pet that is still seeking, or done
        // with it, after its Init goes back to idle.
        if (pet->curState() == PetState::Seeking || pet->curState() == PetState::SeekDone) pet->Idle();
        ownedPets.push_back(pet);
        if (pet->curState() == PetState::Battle) curBattlePet = pet;
    }
}

void PetSystem::EnsureSeekCounterRow() {
    const Ptr<Table<PlayerPetSeekData>> table = DataSystem::GetPlayerTable<PlayerPetSeekData>();
    // The table is used as a single record: its first row serves, and one is inserted only when
    // there is none.
    playerPetSeekData = table->First();
    if (playerPetSeekData) return;
    playerPetSeekData = New<PlayerPetSeekData>();
    playerPetSeekData->seekTime = TimeUtil::NetNow();
    table->Insert(playerPetSeekData);
}

// Lookups

Ptr<PetSkinData> PetSystem::GetPetSkinDataById(int id) const {
    return DataSystem::GetConfigTable<PetSkinData>()->Where([id](const PetSkinData& row) { return row.ID == id; });
}

Ptr<PetSkillData> PetSystem::GetPetSkillDataById(int id) const {
    return DataSystem::GetConfigTable<PetSkillData>()->Where([id](const PetSkillData& row) { return row.ID == id; });
}

Ptr<PetData> PetSystem::GetPetDataById(int id) const {
    return DataSystem::GetConfigTable<PetData>()->Where([id](const PetData& row) { return row.ID == id; });
}

Ptr<PetEggData> PetSystem::GetPetEggDataById(int eggId) const {
    return DataSystem::GetConfigTable<PetEggData>()->Where([eggId](const PetEggData& row) { return row.ID == eggId; });
}

Ptr<PlayerPetData> PetSystem::GetPetDataByGuid(const std::string& guid) const {
    return PetRows()->Where([&guid](const PlayerPetData& row) { return row.guid == guid; });
}

// Finds the row in the table by guid instead of using the one the pet holds. After LetGo has
// deleted the row the answer is null, which UpdatePet and UpdataPetSkin take as nothing to save.
Ptr<PlayerPetData> PetSystem::GetPlayerPetData(const Pet& pet) const {
    return GetPetDataByGuid(pet.petInfo->playerPetData->guid);
}

std::vector<Ptr<PetSkinData>> PetSystem::GetPetDataByMode(PetModel model) const {
    std::vector<Ptr<PetSkinData>> skins;
    for (const Ptr<PetSkinData>& row : petSkinDatas) {
        if (row->prefab == model) skins.push_back(row);
    }
    if (skins.empty()) {
        GameLog::LogError(Format("没有找到：{0}的皮肤数据", EnumName(model)));
    } else {
        GameLog::LogFormat("{0}的皮肤数据有{1}个", EnumName(model), skins.size());
    }
    return skins;
}

bool PetSystem::IsUnLockSkin(int id) const {
    return static_cast<bool>(SkinRows()->Where([id](const PlayerPetSkinData& row) { return row.petSkinID == id; }));
}

bool PetSystem::IsEquiped(int skinID, const Pet& pet) {
    const Ptr<PlayerPetData> row = GetPlayerPetData(pet);
    return row && row->petSkin == skinID;
}

bool PetSystem::IsCanReName(const Pet& pet, const std::string& newName) const {
    return pet.petInfo->playerPetData->name != newName;
}

// Counts the idle pets, those free to be sent out, and not the ones already exploring.
int PetSystem::seekPetCount() const {
    return static_cast<int>(
        std::ranges::count_if(ownedPets, [](const Ptr<Pet>& pet) { return pet->curState() == PetState::Idle; }));
}

// Gives the figures before and after the last successful level-up, then the pet itself. They are
// meaningful only once TryLevelUp has answered kLevelled; Init leaves the pet null.
Args PetSystem::GetChangedProperty() const {
    return {Value::Box(lastProperty), Value::Box(newProperty), changedPet};
}

// Eggs

void PetSystem::AddPet(int eggId, const Callback<void(bool)>& callBack, bool isIncubating) {
    const auto answer = [&callBack](bool isAdded) {
        if (callBack) callBack(isAdded);
    };
    // Eggs and incubating pets take up slots too, as `ownedPets` holds them all. The check comes
    // before the draw, so a full bar costs no random number and leaves no row.
    if (static_cast<int>(ownedPets.size()) >= Player()->petBarCount) return answer(false);

    const int petId = GetRandomPetId(eggId);
    const Ptr<PetData> kind = GetPetDataById(petId);
    if (!kind) {
        GameLog::LogError(Format("不存在宠物Id为：{0}的宠物", petId));
        return answer(false);
    }

    Ptr<Pet> pet;
    if (isIncubating) {
        pet = IncubatingPet(petId);
        pet->Incubate();
    } else {
        // Must run before the push below, because BornPet recognises the first pet by `ownedPets`
        // still being empty.
        pet = BornPet(petId);
    }
    ownedPets.push_back(pet);
    // The answer is given once the pet is in the list, so a callback that reads `ownedPets` finds
    // it there.
    answer(true);

    // The second look is found by name: the prefab's enum name with a 2 after it. When no skin row
    // carries that model, the showcase gets null.
    const std::string secondLook = Format("{0}2", EnumName(kind->prefab));
    const auto skin = std::ranges::find_if(
        petSkinDatas, [&secondLook](const Ptr<PetSkinData>& row) { return row->petSkinModel == secondLook; });
    Showcase::OnPetAdded(pet, skin == petSkinDatas.end() ? nullptr : *skin);
    StatisticsSystem::Instance().UpdateData(StatisticsType::PetCount, 1);
}

int PetSystem::GetRandomPetId(int eggId) const {
    const Ptr<PetEggData> egg = GetPetEggDataById(eggId);
    if (!egg) {
        GameLog::LogError(Format("不存在宠物蛋Id为：{0}的宠物蛋", eggId));
        return 0;
    }
    return PetIdOfDraw(egg->getProbability, Random::Shared().Range(1.f, kPercent));
}

// Adds up the entries' chances as percentages and takes the first entry whose running sum reaches
// the draw. With id 7 at 0.25 and id 9 at 0.75 the sums are 25 and 100, so a draw of 20 gives 7
// and a draw of 45 gives 9. Entries without a chance are skipped, and 0 comes back when the sums
// never reach the draw, which AddPet then reports as an unknown pet.
int PetSystem::PetIdOfDraw(std::string_view getProbability, float draw) {
    float sum = 0;
    for (const std::string& entry : Split(getProbability, SpliteKey::splite4)) {
        const std::vector<std::string> parts = Split(entry, SpliteKey::splite1);
        if (parts.size() < 2) continue;
        sum += TypeCastEx::ToFloat(parts[1]) * kPercent;
        if (draw <= sum) return TypeCastEx::ToInt(parts[0]);
    }
    return 0;
}

// The row is inserted before the Pet is made from it, so lookups by guid find it from the pet's
// first state change on. The pet's starting skin is unlocked here too, and the achievement counts
// incubating pets as well as born ones.
Ptr<Pet> PetSystem::InsertPet(Ptr<PlayerPetData> row) {
    PetRows()->Insert(row);
    IncubatePetSkin(row->petSkin);
    AchievementSystem::Instance().UpdateAchievement(AchievementSubType::AchievementGetPets, {1});
    return New<Pet>(std::move(row));
}

Ptr<Pet> PetSystem::BornPet(int petId) {
    const auto row = New<PlayerPetData>();
    row->InitByPetData(*GetPetDataById(petId));
    // The first pet arrives during its tutorial, where a new-item dot would only distract.
    if (ownedPets.empty()) row->redDotState = RedDotState::Clicked;
    return InsertPet(row);
}

Ptr<Pet> PetSystem::IncubatingPet(int petId) {
    const auto row = New<PlayerPetData>();
    row->InitIncubatingByPetData(*GetPetDataById(petId));
    return InsertPet(row);
}

void PetSystem::IncubatePetSkin(int petNewSkin) {
    // Several pets may share a starting skin; without this test each of them would add another row
    // for it.
    if (IsUnLockSkin(petNewSkin)) return;
    const auto row = New<PlayerPetSkinData>();
    row->petSkinID = petNewSkin;
    row->redDotState = RedDotState::Clicked;
    SkinRows()->Insert(row);
}

// States

void PetSystem::UpdatePet(Pet& pet, const Ptr<PetSeekData>& seekData) {
    const Ptr<PlayerPetData> row = GetPlayerPetData(pet);
    if (!row) return;
    const DateTime now = TimeUtil::NetNow();
    row->curState = pet.curState();
    row->level = pet.petInfo->playerPetData->level;
    row->curStateStartTime = now;

    switch (pet.curState()) {
        case PetState::Idle:
        case PetState::Incubating:
            row->curStateDuration = pet.petInfo->basicData ? pet.petInfo->basicData->incubationDuration : 0;
            row->seekStateTime = now;
            break;
        case PetState::Battle:
            // The former battle pet steps down before the new one is recorded. Should that call
            // lead back here for the old pet, the check after the switch empties `curBattlePet`,
            // and the next line fills it again; in the reverse order the new pet would be lost.
            if (curBattlePet && curBattlePet.Get() != &pet) curBattlePet->Idle();
            curBattlePet = &pet;
            onPetInBattleChanged.Raise(&pet);
            break;
        case PetState::Seeking:
            if (seekData) {
                row->curStateDuration = seekData->costTime;
                row->seekAreaId = seekData->areaId;
            }
            break;
        case PetState::Egg:
        case PetState::SeekDone:
            break;
    }
    // Covers a battle pet that goes to any other state, so `curBattlePet` never points at a pet
    // that has left the battle through here.
    if (curBattlePet.Get() == &pet && pet.curState() != PetState::Battle) curBattlePet = nullptr;
    PetRows()->Update(row);
}

void PetSystem::UpdataPetSkin(Pet& pet) {
    const Ptr<PlayerPetData> row = GetPlayerPetData(pet);
    if (!row) return;
    row->petSkin = pet.petInfo->playerPetData->petSkin;
    PetRows()->Update(row);
}

void PetSystem::UpPetSeekData(Pet& pet, bool isChangeTime) {
    const Ptr<PlayerPetData> row = pet.petInfo->playerPetData;
    if (isChangeTime) row->seekStateTime = TimeUtil::NetNow();
    PetRows()->Update(row);
}

// Levels

int PetSystem::TryLevelUp(int addExp, Pet& pet) {
    PlayerPetData& row = *pet.petInfo->playerPetData;
    const PetData& kind = *pet.petInfo->basicData;
    // Both refusals come before the experience is added, so the caller can keep or return whatever
    // was meant to be spent.
    if (row.level == kind.maxLevle) return kAtMaxLevel;
    if (row.level >= Player()->curLevel) return kAtPlayerLevel;

    const int oldLevel = row.level;
    row.curExp += addExp;
    DoLevelUp(pet);
    if (row.level == oldLevel) return kNoNewLevel;

    GameLog::LogFormat("宠物id=：{0}从{1}升级到了{2}", kind.ID, oldLevel, row.level);
    Analytics::Report("PetLevelup", SDK::E_AnalyticsType::FireBase);
    PetRows()->Update(pet.petInfo->playerPetData);
    // The old figures are copied before the pet recalculates them, so that listeners to
    // onPetLevelUp can compare the two sets through GetChangedProperty.
    lastProperty = pet.petProperty;
    pet.UpdatePropertyOnLevelUp();
    newProperty = pet.petProperty;
    onPetLevelUp.Raise();
    changedPet = &pet;
    return kLevelled;
}

// Spends the stored experience step by step, with `needExp` read from the row of the level being
// left. At level 3 with 250 points, and steps of 100 and 120, the pet reaches level 5 with 30
// left. The loop stops when the points fall short or no row exists for the level. The row is saved
// even if the level stayed the same.
void PetSystem::DoLevelUp(Pet& pet) {
    PlayerPetData& row = *pet.petInfo->playerPetData;
    const int maxLevel = pet.petInfo->basicData->maxLevle;
    const int playerLevel = Player()->curLevel;
    while (const Ptr<PetUpgradData> step = UpgradRowOf(row.level)) {
        if (row.curExp < step->needExp) break;
        // A pet may reach its own maximum or the player's level, whichever is lower, but not pass
        // it.
        const bool canRise = row.level < maxLevel && row.level < playerLevel;
        // A step that costs nothing would go round for ever where the level cannot rise.
        if (step->needExp == 0 && !canRise) break;
        row.curExp -= step->needExp;
        if (canRise) {
            ++row.level;
        } else if (row.level < maxLevel) {
            row.curExp = 0;
        }
    }
    // Nothing is stored at the player's level: in the example above, a player at level 5 would
    // leave the pet with 0 points, not 30.
    if (row.level >= playerLevel) row.curExp = 0;
    PetRows()->Update(pet.petInfo->playerPetData);
}

// Enhancement

Ptr<NeedConsumedItems> PetSystem::GetNeedConsumedItems(const Pet& pet) const {
    const PlayerPetData& row = *pet.petInfo->playerPetData;
    const PetData& kind = *pet.petInfo->basicData;
    // At the top level there is no next step, so the last one's cost is shown instead. The result
    // is null when the table has no row for the pet and level.
    const int level = row.intensifyLevel == kind.maxIntensifyLevel ? row.intensifyLevel : row.intensifyLevel + 1;
    const Ptr<PetIntensifyData> step = IntensifyRowOf(kind.ID, level);
    return step ? ItemSystem::Instance().GetNeedItems(*step, true, true) : nullptr;
}

int PetSystem::TryIntensify(Pet& pet, bool isCostGold) {
    PlayerPetData& row = *pet.petInfo->playerPetData;
    const PetData& kind = *pet.petInfo->basicData;
    if (row.intensifyLevel == kind.maxIntensifyLevel) return kAtMaxIntensify;
    const Ptr<PetIntensifyData> step = IntensifyRowOf(kind.ID, row.intensifyLevel + 1);
    // Without the next step there is nothing to pay for or to reach.
    if (!step) return kAtMaxIntensify;

    // Currency is tested before items, so a player short of both is told about the currency.
    // `isCostGold` picks gold or soul fragments, and only the chosen one is priced.
    if (GuideMgr::IsGuideDone(kIntensifyGuide)) {
        const Ptr<NeedConsumedItems> cost = ItemSystem::Instance().GetNeedItems(*step, isCostGold, !isCostGold);
        if (!(isCostGold ? cost->IsGoldEnough() : cost->IsSoulEnough())) return kCurrencyShort;
        if (!cost->IsItemsEnough()) return kItemsShort;
        if (!cost->TryConsumeItems(true)) return kItemsShort;
    }

    const int oldLevel = row.intensifyLevel;
    StatisticsSystem& statistics = StatisticsSystem::Instance();
    // Once the count of failures reaches the tuned number the attempt succeeds without a roll, and
    // the player system is told of it.
    if (Player()->petIntensifyFaildCount == Tuning().petIntensifyFaildCount) {
        ++row.intensifyLevel;
        PetRows()->Update(pet.petInfo->playerPetData);
        PlayerSystem::Instance().OnPetIntensifySuccess();
        pet.UpdatePropertyOnIntensify();
    } else if (FloatEx::RandomSuccess(step->successRate)) {
        ++row.intensifyLevel;
        PetRows()->Update(pet.petInfo->playerPetData);
        pet.UpdatePropertyOnIntensify();
    } else {
        statistics.UpdateData(StatisticsType::PetIntensufyCount, 1);
        // `step` is the row of the level aimed at, and its `levelDownLevel` is the floor for a
        // loss. With a floor of 5, a pet at 5 stays there while a pet at 6 falls to 5. A kept
        // level returns at once, as there is nothing to save or announce.
        if (row.intensifyLevel <= step->levelDownLevel) return kFailedKept;
        --row.intensifyLevel;
        PetRows()->Update(pet.petInfo->playerPetData);
        PlayerSystem::Instance().OnPetIntensifyFaild();
        pet.UpdatePropertyOnIntensify();
        onPetIntensifyLevelChanged.Raise(&pet);
        return kFailedDropped;
    }

    onPetIntensifyLevelChanged.Raise(&pet);
    GameLog::LogFormat("宠物id=：{0}从{1}强化到了{2}", kind.ID, oldLevel, row.intensifyLevel);
    Analytics::Report("enhance_pet", {{"enhance_res", "success"}});
    statistics.UpdateData(StatisticsType::PetIntensufyCount, 1);
    statistics.UpdateData(StatisticsType::PetIntensifySuccessCount, 1);
    TaskSystem::Instance().UpdateTask(TaskSubType::PetStrengthenLevel, {row.intensifyLevel});
    return kIntensified;
}

// Slots

void PetSystem::TryUnlockPetBox(int count, int price, const Callback<void(bool)>& callBack) {
    const Ptr<PlayerData> player = Player();
    if (player->petBarCount + count > player->petBarMaxCount) {
        if (callBack) callBack(false);
        return;
    }
    // Taken before the slots are added, because the report below still needs the old count: with 5
    // slots before the purchase it sends slot4.
    const int before = player->petBarCount;
    // The price and the slots reach the save together.
    const TableWriteGroup paidWithTheSlots;
    // The product is worked out in 64 bits, as a price of 50000 times a count of 50000 would
    // overflow an int. The write group lasts to the end of the function, so the callback runs
    // inside it.
    const bool isPaid = PlayerSystem::Instance().TryCostCurrency(
        CurrencyType::SoulFragment, static_cast<std::int64_t>(price) * count, nullptr, "unlock_imp");
    if (isPaid) {
        PlayerSystem::Instance().SetPetBarCount(before + count);
        Analytics::Report("petslot_buy", {{"slot_number", Format("slot{0}", before - 1)}});
    }
    if (callBack) callBack(isPaid);
}

void PetSystem::TryUnlockPetBox(int count, const Callback<void(bool)>& callBack) {
    const Ptr<PlayerData> player = Player();
    if (player->petBarCount + count > player->petBarMaxCount) {
        if (callBack) callBack(false);
        return;
    }
    // The callback runs before the count is raised, so it still sees the old number of slots; the
    // priced overload raises the count first.
    if (callBack) callBack(true);
    PlayerSystem::Instance().SetPetBarCount(player->petBarCount + count);
}

// Names and release

void PetSystem::Rename(Pet& pet, const std::string& newName) {
    PlayerPetData& row = *pet.petInfo->playerPetData;
    row.name = newName;
    ++row.reNameCount;
    PetRows()->Update(pet.petInfo->playerPetData);
    Analytics::Report("change_name", {{"name_type", "pet"}});
    TaskSystem::Instance().UpdateTask(TaskSubType::PetRename, {1});
}

void PetSystem::LetGo(Pet& pet) {
    // Holds the pet for the rest of the function: the list may have the last other reference, and
    // erasing it there would destroy the pet while it is still in use.
    const Ptr<Pet> keep = &pet;
    PetRows()->Delete(pet.petInfo->playerPetData);
    std::erase(ownedPets, keep);
    if (curBattlePet == keep) curBattlePet = nullptr;
    Analytics::Report("dismiss_pet", {{"dismiss_res", "success"}});
}

// Exploring

Ptr<Reward> PetSystem::GetEarnings(Pet& pet) {
    const int areaId = pet.petInfo->playerPetData->seekAreaId;
    const Ptr<PetSeekData> area =
        DataSystem::GetConfigTable<PetSeekData>()->Where([areaId](const PetSeekData& row) { return row.ID == areaId; });
    // An unknown area ends the call before anything is granted, counted or reported.
    if (!area) return nullptr;

    const Ptr<Reward> reward = Reward::CreateReward(area->reward, RewardFrom::Other);
    if (reward) reward->GetReward();
    // The area's experience goes to the pet in battle, not to the one that explored, and is
    // dropped when no pet is in battle.
    if (curBattlePet) curBattlePet->TryLevelUp(area->petAddExp);
    Analytics::Report("explore_pet", {{"explore_res", "success"}});
    StatisticsSystem::Instance().UpdateData(StatisticsType::PetSeekCount, 1);
    Analytics::Report("PetDispatch", SDK::E_AnalyticsType::FireBase);
    TaskSystem::Instance().UpdateTask(TaskSubType::PetSeek, {1});
    return reward;
}

void PetSystem::ReduceSeekTime(Pet& pet, double seconds) {
    PlayerPetData& row = *pet.petInfo->playerPetData;
    const DateTime now = TimeUtil::NetNow();
    const int elapsed = TypeCastEx::ToInt((now - row.curStateStartTime).TotalSeconds());
    // The trip ends at once if the cut covers what is left of it. For a trip of 600 seconds with
    // 200 gone, a cut of 400 finishes it, while a cut of 100 leaves 300 to run.
    if (seconds >= row.curStateDuration - elapsed || row.curStateDuration < 1) {
        pet.SeekDone();
    } else {
        // The timer is set from the old `endTime`, so this must come before `endTime` is moved;
        // otherwise the cut would count twice. In the same example the timer gets 400 less 100,
        // the duration becomes 500, and the new end is the start plus 500.
        pet.RefreshTimeTask(static_cast<float>((pet.endTime - now).TotalSeconds() - seconds));
        row.curStateDuration -= TypeCastEx::ToInt(seconds);
        pet.endTime = row.curStateStartTime + TimeSpan::FromSeconds(row.curStateDuration);
    }
    PetRows()->Update(pet.petInfo->playerPetData);
}

void PetSystem::RefreshPetSeekDatas() {
    const int maxChapter = Player() ? Player()->maxChapter : 0;
    petSeekDatas = DataSystem::GetConfigTable<PetSeekData>()->WhereList(
        [maxChapter](const PetSeekData& row) { return row.chapter <= maxChapter; });
    petSeekRewards.clear();
    for (const Ptr<PetSeekData>& area : petSeekDatas) {
        // One entry is added for each area, even a null one, so that a reward and its area share
        // the same index in the two lists.
        petSeekRewards.push_back(Reward::CreateReward(area->reward, RewardFrom::Other));
    }
}

// Skins

void PetSystem::BuyPetSkin(Pet& pet, int petNewSkin, const Callback<void(bool)>& callBack) {
    const Ptr<PetSkinData> skin = GetPetSkinDataById(petNewSkin);
    if (!skin) {
        if (callBack) callBack(false);
        return;
    }
    // The price, the worn skin and its gift reach the save together.
    const TableWriteGroup paidWithTheSkin;
    const bool isPaid =
        PlayerSystem::Instance().TryCostCurrency(CurrencyType::SoulFragment, skin->price, nullptr, "skin_imp");
    if (isPaid) {
        pet.petInfo->playerPetData->petSkin = petNewSkin;
        pet.ChangePetSkin(petNewSkin);
        const auto row = New<PlayerPetSkinData>();
        row->petSkinID = petNewSkin;
        row->redDotState = RedDotState::Clicked;
        // Owning a skin is a row in this table, apart from the `petSkin` that the pet wears, so a
        // purchase writes both.
        SkinRows()->Insert(row);
        if (skin->quality == Quality::Red) StatisticsSystem::Instance().UpdateData(StatisticsType::RedSkinCount, 1);
        if (!skin->sdkName.empty()) Analytics::Report("skin_buy", {{"skin_name", skin->sdkName}});
        GrantReward(skin->rewardId);
    }
    if (callBack) callBack(isPaid);
}

void PetSystem::UnlockPetSkin(int petNewSkin) {
    const Ptr<PetSkinData> skin = GetPetSkinDataById(petNewSkin);
    if (!skin) {
        GameLog::LogError(Format("没有找到宠物皮肤：{0}", petNewSkin));
        return;
    }
    // A skin already owned brings no second row, gift or statistic, only the refund. The division
    // drops the remainder: a price of 3000 gives 60, and one of 49 gives 0.
    if (IsUnLockSkin(petNewSkin)) {
        const int soul = skin->price / kDuplicateSkinDivisor;
        GameLog::LogFormat("重复皮肤转换为金币：{0}", soul);
        PlayerSystem::Instance().AddCurrency(soul, 0, 0, 0);
        EventCenter::SendEvent(EventType::UI, EventID::ShowSkin2SkinFragmentTips, soul);
        return;
    }
    GrantReward(skin->rewardId);
    const auto row = New<PlayerPetSkinData>();
    row->petSkinID = petNewSkin;
    row->redDotState = RedDotState::None;
    SkinRows()->Insert(row);
    if (skin->quality == Quality::Red) StatisticsSystem::Instance().UpdateData(StatisticsType::RedSkinCount, 1);
    AchievementSystem::Instance().UpdateAchievement(AchievementSubType::AchievementHaveSkin, {1});
}

// Order

std::vector<Ptr<Pet>> PetSystem::GetPlayerOwnedPet() const {
    std::vector<Ptr<Pet>> hatched;
    std::vector<Ptr<Pet>> incubating;
    std::vector<Ptr<Pet>> eggs;
    for (const Ptr<Pet>& pet : ownedPets) {
        if (IsHatched(*pet)) {
            hatched.push_back(pet);
        } else if (pet->curState() == PetState::Incubating) {
            incubating.push_back(pet);
        } else {
            eggs.push_back(pet);
        }
    }
    // The state outranks the quality: hatched pets come first, then incubating ones, then eggs,
    // each group sorted on its own. A plain hatched pet therefore stands before the finest egg.
    std::vector<Ptr<Pet>> ordered = SortByQuality(hatched);
    for (const auto& group : {SortByQuality(incubating), SortByQuality(eggs)}) {
        ordered.insert(ordered.end(), group.begin(), group.end());
    }
    return ordered;
}

// Makes one pass for each quality, from the last enum value to the first, and orders each bucket
// by rising model key. Pets without `basicData` fall into no bucket and are left out of the
// result. The sort is not stable, so pets with equal keys may come out in any order.
std::vector<Ptr<Pet>> PetSystem::SortByQuality(const std::vector<Ptr<Pet>>& pets) {
    constexpr int kModelKey = 2;
    std::vector<Ptr<Pet>> sorted;
    const std::vector<Quality> qualities = EnumValues<Quality>();
    for (auto quality = qualities.rbegin(); quality != qualities.rend(); ++quality) {
        std::vector<Ptr<Pet>> bucket;
        for (const Ptr<Pet>& pet : pets) {
            if (pet->petInfo->basicData && pet->petInfo->basicData->quality == *quality) bucket.push_back(pet);
        }
        std::ranges::sort(bucket, {}, [](const Ptr<Pet>& pet) { return pet->sortBy().at(kModelKey); });
        sorted.insert(sorted.end(), bucket.begin(), bucket.end());
    }
    return sorted;
}

}  // namespace Game
