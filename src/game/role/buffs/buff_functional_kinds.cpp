// The buffs that act on their carrier instead of changing its figures: health over time, a share of dealt damage as
// healing, stun, imprisonment, a full heal and a refill of ammunition.

#include <cmath>

#include "engine/base/text.h"
#include "engine/core/reflection.h"
#include "framework/core/log/game_log.h"
#include "framework/core/text/splite_key.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/time_task.h"
#include "game/battle/battle_listener_mgr.h"
#include "game/battle/battle_listeners.h"
#include "game/battle/battle_mediation.h"
#include "game/data/config/entry_data.h"
#include "game/progression/player_system.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_data_ctrl.h"
#include "game/role/buffs/buff.h"
#include "game/role/buffs/buffer.h"
#include "game/role/bullets/bullet.h"
#include "game/role/damage/damage_info.h"
#include "game/role/weapons/weapon4battle.h"

#define TORVEX_BUFF(Class, Base) \
    TORVEX_TYPE(Class, Base);    \
    TORVEX_CONSTRUCTOR(Class, Ptr<BuffData>)

namespace Game {

/// The kinds that act rather than change figures.
class Buff_Functional : public Buff {
public:
    using Buff::Buff;
};
TORVEX_TYPE(Buff_Functional, Buff);

/// Heals or hurts now and every `second` seconds: "seconds_value". A value of the Percent kind is a share of the
/// carrier's maximum health, and a cut by it is capped by the player's level.
class Buff_ChangeHp final : public Buff, public IDamageMaker {
public:
    explicit Buff_ChangeHp(Ptr<BuffData> row) : Buff(row) {
        const std::vector<std::string> values = Split(row->args, SpliteKey::splite1);
        second = !values.empty() ? ToFloat(values[0]) : 0;
        value = values.size() > 1 ? ToFloat(values[1]) : 0;
    }

    /// 1.12 to the power of the player's level, times the level.
    static float PercentCap(int level) {
        return static_cast<float>(std::pow(static_cast<double>(1.12f), level) * level);
    }

    Ref<SceneObject> location() const override { return nullptr; }
    const IDamageBoost* damageBoost() const override { return nullptr; }

    Ptr<TimeTask> tt;
    float second = 0;
    float value = 0;
    float maxValue = 0;

protected:
    void OnStart(const Args& args) override {
        Buff::OnStart({});
        Change();
        if (tt) tt->Stop();
        tt = nullptr;
        // An interval of no length would tick every frame: such a row changes once.
        if (second <= 0) return GameLog::LogErrorFormat("buff{0}的间隔{1}不大于0，只生效一次", data->ID, second);
        tt = TimeTask::Allocate(second, TimeTask::kForever)->AddEndListener(Bind(this, &Buff_ChangeHp::Change)).Start();
    }
    void OnPause() override {
        if (tt) tt->Pause();
        Buff::OnPause();
    }
    void OnUnPause() override {
        Buff::OnUnPause();
        if (tt) tt->UnPause();
    }
    void OnEnd() override {
        if (tt) tt->Stop();
        Buff::OnEnd();
    }

private:
    void Change() {
        if (!buffer) return;
        const bool isCut = data->propertyChangeType == PropertyChangeType::Cut;
        if (data->propertyChangeValueType == PropertyChangeValueType::Value) {
            if (isCut) return buffer->CutHpByValue(this, data->damageType, data->damageSubType, value);
            return buffer->RevertHpByValue(value);
        }
        if (!isCut) return buffer->RevertHpByPercent(value);
        maxValue = PercentCap(PlayerSystem::Instance().level());
        buffer->CutHpByPercent(this, data->damageType, data->damageSubType, value, maxValue);
    }
};
TORVEX_BUFF(Buff_ChangeHp, Buff);

/// Heals its carrier by a share of the damage that weapons and bullets deal to monsters: "share".
class Buff_Bloodthirsty final : public Buff_Functional, public IMonsterAddStateListener {
public:
    explicit Buff_Bloodthirsty(Ptr<BuffData> row) : Buff_Functional(row), percent(ToFloat(row->args)) {}

