#include <fmt/core.h>

#include "driver/command.h"
#include "driver/steering.h"
#include "engine/core/clock.h"
#include "engine/core/loop.h"
#include "game/battle/battle_listener_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/cameras/player_camera.h"
#include "game/battle/controllers/battle_pvp_ctrl.h"
#include "game/monsters/frame_monster.h"
#include "game/pets/battle_pet.h"
#include "game/pets/battle_pet_view.h"
#include "game/pets/pet_skill.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/role/damage/damage_info.h"
#include "support/player.h"

namespace Driver {
namespace {

using namespace Engine;
using namespace Game;
using namespace Testing;

/// The pet counts as in view once the view looks this close to it, in degrees, and near within this distance.
constexpr float kInViewAngle = 6;
constexpr float kNearDistance = 5.5f;
/// A pet's body, above its feet, for one without an eye point.
constexpr float kPetHeight = 0.4f;
/// How far behind the pet the role watches it from, and the turns about the pet, in degrees, that it tries in turn for
/// a place with a clear sight of it.
constexpr float kWatchDistance = 3.5f;
constexpr float kWatchTurns[] = {0, 45, -45, 90, -90};
/// A pet that heals is in the fight once the monster that it goes for is this near it, and within this angle of the
/// middle of the view, in degrees.
constexpr float kAmidDistance = 8;
constexpr float kFrameAngle = 20;
/// How long the view stays on the pet after its hit, so that whatever the hit brings to the HUD has come.
constexpr float kAfterHitSeconds = 0.3f;

/// Counts the hurts that one maker deals to the monsters while it is registered.
class HurtCounter final : public Object, public IMonsterAddStateListener {
public:
    explicit HurtCounter(const IDamageMaker& maker) : maker_(&maker) {}

    void OnMonsterAddState(FrameMonster&, MonsterState state, const Args& args) override {
        if (state != MonsterState::Hurt || args.empty()) return;
        const Ptr<DamageInfo> damage = args[0].As<Ptr<DamageInfo>>();
        if (damage && damage->damageMaker.Get() == maker_) ++hurts;
    }

    int hurts = 0;

private:
    const IDamageMaker* maker_;
};

/// Registers the counter for as long as it lives.
class Counting {
public:
    explicit Counting(Ptr<HurtCounter> counter) : counter_(std::move(counter)) {
        BattleListenerMgr::Instance().RegisteListener(counter_.Get());
    }
    Counting(const Counting&) = delete;
    ~Counting() { BattleListenerMgr::Instance().UnRegisteListener(counter_.Get()); }

private:
    Ptr<HurtCounter> counter_;
};

bool Hits(const BattlePet& pet) {
    return pet.petSkill && pet.petSkill->damageType != DamageType::None;
}

/// The monster that the pet fights, once born, stands near it and in the frame of the view.
bool IsInFight(const BattlePet& pet, const SceneObject& eye) {
    const Ptr<FrameMonster> target = pet.targetMonster;
    if (!target || !target->IsLiving() || target->State->ContainsState(MonsterState::Born)) return false;
    const Vector3 at = target->location()->Position();
    if (glm::distance(Flat(at), Flat(pet.location()->Position())) > kAmidDistance) return false;
    return AimErrorTo(eye, at).IsWithin(kFrameAngle);
}

Vector3 BodyOf(const BattlePet& pet) {
    const Ref<BattlePetView> view = pet.petView;
    if (view && view->eyePoint) return view->eyePoint->Position();
    return pet.location()->Position() + Vector3(0, kPetHeight, 0);
}

/// Nothing that stops a shot, the opponent among them, stands between the eye and the pet.
bool IsInSight(Vector3 eye, Vector3 body) {
    return BattleMediation::mainCamera && !ShotBlocker(eye, body);
}

/// The way from the monster that the pet fights to the pet, along the ground: none without one.
Vector3 AwayFromTarget(const BattlePet& pet) {
    const Ptr<FrameMonster> target = pet.targetMonster;
    if (!target || !target->IsLiving()) return Vector3(0);
    const Vector3 away = Flat(pet.location()->Position() - target->location()->Position());
    return glm::length(away) > 0 ? glm::normalize(away) : away;
}

/// Where the role watches the pet from: behind it, with the monster that it fights beyond it, or as little aside from
/// there as the opponent or a wall allows; without a monster, anywhere near.
Vector3 WatchPlace(const BattlePet& pet, Vector3 feet) {
    const Vector3 petFeet = pet.location()->Position();
    const Vector3 away = AwayFromTarget(pet);
    if (glm::length(away) == 0) return glm::distance(Flat(feet), Flat(petFeet)) < kWatchDistance ? feet : petFeet;
    for (const float turn : kWatchTurns) {
        const Vector3 place = petFeet + glm::angleAxis(glm::radians(turn), kUp) * away * kWatchDistance;
        if (IsInSight(place + Vector3(0, kEyeHeight, 0), BodyOf(pet))) return place;
    }
    return petFeet + away * kWatchDistance;
}

/// Walks to the place to watch the pet from and keeps the pet in the middle of the view, as a player does with the
/// mouse and the keys.
class PetWatcher {
public:
    explicit PetWatcher(const BattlePet& pet) : pet_(pet) {}
    ~PetWatcher() { steering_.StopWalking(); }

