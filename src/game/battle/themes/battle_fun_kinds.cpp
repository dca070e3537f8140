// The kinds of battle theme, made by the name of their type.

#include "engine/base/text.h"
#include "engine/core/reflection.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/resources/effects/scene_effect.h"
#include "framework/resources/loading/object_mgr.h"
#include "game/battle/themes/battle_fun.h"
#include "game/data/config/monster_data.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/game_monster_component.h"
#include "game/monsters/modules/frame_monster_run_data.h"
#include "game/monsters/modules/frame_monster_view.h"
#include "game/startup/audio_system.h"

namespace Game {
namespace {

/// The argument at that index, or "" when the row has fewer.
std::string ArgAt(const std::vector<std::string>& args, size_t index) {
    return index < args.size() ? args[index] : std::string();
}

}  // namespace

/// Dead monsters burst like a rocket's hit. The blast is only a show: it hurts nobody.
class BattleFun_Bomb final : public BattleFun {
public:
    void Init(Ptr<BattleFunData> row) override {
        BattleFun::Init(std::move(row));
        const std::vector<std::string> args = Split(data->args, '_');
        radius = ToFloat(ArgAt(args, 0));
        damage = ToFloat(ArgAt(args, 1));
    }

    void OnMonsterAddState(FrameMonster& monster, MonsterState state, const Args& args) override {
        if (state != MonsterState::Death || !monster.View->Transform()) return;

        const Vector3 point = monster.View->Transform()->Position();
        if (const Ref<SceneEffect> effect = SceneEffect::Allocate(kEffect)) {
            effect->Play(CommonSceneObjects::Instance().MEffectTrans(), point, Vector3(0), Vector3(0), Vector3(1));
        }
        AudioSystem::PlayAudio(kSound, point);
    }

    float radius = 0;
    float damage = 0;

private:
    static constexpr char kEffect[] = "Particle_RPGExplosion";
    static constexpr char kSound[] = "bs_m_zibao";
};

/// Monsters are born with big heads.
class BattleFun_HeadBig final : public BattleFun {
public:
    void OnMonsterAddState(FrameMonster& monster, MonsterState state, const Args& args) override {
        if (state != MonsterState::Born) return;

        const auto body = monster.View->MonoComponent.As<GameMonsterComponent>();
        if (!body) return;
        const float scale = monster.RunData->monsterBaseData->bigHeadScale;
        body->Head2Big(scale > 0 ? scale : 1);
    }
};

/// A theme that pushes dead monsters upwards: its row's arguments are the direction flag and the force.
class UpwardPushFun : public BattleFun {
public:
    void Init(Ptr<BattleFunData> row) override {
        BattleFun::Init(std::move(row));
        const std::vector<std::string> args = Split(data->args, '_');
        isAnti = ToBool(ArgAt(args, 0));
        force = ToFloat(ArgAt(args, 1));
    }

    bool isAnti = false;
    float force = 0;
};

/// Dead monsters are flung upwards as if the ground spat them out.
class BattleFun_Hell final : public UpwardPushFun {
public:
    void OnMonsterAddState(FrameMonster& monster, MonsterState state, const Args& args) override {
        if (state == MonsterState::Death) monster.View->AddForceToUpForHell();
    }
};

/// Dead monsters float away.
class BattleeFun_Antigrarvity final : public UpwardPushFun {
public:
    void OnMonsterAddState(FrameMonster& monster, MonsterState state, const Args& args) override {
        if (state == MonsterState::Death) monster.View->AddForceToUp();
    }
};

TORVEX_TYPE(BattleFun_Bomb, BattleFun, radius, damage);
TORVEX_TYPE(BattleFun_HeadBig, BattleFun);
TORVEX_TYPE(BattleFun_Hell, BattleFun, isAnti, force);
TORVEX_TYPE(BattleeFun_Antigrarvity, BattleFun, isAnti, force);

}  // namespace Game