    void OnMonsterAddState(FrameMonster&, MonsterState state, const Args& args) override {
        const size_t index = state == MonsterState::Hurt ? 0 : state == MonsterState::Death ? 1 : args.size();
        if (!buffer || index >= args.size()) return;
        const Ptr<DamageInfo> hit = args[index].As<Ptr<DamageInfo>>();
        if (!hit || !hit->damageMaker) return;
        IDamageMaker* maker = hit->damageMaker.Get();
        if (!dynamic_cast<Weapon4Battle*>(maker) && !dynamic_cast<Bullet*>(maker)) return;
        buffer->RevertHpByValue(std::trunc(hit->damageValue * percent));
    }

    float percent = 0;

protected:
    void OnStart(const Args&) override {
        Buff_Functional::OnStart({});
        BattleListenerMgr::Instance().RegisteListener(this);
    }
    void OnEnd() override {
        Buff_Functional::OnEnd();
        BattleListenerMgr::Instance().UnRegisteListener(this);
    }
};
TORVEX_BUFF(Buff_Bloodthirsty, Buff_Functional);

/// Holds its carrier for the row's duration; `Hold` and `Release` say how.
class Buff_Holding : public Buff_Functional {
public:
    explicit Buff_Holding(Ptr<BuffData> row) : Buff_Functional(row), duration(row->duration) {}

    float duration = 0;
    /// The maker of the hit that brought it, when the first argument names one.
    Ref<IDamageMaker> damageMaker;

protected:
    virtual void Hold(IBuffer& carrier) = 0;
    virtual void Release(IBuffer& carrier) = 0;

    void OnStart(const Args& args) override {
        Buff_Functional::OnStart({});
        damageMaker = !args.empty() ? MakerOf(args[0]) : nullptr;
        if (buffer) Hold(*buffer);
    }
    void OnEnd() override {
        if (buffer) Release(*buffer);
        Buff_Functional::OnEnd();
    }

private:
    static Ref<IDamageMaker> MakerOf(const Value& value) {
        if (const Ref<Object> object = value.As<Ref<Object>>()) return dynamic_cast<IDamageMaker*>(object.Get());
        return nullptr;
    }
};
TORVEX_TYPE(Buff_Holding, Buff_Functional);

class Buff_Dizziness final : public Buff_Holding {
public:
    using Buff_Holding::Buff_Holding;

protected:
    void Hold(IBuffer& carrier) override { carrier.Dizziness(duration, damageMaker); }
    void Release(IBuffer& carrier) override { carrier.UnDizziness(); }
};
TORVEX_BUFF(Buff_Dizziness, Buff_Holding);

class Buff_Imprison final : public Buff_Holding {
public:
    using Buff_Holding::Buff_Holding;

protected:
    void Hold(IBuffer& carrier) override { carrier.Imprison(duration, damageMaker); }
    void Release(IBuffer& carrier) override { carrier.UnImprison(); }
};
TORVEX_BUFF(Buff_Imprison, Buff_Holding);

/// Heals its carrier to full at once.
class Buff_RevertMaxHp final : public Buff_Functional {
public:
    using Buff_Functional::Buff_Functional;

protected:
    void OnStart(const Args&) override {
        Buff_Functional::OnStart({});
        if (buffer) buffer->RevertHpByPercent(1);
    }
};
TORVEX_BUFF(Buff_RevertMaxHp, Buff_Functional);

/// Refills the player role's ammunition, whoever carries it.
class Buff_RevertAllBullet final : public Buff_Functional {
public:
    using Buff_Functional::Buff_Functional;

protected:
    void OnStart(const Args&) override {
        Buff_Functional::OnStart({});
        constexpr int kEverything = 10000;
        const Ref<BattleRole> role = BattleMediation::role;
        if (!role || !role->DataCtrl) return;
        for (const BulletType type : {BulletType::Normal, BulletType::Shrapnel, BulletType::Rocket}) {
            role->DataCtrl->PickBullet(type, kEverything);
        }
    }
};
TORVEX_BUFF(Buff_RevertAllBullet, Buff_Functional);

}  // namespace Game