    /// Whether the pet is near, in sight and in the middle of the view, before this frame's turn and steps.
    bool Follow() {
        const Ref<BattleRole> role = BattleMediation::role;
        const Ref<PlayerCamera> camera = BattleMediation::playerCamera;
        if (!role || !role->ViewCtrl || !camera || !pet_.location()) {
            throw PlayError("the opponent's pet, the role or the view has left the battle");
        }
        const SceneObject& eye = camera->Owner();
        const Vector3 feet = role->ViewCtrl->Owner().Position();
        const Vector3 body = BodyOf(pet_);
        const AimError error = AimErrorTo(eye, body);
        const float distance = glm::distance(Flat(feet), Flat(pet_.location()->Position()));
        steering_.Turn(error, eye);
        const std::optional<Vector3> corner = NextCorner(feet, WatchPlace(pet_, feet));
        steering_.Walk(corner ? Flat(*corner - feet) : Vector3(0), eye);
        return distance < kNearDistance && error.IsWithin(kInViewAngle) && IsInSight(eye.Position(), body);
    }

    void FollowFor(float seconds) {
        for (const double start = Clock::Time(); Clock::Time() < start + seconds;) {
            Follow();
            Loop::Step();
        }
    }

private:
    const BattlePet& pet_;
    Steering steering_;
};

// The role walks up behind the opponent's pet in a PVP battle, facing the monster that the pet fights, and keeps the
// pet in the middle of the view, until the pet fights there, near and in plain view, for at most SECONDS of game time:
// a pet whose skill hits once it has hurt a monster there, and the view stays on it a moment longer; a pet whose skill
// heals, which has no hits, once the monster that it goes for stands near it in the view.
const Command kWatchOpponentPet("watch-opponent-pet SECONDS", [](const Arguments& given) {
    const Ptr<BattlePet> pet = BattlePVPCtrl::Instance().battlePet;
    if (!pet || !pet->location()) throw PlayError("the opponent fights without a pet");
    const Ptr<HurtCounter> counter = New<HurtCounter>(*pet);
    const Counting counting(counter);
    PetWatcher watcher(*pet);
    int hurtsOutOfView = 0;
    const double start = Clock::Time();
    while (Clock::Time() < start + given.Seconds(0)) {
        if (BattleMediation::isGameEnd) throw PlayError("the battle ended before the opponent's pet fought in view");
        const bool isInView = watcher.Follow();
        if (isInView && !Hits(*pet) && IsInFight(*pet, BattleMediation::playerCamera->Owner())) {
            fmt::print("watch-opponent-pet: {:.1f} s, a pet that heals, in the fight\n", Clock::Time() - start);
            return;
        }
        if (isInView && counter->hurts > hurtsOutOfView) {
            watcher.FollowFor(kAfterHitSeconds);
            fmt::print("watch-opponent-pet: {:.1f} s, {} hurts\n", Clock::Time() - start, counter->hurts);
            return;
        }
        if (!isInView) hurtsOutOfView = counter->hurts;
        Loop::Step();
    }
    throw PlayError(fmt::format("the opponent's pet did not fight in view in {} s", given.Seconds(0)));
});

}  // namespace
}  // namespace Driver
