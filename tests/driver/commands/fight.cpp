#include <fmt/core.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "driver/command.h"
#include "driver/steering.h"
#include "engine/core/clock.h"
#include "engine/core/loop.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/cameras/player_camera.h"
#include "game/battle/controllers/battle_monster_ctrl.h"
#include "game/battle/level/level_info.h"
#include "game/battle/level/level_text.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/kinds/mammon.h"
#include "game/monsters/monster_component.h"
#include "game/monsters/skills/mammon_skills.h"
#include "game/monsters/skills/monster_skill_effect_kinds.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/scene/machines/doors.h"
#include "game/scene/machines/riding_machines.h"
#include "support/player.h"

namespace Driver {
namespace {

using namespace Engine;
using namespace Game;
using namespace Testing;

constexpr float kDefaultSeconds = 600;
/// How long a pause of the HUD may last before the bot counts it as a window that asks for something.
constexpr float kCoveredPatience = 4;
/// It fires once its aim is this close, in degrees, and the monster this near.
constexpr float kFireAngle = 4;
constexpr float kFireRange = 30;
/// It closes in on a monster beyond this distance and backs away inside the other.
constexpr float kCloseInDistance = 9;
constexpr float kBackOffDistance = 2.5f;
/// How often a held trigger is let go for a frame.
constexpr int kRepressFrames = 90;
/// How long the role may stand without a shot before the bot starts its keys again, and for how long it lets go.
constexpr float kStallSeconds = 2;
constexpr float kLetGoSeconds = 0.2f;
constexpr float kStirDistance = 0.1f;
/// A monster's body, above its feet, for one without a chest.
constexpr float kAimHeight = 0.8f;
/// Above the ground of a hall by this much, the role stands on a ledge.
constexpr float kLedgeHeight = 1.5f;

/// Whether the bot aims at the monsters' heads, for the medals of head shots, rather than at their chests.
bool isAimAtHead = false;

/// What the bot has been through in Mammon's arena since the journey began, counted at the moments they begin or end.
struct Encounter {
    int windows = 0;
    int arrivals = 0;
    int coreHurts = 0;
    int sentOut = 0;
    int sweepsSurvived = 0;

    void Watch() {
        const bool isWindow = MammonWeakPoint::IsWindowOpen();
        const bool isInside = MammonCore::isTransferIn;
        const bool isSweep = MammonSweepMeleeSkill::isSweep;
        const Ref<BattleRole> role = BattleMediation::role;
        if (isWindow && !wasWindow_) ++windows;
        if (isInside && !wasInside_) {
            ++arrivals;
            hpOnArrival_ = BossHp();
        }
        if (!isInside && wasInside_) {
            ++sentOut;
            if (BossHp() < hpOnArrival_) ++coreHurts;
        }
        if (!isSweep && wasSweep_ && role && role->isAlive()) ++sweepsSurvived;
        wasWindow_ = isWindow;
        wasInside_ = isInside;
        wasSweep_ = isSweep;
    }

    std::string Text() const {
        return fmt::format(
            "{} stun windows, {} arrivals at the core, {} with the core hurt, {} sent out, {} sweeps "
            "survived",
            windows, arrivals, coreHurts, sentOut, sweepsSurvived);
    }

private:
    static float BossHp() {
        for (const Ptr<FrameMonster>& monster : BattleMonsterCtrl::Instance().curNodeMonsters) {
            if (monster->MonsterInfo->model == MonsterModel::Mammon) return monster->RunData->curHp;
        }
        return 0;
    }

    bool wasWindow_ = false;
    bool wasInside_ = false;
    bool wasSweep_ = false;
    float hpOnArrival_ = 0;
};

Encounter& TheEncounter() {
    static Encounter encounter;
    return encounter;
}

/// Plays the running battle by the keys and the mouse, as a player at a desktop would. It reads the scene only to
/// choose where to look and where to walk.
class Bot {
public:
    /// Fights for `seconds` of game time, until the battle ends or, when `until` names one, that widget shows, with
    /// `text` among its texts when that is given. Says whether it showed.
    bool Play(float seconds, std::string_view until = {}, std::string_view text = {}) {
        const double end = Clock::Time() + seconds;
        double coveredSince = -1;
        while (Clock::Time() < end && !BattleMediation::isGameEnd) {
            if (!until.empty() && IsShowing(until, text)) {
                ReleaseAll();
                return true;
            }
            TheEncounter().Watch();
            if (IsHudUncovered()) {
                coveredSince = -1;
                Act();
            } else {
                ReleaseAll();
                if (coveredSince < 0) coveredSince = Clock::Time();
                if (Clock::Time() - coveredSince > kCoveredPatience) {
                    fmt::print("fight: the HUD is covered: {}\n", CoverOfHud());
                    break;
                }
            }
            Loop::Step();
        }
        ReleaseAll();
        return false;
    }

private:
    static bool IsShowing(std::string_view name, std::string_view text) {
        if (!IsVisible(name)) return false;
        if (text.empty()) return true;
        const std::vector<std::string> texts = TextsOf(name);
        return std::ranges::find(texts, text) != texts.end();
    }

