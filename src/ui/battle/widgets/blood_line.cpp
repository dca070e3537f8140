#include "ui/battle/widgets/blood_line.h"

#include <algorithm>

#include "engine/animation/tween.h"
#include "engine/animation/tweens.h"
#include "engine/animation/widget_tweens.h"
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/geometry/vector_ex.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/number_ex.h"
#include "framework/core/time/time_task.h"
#include "game/battle/battle_listener_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/cameras/environment_camera.h"
#include "game/battle/level/monster_info.h"
#include "game/data/config/monster_data.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/modules/frame_monster_view.h"
#include "game/monsters/monster_component.h"

namespace Game::UI {

TORVEX_TYPE(BossBloodLine, Component, redHpSlider, greenHpSlider, leftWerakSlider, rightWerakSlider, leftWearkObj,
            rightWearkObj, slimeBossObj, nameText, levelText, hp, leftWark, rightWark, duration);
TORVEX_TYPE(BloodLine, IPrefabPoolable, redHp, greenHP, redHp2, greenHp2, defoObj, sepcialObj, defoObj2, sepcialObj2,
            slimeBuff, slimeBuff2, monsterName, monsterLevel, levelText, duration, cg);

namespace {

Ref<MonsterComponent> ComponentOf(const Ref<FrameMonster>& monster) {
    if (!monster || !monster->View) return nullptr;
    return monster->View->MonoComponent;
}

void Kill(Ptr<ValueTween<float>>& tween) {
    if (tween) tween->Kill();
    tween = nullptr;
}

}  // namespace

Ref<BloodLine> BloodLine::Allocate(const std::string& name) {
    return PoolableUtil::AllocatePrefab<BloodLine>(name);
}

Ref<BloodLine> BloodLine::GetTheSameMonster(const FrameMonster& fm) {
    const auto found = std::ranges::find_if(list, [&fm](const Ref<BloodLine>& bar) { return bar->monster == &fm; });
    return found == list.end() ? nullptr : *found;
}

void BloodLine::Init(Ref<FrameMonster> shown, Ref<SceneObject> trans) {
    const bool isSpecial = shown->RunData->monsterData && shown->RunData->monsterData->isSpecial;
    GameObjectEx::ShowIfOrHide(defoObj, !isSpecial);
    GameObjectEx::ShowIfOrHide(defoObj2, !isSpecial);
    GameObjectEx::ShowIfOrHide(sepcialObj, isSpecial);
    GameObjectEx::ShowIfOrHide(sepcialObj2, isSpecial);

    monster = shown;
    if (const Ptr<MonsterBaseData>& base = shown->RunData->monsterBaseData) {
        monsterName->SetText(ToLocalizationText(base->name));
        levelText->SetText(EnumName(base->level));
    }
    if (shown->RunData->monsterData) monsterLevel->SetText(IntEx::ToFastString(shown->RunData->monsterData->level));
    SetFills(shown->RunData->HpShare());

    GameObjectEx::SetParentZero(&Owner(), trans);
    const Ref<MonsterComponent> component = ComponentOf(shown);
    if (component && component->bloodLineTrans && BattleMediation::mainCamera) {
        Owner().SetPosition(CoordinateEx::WorldToScreenPoint(component->bloodLineTrans->Position(),
                                                             *BattleMediation::mainCamera->camera));
    }
    const MonsterModel model = shown->MonsterInfo ? shown->MonsterInfo->model : MonsterModel::HellDog;
    const bool isSlime =
        model == MonsterModel::GiantSlime || model == MonsterModel::Slime1 || model == MonsterModel::Slime2;
    GameObjectEx::ShowIfOrHide(slimeBuff, isSlime);
    GameObjectEx::ShowIfOrHide(slimeBuff2, isSlime);
    list.push_back(this);
}

void BloodLine::SetFills(float fraction) {
    for (const Ref<Image>& fill : {redHp, greenHP, redHp2, greenHp2}) {
        fill->fillAmount = fraction;
    }
}

void BloodLine::ReshowBloodLine() {
    cg->alpha = 1;
    if (hideTT) hideTT->Stop();
    Kill(tweenerCG);
    hideTT = TimeTask::Allocate(1.5f, 1)
                 ->AddEndListener(Bind(this, [this] { tweenerCG = Tweens::Fade(cg, 0, 0.2f); }))
                 .Start();
}

void BloodLine::MonsterIsHurtting() {
    if (!monster || !monster->RunData) return;
    const float fraction = monster->RunData->HpShare();
    redHp->fillAmount = fraction;
    redHp2->fillAmount = fraction;
    Kill(tweener);
    Kill(tweener2);
    tweener = Tweens::Fill(greenHP, fraction, duration);
    tweener2 = Tweens::Fill(greenHp2, fraction, duration);
}

void BloodLine::QuickHideBloodLIne() {
    cg->alpha = 0;
    if (hideTT) hideTT->Stop();
    Kill(tweenerCG);
    PoolableUtil::Recycle(this);
}

void BloodLine::OnMonsterAddState(FrameMonster&, MonsterState state, const Args&) {
    switch (state) {
        case MonsterState::Hurt:
            MonsterIsHurtting();
            break;
        case MonsterState::Stiff:
        case MonsterState::Executed:
        case MonsterState::Death:
        case MonsterState::Recycled:
        case MonsterState::SpecialDeath:
            QuickHideBloodLIne();
            break;
        default:
            break;
    }
}

void BloodLine::OnBattleFlowGameEnd(BattleResult) {
    BattleListenerMgr::Instance().UnRegisteListener(this);
    PoolableUtil::Recycle(this);
}

void BloodLine::OnAllocate() {
    PrefabPoolable::OnAllocate();
    BattleListenerMgr::Instance().RegisteListener(this);
}

void BloodLine::OnRecycled() {
    PrefabPoolable::OnRecycled();
    StopAll();
}

void BloodLine::StopAll() {
    BattleListenerMgr::Instance().UnRegisteListener(this);
    if (hideTT) hideTT->Stop();
    hideTT = nullptr;
    Kill(tweener);
    Kill(tweener2);
    Kill(tweenerCG);
    std::erase(list, Ref<BloodLine>(this));
    monster = nullptr;
}

void BloodLine::OnFrame() {
    const Ref<MonsterComponent> component = ComponentOf(monster);
    if (!component || !BattleMediation::mainCamera) return;
    if (component->IsInCameraView()) {
        if (monster->State->ContainsState(MonsterState::Executed) || monster->State->ContainsState(MonsterState::Stiff))
            return;
        if (component->bloodLineTrans) {
            Owner().SetPosition(CoordinateEx::WorldToScreenPoint(component->bloodLineTrans->Position(),
                                                                 *BattleMediation::mainCamera->camera));
        }
    } else {
        QuickHideBloodLIne();
    }
}

void BossBloodLine::Show(Ref<FrameMonster> boss) {
    if (isShowSelf || !boss || !boss->RunData) return;
    const FrameMonsterRunData& data = *boss->RunData;
    redHpSlider->SetValue(1);
    greenHpSlider->SetValue(1);
    hp->SetText(Format("{0}/{1}", static_cast<std::int64_t>(data.curHp), static_cast<std::int64_t>(data.maxHp)));
    monster = boss;
    if (data.monsterBaseData) nameText->SetText(ToLocalizationText(data.monsterBaseData->name));
    if (data.monsterData) levelText->SetText(Format("{0}{1}", ToLocalizationText("is30"), data.monsterData->level));
    Owner().SetActive(true);
    isShowSelf = true;

    const MonsterModel model = boss->MonsterInfo ? boss->MonsterInfo->model : MonsterModel::HellDog;
    const bool isMammon = model == MonsterModel::Mammon;
    if (isMammon) {
        leftWerakSlider->SetValue(1);
        rightWerakSlider->SetValue(1);
        leftWark->SetText("100%");
        rightWark->SetText("100%");
    }
    GameObjectEx::ShowIfOrHide(leftWearkObj, isMammon);
    GameObjectEx::ShowIfOrHide(rightWearkObj, isMammon);
    GameObjectEx::ShowIfOrHide(slimeBossObj, model == MonsterModel::GiantSlime);
}

void BossBloodLine::FollowGreen(float fraction) {
    Kill(tweener);
    redHpSlider->SetValue(fraction);
    tweener = Tweens::Float(greenHpSlider->GetValue(), fraction, duration,
                            Bind(greenHpSlider, [slider = greenHpSlider](float value) { slider->SetValue(value); }));
}

void BossBloodLine::Hurt(Ref<FrameMonster> boss) {
    if (!isShowSelf) Show(boss);
    if (!monster || !monster->RunData) return;
    const FrameMonsterRunData& data = *monster->RunData;
    FollowGreen(data.maxHp > 0 ? data.curHp / data.maxHp : 0);
    hp->SetText(
        Format("{0}/{1}", static_cast<std::int64_t>(std::ceil(data.curHp)), static_cast<std::int64_t>(data.maxHp)));
}

void BossBloodLine::AddHp() {
    if (!monster || !monster->RunData) return;
    const FrameMonsterRunData& data = *monster->RunData;
    FollowGreen(data.maxHp > 0 ? data.curHp / data.maxHp : 0);
    hp->SetText(Format("{0}/{1}", static_cast<std::int64_t>(data.curHp), static_cast<std::int64_t>(data.maxHp)));
}

void BossBloodLine::Hide() {
    isShowSelf = false;
    Owner().SetActive(false);
    Kill(tweener);
}

void BossBloodLine::SetBossWeakLine(bool isLeft, float curHp, float maxHp) {
    const float fraction = maxHp > 0 ? curHp / maxHp : 0;
    (isLeft ? leftWark : rightWark)->SetText(Format("{0}%", static_cast<int>(std::ceil(fraction * 100))));
    (isLeft ? leftWerakSlider : rightWerakSlider)->SetValue(fraction);
}

}  // namespace Game::UI
