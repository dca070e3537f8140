/*
 * Runs one entry effect: a chance roll, a battle event, then either a buff or the effect's own
 * action. Init has to come first, since the later steps read the entry data and the buffer it
 * stores. EntryCoolDown can stand in front of OnActive and blocks it while isOk_ is false; its
 * patterns skip the roll in Run. The free functions at the end gather monsters in a radius and
 * damage a monster's body part.
 */
#include "game/role/entries/entry_effect.h"

#include <cmath>

#include "engine/base/text.h"
#include "framework/core/collections/random_choice.h"
#include "framework/core/events/event_center.h"
#include "framework/core/log/game_log.h"
#include "framework/core/text/splite_key.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/time_task.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/controllers/battle_monster_ctrl.h"
#include "game/data/config/entry_data.h"
#include "game/data/event_id.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/monster_component.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_equipment_ctrl.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/role/damage/damage_info.h"
#include "game/role/damage/damage_part.h"
#include "game/role/player.h"
#include "game/role/weapons/weapon4battle.h"

namespace Game {

void EntryEffect::Init(float probability_, Ptr<EntryData> entryData_, Ref<IBuffer> buffer_, Ref<IEntryer> entryer_,
                       Ref<IPlayer> player_) {
    probability = probability_;
    entryData = std::move(entryData_);
    buffer = buffer_;
    entryer = entryer_;
    player = player_;
    // Comes last so that OnInit can already read the stored fields, for example through
    // FloatField.
    OnInit();
}

bool EntryEffect::Run(const Args& args) {
    if (!FloatEx::RandomSuccess(probability)) return false;
    OnActive(args);
    return true;
}

// The event goes out before the buff or action. An entry with a buff does not reach
// OnActiveFunctional.
void EntryEffect::OnActive(const Args& args) {
    AnnounceActive();
    if (!AddEntryBuff(args)) OnActiveFunctional(args);
}

void EntryEffect::AnnounceActive() const {
    EventCenter::SendEvent(EventType::Battle, EventID::EntryEffect, entryData);
}

bool EntryEffect::AddEntryBuff(const Args& args) {
    if (entryData->buffId < 1) return false;
    buffer->AddBuff(entryData, args);
    const auto* carrier = dynamic_cast<const Object*>(buffer.Get());
    GameLog::LogFormat("词条{0}激活了：结果===>>> {1}添加了buff：{2}", entryData->ID,
                       carrier ? carrier->RuntimeType().Name() : std::string_view("?"), entryData->buffId);
    return true;
}

std::vector<std::string> EntryEffect::Fields() const {
    return Split(entryData->args, SpliteKey::splite1);
}

// An index past the last field gives 0, so a missing field looks the same as a written 0.
float EntryEffect::FloatField(size_t index) const {
    const std::vector<std::string> fields = Fields();
    return index < fields.size() ? ToFloat(fields[index]) : 0;
}

// Stops the earlier timer first, since its end would reopen the new cooldown too soon. The
// callback keeps a pointer to this object, which must therefore outlive the running timer. With
// isShow, listeners get false at the start and true at the end.
void EntryCoolDown::Start(EntryEffect& owner, float seconds, bool isShow) {
    Stop();
    isOk_ = false;
    Ptr<EntryData> data = owner.entryData;
    cdTT_ = TimeTask::Allocate(seconds, 1)
                ->AddEndListener(Bind(&owner,
                                      [this, isShow, data] {
                                          isOk_ = true;
                                          if (isShow)
                                              EventCenter::SendEvent(EventType::Battle, EventID::EntryEffectShow, data,
                                                                     true);
                                      }))
                .Start();
    if (isShow) EventCenter::SendEvent(EventType::Battle, EventID::EntryEffectShow, data, false);
}

// Leaves isOk_ untouched: a cooldown stopped halfway stays closed until Reset, or until a new
// Start runs out.
void EntryCoolDown::Stop() {
    if (cdTT_) cdTT_->Stop();
    cdTT_ = nullptr;
}

void EntryCoolDown::Reset() {
    Stop();
    isOk_ = true;
}

bool EntryCoolDown::RunPatternA(EntryEffect& owner, const Args& args) {
    if (!isOk_) return false;
    if (owner.entryData->cd <= 0) return true;
    Start(owner, owner.entryData->cd);
    owner.OnActive(args);
    return true;
}

bool EntryCoolDown::RunPatternB(EntryEffect& owner, float cdTime, const Args& args) {
    if (!isOk_) return false;
    // Started before OnActive, so that an effect that triggers itself again while acting finds the
    // cooldown closed. A cdTime of 0 or less starts none.
    if (cdTime > 0) Start(owner, cdTime);
    owner.OnActive(args);
    return true;
}

namespace {

// The edge counts as inside: at radius 5 a monster exactly 5 away is taken. One without a location
// is not.
bool IsWithin(const FrameMonster& monster, Vector3 center, float radius) {
    const Ref<SceneObject> location = monster.location();
    return location && glm::distance(location->Position(), center) <= radius;
}

}  // namespace

void CollectNearMonsters(Vector3 center, float radius, std::vector<Ref<FrameMonster>>& into) {
    into.clear();
    const BattleMonsterCtrl& monsters = BattleMonsterCtrl::Instance();
    for (const auto* list : {&monsters.curNodeMonsters, &monsters.summonMonsters}) {
        for (const Ptr<FrameMonster>& monster : *list) {
            if (monster && IsWithin(*monster, center, radius)) into.emplace_back(monster);
        }
    }
}

// Each list is walked from its end, but the node's monsters still precede the summoned ones: [a,
// b] and [c, d] give b, a, d, c. A null except leaves nobody out.
void CollectNearMonstersBackwards(Vector3 center, float radius, const FrameMonster* except,
                                  std::vector<Ref<FrameMonster>>& into) {
    into.clear();
    const BattleMonsterCtrl& monsters = BattleMonsterCtrl::Instance();
    for (const auto* list : {&monsters.curNodeMonsters, &monsters.summonMonsters}) {
        for (auto it = list->rbegin(); it != list->rend(); ++it) {
            const Ptr<FrameMonster>& monster = *it;
            if (monster && monster.Get() != except && IsWithin(*monster, center, radius)) into.emplace_back(monster);
        }
    }
}

void HurtMonsterBody(FrameMonster& monster, DamageType damageType, const std::string& damageSubType, float value) {
    const Ref<DamagePart> body =
        monster.View->MonoComponent ? monster.View->MonoComponent->GetDamagePart(MonsterPart::Body) : nullptr;
    if (!body) return GameLog::LogErrorFormat("怪物{0}没有身体受击部位，词条伤害跳过", monster.RuntimeType().Name());

    // Without a role the hit still goes in, with no maker and a zero direction.
    const Ref<BattleRole> role = BattleMediation::role;
    const Ref<IDamageMaker> maker = role ? role->EquipmentCtrl->currentWeapon.Get() : nullptr;
    Vector3 dir(0);
    if (role && role->ViewCtrl && monster.location()) {
        const Vector3 delta = monster.location()->Position() - role->ViewCtrl->Owner().Position();
        constexpr float kSamePlace = 0.00001f;
        // Positions that coincide keep the zero direction, because normalizing a zero vector
        // divides by zero. From (0, 0, 0) to (3, 0, 4) the length is 5 and the direction (0.6, 0,
        // 0.8).
        if (glm::length(delta) >= kSamePlace) dir = glm::normalize(delta);
    }
    body->OnHurt(
        DamageInfo::CreateDamageInfo<DamageInfo_Normal>(maker, body, damageType, damageSubType, value, dir, 0));
}

// Gives null for an index beyond the arguments, so callers have to test the result.
Ref<FrameMonster> MonsterArg(const Args& args, size_t index) {
    return index < args.size() ? args[index].As<Ref<FrameMonster>>() : nullptr;
}

}  // namespace Game