    static bool IsHudUncovered() {
        if (!IsVisible("settingBtn")) return false;
        try {
            TouchPointOf("settingBtn");
            return true;
        } catch (const PlayError&) {
            return false;
        }
    }

    static std::string CoverOfHud() {
        if (!IsVisible("settingBtn")) return "settingBtn is hidden";
        try {
            TouchPointOf("settingBtn");
            return "not any more";
        } catch (const PlayError& error) {
            return error.what();
        }
    }

    void ReleaseAll() {
        steering_.StopWalking();
        fire_.Set(false);
    }

    /// What to shoot and where to go this frame: a thing that a boss's skill lets be shot, a boss's weak point or
    /// core, or else the nearest monster; and the way that the boss's arena asks for.
    struct Plan {
        std::optional<Vector3> goal;
        std::optional<Vector3> look;
        /// What the shot must reach, so that another object in the way counts as cover.
        const SceneObject* target = nullptr;
        bool isMonster = false;
    };

    static Plan Choose(Vector3 feet) {
        Plan plan;
        if (const Ref<ShootableSkillEffect> shootable = NearestShootable(feet)) {
            plan.look = shootable->Owner().Position();
            plan.target = &shootable->Owner();
        }
        const Ptr<FrameMonster> monster = NearestMonster(feet);
        if (monster && !plan.look) {
            plan.look = AimPoint(*monster);
            plan.target = monster->location().Get();
            plan.isMonster = true;
        }
        if (monster) plan.goal = monster->location()->Position();
        if (!monster || monster->MonsterInfo->model != MonsterModel::Mammon) {
            if (!plan.goal) plan.goal = Marker();
            // Whatever it shoots, the role keeps its distance from the monster.
            plan.isMonster = monster != nullptr;
            return plan;
        }
        // The boss of greed: its core while the role is in the core's room; across to the door while it is stunned;
        // otherwise its weak points, from the sweep's safe ground.
        if (const Ref<MammonCore> core = Scene::FindComponent<MammonCore>(); core && MammonCore::isTransferIn) {
            plan.look = plan.goal = core->Owner().Position();
            plan.target = &core->Owner();
            plan.isMonster = false;
            return plan;
        }
        if (const std::optional<Vector3> way = WayToDoor(feet)) {
            plan.goal = way;
            plan.look.reset();
            return plan;
        }
        if (const Ref<MammonWeakPoint> point = IntactWeakPoint(*monster, feet)) {
            plan.look = point->Owner().Position();
            plan.target = &point->Owner();
            plan.isMonster = false;
        }
        if (const std::optional<Vector3> safe = SafeGround()) plan.goal = safe;
        return plan;
    }

