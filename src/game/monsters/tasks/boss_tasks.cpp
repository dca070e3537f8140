// The tasks of the bosses' trees: the gold goblin's escape through its portal, and the FoodKing's frantic skills.

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/core/reflection.h"
#include "framework/core/geometry/math_util.h"
#include "framework/core/scene/flight.h"
#include "framework/core/time/time_task.h"
#include "framework/core/time/timer_slot.h"
#include "framework/resources/effects/scene_effect.h"
#include "framework/resources/loading/object_mgr.h"
#include "game/battle/controllers/battle_monster_ctrl.h"
#include "game/data/config/monster_data.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/kinds/npc_klok_ctrl.h"
#include "game/monsters/modules/monster_bt_nodes.h"
#include "game/monsters/skills/skill.h"
#include "game/services/analytics.h"
#include "game/startup/audio_system.h"

namespace Game {
namespace {

// Runs two boss behaviours as tree tasks that keep reporting Running, while timers and callbacks
// carry the action on. The goblin goes through a cycle of move, rest and move on, steered by flags
// that OnUpdate tests each time; the cycle ends in a jump whose completion recycles the monster.
// The FoodKing picks one skill at a time until its health is low. From then on its update does
// nothing more, and repeating timers fire the skills.
constexpr char kRunClip[] = "NPC_Klok@Move@Run";
constexpr char kIdleClip[] = "NPC_Klok@Idle@Idle";
constexpr char kJumpClip[] = "NPC_Klok@Escape@Jump";
constexpr char kIdleSound[] = "bs_m_gebulin_idle";
constexpr char kPortalSound[] = "bs_m_gebulin_chuansong";
constexpr char kJumpSound[] = "bs_m_gebulin_jump";
constexpr char kPortalOpen[] = "Particle_KlokTransfer1";
constexpr char kPortalClose[] = "Particle_KlokTransfer2";
constexpr float kTurnSpeed = 300;
constexpr float kTurnOffset = 30;
constexpr float kJumpBelow = 0.7f;
constexpr float kJumpHeight = 1;
constexpr float kJumpStep = 0.02f;
constexpr float kJumpTime = 0.5f;
constexpr float kJumpDelay = 0.3f;
constexpr int kFranticFirst = 3;
constexpr int kFranticCount = 3;

}  // namespace

/// The gold goblin runs along its node's flee points, idling at each, and at the last but one opens a portal at the
/// last and jumps into it. Killed meanwhile, it closes the portal instead.
class DoKlokRunAway final : public MonsterBTAction {
public:
    void OnStart() override {
        MonsterBTAction::OnStart();
        const BattleMonsterCtrl& monsters = BattleMonsterCtrl::Instance();
        if (monsters.curNodeKlokFleePoints.empty()) return;

        // A copy of the route, so the run does not depend on the controller's list, which belongs
        // to the current node.
        list = monsters.curNodeKlokFleePoints;
        transferPos = list.back();
        targetIndex = 0;
        Monster->Move->SetSpeed(Monster->RunData->monsterData->baseSpeed);
        Monster->Anim->Play(kRunClip);
        Monster->Move->MoveTo(list[0]);
        isIdle = false;
        isOver = false;
    }

    BTNodeResult OnUpdate() override {
        MonsterBTAction::OnUpdate();
        // Polled at each update, so the flags matter: isIdle keeps a rest from being started again
        // while the goblin still stands at its point, and isOver rules out another once the portal
        // is open.
        if (!list.empty() && Monster->Move->IsMoveEnd() && !isIdle && !isOver) Rest();
        return Report(BTNodeResult::Running);
    }

    std::vector<Vector3> list;
    // Index of the point being run to or rested at. Only GoOn advances it.
    int targetIndex = 0;
    Vector3 transferPos{0};
    TimerSlot idleTT;
    bool isIdle = false;
    bool isOver = false;
    Ref<SceneEffect> effect1;
    Ref<SceneEffect> effect2;

private:
    // With 5 points this holds at index 3, the fourth point; the fifth is where the portal opens
    // and is not walked to.
    bool AtLastButOne() const { return static_cast<int>(list.size()) == targetIndex + 2; }

