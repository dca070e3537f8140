/*
 * Runs the items that monsters leave on the ground, from their pooled allocation to their entry in
 * the battle's count. Init places a drop, lets its body settle and starts InitColor, which keeps
 * the drop hidden until its parts have the materials of its quality. DropMaterials shares those
 * materials among drops of one kind and loads a missing one once. OnPickUp then counts the item,
 * while the recycle methods stop what is still running, because the same object serves again. Two
 * simpler pickups, an unlock marker and a gold coin, react to the player's collider directly.
 */
#include "game/scene/pickables/monster_drop_objects.h"

#include <algorithm>
#include <typeindex>

#include "engine/animation/particle_system.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "framework/core/events/event_center.h"
#include "framework/core/log/game_log.h"
#include "framework/core/scene/flight.h"
#include "framework/core/tasks/coroutine_mgr.h"
#include "framework/core/time/time_task.h"
#include "framework/resources/loading/res_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/controllers/battle_value_ctrl.h"
#include "game/data/config/level_data.h"
#include "game/data/data_system.h"
#include "game/data/event_id.h"
#include "game/data/game_const.h"
#include "game/data/player/player_level_data.h"
#include "game/items/item_system.h"
#include "game/modes/battle_mode_base.h"
#include "game/modes/battle_mode_system.h"
#include "game/progression/level_system.h"
#include "game/progression/player_system.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/scene/pickables/game_monster_drop.h"
#include "game/startup/audio_system.h"

