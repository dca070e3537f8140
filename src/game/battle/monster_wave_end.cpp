/*
 * Implements the ways in which a wave can end. `Create` takes the condition's enum name as a class
 * name and builds that class by reflection, so each kind here must be registered with a string
 * constructor. Starting a condition lowers its flag, a battle event, a timer or a low enough
 * monster count raises it, and ending it takes back its listener or timer.
 */
#include "game/battle/monster_wave_end.h"
#include "framework/core/time/timer_slot.h"

#include "engine/core/reflection.h"
#include "framework/core/text/type_cast_ex.h"
#include "game/data/event_id.h"
#include "game/startup/wz_type_util.h"

namespace Game {

class MWED_ReceiveEvent final : public MonsterWaveEnd {
public:
    using MonsterWaveEnd::MonsterWaveEnd;

    void OnStart() override {
        MonsterWaveEnd::OnStart();
        EventCenter::AddListener(EventType::Battle, args, Bind(this, &MWED_ReceiveEvent::OnEvent));
    }

    void OnEnd() override {
        EventCenter::RemoveListener(EventType::Battle, args, Bind(this, &MWED_ReceiveEvent::OnEvent));
    }

private:
    void OnEvent(Ref<IEventer> sender, const std::string& text) { isDone = true; }
};
TORVEX_TYPE(MWED_ReceiveEvent, MonsterWaveEnd);
TORVEX_CONSTRUCTOR(MWED_ReceiveEvent, std::string);

class MWED_TimeOut final : public MonsterWaveEnd {
public:
    using MonsterWaveEnd::MonsterWaveEnd;

    // The base call clears the flag of an earlier play before the new timer is armed.
    void OnStart() override {
        MonsterWaveEnd::OnStart();
        timer_.Start(ToFloat(args), Bind(this, [this] { isDone = true; }));
    }

    void OnEnd() override { timer_.Stop(); }

private:
    TimerSlot timer_;
};
TORVEX_TYPE(MWED_TimeOut, MonsterWaveEnd);
TORVEX_CONSTRUCTOR(MWED_TimeOut, std::string);

class MWED_RemainNMonster final : public MonsterWaveEnd {
public:
    using MonsterWaveEnd::MonsterWaveEnd;

    // With args "2", a death that leaves 3 changes nothing and one that leaves 2 ends the wave.
    // The count is compared only on a death, so starting with few monsters is not enough.
    void OnMonsterDie(int nowCount) override {
        if (nowCount <= ToInt(args)) isDone = true;
    }
};
TORVEX_TYPE(MWED_RemainNMonster, MonsterWaveEnd);
TORVEX_CONSTRUCTOR(MWED_RemainNMonster, std::string);

Ptr<MonsterWaveEnd> MonsterWaveEnd::Create(const MonsterWaveEndObj& waveEndObj) {
    return WzTypeUtil::CreateInstance<MonsterWaveEnd>(EnumName(waveEndObj.endConditon), {waveEndObj.args});
}

}  // namespace Game