    void Rest() {
        isIdle = true;
        Monster->Move->Pause();
        // The rest lasts as long as the idle clip, because the length that Play returns is given
        // to the timer below.
        const float idleTime = Monster->Anim->Play(kIdleClip);
        AudioSystem::PlayAudio(kIdleSound, Monster->View->Transform()->Position());
        if (AtLastButOne()) {
            AudioSystem::PlayAudio(kPortalSound, transferPos);
            effect1 = PlayPortal(kPortalOpen);
            if (effect1) Monster->View->Rotate2Target(&effect1->Owner(), kTurnSpeed, kTurnOffset);
            // Set before the timer starts, and it stays set through the jump, when isIdle is false
            // again.
            isOver = true;
        }
        idleTT.Start(idleTime, Bind(this, &DoKlokRunAway::GoOn)).AddRunningListener(Bind(this, [this](TimeTask&) {
            if (Monster->RunData->IsAlive()) return;
            ClosePortal();
            // Stopping the timer from its own listener keeps GoOn from running for a dead goblin,
            // and keeps the portal from being closed again at the next tick.
            idleTT.Stop();
        }));
    }

    // Opening and closing effects share the last point and its rotation, or no rotation if the
    // node gives none. The effect does not end by itself: the open portal stays until ClosePortal
    // or Vanish recycles it.
    Ref<SceneEffect> PlayPortal(const char* name) const {
        const std::vector<Vector3>& turns = BattleMonsterCtrl::Instance().curNodeKlokFleePointRotations;
        const Vector3 angles = turns.empty() ? Vector3(0) : turns.back();
        const Ref<SceneEffect> portal = SceneEffect::Allocate(name, SceneEffect::kUntilRecycled);
        portal->Play(CommonSceneObjects::Instance().MTempMemoryTrans(), transferPos, Vector3(0), angles, Vector3(1));
        return portal;
    }

    void ClosePortal() {
        if (effect1 && !effect1->IsRecycled) effect1->RecycleSelf();
        effect1 = nullptr;
        AudioSystem::PlayAudio(kPortalSound, transferPos);
        effect2 = PlayPortal(kPortalClose);
    }

    void GoOn() {
        isIdle = false;
        // Gives the same answer as in Rest, since the index has not changed in between. With 5
        // points the goblin is sent to indices 1, 2 and 3 in turn, and at 3 it takes the jump
        // below.
        if (!AtLastButOne()) {
            Monster->Move->UnPause();
            Monster->Anim->Play(kRunClip);
            ++targetIndex;
            Monster->Move->MoveTo(list.at(targetIndex));
            return;
        }
        if (const Ref<NPC_KlokCtrl> goblin = Monster->Ctrl.As<NPC_KlokCtrl>()) goblin->isGold = true;
        const Ref<SceneObject> body = Monster->View->Transform();
        const Vector3 start = body->Position();
        // The jump ends 0.7 below the portal's point: a portal at height 1 gives an end at 0.3.
        // Movement is still paused from Rest, so only the tween moves the body.
        const Vector3 end = transferPos - Vector3(0, kJumpBelow, 0);
        const Vector3 middle = MathUtil::GetPos4Parabolic(start, end, kJumpHeight, 0.5f);
        Monster->Anim->Play(kJumpClip);
        AudioSystem::PlayAudio(kJumpSound, start);
        // The body waits 0.3 seconds and then flies for 0.5, so Vanish comes about 0.8 seconds
        // after the clip starts.
        TransformEx::DOBezier(body, {start, middle, end}, kJumpStep, kJumpTime, Bind(this, &DoKlokRunAway::Vanish))
            ->SetDelay(kJumpDelay);
        // Reported when the jump begins and not when the goblin is gone.
        Analytics::Report("gold_goblin", {{"goblin_runaway", "success"}});
    }