namespace Game {

TORVEX_TYPE(MonsterDropBase, PickableObjectBase, effectTrans, ps, meshRenderer1, meshRenderer2, meshRenderer3);
TORVEX_TYPE(MonsterDropObj_Material, MonsterDropBase);
TORVEX_TYPE(MonsterDropObj_ArmorCore, MonsterDropBase);
TORVEX_TYPE(MonsterDropObj_Weapon, MonsterDropBase);
TORVEX_TYPE(MonsterDropObj_DealChest, MonsterDropBase);
TORVEX_TYPE(MonsterDropObj_Consumables, MonsterDropBase);
TORVEX_TYPE(KlokDrop, SceneEffect);
TORVEX_TYPE(UnlockDrop, Component, type, isDrop);

namespace {

constexpr char kTint[] = "_TintColor";
constexpr char kMaterialSuffix[] = ".mat";
constexpr char kCoinSound[] = "us_zhifu";

Ptr<ItemData> ConfigRow(int id) {
    return DataSystem::GetConfigTable<ItemData>()->Where([id](const ItemData& row) { return row.ID == id; });
}

/// The materials of each kind of drop. A kind's entry stays once made: a load on its way answers to it.
std::map<std::type_index, DropMaterials>& KindMaterials() {
    static std::map<std::type_index, DropMaterials> kinds;
    return kinds;
}

}  // namespace

Ptr<Material> DropMaterials::Find(const std::string& name) const {
    const auto found = matDic_.find(name);
    return found == matDic_.end() ? nullptr : found->second;
}

bool DropMaterials::IsLoading(const std::string& name) const {
    return std::ranges::find(loading_, name) != loading_.end();
}

void DropMaterials::Want(const std::string& name) {
    if (matDic_.contains(name) || IsLoading(name)) return;
    // Noted before the load is requested, so that an answer that comes at once finds the name to
    // remove.
    loading_.push_back(name);
    // The kind's entry is never removed, so it is there when the load answers.
    ResMgr::LoadAsyncWithin(name, kMaterialSuffix, Unowned([this, name, generation = generation_](Ptr<IRes> res) {
                                // An answer from before Forget is dropped: a load asked for at
                                // generation 0 does nothing once the count is 1, and cannot clear
                                // the mark of a newer load of the same name.
                                if (generation != generation_) return;
                                // The name is removed even when the load fails, which releases the
                                // coroutines that wait for it and lets a later Want try again.
                                std::erase(loading_, name);
                                const Ptr<Material> material = res ? res->As<Material>() : nullptr;
                                if (material && !matDic_.contains(name)) matDic_[name] = material;
                            }));
}

void DropMaterials::Forget() {
    matDic_.clear();
    loading_.clear();
    ++generation_;
}

template <class K, class L>
Ref<L> MonsterDropObject<K, L>::Allocate(int id, Vector3 pos, Vector3 angle, int count) {
    // Weapons get their row from ItemSystem, the other kinds from the config table.
    const Ptr<ItemData> row =
        std::is_same_v<L, MonsterDropObj_Weapon> ? ItemSystem::Instance().GetItemDataById(id) : ConfigRow(id);
    if (!row) return nullptr;
    const Ref<L> drop = PoolableUtil::AllocatePrefab<L>(row->dropPrefabName);
    drop->Init(id, row, pos, angle, count);
    return drop;
}

// Allocate is defined in this source file, so a new kind of drop needs its own instantiation here
// for other files to link against.
template class MonsterDropObject<MaterialType, MonsterDropObj_Material>;
template class MonsterDropObject<ArmorCoreType, MonsterDropObj_ArmorCore>;
template class MonsterDropObject<WeaponType, MonsterDropObj_Weapon>;
template class MonsterDropObject<DealChestType, MonsterDropObj_DealChest>;
template class MonsterDropObject<ConsumablesType, MonsterDropObj_Consumables>;

void MonsterDropBase::Init(int rowId, Ptr<ItemData> row, Vector3 pos, Vector3 angle, int units) {
    // The row is stored first because InitColor and the glow both read it.
    item_ = std::move(row);
    SetPlace(rowId, pos, angle, units);
    ReleaseBody();
    if (effectTrans) {
        // The body falls freely until kSettleTime has passed; then it is frozen and the glow
        // appears at its resting place. A drop without effectTrans gets neither step.
        tt_.Start(kSettleTime, Bind(this, [this] {
                      FreezeBody();
                      ShowGlow();
                  }));
    }
    CoroutineMgr::CreatCoroutine(InitColor(item_->type));
}

void MonsterDropBase::ForgetMaterials() {
    // The entries themselves stay, and Forget makes them ignore loads that are still on their way.
    for (auto& [kind, shared] : KindMaterials()) {
        shared.Forget();
    }
}

DropMaterials& MonsterDropBase::materials() const {
    // typeid of the object gives its most derived type, so each concrete kind has its own set. The
    // entry is created on first use.
    return KindMaterials()[std::type_index(typeid(*this))];
}

void MonsterDropBase::ShowGlow() {
    // A drop that was triggered before it settled gets no glow, since nothing would take it away
    // again on the way to the role.
    if (isTrigged || !item_) return;
    const Ref<SceneEffect> glow =
        SceneEffect::Allocate(Format("Drop_Effect_{0}", item_->quality), SceneEffect::kUntilRecycled);
    glow->Play(effectTrans, effectTrans->Position(), Vector3(0), Vector3(0), Vector3(1));
    effect_ = glow;
    // The loan is remembered along with the effect, because a pooled effect can be recycled and
    // lent out again while this reference still points to it.
    effectLoan_ = glow->Loan();
}

void MonsterDropBase::RecycleGlow() {
    // A different loan means that the effect now serves someone else and must be left alone.
    if (effect_ && !effect_->IsRecycled && effect_->Loan() == effectLoan_) effect_->RecycleSelf();
    effect_ = nullptr;
}

Routine MonsterDropBase::InitColor(ItemType type) {
    // Hidden until the end of the coroutine, so the drop does not show the materials of its
    // previous quality.
    Owner().SetActive(false);
    const std::string quality = EnumName(item_->quality);
    const bool isGear = type == ItemType::ArmorCore || type == ItemType::Weapon;
    // Gear uses one material for its three parts, for Gray "General_Light_Gray_Diaoluo"; other
    // items use "Box_Drop_Gray_1" to "Box_Drop_Gray_3". Want ignores the repeated names.
    const std::vector<std::string> names =
        isGear ? std::vector<std::string>(3, Format("General_Light_{0}_Diaoluo", quality))
               : std::vector<std::string>{Format("Box_Drop_{0}_1", quality), Format("Box_Drop_{0}_2", quality),
                                          Format("Box_Drop_{0}_3", quality)};
    DropMaterials& shared = materials();
    const std::vector<Ref<Renderer>> parts{meshRenderer1, meshRenderer2, meshRenderer3};
    const auto isDressed = [&](size_t index) {
        // A part that is not set counts as dressed, so nothing is loaded for it or awaited.
        return !parts[index] || (parts[index]->material && parts[index]->material->Name() == names[index]);
    };
    // Only the materials that a part still lacks are loaded.
    for (size_t index = 0; index < parts.size(); ++index) {
        if (!isDressed(index)) shared.Want(names[index]);
    }
    for (size_t index = 0; index < parts.size(); ++index) {
        if (isDressed(index)) continue;
        const std::string& name = names[index];
        // Waiting for the material alone could last forever. The second condition ends it after a
        // failed load or after Forget.
        co_await WaitUntil([&shared, &name] { return shared.Find(name) || !shared.IsLoading(name); });
        // Without its material the part keeps the one that it has, and the drop still shows.
        const Ref<Renderer> part = parts[index];
        if (const Ptr<Material> material = shared.Find(name); part && material) part->material = material;
    }
    if (ps) particleRenderer_ = ps->Owner().GetComponent<Renderer>();
    Owner().SetActive(true);
}

void MonsterDropBase::SetTint(float alpha) const {
    // Does nothing until InitColor has found the renderer, as on the first allocation.
    if (particleRenderer_) particleRenderer_->OwnMaterial().SetColor(kTint, Color(1, 1, 1, alpha));
}

void MonsterDropBase::OnAllocate() {
    PickableObjectBase::OnAllocate();
    // The object comes from a pool, so the mark and the faded tint of its last use are undone
    // here.
    isCounted_ = false;
    SetTint(1);
}

void MonsterDropBase::OnObjFlyColorFade() {
    if (!particleRenderer_) return;
    // LeftPercent falls as the timer runs, so the tint fades out during the flight.
    pickUpTT_.Start(kFadeTime).AddRunningListener(Bind(this, [this](TimeTask& task) { SetTint(task.LeftPercent()); }));
}

void MonsterDropBase::OnReadyPickUp() {
    PickableObjectBase::OnReadyPickUp();
    RecycleGlow();
}

std::optional<PickableObjetInfo> MonsterDropBase::OnPickUp() {
    // A drop counts once for each allocation; a second call gives no notice and adds nothing.
    if (isCounted_ || !item_) return std::nullopt;
    isCounted_ = true;

    GameLog::LogFormat("拾取到了物品：{0},{1},{2}", id, item_->type, item_->quality);
    PickableObjetInfo notice(item_->icon, count, item_->quality);
    BattleValueCtrl::Instance().AddItem(id, count);
    // Taken out of the list of drops on the ground before listeners hear of the pickup.
    std::erase(GameMonsterDrop::dropAll, Ref<IPickableObject>(this));
    EventCenter::SendEvent(EventType::Battle, EventID::PickUpMonsterDrop, id);
    return notice;
}

void MonsterDropBase::OnRecycled() {
    PickableObjectBase::OnRecycled();
    RecycleGlow();
    // Otherwise the settle timer could freeze the body and show a glow on a drop that is back in
    // the pool.
    tt_.Stop();
    pickUpTT_.Stop();
}

void MonsterDropBase::OnRemoved() {
    PickableObjectBase::OnRemoved();
    tt_.Stop();
    pickUpTT_.Stop();
}

void UnlockDrop::OnStarted() {
    const Ptr<BattleModeBase> mode = BattleModeSystem::Instance().curBattleMode;
    // Applies to markers placed in a main-mode level; in the other cases the active state is left
    // as it is.
    if (!mode || mode->battleMode() != BattleMode::BattleMode_Main || isDrop || !mode->levelData) return;
    const Ptr<PlayerLevelData> record = LevelSystem::Instance().GetPlayerLevelData(mode->levelData->ID);
    // Shown while the level has no record or has not been passed.
    Owner().SetActive(!record || !record->isPass);
}

void UnlockDrop::OnTriggerEnter(Collider& other) {
    if (other.Owner().Tag() != GameConst::Tag_Player) return;
    EventCenter::SendEvent(EventType::Battle, EventID::OnUnlockDropMonsterDie, type);
    // A placed marker is just hidden, while a dropped one goes back through its SceneEffect.
    if (!isDrop) return Owner().SetActive(false);
    if (const Ref<SceneEffect> effect = Owner().GetComponent<SceneEffect>()) effect->RecycleSelf();
}

void KlokDrop::OnAllocate() {
    SceneEffect::OnAllocate();
    isPaid_ = false;
}

void KlokDrop::OnTriggerEnter(Collider& other) {
    if (other.Owner().Tag() != GameConst::Tag_Player || gold <= 0 || isPaid_) return;
    // Marked before the payment, so that touching the player again while it follows does not pay
    // twice.
    isPaid_ = true;

    AudioSystem::PlayAudio(kCoinSound, Owner().Position());
    PlayerSystem::Instance().AddCurrency(0, gold, 0, 0, true, "", true);
    EventCenter::SendEvent(EventType::Battle, EventID::GetKlokGold, gold);
    const Ref<BattleRole> role = BattleMediation::role;
    // The gold is already paid here; without a role view there is nothing to follow.
    if (!role || !role->ViewCtrl) return;
    followTween_ = TransformEx::DoFollow(&Owner(), role->ViewCtrl->centerTrans, PickableObjectBase::kFollowSpeed);
    followTween_->SetUpdate(false).OnComplete(Bind(this, [this] { RecycleSelf(); }));
}

void KlokDrop::OnRecycled() {
    SceneEffect::OnRecycled();
    // A follow left running would go on moving the coin after its return to the pool.
    if (followTween_) followTween_->Kill(false);
    followTween_ = nullptr;
}

}  // namespace Game