    void Act() {
        const Ref<BattleRole> role = BattleMediation::role;
        const Ref<PlayerCamera> camera = BattleMediation::playerCamera;
        if (!role || !camera || !role->ViewCtrl || !role->isAlive()) return ReleaseAll();

        const Vector3 feet = role->ViewCtrl->Owner().Position();
        const SceneObject& eye = camera->Owner();
        const Plan plan = Choose(feet);
        if (!plan.goal) return ReleaseAll();
        const Vector3 goal = *plan.goal;

        const std::optional<Vector3> corner = NextCorner(feet, goal);
        const Vector3 look = plan.look.value_or(corner.value_or(goal) + Vector3(0, kEyeHeight, 0));
        const AimError error = AimErrorTo(eye, look);
        steering_.Turn(error, eye);

        const float distance = glm::distance(Flat(plan.look.value_or(goal)), Flat(feet));
        const bool isClose = error.IsWithin(kFireAngle);
        const bool inSight = plan.look && IsInSight(eye.Position(), look, plan.target);
        // The trigger is let go now and then, since a press that the HUD missed while it was hidden never ends.
        const bool wantsFire = inSight && isClose && distance < kFireRange;
        fire_.Set(wantsFire && ++firedFrames_ % kRepressFrames != 0);
        if (!wantsFire) firedFrames_ = 0;

        Vector3 walk{};
        const float goalDistance = glm::distance(Flat(goal), Flat(feet));
        if (!plan.isMonster) {
            if (goalDistance > kCornerReach) walk = Flat((corner ? *corner : goal) - feet);
        } else if (!inSight || goalDistance > kCloseInDistance) {
            if (corner) walk = Flat(*corner - feet);
        } else if (goalDistance < kBackOffDistance) {
            walk = Flat(feet - goal);
        }
        steering_.Walk(walk, eye);
        CheckProgress(feet);
        PressWhenShown("useBtn", "E");
    }

    /// While a stun window is open: to the floating machine that the HUD points at, and once up on the ledge, into
    /// the open door.
    static std::optional<Vector3> WayToDoor(Vector3 feet) {
        const Ref<MammonTransfer> arena = Scene::FindComponent<MammonTransfer>();
        if (!arena || !arena->tramsfer || !arena->tramsfer->IsActiveInScene()) return std::nullopt;
        if (feet.y > arena->tramsfer->Position().y - kLedgeHeight) return arena->tramsfer->Position();
        std::optional<Vector3> nearest;
        for (const Ref<FloatingMachine>& machine : Scene::FindComponents<FloatingMachine>()) {
            const Vector3 at = machine->Owner().Position();
            if (!nearest || glm::distance(at, feet) < glm::distance(*nearest, feet)) nearest = at;
        }
        return nearest;
    }

    static Ref<MammonWeakPoint> IntactWeakPoint(const FrameMonster& boss, Vector3 feet) {
        const Ref<MonsterComponent> body = boss.View ? boss.View->MonoComponent : nullptr;
        if (!body) return nullptr;
        Ref<MammonWeakPoint> nearest;
        for (const Ref<MammonWeakPoint>& point : body->Owner().GetComponentsInChildren<MammonWeakPoint>()) {
            if (point->isBroken) continue;
            const float distance = glm::distance(point->Owner().Position(), feet);
            if (!nearest || distance < glm::distance(nearest->Owner().Position(), feet)) nearest = point;
        }
        return nearest;
    }

    /// The middle of the sweep's safe zone, whether the sweep has shown it yet or not.
    static std::optional<Vector3> SafeGround() {
        const std::vector<Ref<MammonGodTrigger>> zones =
            Scene::FindComponents<MammonGodTrigger>(Search::IncludeInactive);
        if (zones.empty()) return std::nullopt;
        const Ref<Collider> volume = zones.front()->Owner().GetComponent<Collider>();
        Vector3 centre = volume ? volume->WorldCenter() : zones.front()->Owner().Position();
        centre.y = zones.front()->Owner().Position().y;
        return centre;
    }

    /// A shot-down-able thing that a boss's skill has put out: a swallowed prey, a shield.
    static Ref<ShootableSkillEffect> NearestShootable(Vector3 from) {
        Ref<ShootableSkillEffect> nearest;
        for (const Ref<MonsterSkillEffect>& effect : MonsterSkillEffect::effectList()) {
            const Ref<ShootableSkillEffect> shootable = effect.As<ShootableSkillEffect>();
            if (!shootable || !shootable->isAlive() || shootable->curHp <= 0) continue;
            if (!shootable->Owner().IsActiveInScene()) continue;
            const float distance = glm::distance(shootable->Owner().Position(), from);
            if (!nearest || distance < glm::distance(nearest->Owner().Position(), from)) nearest = shootable;
        }
        return nearest;
    }

    /// Lets go of every key for a moment when neither the role nor its weapon has done anything for a while, since a
    /// control that was hidden under a held key does not hear it again until it is pressed anew.
    void CheckProgress(Vector3 feet) {
        const bool isActing =
            glm::distance(feet, lastFeet_) > kStirDistance || BattleMediation::shootCounts != lastShots_;
        if (isActing || stillSince_ < 0) {
            stillSince_ = Clock::Time();
            lastFeet_ = feet;
            lastShots_ = BattleMediation::shootCounts;
            return;
        }
        if (Clock::Time() - stillSince_ < kStallSeconds) return;
        ReleaseAll();
        Loop::Advance(kLetGoSeconds);
        stillSince_ = -1;
    }

