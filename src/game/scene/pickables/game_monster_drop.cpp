/*
 * Decides what a monster leaves behind and throws it out when the monster dies. Init picks the
 * list of packages and Roll settles the chances at once, filling dic with item counts by drop
 * type; Drop later spends that result without rolling again. Drop computes one landing point for
 * each item in dic and walks dic in the same order to spawn them. Last it updates the player's
 * record, which the next Init reads to choose the first-drop list and to leave out packages, so
 * the two sides must agree on its format.
 */
#include "game/scene/pickables/game_monster_drop.h"

#include <algorithm>

#include "engine/base/text.h"
#include "engine/core/format.h"
#include "framework/core/collections/random_choice.h"
#include "framework/core/events/event_center.h"
#include "framework/core/geometry/math_util.h"
#include "framework/core/log/game_log.h"
#include "framework/core/scene/flight.h"
#include "framework/core/tasks/coroutine_mgr.h"
#include "framework/core/text/splite_key.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/resources/effects/scene_effect.h"
#include "framework/resources/loading/object_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/level/known_levels.h"
#include "game/battle/level/level_info.h"
#include "game/data/config/reward_data.h"
#include "game/data/data_system.h"
#include "game/data/event_id.h"
#include "game/data/player/player_battle_data.h"
#include "game/items/item_system.h"
#include "game/monsters/frame_monster.h"
#include "game/startup/audio_system.h"

