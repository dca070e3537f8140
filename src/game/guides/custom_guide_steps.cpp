/*
 * Carries out the scripted steps of the game's guides, driven by the text in customArgs. A step's
 * Start runs the base Start first; an action step then does its work and calls Stop in the same
 * call, while a waiting step leaves a listener, a per-frame update, a coroutine or a timer behind
 * and calls Stop from that callback. Steps that create or show a trigger item share one static
 * reference, so an item made by one step can be shown by a later one. When the object a step needs
 * is absent, action steps generally still end, so that the guide moves on.
 */
#include "game/guides/custom_guide_steps.h"

#include <cmath>

#include "engine/base/text.h"
#include "engine/core/reflection.h"
#include "engine/scene/scene.h"
#include "framework/core/events/event_center.h"
#include "framework/core/log/game_log.h"
#include "framework/core/services/framework_mgr.h"
#include "framework/core/tasks/coroutine_mgr.h"
#include "framework/core/text/string_ex.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/time_task.h"
#include "framework/resources/effects/scene_effect.h"
#include "framework/resources/loading/instantiate.h"
#include "framework/resources/loading/object_mgr.h"
#include "framework/resources/loading/res_mgr.h"
#include "framework/ui/panels/panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/battle/battle_listener_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/battle_states.h"
#include "game/battle/controllers/battle_monster_ctrl.h"
#include "game/battle/controllers/battle_role_ctrl.h"
#include "game/battle/level/monster_info.h"
#include "game/data/data_system.h"
#include "game/data/enums/screen_names.h"
#include "game/data/event_id.h"
#include "game/data/player/player_item_data.h"
#include "game/items/backpack/backpack_system.h"
#include "game/items/equipment/equipment_info.h"
#include "game/items/item_system.h"
#include "game/modes/battle_mode_system.h"
#include "game/monsters/frame_monster.h"
#include "game/pets/pet_system.h"
#include "game/progression/player_system.h"
#include "game/progression/role/role_system.h"
#include "game/progression/unlock_function_system.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_data_ctrl.h"
#include "game/scene/pickables/game_monster_drop.h"
#include "game/scene/triggers/scene_trigger_item.h"
#include "game/screens/top_menu.h"

namespace Game {
namespace {

BattleListenerMgr& Listeners() {
    return BattleListenerMgr::Instance();
}

// Inactive objects are searched too, because CustomGuide_CreateTriggerItem may leave an item
// hidden until a later step wants it. The first item with the id wins; null means that none has
// it.
Ref<SceneTriggerItem> FindTriggerItem(const std::string& id) {
    for (const Ref<SceneTriggerItem>& item : Scene::FindComponents<SceneTriggerItem>(Search::IncludeInactive)) {
        if (item->id == id) return item;
    }
    return nullptr;
}

// A null timeline gives an empty name, so the IsAwaited tests below need no null check of their
// own.
std::string NameOf(const Ref<TimeLineObject>& timeLine) {
    return timeLine ? timeLine->Owner().Name() : std::string();
}

}  // namespace

void CustomGuide_AddEquipItem::Start() {
    CustomGuide::Start();
    const int id = ToInt(customArgs);
    RoleSystem& role = RoleSystem::Instance();
    const bool isWorn = std::ranges::any_of(role.equippedItems, [id](const auto& item) { return item->id == id; });
    if (!isWorn) {
        // An id for which no item info can be made equips nothing, and the step still ends.
        if (const Ptr<IItemInfo> item = ItemSystem::Instance().CreateItemInfo(id)) role.LoadItem(item);
    }
    Stop();
}

void CustomGuide_AddSkinKey::Start() {
    CustomGuide::Start();
    // There is no test for an item already held, unlike in CustomGuide_PutItemInBag: running the
    // step twice asks for two.
    if (const Ptr<IItemInfo> item = ItemSystem::Instance().CreateItemInfo(ToInt(customArgs))) {
        BackPackSystem::Instance().TryAddItem(item, 1, false, nullptr);
    }
    Stop();
}

void CustomGuide_PutItemInBag::Start() {
    CustomGuide::Start();
    const int id = ToInt(customArgs);
    // The test reads the player's stored backpack rows, not the equipped items, so an item that is
    // only equipped does not count unless it has a row there too.
    const bool isHeld = static_cast<bool>(
        DataSystem::GetPlayerTable<PlayerBackPackData>()->Where([id](const auto& row) { return row.itemId == id; }));
    if (!isHeld) {
        if (const Ptr<IItemInfo> item = ItemSystem::Instance().CreateItemInfo(id)) {
            BackPackSystem::Instance().TryAddItem(item, 1, false, nullptr);
        }
    }
    Stop();
}

void CustomGuide_RemoveItem::Start() {
    CustomGuide::Start();
    const int id = ToInt(customArgs);
    RoleSystem& role = RoleSystem::Instance();
    // This is a copy, so the loop keeps valid iterators even if UnloadItem changes
    // role.equippedItems.
    const std::vector<Ptr<IItemInfo>> worn = role.equippedItems;
    for (auto item = worn.rbegin(); item != worn.rend(); ++item) {
        if ((*item)->id == id) role.UnloadItem(*item);
    }
    // The backpack is read only after the unequipping, so an item that unequipping puts into the
    // backpack is found by this second pass as well.
    const BackpackEntries entries = BackPackSystem::Instance().GetAllItem();
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        // One piece is taken per matching entry, not the whole entry: two entries holding 5 and 1
        // are asked to give up one each, leaving 4 and 0.
        if ((*entry)->item->id == id) BackPackSystem::Instance().RemoveItem((*entry)->item, 1);
    }
    Stop();
}

