#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/enumeration.h"
#include "game/monsters/modules/frame_monster_system.h"

namespace Engine {
class Animator;
}

namespace Game {

struct MonsterBaseData;

/// The middle of a clip's full name, "model@Type@Name".
TORVEX_ENUM(MonsterAnimType, Born = 0, Idle = 1, Move = 2, Hurt = 3, Die = 4, Stiff = 5, Imprison = 6, Dizziness = 7);

/// The ends of the full names, by type.
namespace MonsterClip {
TORVEX_ENUM(Idle, Idle1 = 0, Idle2 = 1);
TORVEX_ENUM(Move, Walk = 0, Run = 1, Defense = 2);
TORVEX_ENUM(Hurt, LeftHurt = 0, RightHurt = 1, HeadHurt = 2);
TORVEX_ENUM(Die, Die = 0, Die02 = 1, Die03 = 2, Die04 = 3, Die05 = 4, Die06 = 5, Die07 = 6, Die08 = 7, Die09 = 8,
            Die10 = 9, Die11 = 10);
TORVEX_ENUM(Stiff, Stiff = 0);
TORVEX_ENUM(DizzinessType, Dizziness = 0);
}  // namespace MonsterClip

/// Drives a monster's animator, which is off from recycling until the next start-up.
class FrameMonsterAnim : public FrameMonsterSystem {
public:
    using FrameMonsterSystem::FrameMonsterSystem;

    void Init() override;
    void ReInit() override;
    void StartUp() override { Enable(true); }
    void Recycle() override;
    void Enable(bool value);

    float curSpeed() const;
    FrameMonsterAnim& SetSpeed(float speed);
    void SetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    void SetFloat(const std::string& name, float value);
    void SetInteger(const std::string& name, int value);

    // Each gives the seconds that the clip takes, and 0 for one that the model lacks.
    float Play(MonsterAnimType type, EnumValue which) { return Play(GetAnimFullName(type, which)); }
    float Play(const std::string& fullName);
    /// The speed stays for the clips that follow.
    float Play(const std::string& fullName, float speed);
    float GetLengthByName(const std::string& fullName) const;
    bool IsContainsAni(const std::string& aniName) const { return animLenthDic_.contains(aniName); }

    std::string GetAnimFullName(MonsterAnimType type, EnumValue which) const;
    std::vector<std::string> GetAnimFullNames(MonsterAnimType type) const;
    /// The model's names of that type that contain `part`.
    std::vector<std::string> GetAnimNames(MonsterAnimType type, const std::string& part) const;

    /// One of the model's clips whose name contains that of `clip`, or else `clip`.
    template <NamedEnum T>
    T GetRandomAni(MonsterAnimType type, T clip) const {
        return static_cast<T>(DrawClip(type, EnumName(clip), EnumTypeOf<T>(), static_cast<int>(clip)));
    }
    MonsterClip::Idle GetRandomIdleAni() const;
    std::string GetDieSound(MonsterClip::Die die) const;
    /// What a monster of these base rows sounds as it dies in that clip.
    static std::string DieSound(const MonsterBaseData& base, MonsterClip::Die die);

private:
    std::string FullName(MonsterAnimType type, const std::string& name) const;
    int DrawClip(MonsterAnimType type, const std::string& part, const EnumType& clips, int fallback) const;

    Ref<Animator> animator_;
    mutable std::map<std::string, float> animLenthDic_;
    /// The ends of the model's clip names, by their middle.
    std::map<std::string, std::vector<std::string>> animInfo_;
    std::string lastTrigger_;
};

}  // namespace Game
