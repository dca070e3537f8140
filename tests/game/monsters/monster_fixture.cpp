/*
 * Builds a monster whose modules do as little as possible, so that a test can drive a single skill
 * or module by hand. The classes at the top fill in the abstract parts with empty or constant
 * answers: damage takes no health, no skill is picked and no target is sought. The constructor
 * joins these modules to a body and a target dummy. A test then makes a row with SkillRow, turns
 * it into a skill with AddSkill, starts it with Use and plays the clip's marked frame with
 * SendReleaseOut.
 */
#include "game/monsters/monster_fixture.h"

#include "framework/core/events/event_center.h"
#include "game/data/config/monster_data.h"
#include "game/data/event_id.h"
#include "game/startup/wz_type_util.h"

namespace Testing {

using namespace Game;

namespace {

class FixtureRunData final : public FrameMonsterRunData {
public:
    using FrameMonsterRunData::FrameMonsterRunData;

    // Reports the health without lowering it, so the monster stays alive until a test sets curHp
    // to 0 or less itself.
    float OnHurt(Ptr<DamageInfo> damageInfo) override { return curHp; }
    void OnExecuted() override {}
    void Reset() override {}
    void AddHpByValue(float value) override {}
    void AddHpByPercent(float percent) override {}
    bool IsStiff() override { return false; }
    bool IsAlive() const override { return curHp > 0; }
};

class FixtureSkills final : public FrameMonsterSkill {
public:
    using FrameMonsterSkill::FrameMonsterSkill;

    void Break() override {}
    void ResetSkills() override {}
    void AfterBornSkillEnterCD() override {}
    void OnDie() override {}

protected:
    // Neither overload offers a skill, so the monster starts none by itself and the one passed to
    // Use stays current.
    Ptr<Skill> OnGetSkill() override { return nullptr; }
    Ptr<Skill> OnGetSkill(SkillType type, bool needCondition) override { return nullptr; }
};

class FixtureCtrl final : public FrameMonsterCtrl {
public:
    using FrameMonsterCtrl::FrameMonsterCtrl;

    void OnStartUp() override {}
    void JustDie() override {}

protected:
    void OnHurt(Ptr<DamageInfo> damageInfo, Ref<DamagePart> damagePart) override {}
    void OnDie(Ptr<DamageInfo> damageInfo, Ref<DamagePart> damagePart) override {}
};

class FixtureMove final : public FrameMonsterMove {
public:
    using FrameMonsterMove::FrameMonsterMove;

private:
    const std::vector<NavArea>& areas() const override {
        // Static because the function returns a reference, which must stay valid after the call.
        static const std::vector<NavArea> none;
        return none;
    }
};

class FixturePerceive final : public FrameMonsterPerceive {
public:
    using FrameMonsterPerceive::FrameMonsterPerceive;
    using FrameMonsterPerceive::IsSeeTarget;

    // Sight is a plain flag, so a test blinds the monster by clearing canSee, with no geometry
    // involved.
    bool IsSeeTarget() const override { return canSee; }
};

class FixtureBattle final : public FrameMonsterBattle {
public:
    using FrameMonsterBattle::FrameMonsterBattle;

    // Does nothing, so the target set in the constructor stays until a test changes it.
    void SeekTarget() override {}
};

}  // namespace

FixtureMonster::FixtureMonster() {
    MonsterInfo = New<FrameMonsterInfo>();
    MonsterInfo->model = MonsterModel::Zombie;

    // Kept under its own type while the fields are filled, and only then stored in RunData. This
    // comes before the other modules are made, so they find a complete record.
    const Ptr<FixtureRunData> runData = New<FixtureRunData>(this);
    runData->monsterData = New<MonsterData>();
    runData->monsterData->ID = 1;
    runData->monsterData->viewScale = 1;
    runData->monsterBaseData = New<MonsterBaseData>();
    runData->monsterBaseData->type = MonsterType::Zombie;
    runData->maxHp = runData->curHp = 100;
    runData->finallyProperty.baseDamage = kBaseDamage;
    runData->finallyProperty.attackSpeed = 1;
    RunData = runData;

    Ctrl = New<FixtureCtrl>(this);
    State = New<FrameMonsterState>(this);
    Skill = New<FixtureSkills>(this);
    Battle = New<FixtureBattle>(this);
    Anim = New<FrameMonsterAnim>(this);
    Move = New<FixtureMove>(this);
    Perceive = New<FixturePerceive>(this);
    Perceive->canSee = true;
    Dicision = New<FrameMonsterBehaviourTree>(this);

    // The body must exist before the view's component can be added to it. Both attachment points
    // are the body itself, so they share its position.
    body = SceneObject::Create("FixtureMonster");
    View = New<FrameMonsterView>(this);
    View->MonoComponent = body->AddComponent<MonsterComponent>();
    View->MonoComponent->chestPont = body;
    View->MonoComponent->dropFromPoint = body;
    // The id 1 is the one that SkillRow gives its rows, and the clip names are the fixture's own.
    View->MonoComponent->skillConfigs.push_back(
        {.id = 1, .castAnim = "Fixture@Skill@Cast", .releaseAnim = "Fixture@Skill@Release"});

    const Ref<SceneObject> role = SceneObject::Create("Role");
    target = role->AddComponent<TargetDummy>();
    // Needs both Battle and the dummy, so it comes last. Hits on the target are then kept in the
    // dummy's list.
    Battle->targetDamagable = target;
}

// Writes the class name into the caller's row, so a row passed in twice ends up with the later
// name. The new skill is also added to the monster's list.
Ptr<Game::Skill> FixtureMonster::AddSkill(const std::string& className, Ptr<MonsterSkillData> row) {
    row->objField = className;
    // The class is found by its name at run time, so the values in braces must match what the
    // skill's constructor takes: the monster, the row and a number.
    const Ptr<Game::Skill> skill = WzTypeUtil::CreateInstance<Game::Skill>(
        className, {Ref<FrameMonster>(this), Ptr<FrameMonsterSkillSql>(row), 1});
    Skill->skills.push_back(skill);
    return skill;
}

void FixtureMonster::Use(Game::Skill& skill) {
    // Set before the call, so that code run inside Use already finds this skill as the current
    // one.
    Skill->curSkill = &skill;
    skill.Use();
}

void FixtureMonster::SendReleaseOut() {
    // Sent through the event center with this monster as its argument, so a skill that listens for
    // the frame is reached without playing an animation.
    EventCenter::SendEvent(EventType::Battle, EventID::SkillReleaseOut, Ref<FrameMonster>(this));
}

// Makes a new row on each call, so a test may change further columns without affecting another
// skill. The two ranges are passed on as text, unread.
Ptr<MonsterSkillData> SkillRow(const std::string& range, const std::string& damageRange, float castTime, float cd) {
    const Ptr<MonsterSkillData> row = New<MonsterSkillData>();
    row->ID = 1;
    row->range = range;
    row->damageRange = damageRange;
    row->castTime = castTime;
    row->cd = cd;
    row->damageFac = 2;
    return row;
}

}  // namespace Testing