    /// The nearest living monster that can be shot.
    static Ptr<FrameMonster> NearestMonster(Vector3 from) {
        Ptr<FrameMonster> nearest;
        float nearestDistance = 0;
        for (const Ptr<FrameMonster>& monster : BattleMonsterCtrl::Instance().curNodeMonsters) {
            if (!monster->IsLiving() || !monster->CanBeAiming()) continue;
            const float distance = glm::distance(monster->location()->Position(), from);
            if (nearest && distance >= nearestDistance) continue;
            nearest = monster;
            nearestDistance = distance;
        }
        return nearest;
    }

    /// Its chest, which the legs of a big one do not straddle, or its head after `aim head`.
    static Vector3 AimPoint(const FrameMonster& monster) {
        const Ref<MonsterComponent> body = monster.View ? monster.View->MonoComponent : nullptr;
        if (body && isAimAtHead && body->eyeRayPoint) return body->eyeRayPoint->Position();
        if (body && body->chestPont) return body->chestPont->Position();
        return monster.location()->Position() + Vector3(0, kAimHeight, 0);
    }

    /// No wall, floor or machine stands between the eye and that point, but for the target itself.
    static bool IsInSight(Vector3 eye, Vector3 point, const SceneObject* target) {
        const std::optional<RaycastHit> hit = ShotBlocker(eye, point);
        if (!hit) return true;
        for (const SceneObject* object = &hit->collider->Owner(); object; object = object->Parent().Get()) {
            if (object == target) return true;
        }
        // Another monster in the way takes the shot just as well.
        return bool(hit->collider->Owner().GetComponentInParent<MonsterComponent>());
    }

    /// Where the running node's marker stands.
    static std::optional<Vector3> Marker() {
        const Ref<NodeInfo> node = BattleMediation::curNode;
        if (!node || node->curNodeTipPos.empty()) return std::nullopt;
        return LevelText::ToVector(node->curNodeTipPos);
    }

    static void PressWhenShown(std::string_view button, const std::string& key) {
        if (IsVisible(button)) PressKey(key);
    }

    int firedFrames_ = 0;
    double stillSince_ = -1;
    Vector3 lastFeet_{};
    int lastShots_ = 0;
    Steering steering_;
    HeldKey fire_{"MouseLeft"};
};

// With UNTIL, the fight stops as soon as that widget shows, with TEXT in it when that is given.
const Command kFight("fight [SECONDS] [UNTIL] [TEXT]", [](const Arguments& given) {
    const float seconds = given.Seconds(0, kDefaultSeconds);
    const std::string until = given.words.size() > 1 ? given[1] : std::string();
    const std::string text = given.words.size() > 2 ? given[2] : std::string();
    const double start = Clock::Time();
    const bool isSeen = Bot().Play(seconds, until, text);
    if (!until.empty() && !BattleMediation::isGameEnd && !isSeen) {
        throw PlayError(fmt::format("{} did not show in {:.0f} s of the fight", until, Clock::Time() - start));
    }
    fmt::print("fight: {:.0f} s of game time, {}\n", Clock::Time() - start,
               BattleMediation::isGameEnd ? "the battle is over" : "the battle goes on");
});

// Where the bot aims from now on: "chest", as it starts, or "head".
const Command kAim("aim PART", [](const Arguments& given) {
    if (given[0] != "chest" && given[0] != "head") throw PlayError("the bot aims at the chest or the head");
    isAimAtHead = given[0] == "head";
});

// In Mammon's arena the role has broken a weak point, crossed to the core and hurt it, been sent back out at the end of
// the window, and outlived a sweep, each at least once.
const Command kExpectMammonEncounter("expect-mammon-encounter", [](const Arguments&) {
    const Encounter& seen = TheEncounter();
    if (seen.windows == 0 || seen.arrivals == 0 || seen.coreHurts == 0 || seen.sentOut == 0 ||
        seen.sweepsSurvived == 0) {
        throw PlayError("not all of the encounter was played: " + seen.Text());
    }
    fmt::print("mammon: {}\n", seen.Text());
});

}  // namespace
}  // namespace Driver
