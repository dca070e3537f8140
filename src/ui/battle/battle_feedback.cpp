// What the fight tells the player on the battle HUD: kills, rewards and the hits that the role takes.

#include "engine/animation/tween.h"
#include "engine/animation/widget_tweens.h"
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/reflection.h"
#include "framework/core/events/event_center.h"
#include "framework/core/log/game_log.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/time/time_task.h"
#include "framework/ui/guide/guide_mgr.h"
#include "game/battle/battle_listener_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/level/monster_info.h"
#include "game/data/config/monster_data.h"
#include "game/data/event_id.h"
#include "game/modes/battle_mode_system.h"
#include "game/modes/pvp/pvp_role_weapon.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/modules/frame_monster_mind.h"
#include "game/monsters/modules/frame_monster_view.h"
#include "game/monsters/monster_component.h"
#include "game/monsters/skills/monster_skill_effect.h"
#include "game/monsters/skills/skill.h"
#include "game/pets/battle_pet.h"
#include "game/progression/player_system.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_data_ctrl.h"
#include "game/role/damage/damage_info.h"
#include "game/scene/pickables/pickable_object.h"
#include "ui/battle/battle_panel.h"
#include "ui/battle/crosshair.h"
#include "ui/battle/widgets/battle_notices.h"
#include "ui/battle/widgets/blood_line.h"
#include "ui/battle/widgets/flay_text.h"
#include "ui/battle/widgets/kill_notices.h"
#include "ui/battle/widgets/role_hurt_effect.h"
#include "ui/battle/widgets/screen_markers.h"
#include "ui/battle/widgets/world_tips.h"

namespace Game::UI {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;

constexpr int kSerialKillGuide = 1901;

/// Every widget of that kind out of its pool goes back, the last first.
template <class T>
void RecycleEvery() {
    const auto widgets = SafeObjectPool<T>::Instance().GetPoolList(std::nullopt);
    for (auto widget = widgets.rbegin(); widget != widgets.rend(); ++widget) {
        // Null entries and widgets already back in the pool are skipped, so none is returned
        // twice.
        if (*widget && !(*widget)->IsRecycled) (*widget)->DoRecycle();
    }
}

/// The medals that a special kill of each kind earns.
int MedalsOf(DeadMode mode) {
    // A headshot earns 2 and a trap kill 1. A kind not listed here, such as a normal kill, earns
    // 0, so a new kind of special kill pays nothing until it is given a case.
    switch (mode) {
        case DeadMode::YJBS:
        case DeadMode::Instantkill:
        case DeadMode::Head:
        case DeadMode::Weak:
            return 2;
        case DeadMode::Excute:
        case DeadMode::Trap:
        case DeadMode::Bangalore:
            return 1;
        default:
            return 0;
    }
}

/// The PVP opponent's hits are shown by the opponent's own widgets.
bool IsOpponentHit(const DamageInfo& damage) {
    // The cast of a null maker gives null, so damage without a maker counts as not the opponent's.
    return dynamic_cast<const PVPRoleWeapon*>(damage.damageMaker.Get()) != nullptr;
}

/// A pet fights for the player only when the player's role owns it.
bool IsOpponentPetHit(const DamageInfo& damage) {
    const auto* pet = dynamic_cast<const BattlePet*>(damage.damageMaker.Get());
    if (!pet) return false;
    // Held as the owner interface, so that the comparison below is between pointers of one type.
    // While there is no player role, a hit by any pet counts as the opponent's; so does one by a
    // pet without an owner once the role exists.
    const IBattlePetOwner* playerRole = BattleMediation::role.Get();
    return !playerRole || pet->owner.Get() != playerRole;
}

}  // namespace

// Stays silent in a duel and until the guide step for serial kills is done. Otherwise the count
// goes to two texts, the plain one and the animated one, and both must read the same: a count of 3
// gives "x3" in each.
void BattlePanelView::OnSerialKillStart(int count) {
    if (BattleModeSystem::Instance().IsDuel() || !GuideMgr::IsGuideDone(kSerialKillGuide)) {
        return;
    }
    BattleFeedback& feedback = *Widgets().feedback;
    Show(feedback.serialKillTip);
    const std::string text = Format("x{0}", count);
    feedback.serialKillCount->SetText(text);
    feedback.serialKillCountEffect->SetText(text);
    // Shown anew, so that its appearance starts over.
    Hide(feedback.serialKillCountEffect);
    Show(feedback.serialKillCountEffect);
}

