/*
 * Drives the monster body's Animator and answers questions about its clips. Init indexes the state
 * names by type, the name methods select from that index, and Play sets the trigger of the chosen
 * full name and returns the clip's length. Init and Recycle leave the animator disabled until a
 * caller enables it. A body without an animator is allowed: setters then do nothing and queries
 * fall back to defaults.
 */
#include "game/monsters/modules/frame_monster_anim.h"

#include "engine/animation/animator.h"
#include "engine/base/random.h"
#include "engine/base/text.h"
#include "framework/resources/effects/scene_effect.h"
#include "game/monsters/frame_monster.h"

namespace Game {
namespace {

constexpr char kClipSeparator = '@';
constexpr char kIdlePart[] = "Idle";

}  // namespace

void FrameMonsterAnim::Init() {
    animator_ = Monster->View->Animator();
    Enable(false);
    animInfo_.clear();
    if (animator_) {
        for (const std::string& name : animator_->StateNames()) {
            const std::vector<std::string> parts = Split(name, kClipSeparator);
            // State names have the form model@type@clip: "NPC_Klok@Hurt@Hurt" files the clip
            // "Hurt" under the type "Hurt". Names with any other number of parts stay out of the
            // index, though Play can still be given them.
            if (parts.size() == 3) animInfo_[parts[1]].push_back(parts[2]);
        }
    }
    SetComplete();
}

// A body from the cache still holds the pose in which it died, and its skills aim from that pose: a new life begins at
// rest.
void FrameMonsterAnim::ReInit() {
    if (!animator_) return;
    const std::vector<std::string> states = animator_->StateNames();
    // Plays the first state the animator lists, so the order of states in the model decides the
    // rest pose.
    if (!states.empty()) animator_->Play(states.front());
}

void FrameMonsterAnim::Recycle() {
    Enable(false);
}

void FrameMonsterAnim::Enable(bool value) {
    if (animator_) animator_->SetEnabled(value);
}

float FrameMonsterAnim::curSpeed() const {
    return animator_ ? animator_->speed : 1;
}

FrameMonsterAnim& FrameMonsterAnim::SetSpeed(float speed) {
    if (animator_) animator_->speed = speed;
    return *this;
}

void FrameMonsterAnim::SetTrigger(const std::string& name) {
    if (animator_) animator_->SetTrigger(name);
}

void FrameMonsterAnim::SetBool(const std::string& name, bool value) {
    if (animator_) animator_->SetBool(name, value);
}

void FrameMonsterAnim::SetFloat(const std::string& name, float value) {
    if (animator_) animator_->SetFloat(name, value);
}

void FrameMonsterAnim::SetInteger(const std::string& name, int value) {
    if (animator_) animator_->SetInteger(name, value);
}

float FrameMonsterAnim::Play(const std::string& fullName) {
    // A trigger stays set until a transition uses it. Clearing the previous one keeps a clip that
    // never got to start from firing after the new one.
    if (!lastTrigger_.empty() && animator_) animator_->ResetTrigger(lastTrigger_);
    SetTrigger(fullName);
    lastTrigger_ = fullName;
    return GetLengthByName(fullName);
}

float FrameMonsterAnim::Play(const std::string& fullName, float speed) {
    if (!animator_) return 0;
    animator_->speed = speed;
    const float length = Play(fullName);
    // A 2 second clip at speed 2 returns 1 second; at speed zero the plain length is returned,
    // which avoids dividing by zero. The speed stays on the animator afterwards, and the Play
    // without a speed returns a length that does not allow for it.
    return speed > 0 ? length / speed : length;
}

float FrameMonsterAnim::GetLengthByName(const std::string& fullName) const {
    if (const auto found = animLenthDic_.find(fullName); found != animLenthDic_.end()) return found->second;
    if (!animator_) return 0;

    const float length = animator_->Length(fullName);
    // Only positive lengths are cached, so a clip that gave zero is asked for again next time.
    // Cached values are at normal speed.
    if (length > 0) animLenthDic_[fullName] = length;
    return length;
}

std::string FrameMonsterAnim::FullName(MonsterAnimType type, const std::string& name) const {
    // Init drops the model part of each state name, and here it comes from the monster's base row.
    // The row's aniMonsterModel must therefore match the first part of the animator's names, or
    // the result names no state or trigger.
    return Monster->RunData->monsterBaseData->aniMonsterModel + kClipSeparator + EnumName(type) + kClipSeparator + name;
}

std::string FrameMonsterAnim::GetAnimFullName(MonsterAnimType type, EnumValue which) const {
    return FullName(type, which.ToString());
}

std::vector<std::string> FrameMonsterAnim::GetAnimFullNames(MonsterAnimType type) const {
    std::vector<std::string> names;
    const auto found = animInfo_.find(EnumName(type));
    if (found == animInfo_.end()) return names;
    for (const std::string& name : found->second) {
        names.push_back(FullName(type, name));
    }
    return names;
}

std::vector<std::string> FrameMonsterAnim::GetAnimNames(MonsterAnimType type, const std::string& part) const {
    std::vector<std::string> names;
    const auto found = animInfo_.find(EnumName(type));
    if (found == animInfo_.end()) return names;
    for (const std::string& name : found->second) {
        // Matches anywhere in the name, so the part "Idle" finds both "Idle1" and "Idle2".
        if (Contains(name, part)) names.push_back(name);
    }
    return names;
}

int FrameMonsterAnim::DrawClip(MonsterAnimType type, const std::string& part, const EnumType& clips,
                               int fallback) const {
    const std::vector<std::string> names = GetAnimNames(type, part);
    if (names.empty()) return fallback;

    // The upper bound is exclusive, so the index stays inside the list, which is known not to be
    // empty here.
    const std::string& name = names[Random::Shared().Range(0, static_cast<int>(names.size()))];
    const std::optional<int> value = clips.Parse(name);
    // A clip in the model whose name is no member of the enum yields the fallback; it still takes
    // its share of the draw, which makes the fallback more likely.
    return value ? *value : fallback;
}

/// Any of the model's idle clips, each as likely.
MonsterClip::Idle FrameMonsterAnim::GetRandomIdleAni() const {
    using MonsterClip::Idle;
    const auto idle = static_cast<Idle>(
        DrawClip(MonsterAnimType::Idle, kIdlePart, EnumTypeOf<Idle>(), static_cast<int>(Idle::Idle1)));
    // Drawing Idle2 notifies the body component at once, before any clip plays, so call this only
    // when the result will be played.
    if (idle == MonsterClip::Idle::Idle2) Monster->View->MonoComponent->OnIdle2();
    return idle;
}

std::string FrameMonsterAnim::GetDieSound(MonsterClip::Die die) const {
    return DieSound(*Monster->RunData->monsterBaseData, die);
}

// Needs only the base row and the clip, so it works without a live monster. A pair not listed
// leaves the switch and gets the row's own dieSound.
std::string FrameMonsterAnim::DieSound(const MonsterBaseData& base, MonsterClip::Die die) {
    using enum MonsterClip::Die;
    const int index = static_cast<int>(die);
    switch (base.type) {
        case MonsterType::SpiderDeal:
            if (die == Die02) return "bs_m_zdie_02";
            if (die == Die03) return "bs_m_zdie_03";
            break;
        case MonsterType::YoungDeal:
            // The ranges rely on the Die values being numbered in order. YoungDeal's ends at
            // Die08, while Zombie's below is open, so any value above Die06 shares that sound.
            if (index >= static_cast<int>(Die05) && index <= static_cast<int>(Die08)) return "bs_m_sanghou";
            break;
        case MonsterType::Zombie:
            if (index >= static_cast<int>(Die06)) return "bs_m_sanghou";
            break;
        case MonsterType::HellHunter:
            if (die == Die03) return "bs_m_ddie_03";
            break;
        case MonsterType::SwallowDeal:
            if (die == Die03) return "bs_m_jdie_03";
            break;
        case MonsterType::Succubus:
            if (die == Die02) return "bs_m_mdie_02";
            break;
        case MonsterType::Raider:
            if (die == Die02) return "bs_m_tuji_die_02";
            break;
        case MonsterType::Centurion:
            if (die == Die02) return "bs_m_baifu_die_02";
            break;
        case MonsterType::ShieldDeal:
            if (die == Die02) return "bs_m_shield_die02";
            break;
        default:
            break;
    }
    return base.dieSound;
}

}  // namespace Game