    void Vanish() {
        if (effect1 && !effect1->IsRecycled) effect1->RecycleSelf();
        effect1 = nullptr;
        effect2 = PlayPortal(kPortalClose);
        // The state is set before the recycling, which comes last because it gives the monster
        // away.
        Monster->State->AddStation(MonsterState::SpecialDeath);
        Monster->Recycle2Cache();
    }
};

/// The FoodKing casts its ranged skills until its health falls to `franticLimit`; then it fires its fourth to sixth
/// skills at once, and again on each of their cool-downs.
class DoFoodKingUseSkill final : public MonsterBTAction {
public:
    void OnStart() override {
        MonsterBTAction::OnStart();
        // Keeps the king from casting in the first seconds; with the default that is 5. OnUpdate
        // does nothing until this has fired.
        delayTT.Start(delayTime, Bind(this, [this] { canUseSkill = true; }));
    }

    BTNodeResult OnUpdate() override {
        MonsterBTAction::OnUpdate();
        if (!canUseSkill || isFrantic) return Report(BTNodeResult::Running);

        // The limit itself counts: at 0.4, a health share of 0.4 turns the king frantic and one of
        // 0.41 does not. The early return above skips this line afterwards, so healing does not
        // calm it again.
        isFrantic = franticLimit >= Monster->RunData->HpShare();
        FrameMonsterSkill& skills = *Monster->Skill;
        if (isFrantic && skills.isEnable) {
            Monster->Battle->SeekTarget();
            BecomeFrantic(skills);
        } else if (!isFrantic && skills.isEnable && !skills.isUsingSkill) {
            Monster->Battle->SeekTarget();
            // There may be no ranged skill to give at the moment, so curSkill can become null and
            // is tested before use. The next update tries again.
            skills.curSkill = skills.GetSkill(SkillType::Remote, true);
            if (skills.curSkill && !skills.curSkill->isUsingSelf) skills.curSkill->Use();
        }
        return Report(BTNodeResult::Running);
    }

    void OnEnd() override {
        MonsterBTAction::OnEnd();
        // The timers call into this task and the king's skills, so they must not outlive the
        // node's run.
        for (TimerSlot* timer : {&skill1TT, &skill2TT, &skill3TT, &delayTT})
            timer->Stop();
    }

    bool isFrantic = false;
    float franticLimit = 0.4f;
    TimerSlot skill1TT;
    TimerSlot skill2TT;
    TimerSlot skill3TT;
    bool canUseSkill = false;
    float delayTime = 5;
    TimerSlot delayTT;

private:
    void BecomeFrantic(FrameMonsterSkill& skills) {
        // A copy: a skill's use runs its queue at once, which may change the monster's skills.
        const std::vector<Ptr<Skill>> list = skills.GetSkills();  // NOLINT(performance-unnecessary-copy-initialization)
        // Fires at once, since a repeating timer would bring the first use only after a full
        // cool-down.
        for (size_t index = kFranticFirst; index < list.size(); ++index)
            list[index]->FoodKingUse();
        // With five skills, those at indices 3 and 4 have been fired once above, and no timers are
        // set up, because the loop below reads three entries without checking.
        if (list.size() < kFranticFirst + kFranticCount) {
            // Past the game's log switch: the row is wrong, and the king fights on with what it has.
            Log::Error(
                Format("FoodKing {0} has {1} skills, fewer than six", Monster->RunData->monsterData->ID, list.size()));
            return;
        }
        // Addresses of the task's own fields, so the pointers captured below stay good after this
        // method returns and OnEnd can stop the same timers.
        TimerSlot* timers[kFranticCount] = {&skill1TT, &skill2TT, &skill3TT};
        for (int slot = 0; slot < kFranticCount; ++slot) {
            const Ptr<Skill>& skill = list[kFranticFirst + slot];
            TimerSlot* timer = timers[slot];
            // Each skill repeats on its own cool-down, independent of the other two. The skill is
            // captured as an owning pointer, so it lives on even if the monster's list changes.
            timer->Repeat(skill->cd, Bind(this, [this, skill, timer] {
                              // A dead king does not cast: the timer stops itself at its first
                              // tick after the death.
                              if (!Monster->RunData->IsAlive()) return timer->Stop();
                              skill->FoodKingUse();
                          }));
        }
    }
};

TORVEX_TYPE(DoKlokRunAway, MonsterBTAction);
TORVEX_TYPE(DoFoodKingUseSkill, MonsterBTAction);

}  // namespace Game