void BattlePanelView::OnSerialKillBreak() {
    Hide(Widgets().feedback->serialKillTip);
}

// Nothing is shown in a duel, while a guide popup is open, or during the notice that OnKlokBorn
// raises. In tower mode the tip alone is left out and the medal message still appears.
void BattlePanelView::OnSpecialKillTip(DeadMode mode, int count) {
    const BattleModeSystem& modes = BattleModeSystem::Instance();
    if (modes.IsDuel() || isShowGuidPop || isKlokBorn) return;
    if (!modes.IsCurrent(BattleMode::BattleMode_Tower)) Widgets().feedback->specialKillTip->RefreashTip(mode, count);
    BattleMessage::Allocate(BattleMessageType::MedalCount, MedalsOf(mode), Widgets().feedback->battleMessageParent);
}

void BattlePanelView::SetFadeSpecialKillTip() {
    Widgets().feedback->specialKillTip->SetFade();
}

// Raises a notice for two seconds and sets the flag that makes OnSpecialKillTip return early, so
// the two do not compete for the player's attention. A special kill tip already on screen is made
// transparent at once.
void BattlePanelView::OnKlokBorn() {
    constexpr float kNoticeSeconds = 2;
    isKlokBorn = true;
    Show(Widgets().feedback->klokBorn);
    Widgets().feedback->specialKillTip->cg->alpha = 0;
    // The timer of an earlier notice must stop first, or it would close the new one early. With
    // births at 0 and 1.5 seconds, the notice closes at 3.5 and not at 2.
    if (klokBornTask) klokBornTask->Stop();
    klokBornTask =
        TimeTask::Allocate(kNoticeSeconds, 1)->AddEndListener(Bind(this, &BattlePanelView::HideKlokBorn)).Start();
}

// Runs when the timer ends and can also be called sooner, which is why it stops the task itself.
// Clearing the flag lets special kill tips appear again.
void BattlePanelView::HideKlokBorn() {
    if (klokBornTask) klokBornTask->Stop();
    isKlokBorn = false;
    Hide(Widgets().feedback->klokBorn);
}

// Uses the same message kind as the gold from kills in PayKills, so both look alike in the message
// list.
void BattlePanelView::OnGetKlokGold(int amount) {
    BattleMessage::Allocate(BattleMessageType::DemonGold, amount, Widgets().feedback->battleMessageParent);
}

void BattlePanelView::ShowKillTip(const DamageInfo& damage) {
    if (!IsOpponentHit(damage)) Widgets().feedback->killTip->KillTipShow();
}

void BattlePanelView::OnPickUpSomething(PickableObjetInfo info) {
    GameLog::Log(Format("pickableObjetInfo:icon = {0},count = {1}", info.icon, info.count));
    PickUpItem::Allocate(info, Widgets().feedback->pickUpObjParent);
}

void BattlePanelView::RecycleNotices() {
    PickUpItem::RecycleAll();
    BattleMessage::RecycleAll();
}

void BattlePanelView::OnMonsterStiff(FrameMonster& monster, const Args& args) {
    const Ref<MonsterComponent> body = monster.View ? monster.View->MonoComponent : nullptr;
    // The order of the tests matters: the body is checked before it is asked about the camera, and
    // the arguments are checked for presence and type before the value is read. A monster out of
    // view gets no tip.
    if (!body || !body->IsInCameraView() || args.empty() || !args[0].Is<float>()) return;
    ExecuteTip::Allocate(&monster, args[0].As<float>(), Widgets().feedback->bloodLineParent);
}

void BattlePanelView::ShowMonsterUITip(FrameMonster& monster) {
    MonsterUITip::Allocate(Widgets().feedback->monsterUITip)->Init(&monster, Widgets().feedback->monsterUITipParent);
}

void BattlePanelView::OnMonsterUseSkill(FrameMonster& monster) {
    const Ptr<Skill> skill = monster.Skill ? monster.Skill->curSkill : nullptr;
    if (!skill || !skill->CanTalk()) return;
    // Goes out as an event with the speaker first and the words second, the order in which
    // OnTalkUITip takes them, so that talk from skills and from other senders can share one path.
    EventCenter::SendEvent(EventType::Battle, EventID::TalkUITip, &monster, skill->GetTalkContent());
}