void CustomGuide_ChangePlayerCurHp::Start() {
    CustomGuide::Start();
    if (const Ref<BattleRole> role = BattleMediation::role) {
        // The argument is a fraction of the current hp, not of the maximum, and the cut is rounded
        // down: "0.5" at 75 hp cuts floor(37.5) = 37. With positive hp and a fraction from 0 to
        // below 1, the amount is always smaller than the hp left.
        role->DataCtrl->CutHp(std::floor(ToFloat(customArgs) * role->DataCtrl->curHp));
    }
    Stop();
}

void CustomGuide_EnterLevel::Start() {
    CustomGuide::Start();
    const std::vector<std::string> parts = Split(customArgs, '@');
    const BattleMode mode = ToEnum<BattleMode>(parts.at(0));
    const int level = ToInt(parts.size() > 1 ? parts[1] : std::string());
    // The mask is handled for these two step names only, and before the battle is set up. Renaming
    // either step in the guide data would drop the effect without any error.
    if (StepName == "501020" || StepName == "201020") {
        UIMgr::OpenUIBlackMask(0, 1);
        UIMgr::CloseUIBlackMask(UIBlackMaskCloseMode::Always, 0.5f, 0.5f);
    }
    // The difficulty is fixed to Easy; the argument chooses only the mode and the level.
    const Ptr<BattleModeBase> battle = BattleModeSystem::Instance().SetBattleMode(mode, HardMode::Easy);
    // The menus close only once the battle has really started. If the mode gives no battle or the
    // start is refused, the player keeps the top menu, and the step ends either way.
    if (battle && battle->StartBattle({level})) {
        UIMgr::CloseUI(UIName::TopMenu);
        TopMenu::CloseTopPanel();
    }
    Stop();
}

void CustomGuide_CreateUnlockItem::Start() {
    CustomGuide::Start();
    // The step does not wait for the effect, which is allocated to last until it is recycled. An
    // argument such as "1_0_2" places it at (1, 0, 2).
    if (const Ref<SceneEffect> effect =
            SceneEffect::Allocate("Particle_UnlockDrop_Handbook", SceneEffect::kUntilRecycled)) {
        effect->Play(CommonSceneObjects::Instance().MTempMemoryTrans(), StringEx::ToVector3(customArgs, '_'), Vector3(),
                     Vector3(), Vector3(1));
    }
    Stop();
}

