/*
 * Sets up one plain monster with a target, a release point and mounted assets, so that single boss
 * skills can be tried on it. Make turns a kind and its arguments into a skill; Use goes through
 * Make, fires the skill and runs the loop for one short step. Both hand out the one release point
 * that the constructor hangs on the monster's body.
 */
#include "game/monsters/boss_skill_fixture.h"

#include "engine/core/loop.h"
#include "framework/core/tasks/coroutine_manager.h"
#include "game/data/config/monster_data.h"
#include "game/monsters/modules/frame_monster_view.h"
#include "game/monsters/monster_component.h"
#include "game/startup/frame_drivers.h"
#include "support/test_assets.h"

namespace Testing {

using namespace Game;

AssetFiles PlainEffects(const std::vector<std::string>& names) {
    AssetFiles files;
    for (const std::string& name : names) {
        files.push_back(
            {name + ".xml",
             "<Object script='SceneEffect' duration='0.3'><ParticleSystem duration='0.3' loop='false'/></Object>"});
    }
    return files;
}

BossSkillFixture::BossSkillFixture(const AssetFiles& assets, size_t otherPoints) {
    MountAssets(assets);
    data_.Start();
    GameUpdater::Instance();
    CoroutineManager::Instance().Init(New<AsyncProcess>());
    point_ = SceneObject::Create("Point");
    point_->SetParent(monster->body);
    point_->SetLocalPosition(Vector3(0, 1, 0));
    SetPoints(otherPoints);
    PlaceTarget(Vector3(0, 0, 10));
}

void BossSkillFixture::PlaceTarget(Vector3 position) const {
    monster->target->Owner().SetPosition(position);
}

void BossSkillFixture::SetPoints(size_t count) const {
    // Replaces the whole list, so a count of 0 leaves it empty.
    monster->View->MonoComponent->skillConfigs[0].otherTrans.assign(count, point_);
}

Ptr<Skill> BossSkillFixture::Make(const std::string& kind, const std::string& args, const std::string& effect,
                                  float castTime) {
    Ptr<MonsterSkillData> row = SkillRow("0_50_360", "20_360", castTime);
    row->args = args;
    const Ptr<Skill> skill = monster->AddSkill(kind, row);
    // A kind that refuses its row throws out of AddSkill, before these are set.
    skill->releaseTrans = point_;
    skill->releaseEffect = effect;
    return skill;
}

Ptr<Skill> BossSkillFixture::Use(const std::string& kind, const std::string& args, const std::string& effect,
                                 float castTime) {
    const Ptr<Skill> skill = Make(kind, args, effect, castTime);
    monster->Use(*skill);
    // Later waits in a test add to this step: an Advance(4.5f) after Use ends at 4.52 s.
    Loop::Advance(0.02f);
    return skill;
}

}  // namespace Testing
