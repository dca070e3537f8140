/*
 * Does the slow loading work of a battle before it begins, and clears the pools at the end.
 * BattlePoolCtrl::OnReady fills prefab pools from the table in TemplatePools, adds sound pools,
 * preloads the sounds of the level's monsters and plays the birth effect once; in the tutorial it
 * also builds one monster ahead of time. Pool names without an asset are skipped, so a gap does
 * not stop the load. BattleFinallyCtrl::OnExit empties the pools and starts the menu music.
 */
#include "game/battle/controllers/battle_pool_ctrl.h"

#include <set>

#include "engine/assets/template.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/resources/audio/sound.h"
#include "framework/resources/effects/scene_effect.h"
#include "framework/resources/loading/object_mgr.h"
#include "framework/resources/loading/res_mgr.h"
#include "game/battle/level/known_levels.h"
#include "game/battle/level/level_info.h"
#include "game/data/enums/monster_enums.h"
#include "game/data/enums/pet_enums.h"
#include "game/data/game_const.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/game_monster_component.h"
#include "game/monsters/modules/frame_monster_anim.h"
#include "game/monsters/modules/game_monster_ctrl.h"
#include "game/monsters/monster_system.h"
#include "game/monsters/skills/monster_skill_effect.h"
#include "game/startup/audio_system.h"