void CustomGuide_SetPetStatus::Start() {
    CustomGuide::Start();
    const int id = ToInt(customArgs);
    for (const Ptr<Pet>& pet : PetSystem::Instance().ownedPets) {
        if (pet->petInfo && pet->petInfo->basicData && pet->petInfo->basicData->ID == id) {
            // Only a resting pet goes: an egg keeps its hatching and a patrolling pet its patrol.
            if (pet->curState() == PetState::Idle) pet->Battle();
            // The search ends at the first owned pet of that kind, even if it was not idle, so a
            // second pet with the same ID is not tried.
            break;
        }
    }
    Stop();
}

void CustomGuide_EquipItem::Start() {
    CustomGuide::Start();
    const int id = ToInt(customArgs);
    // The switch is requested before the event goes out, so it has been asked for by the time
    // listeners of OnGetWeapon run. CustomGuide_GetWeapon sends the same event without a switch.
    BattleRoleCtrl::Instance().DoOperate(PlayerOperate::SwitchWeapon, {id, false});
    EventCenter::SendEvent(EventType::Battle, EventID::OnGetWeapon, id);
    Stop();
}

void CustomGuide_GetWeapon::Start() {
    CustomGuide::Start();
    EventCenter::SendEvent(EventType::Battle, EventID::OnGetWeapon, ToInt(customArgs));
    Stop();
}

void CustomGuide_UnlockItem::Start() {
    CustomGuide::Start();
    // The argument goes out as text, not as a number as in OnGetWeapon, so listeners of this event
    // must take a string.
    EventCenter::SendEvent(EventType::Battle, EventID::OnGudiUnlock, customArgs);
    Stop();
}

void CustomGuide_TouchPad::Start() {
    CustomGuide::Start();
    GameLog::Log("触屏教学开始");
}

void CustomGuide_ShowUseBtn::Start() {
    CustomGuide::Start();
    EventCenter::AddListener(EventType::UI, EventID::OnShowUseBtn, Bind(this, &CustomGuide_ShowUseBtn::OnEvent));
}

void CustomGuide_ShowUseBtn::OnEvent() {
    // The listener is named by the same object and method as in Start; the two Bind calls must be
    // changed together, or the removal no longer matches what was added.
    EventCenter::RemoveListener(EventType::UI, EventID::OnShowUseBtn, Bind(this, &CustomGuide_ShowUseBtn::OnEvent));
    Stop();
}

void CustomGuide_PickUpItem::Start() {
    CustomGuide::Start();
    // The reference is kept in a member because OnPickEnd needs the same item to take its listener
    // off again.
    item_ = FindTriggerItem(customArgs);
    if (!item_) {
        GameLog::LogWarningFormat("引导步骤{0}：场景中没有触发物品{1}", StepName, customArgs);
        return Stop();
    }
    item_->IsShowTips = true;
    item_->onPickEnd.Add(Bind(this, &CustomGuide_PickUpItem::OnPickEnd));
}

void CustomGuide_PickUpItem::OnPickEnd() {
    // The item may be gone by the time this runs, hence the test; the step ends in either case.
    if (item_) item_->onPickEnd.Remove(Bind(this, &CustomGuide_PickUpItem::OnPickEnd));
    Stop();
}

void CustomGuide_ShowTriggerItem::Start() {
    CustomGuide::Start();
    // The shared reference is replaced only when the search succeeds. Otherwise the earlier item
    // stays and is shown instead, whatever its id, which may be the one
    // CustomGuide_CreateTriggerItem made.
    if (const Ref<SceneTriggerItem> found = FindTriggerItem(customArgs)) item = found;
    if (item && item->modeObj) {
        item->modeObj->SetActive(true);
    } else {
        GameLog::LogWarningFormat("引导步骤{0}：场景中没有触发物品{1}", StepName, customArgs);
    }
    Stop();
}

