#pragma once

#include "game/data/enums/monster_enums.h"
#include "game/monsters/modules/frame_monster_anim.h"
#include "game/monsters/modules/frame_monster_ctrl.h"

namespace Game {

class GameMonsterComponent;

/// How a monster is seen and heard to react: to each of its states, to a hit, and to its death.
class GameMonsterCtrl : public FrameMonsterCtrl, public IMainCameraAddStateListener {
public:
    using FrameMonsterCtrl::FrameMonsterCtrl;

    /// Heard at every kill.
    static constexpr char kKillSound[] = "us_jisha";
    /// The loop that a monster of the model plays as it walks or runs after the role; empty for none.
    static const char* ChaseSound(MonsterModel model, bool isRunning);

    void ReInit() override;
    void OnStartUp() override;
    void JustDie() override;
    void OnReStart() override;
    void OnRecycle() override;

    void PauseStiffTimeTask(FrameMonster& monster) final;
    void UnPauseStiffTimeTask(FrameMonster& monster) final;

    /// The kind that it counts as in tasks, achievements and the handbook.
    MonsterModel GetTargetMonsterModel() const;

    void OnAddStateSuccess(MonsterState state, const Args& args) override;
    void OnRemoveStateSuccess(MonsterState state, const Args& args) override;
    void OnMainCameraAddState(MainCameraState state, const Args& args) override;

protected:
    void OnHurt(Ptr<DamageInfo> damageInfo, Ref<DamagePart> damagePart) override;
    void OnDie(Ptr<DamageInfo> damageInfo, Ref<DamagePart> damagePart) override;

    /// Uses up a pending outright kill and plays the head shot's sound, so it is asked once for a death.
    DeadMode GetMonsterDeadMode(Ref<DamagePart> damagePart, const DamageInfo& damageInfo);
    /// Gives it the buff of the role's weapon, and the glow of the hit's element.
    void SetHurtEffect(const DamageInfo& info);
    /// Plays the sound of its shattering, and names the effect.
    std::string GetRPGExploreMonsterBroken() const;

    /// Empty once the monster or its view is gone.
    Ref<GameMonsterComponent> Body() const;

private:
    // States
    void OnBornOver();
    void PlayIdle();
    void StartMoving(float speedFactor, MonsterClip::Move clip);
    void OnStiff(float duration);
    void OnUseSkill();
    void OnSkillOver();
    /// Stops it where it stands, and its thinking with it.
    void Halt();
    void Resume();

    // Hits
    bool CanFlinch() const;
    void Flinch(Ref<DamagePart> damagePart);
    void StartHurtCD();
    std::string HurtClip(Ref<DamagePart> damagePart) const;

    // Death
    void OnExecutionOver();
    void OnDeath(DeadMode deadMode);
    void EndActivity();
    void Shatter();
    void ReportKill(DeadMode deadMode);
    /// The feature-unlock marker of the row, left where it died in a level that the player has not passed yet.
    void ShowUnlockDrop();
    void RecycleUnlockDrop();
    void ShowTips();
    void StopReactions();

    /// False while it is too soon for another flinch.
    bool isHurtCD_ = true;
    bool isCasting_ = false;
    bool isBorn_ = false;
    bool isChase3_ = false;
    bool isRunAway_ = false;
    int stiffCount_ = 0;
    /// Its own speed, before the factor of the way it moves.
    float baseSpeed_ = 0;
    /// How long the glow of an element lasts.
    float damageEffectTime_ = 1.5f;

    TimerSlot stiffTimeTask_;
    TimerSlot dieTimeTask_;
    TimerSlot hurtTimeTask_;
    TimerSlot castTT_;
    /// The length of a flinch.
    TimerSlot hurtTT_;
    TimerSlot hurtStateTT_;
    TimerSlot tipTT_;
    /// The unlock marker that it left, while the same loan of its pool.
    Ref<SceneEffect> unlockEffect_;
    std::uint64_t unlockEffectLoan_ = 0;
};

}  // namespace Game