namespace Game {
namespace {

constexpr char kDropEffect[] = "Particle_Drop";
constexpr char kGearSound[] = "us_diaoluo";
constexpr float kCircleLift = 0.3f;
constexpr float kFoodKingLift = 0.5f;
constexpr float kFoodKingEffectScale = 3;
constexpr float kFlightRise = 3;
constexpr float kFlightShare = 0.2f;
constexpr float kFlightStep = 0.2f;

// A list of "0" means none, just as an empty one does.
bool IsSet(const std::string& list) {
    return !list.empty() && list != "0";
}

/// The package id of an entry "id_chance".
std::string PackageOf(const std::string& entry) {
    // An entry without a separator comes back whole, because substr then runs to the end.
    return entry.substr(0, entry.find(SpliteKey::splite1));
}

bool IsTutorial() {
    return BattleMediation::curLevel && BattleMediation::curLevel->ID == KnownLevel::kTutorial;
}

}  // namespace

Ptr<PlayerMonsterDropData> GameMonsterDrop::FindRecord() const {
    const int monsterId = Monster->RunData->monsterData->ID;
    return DataSystem::GetPlayerTable<PlayerMonsterDropData>()->Where(
        [monsterId](const PlayerMonsterDropData& row) { return row.monsterId == monsterId; });
}

void GameMonsterDrop::Init() {
    const MonsterData& row = *Monster->RunData->monsterData;
    std::vector<std::string> list = Split(row.dropIDs, SpliteKey::splite4);
    if (IsSet(row.dropIDs1)) {
        const Ptr<PlayerMonsterDropData> record = FindRecord();
        // The first-drop list replaces the usual one instead of adding to it, and stays in force
        // until a record with isDrop1 exists.
        if (!record || !record->isDrop1) {
            list = Split(row.dropIDs1, SpliteKey::splite4);
            GameLog::LogFormat("首次掉落：因为 数据库中 id={0}的怪物没有记录首次掉落", row.ID);
        }
    }
    if (row.isDropRemove) {
        const Ptr<PlayerMonsterDropData> record = FindRecord();
        if (record && !record->drops.empty()) {
            // Whole ids: a record of 112 must not strip package 12.
            const std::vector<std::string> dropped = Split(record->drops, SpliteKey::splite1);
            std::erase_if(list, [&](const std::string& entry) {
                return std::ranges::find(dropped, PackageOf(entry)) != dropped.end();
            });
        }
    }
    // The list must be in place before Roll, which reads drops and not the table row.
    drops = std::move(list);
    Roll();
    SetComplete();
}

void GameMonsterDrop::Roll() {
    // ReInit runs Init again, so what an earlier roll left has to go or the counts would add up.
    dic.clear();
    const Ptr<Table<DropPackageData>> packages = DataSystem::GetConfigTable<DropPackageData>();
    for (const std::string& entry : drops) {
        const std::vector<std::string> parts = Split(entry, SpliteKey::splite1);
        // An entry without a chance is skipped; the test for two parts comes first because
        // parts[1] is read right after it.
        if (parts.size() < 2 || !FloatEx::RandomSuccess(TypeCastEx::ToFloat(parts[1]))) continue;

        const int packageId = TypeCastEx::ToInt(parts[0]);
        const Ptr<DropPackageData> package =
            packages->Where([packageId](const DropPackageData& row) { return row.ID == packageId; });
        if (!package) continue;
        for (const auto& [itemId, count] : ItemSystem::Instance().GetDropItemsByDropPackageId(packageId)) {
            // Items of one type and id merge: two packages that give 2 and 3 of the same item
            // leave one entry of 5, which becomes one object on the ground.
            dic[package->type][itemId] += count;
        }
    }
}

std::vector<Vector3> GameMonsterDrop::LandingPoints(Vector3 center, int count, bool isArc) {
    if (count <= 0) return {};
    // An arc is shared out as 90 degrees although it sweeps 240, so its drops lie closer together
    // than an even spread over the sweep would put them.
    const float share = isArc ? kArcShare : 360;
    // Whole degrees as a rule; past that many drops a fraction, so that every drop still gets its own point.
    const int wholeDegrees = static_cast<int>(share) / count;
    // Rounding down keeps all the steps within the share: 7 drops on a circle get 51 degrees each,
    // 357 in all. For 400 drops the whole degrees come to 0, and the step becomes 0.9.
    float step = static_cast<float>(wholeDegrees);
    if (step <= 0) step = share / static_cast<float>(count);
    return isArc ? MathUtil::DrawArc(center, kArcStart, kArcSweep, kArcRadius, step)
                 : MathUtil::DrawArc(center, 0, 360, kCircleRadius, step);
}

void GameMonsterDrop::Drop() {
    int total = 0;
    for (const auto& [type, items] : dic)
        total += static_cast<int>(items.size());
    // Leaving here also skips the records, so a death that yields nothing does not use up the
    // first drop.
    if (total == 0) return;

    const Ref<SceneObject> dropPoint = Monster->View->MonoComponent->dropFromPoint;
    const Ref<SceneObject> body = Monster->View->Transform();
    const Vector3 start = dropPoint ? dropPoint->Position() : body->Position();
    const Vector3 position = body->Position();
    const MonsterType kind = Monster->RunData->monsterBaseData->type;
    // Mammon keeps the height of the drop point; the other kinds take theirs from the body, with a
    // small lift.
    Vector3 center = start;
    bool isArc = false;
    if (kind == MonsterType::Mammon) {
        isArc = true;
    } else if (kind == MonsterType::FoodKing) {
        isArc = true;
        center.y = position.y + kFoodKingLift;
    } else {
        center.y = position.y + kCircleLift;
    }
    const std::vector<Vector3> points = LandingPoints(center, total, isArc);

    int index = 0;
    std::vector<int> droppedIds;
    for (const auto& [type, items] : dic) {
        for (const auto& [itemId, count] : items) {
            if (type == DropType::BattleSupply) dropSupply = true;
            if (type == DropType::Item) PlayItemEffects(itemId, start);
            // The index moves on even when Spawn creates nothing, which keeps items and points in
            // step. at() throws if there are fewer points than items.
            Spawn(type, itemId, count, start, points.at(index));
            droppedIds.push_back(itemId);
            ++index;
        }
    }

    const MonsterData& row = *Monster->RunData->monsterData;
    if (IsSet(row.dropIDs1)) WriteFirstDrop();
    if (row.isDropRemove) {
        const Ptr<PlayerMonsterDropData> record = FindRecord();
        // The record is passed as it was found, and a null one tells the coroutine to insert a row
        // first.
        CoroutineMgr::CreatCoroutine(UpdateRecord(record, !record, droppedIds));
    }
}

void GameMonsterDrop::PlayItemEffects(int itemId, Vector3 start) {
    if (!IsTutorial()) {
        const bool isFoodKing = Monster->RunData->monsterBaseData->type == MonsterType::FoodKing;
        const float scale = isFoodKing ? kFoodKingEffectScale : Monster->RunData->monsterData->viewScale;
        SceneEffect::Allocate(kDropEffect)
            ->Play(CommonSceneObjects::Instance().MTempMemoryTrans(), start, Vector3(0), Vector3(0), Vector3(scale));
    }
    // Set in the tutorial as well, where just the effect is left out.
    dropItem = true;

    const Ptr<ItemData> item = ItemSystem::Instance().GetItemDataById(itemId);
    // The sound is for armor cores and weapons; other items, and ids without a row, stay silent.
    if (!item || (item->type != ItemType::ArmorCore && item->type != ItemType::Weapon)) return;
    if (IsTutorial() && Monster->MonsterInfo->model == MonsterModel::SpiderDeal) return;
    AudioSystem::PlayAudio(kGearSound, Monster->View->Transform()->Position());
}

void GameMonsterDrop::Spawn(DropType type, int itemId, int count, Vector3 start, Vector3 landing) {
    const Vector3 position = Monster->View->Transform()->Position();
    const Ref<IPickableObject> drop = PickableObjFactory::Allocate(type, itemId, position, Vector3(0), {count});
    if (!drop) return;

    const Ref<SceneObject> object = drop->location();
    // Allocated at the body's position, then moved to the start of the flight before the tween
    // begins.
    object->SetPosition(start);
    // The middle point lies a fifth of the way along and 3 units up: from (0, 1, 0) to (5, 1, 0)
    // it is (1, 4, 0).
    const Vector3 middle = start + (landing - start) * kFlightShare + Vector3(0, kFlightRise, 0);
    TransformEx::DOBezier(object, {start, middle, landing}, kFlightStep, kFlightTime)->SetEase(Ease::Linear);
    // Added so that the battle can find what lies on the ground; MonsterDropBase::OnPickUp takes
    // its entry out again.
    dropAll.push_back(drop);
}

void GameMonsterDrop::WriteFirstDrop() const {
    const int monsterId = Monster->RunData->monsterData->ID;
    const Ptr<Table<PlayerMonsterDropData>> table = DataSystem::GetPlayerTable<PlayerMonsterDropData>();
    if (const Ptr<PlayerMonsterDropData> record = FindRecord()) {
        record->isDrop1 = true;
        table->Update(record);
    } else {
        const Ptr<PlayerMonsterDropData> created = New<PlayerMonsterDropData>();
        created->monsterId = monsterId;
        created->isDrop1 = true;
        table->Insert(created);
    }
    GameLog::LogFormat("更新首次掉落：数据库中 id={0}的怪物首次掉落=true", monsterId);
}

// The parameters are taken by value because the coroutine can outlive the call to Drop, whose
// locals are then gone.
Routine GameMonsterDrop::UpdateRecord(Ptr<PlayerMonsterDropData> record, bool needsInsert,
                                      std::vector<int> droppedIds) {
    const Ptr<Table<PlayerMonsterDropData>> table = DataSystem::GetPlayerTable<PlayerMonsterDropData>();
    const Ptr<MonsterData> row = Monster->RunData->monsterData;
    if (needsInsert) {
        record = New<PlayerMonsterDropData>();
        record->monsterId = row->ID;
        // The flag is shared with the callback, so it stays valid for whichever of the two
        // finishes last. The row is filled in and updated after the insert has answered.
        const auto inserted = std::make_shared<bool>(false);
        table->Insert(record, Unowned([inserted] { *inserted = true; }));
        while (!*inserted)
            co_await NextFrame{};
    }

    std::string text = record->drops;
    for (const int itemId : droppedIds) {
        if (!text.empty()) text += SpliteKey::splite1;
        text += std::to_string(itemId);
    }
    record->drops = text;
    const size_t packageCount = Split(row->dropIDs, SpliteKey::splite4).size();
    // When the record holds as many ids as dropIDs has entries it is emptied, and the next Init
    // strips nothing. With three entries, the third recorded id clears it.
    if (Split(record->drops, SpliteKey::splite1).size() == packageCount) record->drops.clear();
    table->Update(record);
    EventCenter::SendEvent(EventType::Battle, EventID::MonsterDropObject);
}

}  // namespace Game