// Only logs and ends; the actual reset is done in InitOnUnFinish.
void CustomGuide_ResetEntryLevel::Start() {
    CustomGuide::Start();
    GameLog::Log("强化教学开始");
    Stop();
}

// Resets the level in two places, the stored row and the live weapon object, both found by the sub
// type in customArgs.
void CustomGuide_ResetEntryLevel::InitOnUnFinish() {
    const Ptr<Table<PlayerEquippedData>> rows = DataSystem::GetPlayerTable<PlayerEquippedData>();
    const Ptr<PlayerEquippedData> row =
        rows->Where([this](const PlayerEquippedData& data) { return data.subType == customArgs; });
    Ptr<WeaponInfo> weapon;
    for (const Ptr<WeaponInfo>& worn : RoleSystem::Instance().GetEquippedWeapon()) {
        // The loop does not break, so if several equipped weapons share the sub type, the last one
        // is taken.
        if (worn->subTypeString() == customArgs) weapon = worn;
    }
    // Both halves must exist before either is touched; otherwise the stored level and the level of
    // the weapon in use would differ.
    if (!row || !weapon) {
        return GameLog::LogWarningFormat("引导步骤{0}：没有装备{1}类武器，不重置强化等级", StepName, customArgs);
    }
    row->enhanceLevel = 0;
    weapon->ResectEnhanceLevel();
    // The row is changed in memory first; this call hands the new level to the table.
    rows->Update(row);
}

void CustomGuide_WaitSecond::Start() {
    CustomGuide::Start();
    Stop();
}

void CustomGuide_WaitButtonLoaded::Start() {
    CustomGuide::Start();
    CoroutineMgr::CreatCoroutine(WaitForObject());
}

Routine CustomGuide_WaitButtonLoaded::WaitForObject() {
    // The condition and the code after it both use this step, so the step must outlive the
    // coroutine.
    co_await WaitUntil([this] { return static_cast<bool>(Scene::Find(customArgs)); });
    Stop();
}

void BattleWaitStep::Start() {
    CustomGuide::Start();
    Listeners().RegisteListener(this);
}

// Because the listener is dropped in the override, the derived steps only have to call Stop from
// their callbacks, and a Stop called from elsewhere unregisters too.
void BattleWaitStep::Stop() {
    CustomGuide::Stop();
    Listeners().UnRegisteListener(this);
}

void CustomGuide_WaitKillMonster::OnMonsterAddState(FrameMonster&, MonsterState state, const Args&) {
    if (state != MonsterState::Death) return;
    // The comparison is for equality, so further deaths do not call Stop again: with "3", the
    // third death ends the step and a fourth makes count 4, which no longer matches.
    if (++count == ToInt(customArgs)) Stop();
}

void CustomGuide_WaitKillBoss::OnMonsterAddState(FrameMonster& monster, MonsterState state, const Args&) {
    // A monster without MonsterInfo is not taken for a boss.
    if (state == MonsterState::Death && monster.MonsterInfo && monster.MonsterInfo->isBoss) Stop();
}

void CustomGuide_WaitMonsterBornEnd::OnMonsterRemoveState(FrameMonster&, MonsterState state, const Args&) {
    if (state == MonsterState::Born) Stop();
}

void CustomGuide_WaitMonsterStiff::Start() {
    CustomGuide::Start();
    // A second Start while the step is waiting returns here, so the per-frame update is not added
    // twice.
    if (std::exchange(isWaiting_, true)) return;
    FrameworkMgr::AddUpdate(Bind(this, &CustomGuide_WaitMonsterStiff::OnUpdate));
}

void CustomGuide_WaitMonsterStiff::OnUpdate() {
    if (!isWaiting_ || !BattleMonsterCtrl::Instance().GetNearestStiffMonster()) return;
    // The flag is cleared and the update removed before the event and Stop, so nothing they
    // trigger finds the step still waiting, and a later Start can register again.
    isWaiting_ = false;
    FrameworkMgr::RemoveUpdate(Bind(this, &CustomGuide_WaitMonsterStiff::OnUpdate));
    EventCenter::SendEvent(EventType::Battle, EventID::OnHideGetWeaponShow);
    Stop();
}