void BattlePanelView::OnTalkUITip(Ref<Object> speaker, const std::string& content) {
    TalkUITip::Allocate(Widgets().feedback->talkUITip)->ShowTalk(Widgets().feedback->talkUITipParent, speaker, content);
}

void BattlePanelView::RecycleMonsterUITips() {
    RecycleEvery<MonsterUITip>();
}

void BattlePanelView::RecycleWorldTips() {
    RecycleEvery<ExecuteTip>();
    RecycleEvery<MonsterUITip>();
    RecycleEvery<TalkUITip>();
    // The scene tip is a single widget held by the panel and not a pooled one, so it is faded out
    // where the others are recycled.
    Widgets().notices->sceneTip->DoFade(false);
}

void BattlePanelView::RecycleMonsterSkillEffects() {
    RecycleEvery<MonsterSkillEffect>();
}

// Shows the damage number and then, for ordinary monsters, the health bar. Hits by the PVP
// opponent's weapon or by a pet that is not the player's are dropped before either.
void BattlePanelView::OnMonsterHurt(FrameMonster& monster, const Args& args) {
    const Ptr<DamageInfo> damage = args.empty() ? nullptr : args[0].As<Ptr<DamageInfo>>();
    if (!damage || IsOpponentHit(*damage) || IsOpponentPetHit(*damage)) return;
    // Comes before the tests for the bar, so bosses and stiff or executed monsters still get their
    // numbers.
    ShowDamageNumber(monster, damage, DeadMode::Normal);

    const bool isBoss = monster.MonsterInfo && monster.MonsterInfo->isBoss;
    if (isBoss || monster.State->ContainsState(MonsterState::Stiff) ||
        monster.State->ContainsState(MonsterState::Executed)) {
        return;
    }
    // A monster keeps one bar: a bar it already has is found and reused, and a new one is made
    // only when there is none. Both ways end in the reshow below, so a repeated hit brings the
    // existing bar up again.
    Ref<BloodLine> bar = BloodLine::GetTheSameMonster(monster);
    if (!bar) {
        bar = BloodLine::Allocate(Widgets().feedback->bloodLinePrefab);
        bar->Init(&monster, Widgets().feedback->bloodLineParent);
    }
    bar->ReshowBloodLine();
}

// Picks the widget class and prefab by the monster's model; both kinds go under the same parent. A
// monster without its info record takes the ordinary, following number.
void BattlePanelView::ShowDamageNumber(FrameMonster& monster, Ptr<DamageInfo> damage, DeadMode deadMode) {
    // The boss Mammon's numbers do not follow it.
    if (monster.MonsterInfo && monster.MonsterInfo->model == MonsterModel::Mammon) {
        FlyText::Allocate(Widgets().feedback->flyTextPrefab)
            ->Init(damage, &monster, Widgets().feedback->flyTextParent, deadMode);
        return;
    }
    FlayText::Allocate(Widgets().feedback->flayTextPrefab)
        ->Init(damage, &monster, Widgets().feedback->flyTextParent, deadMode);
}

// Shares its widget with OnFlyMonsterSpecialTip, which passes the name of a buff in place of this
// fixed word.
void BattlePanelView::OnMonsterImmunityState(MonsterState, Ref<FrameMonster>) {
    ObjFlyTextImmunity::Allocate(Widgets().feedback->flyImmunity)->Init(Widgets().feedback->flyTextParent, "IMMUNITY");
}

void BattlePanelView::OnFlyMonsterSpecialTip(Ref<FrameMonster>, const std::string& buffName) {
    ObjFlyTextImmunity::Allocate(Widgets().feedback->flyImmunity)->Init(Widgets().feedback->flyTextParent, buffName);
}

// Bars are closed through their own quick hide, while the numbers go straight back to the pool.
// Both lists are walked from the end, as in RecycleEvery.
void BattlePanelView::RecycleMonsterWidgets() {
    const auto bars = SafeObjectPool<BloodLine>::Instance().GetPoolList(std::nullopt);
    for (auto bar = bars.rbegin(); bar != bars.rend(); ++bar)
        (*bar)->QuickHideBloodLIne();
    const auto numbers = SafeObjectPool<FlayText>::Instance().GetPoolList(std::nullopt);
    for (auto number = numbers.rbegin(); number != numbers.rend(); ++number)
        PoolableUtil::Recycle(*number);
}