namespace Game {
namespace {

constexpr char kBirthEffect[] = "Particle_MonsterBorn";
constexpr int kTutorialFightNode = 2;

// The counts apply to each key separately: {1, 3, {"Zombie", "YoungDeal"}} leads to two InitPool
// calls, each with 1 and 3, rather than one call that shares them.
struct PoolPlan {
    int initCount;
    int maxCount;
    std::vector<std::string> keys;
};

// The enumerator's spelling is the prefab's name, so renaming one changes which template FillPool
// looks for.
std::vector<std::string> MonsterSkillEffectNames() {
    std::vector<std::string> names;
    for (const MonsterSkillEffectName name : EnumValues<MonsterSkillEffectName>()) {
        names.emplace_back(EnumName(name));
    }
    return names;
}

std::vector<std::string> PetSkillEffectNames() {
    std::vector<std::string> names;
    for (const PetSkillEffectName name : EnumValues<PetSkillEffectName>())
        names.emplace_back(EnumName(name));
    return names;
}

// Both OnReady and PooledTemplates read this table, so a name entered here is filled and listed
// alike. A name without a template only causes a warning.
std::vector<PoolPlan> TemplatePools() {
    using namespace GameConst;
    return {
        {1, 5, {"TriggerItem"}},
        {1, 10, MonsterSkillEffectNames()},
        {1, 10, PetSkillEffectNames()},
        {1, 5, {"ArmorCore_Drop", "Consumables_Drop", "DealChest_Drop", "Material_Drop", "RoleWeapon_Drop"}},
        {1, 3, {"Zombie", "YoungDeal"}},
        {1, 2, {kBirthEffect, FlyBulletTextPrefab}},
        {1, 1, {"Particle_Muzzle_Pistol", "Particle_Muzzle_Rifle", "Particle_Muzzle_RPG", "Particle_Muzzle_ShotGun"}},
        {5, 5, {"Particle_Body"}},
        {1, 5, {"RoleGarnisher_Fire_Default_Rifle", "RoleGarnisher_Fire_Default_Pistol"}},
        {1, 5, {"RoleGarnisher_Fire_Default_RPG", "RoleGarnisher_Fire_Default_ShotGun"}},
        {10, 20, {"RoleGarnisher_Bullet_Default_Bullet_Rifle", "RoleGarnisher_Bullet_Default_Bullet_Pistol"}},
        {5, 20, {"RoleGarnisher_Bullet_Default_Bullet_RPG"}},
        {3, 6, {BattleMessagePrefab}},
        {1, 5, {PickUpItemPrefab, BuffItemPrefab, EffectItemPrefab, BloodLinePrefab, GameConst::ExecuteTip}},
        {1, 5, {FlayTextPrefab, MonsterBuffItemPrefab, MonsterUITipPrefab, ObjFlyTextPrefab, TalkUITipPrefab}},
        {1, 5, {"RoleHurtIndicator", "MonsterTipsNormal", GameConst::ObjFlyTextImmunity}},
    };
}

// Asks Has first, so a missing prefab gives null instead of reaching LoadSync; callers must test
// the result.
Ptr<Template> FindTemplate(const std::string& name) {
    return ResMgr::Has(name, ResSuffix::prefab) ? ResMgr::LoadSync<Template>(name, ResSuffix::prefab) : nullptr;
}

/// The template itself says which class's pool it belongs in. Filling only saves time, so a gap stops no battle. A
/// monster's shot brings the sound of its blast.
void FillPool(const std::string& name, const PoolPlan& plan) {
    const Ptr<Template> source = FindTemplate(name);
    const auto poolable = source ? source->Prototype().GetComponent<IPrefabPoolable>() : nullptr;
    if (!poolable) return GameLog::LogWarningFormat("There is no pooled template {0}", name);

    poolable->ClassPool().InitPool(AllocateMode::Prefab, MemoryMode::Temp, plan.initCount, plan.maxCount, {name});
    if (const auto shot = source->Prototype().GetComponent<MonsterSkillEffect>()) Audio::Preload(shot->bombSound);
}

/// The sounds that the level's monsters make: their rows' birth, hurt and deaths in every clip, their models' chase
/// loops, the skills' sounds that their templates name, and the kill's. Decoded now, the first cast of a skill does not
/// stall its frame.
void PreloadMonsterSounds(const LevelInfo& level) {
    Audio::Preload(GameMonsterCtrl::kKillSound);
    const MonsterSystem& rows = MonsterSystem::Instance();
    // A set, so that twenty monsters of one model have its template searched once, while the row
    // sounds below are requested for each monster.
    std::set<MonsterModel> models;
    for (const Ptr<NodeInfo>& node : level.nodeDatas) {
        for (const Ptr<MonsterWaveInfo>& wave : node->monsterWaveDatas) {
            for (const Ptr<MonsterInfo>& info : wave->monsters) {
                // Recorded before the row is checked: a monster whose data row is missing still
                // gets its model's sounds loaded.
                models.insert(info->model);
                const Ptr<MonsterData> row = rows.GetMonsterData(info->dataId);
                // The base row is found through the data row, and BirthSound needs both, so either
                // one missing skips this monster's row sounds.
                const Ptr<MonsterBaseData> base = row ? rows.GetMonsterBaseData(row->baseData) : nullptr;
                if (!base) continue;
                Audio::Preload(FrameMonsterCtrl::BirthSound(*row, *base));
                Audio::Preload(base->bronSound);
                Audio::Preload(base->hurtSound);
                for (const MonsterClip::Die die : EnumValues<MonsterClip::Die>()) {
                    Audio::Preload(FrameMonsterAnim::DieSound(*base, die));
                }
            }
        }
    }
    for (const MonsterModel model : models) {
        Audio::Preload(GameMonsterCtrl::ChaseSound(model, false));
        Audio::Preload(GameMonsterCtrl::ChaseSound(model, true));
        const Ptr<Template> source = FindTemplate(EnumName(model));
        const auto body = source ? source->Prototype().GetComponent<GameMonsterComponent>() : nullptr;
        // The chase sounds above need just the model; the skill sounds are read from the
        // template's component and are skipped without it.
        if (!body) continue;
        for (const SkillConfig& skill : body->skillConfigs) {
            Audio::Preload(skill.castAudio);
            Audio::Preload(skill.releaseAudio);
            for (const std::string& sound : skill.otherAudio) {
                Audio::Preload(sound);
            }
        }
    }
}

void FillSoundPools(const PoolPlan& plan) {
    for (const std::string& name : plan.keys) {
        // Missing sounds are passed over silently here, whereas FillPool logs a warning.
        if (!ResMgr::Has(name, ResSuffix::ogg)) continue;
        PoolableUtil::InitPool<Sound>(AllocateMode::Object, MemoryMode::Temp, plan.initCount, plan.maxCount, {name});
    }
}

void WarmBirthEffect() {
    if (!ResMgr::Has(kBirthEffect, ResSuffix::prefab)) return;
    SceneEffect::Allocate(kBirthEffect)
        ->SetIgnoreTimeScale(true)
        .Play(CommonSceneObjects::Instance().MEffectTrans(), Vector3(0), Vector3(0), Vector3(1));
}

void WarmFirstMonster(const Ptr<NodeInfo>& node) {
    // The order of these tests matters: front() on an empty vector is undefined, so each emptiness
    // check comes before the access that relies on it.
    if (!node || node->monsterWaveDatas.empty() || node->monsterWaveDatas.front()->monsters.empty()) return;

    const Ptr<MonsterInfo> info = node->monsterWaveDatas.front()->monsters.front();
    info->InitBT();
    FrameMonster::Allocate(info, [](Ptr<FrameMonster> monster) {
        // The callback allows for a null monster; one that was built goes straight to the cache
        // and takes no part in the fight.
        if (monster) monster->Recycle2Cache();
    });
}

}  // namespace

std::vector<std::string> BattlePoolCtrl::PooledTemplates() {
    std::vector<std::string> names;
    for (const PoolPlan& plan : TemplatePools()) {
        names.insert(names.end(), plan.keys.begin(), plan.keys.end());
    }
    return names;
}

void BattlePoolCtrl::OnReady() {
    BeginReady();
    for (const PoolPlan& plan : TemplatePools()) {
        for (const std::string& name : plan.keys) {
            FillPool(name, plan);
        }
    }
    FillSoundPools({1, 2, {"bs_m_guaixian_1", "bs_m_sanghou"}});
    FillSoundPools({10, 20, {"bs_w_buqiang1"}});
    PreloadMonsterSounds(*level);
    // Comes after the template pools are filled, because the birth effect is one of their entries.
    WarmBirthEffect();
    if (level->ID == KnownLevel::kTutorial) WarmFirstMonster(level->GetNodeInfo(kTutorialFightNode));
    LogReadyTime("对象池");
    ReadyDone(true);
}

void BattleFinallyCtrl::OnExit() {
    BattleCtrl::OnExit();
    PoolableUtil::ClearPools();
    // Follows ClearPools because Musice is a pooled type too; the other order would clear the
    // pools with the menu music already started.
    AudioSystem::PlayMusic(MusicType::BG, AudioSystem::GetRandomZhuJieMianBgm());
    // True only when the level just left was the tutorial.
    isNew = level->ID == KnownLevel::kTutorial;
}

}  // namespace Game