void CustomGuide_WaitShoot::Start() {
    CustomGuide::Start();
    Listeners().RegisteListener(this);
}

void CustomGuide_WaitShoot::OnWeaponAddState(WeaponState state, Weapon4Battle&, const Args&) {
    if (state != WeaponState::Shoot) return;
    // This class does not derive from BattleWaitStep, so Stop does not unregister it; that has to
    // be done here first. CustomGuide_WaitSwitchWeapon works the same way.
    Listeners().UnRegisteListener(this);
    Stop();
}

void CustomGuide_WaitSwitchWeapon::Start() {
    CustomGuide::Start();
    Listeners().RegisteListener(this);
}

void CustomGuide_WaitSwitchWeapon::OnPlayerOperate(PlayerOperate operate, const Args&) {
    if (operate != PlayerOperate::SwitchWeapon) return;
    Listeners().UnRegisteListener(this);
    Stop();
}

void CustomGuide_WaitGameWin::Start() {
    CustomGuide::Start();
    Listeners().RegisteListener(this);
    EventCenter::AddListener(EventType::Battle, EventID::EnterLevel,
                             Bind(this, &CustomGuide_WaitGameWin::OnEnterLevel));
}

// Drops both registrations made in Start before the base ends the step, so a level entered later
// cannot register a finished step again.
void CustomGuide_WaitGameWin::Stop() {
    Listeners().UnRegisteListener(this);
    EventCenter::RemoveListener(EventType::Battle, EventID::EnterLevel,
                                Bind(this, &CustomGuide_WaitGameWin::OnEnterLevel));
    CustomGuide::Stop();
}

void CustomGuide_WaitGameWin::OnBattleFlowGameEnd(BattleResult result) {
    // Other results are ignored without unregistering, which leaves the EnterLevel listener in
    // place for the next attempt.
    if (result == BattleResult::Win) Stop();
}

void CustomGuide_WaitGameWin::OnEnterLevel(int) {
    Listeners().RegisteListener(this);
}

bool CustomGuide_WaitLevelEnter::IsAwaited(const int& level) const {
    return level == ToInt(customArgs);
}

bool CustomGuide_WaitMonsterWaveEnd::IsAwaited(const Ref<MonsterWaveInfo>& wave) const {
    const std::vector<std::string> parts = Split(customArgs, '_');
    // "12_3" awaits wave 3 of node 12. A null wave or an argument without the second part never
    // matches, so the step goes on waiting.
    return wave && parts.size() > 1 && wave->nodeId == ToInt(parts[0]) && wave->wave == ToInt(parts[1]);
}

bool CustomGuide_WaitTimeLineEnd::IsAwaited(const Ref<TimeLineObject>& timeLine) const {
    return NameOf(timeLine) == customArgs;
}

bool CustomGuide_WaitTimeLineStart::IsAwaited(const Ref<TimeLineObject>& timeLine) const {
    return NameOf(timeLine) == customArgs;
}

bool CustomGuide_WaitExecuteTLEnd::IsAwaited(const Ref<TimeLineObject>& timeLine) const {
    // A partial match is enough here: "Execute" accepts a timeline named "Execute_01", which
    // CustomGuide_WaitTimeLineEnd would reject.
    return Contains(NameOf(timeLine), customArgs);
}

void CustomGuide_CreateTriggerItem::Start() {
    CustomGuide::Start();
    // Only the id is needed to name the prefab; OnLoaded splits customArgs again for the rest.
    // "door@1_0_2@1" loads SceneTriggerItem_door, places it at (1, 0, 2) and shows it.
    const std::string id = Split(customArgs, '@').at(0);
    ResMgr::LoadAsyncWithin("SceneTriggerItem_" + id, ResSuffix::prefab,
                            Bind(this, &CustomGuide_CreateTriggerItem::OnLoaded));
}