void BattlePanelView::OnShowMonsterTips(Ref<FrameMonster> monster) {
    if (!monster) return;
    MonsterTips::Allocate(MonsterTipsName::MonsterTipsNormal)->Init(monster, Widgets().feedback->monsterTipsParent);
}

void BattlePanelView::OnRefreshMammonWeakPoint(bool isLeft, float cur, float max) {
    Widgets().bossBloodLine->SetBossWeakLine(isLeft, cur, max);
}

void BattlePanelView::RecycleMonsterTips() {
    const auto tips = MonsterTips::List();
    for (auto tip = tips.rbegin(); tip != tips.rend(); ++tip)
        PoolableUtil::Recycle(*tip);
}

void BattlePanelView::OnShowShootTips(Ref<SceneObject> target, bool isBigToSmall) {
    if (!target) return;
    ShootTips::Allocate(Widgets().feedback->shootTips)
        ->ShowTips(Widgets().feedback->shootTipsTrans, target, isBigToSmall);
}

void BattlePanelView::OnShootTipsHide(Ref<SceneObject> target) {
    ++resectIndex;
    if (!target) return;
    const auto found = ShootTips::shootDic().find(target->Name());
    if (found == ShootTips::shootDic().end() || found->second.empty()) return;
    // The index is shared by all targets, so it may lie past the end of this target's list and
    // must be wrapped before use. With two tips, 1 advances to 2 and wraps to 0. The test for an
    // empty list above is what makes 0 a valid index.
    if (resectIndex >= std::ssize(found->second)) resectIndex = 0;
    const Ref<ShootTips>& tip = found->second[resectIndex];
    if (tip && !tip->IsInPool()) tip->DoRecycle();
}

void BattlePanelView::ResectAllShootTip() {
    // Emptied before the tips are recycled, so a later OnShootTipsHide finds no entry for a tip
    // that was cleared here.
    ShootTips::shootDic().clear();
    const auto tips = SafeObjectPool<ShootTips>::Instance().GetPoolList(std::nullopt);
    for (auto tip = tips.rbegin(); tip != tips.rend(); ++tip)
        (*tip)->DoRecycle();
}

// Adds up what the listed monsters yield and raises one notice for each kind of reward: three
// monsters with 10 experience each give a single message of 30. Entries whose monster or data is
// gone are passed over, and a total of zero raises no notice.
void BattlePanelView::PayKills() {
    int exp = 0;
    int soul = 0;
    int gold = 0;
    int growth = 0;
    for (const Ref<FrameMonster>& monster : monsterList) {
        if (!monster || !monster->RunData || !monster->RunData->monsterData) continue;
        const MonsterData& data = *monster->RunData->monsterData;
        exp += data.exp;
        soul += data.soulFragment;
        gold += data.demonGold;
        growth += data.growthCount;
    }
    const Ref<SceneObject>& parent = Widgets().feedback->battleMessageParent;
    const PlayerSystem& player = PlayerSystem::Instance();
    // At the highest level open to the player the experience message is left out; the other
    // rewards are still announced.
    if (exp > 0 && player.level() < player.GetOpenMaxLevel())
        BattleMessage::Allocate(BattleMessageType::Exp, exp, parent);
    if (soul > 0) BattleMessage::Allocate(BattleMessageType::SoulFragment, soul, parent);
    if (gold > 0) BattleMessage::Allocate(BattleMessageType::DemonGold, gold, parent);
    if (growth <= 0) return;
    const Ref<Text>& text = Widgets().feedback->getGrouthCount;
    // Hidden and shown again, so that a second reward restarts the text's appearance even while
    // the first is still visible.
    Hide(text);
    text->SetText(Format("+{0}", growth));
    Show(text);
    // Stopping the earlier timer gives the new text its full 0.8 seconds: after rewards at 0 and
    // 0.5 seconds it disappears at 1.3, not at 0.8.
    if (getGrouthCountTT) getGrouthCountTT->Stop();
    getGrouthCountTT = TimeTask::Allocate(0.8f, 1)
                           ->AddEndListener(Bind(this, [this] { Hide(Widgets().feedback->getGrouthCount); }))
                           .Start();
}

}  // namespace Game::UI