void CustomGuide_CreateTriggerItem::OnLoaded(Ptr<IRes> res) {
    const std::vector<std::string> parts = Split(customArgs, '@');
    // Without the item the guide goes on: the steps that want it pass it by.
    const Ref<SceneTriggerItem> item = res ? ResKitExstensions::Instantiate<SceneTriggerItem>(res) : nullptr;
    if (item) {
        // A missing position means the origin, and a missing third part, or anything there but
        // "1", leaves the item hidden.
        item->Init(parts.at(0), StringEx::ToVector3(parts.size() > 1 ? parts[1] : "0_0_0", '_'));
        item->Owner().SetActive(parts.size() > 2 && parts[2] == "1");
        // Published only when an item was made, so a failed load leaves the earlier shared
        // reference as it was.
        CustomGuide_ShowTriggerItem::item = item;
    }
    Stop();
}

void CustomGuide_OpenPop::Start() {
    CustomGuide::Start();
    // Only the text before the first underscore names the panel: "Shop_2" opens "Shop", so a panel
    // whose own name has an underscore cannot be reached this way.
    UIMgr::Pop(PopPanel::Create(Split(customArgs, '_').at(0)).SetBlur(true), PopType::Now);
    Stop();
}

void CustomGuide_OpenUnlockPop::Start() {
    CustomGuide::Start();
    UIMgr::Pop(PopPanel::CreateWithPriority(PopName::PopItemUnlock, 2), PopType::Queue);
    Stop();
}

void CustomGuide_WaitDrop::OnMonsterAddState(FrameMonster& monster, MonsterState state, const Args&) {
    if (state != MonsterState::Death) return;
    // The cast gives null for a monster with no drop or with another kind of drop; such a death is
    // ignored and the wait goes on.
    const Ptr<GameMonsterDrop> drop = monster.Drop.As<GameMonsterDrop>();
    if (!drop) return;
    const int kind = ToInt(customArgs);
    // The argument picks which part of the drop is looked at, so a monster that leaves only an
    // item does not satisfy "0". Any number other than 0 or 1 matches nothing.
    if ((kind == 0 && drop->dropSupply) || (kind == 1 && drop->dropItem)) Stop();
}

void CustomGuide_WaitUIOpen::Start() {
    CustomGuide::Start();
    UIMgr::AddOnPanelOpenStartListener(Bind(this, &CustomGuide_WaitUIOpen::OnPanelOpen));
}

void CustomGuide_WaitUIOpen::OnPanelOpen(Panel& panel, const Args&) {
    // Both names are turned into UIName values before they are compared, so the match is on the
    // enum and not on the text.
    if (ToEnum<UIName>(panel.panelInfo.name) != ToEnum<UIName>(customArgs)) return;
    UIMgr::RemoveOnPanelOpenStartListener(Bind(this, &CustomGuide_WaitUIOpen::OnPanelOpen));
    Stop();
}

void CustomGuide_WaitPlayerNameChanged::Start() {
    CustomGuide::Start();
    PlayerSystem::Instance().onPlayerNameChanged.Add(Bind(this, &CustomGuide_WaitPlayerNameChanged::OnNameChanged));
}

// The new name is not looked at; any change signalled while the step listens ends it.
void CustomGuide_WaitPlayerNameChanged::OnNameChanged(const std::string&) {
    PlayerSystem::Instance().onPlayerNameChanged.Remove(Bind(this, &CustomGuide_WaitPlayerNameChanged::OnNameChanged));
    Stop();
}

void CustomGuide_WaitPlayUnlockFunctionAni::Start() {
    CustomGuide::Start();
    const auto pending = UnlockFunctionSystem::Instance().GetNeedPlayAniFunctionNames();
    if (pending.empty()) return Stop();
    // The count is taken once, at the start: three pending functions give a wait of 6 seconds, and
    // functions unlocked during the wait do not lengthen it.
    timer_ = TimeTask::Allocate(2.0f * pending.size(), 1, false);
    timer_->AddEndListener(Bind(this, [this] { Stop(); })).Start();
}

TORVEX_TYPE(CustomGuide_AddEquipItem, CustomGuide);
TORVEX_TYPE(CustomGuide_AddSkinKey, CustomGuide);
TORVEX_TYPE(CustomGuide_PutItemInBag, CustomGuide);
TORVEX_TYPE(CustomGuide_RemoveItem, CustomGuide);
TORVEX_TYPE(CustomGuide_ChangePlayerCurHp, CustomGuide);
TORVEX_TYPE(CustomGuide_CreateUnlockItem, CustomGuide);
TORVEX_TYPE(CustomGuide_SetPetStatus, CustomGuide);
TORVEX_TYPE(CustomGuide_EnterLevel, CustomGuide);
TORVEX_TYPE(CustomGuide_EquipItem, CustomGuide);
TORVEX_TYPE(CustomGuide_GetWeapon, CustomGuide);
TORVEX_TYPE(CustomGuide_UnlockItem, CustomGuide);
TORVEX_TYPE(CustomGuide_Joystick, CustomGuide);
TORVEX_TYPE(CustomGuide_TouchPad, CustomGuide);
TORVEX_TYPE(CustomGuide_ShowUseBtn, CustomGuide);
TORVEX_TYPE(CustomGuide_PickUpItem, CustomGuide);
TORVEX_TYPE(CustomGuide_ShowTriggerItem, CustomGuide);
TORVEX_TYPE(CustomGuide_ResetEntryLevel, CustomGuide);
TORVEX_TYPE(CustomGuide_WaitSecond, CustomGuide);
TORVEX_TYPE(CustomGuide_WaitButtonLoaded, CustomGuide);
// BattleWaitStep has an entry of its own because the steps derived from it name it as their base.
TORVEX_TYPE(BattleWaitStep, CustomGuide);
TORVEX_TYPE(CustomGuide_WaitKillMonster, BattleWaitStep);
TORVEX_TYPE(CustomGuide_WaitKillBoss, BattleWaitStep);
TORVEX_TYPE(CustomGuide_WaitMonsterBornEnd, BattleWaitStep);
TORVEX_TYPE(CustomGuide_WaitMonsterStiff, CustomGuide);
TORVEX_TYPE(CustomGuide_WaitShoot, CustomGuide);
TORVEX_TYPE(CustomGuide_WaitSwitchWeapon, CustomGuide);
TORVEX_TYPE(CustomGuide_WaitGameWin, CustomGuide);
// Steps built on the WaitEventStep template name CustomGuide as their base here, since the
// template itself has no entry.
TORVEX_TYPE(CustomGuide_WaitLevelEnter, CustomGuide);
TORVEX_TYPE(CustomGuide_WaitMonsterWaveEnd, CustomGuide);
TORVEX_TYPE(CustomGuide_WaitTimeLineEnd, CustomGuide);
TORVEX_TYPE(CustomGuide_WaitTimeLineStart, CustomGuide);
TORVEX_TYPE(CustomGuide_WaitExecuteTLEnd, CustomGuide);
TORVEX_TYPE(CustomGuide_WaitReceiveEvent, CustomGuide);
TORVEX_TYPE(CustomGuide_WaitUseButton, CustomGuide);
TORVEX_TYPE(CustomGuide_WaitUIOpen, CustomGuide);
TORVEX_TYPE(CustomGuide_WaitPlayerNameChanged, CustomGuide);
TORVEX_TYPE(CustomGuide_WaitPlayUnlockFunctionAni, CustomGuide);
TORVEX_TYPE(CustomGuide_WaitReceiveHandbookDrop, CustomGuide);
TORVEX_TYPE(CustomGuide_CreateTriggerItem, CustomGuide);
TORVEX_TYPE(CustomGuide_OpenPop, CustomGuide);
TORVEX_TYPE(CustomGuide_OpenUnlockPop, CustomGuide);
TORVEX_TYPE(CustomGuide_WaitDrop, BattleWaitStep);

}  // namespace Game
