#pragma once

#include <vector>

#include "framework/core/pools/prefab_poolable.h"
#include "game/battle/battle_listeners.h"
#include "game/namespace.h"

namespace Engine {
class FadeGroup;
class Image;
class Slider;
class Text;
class Tween;
template <class T>
class ValueTween;
}  // namespace Engine

namespace Torvex {
class TimeTask;
}

namespace Game::UI {

/// A monster's health over its head, shown after a hit of the player's side and faded 1.5 s after the last.
class BloodLine final : public PrefabPoolable<BloodLine>, public IMonsterAddStateListener, public IBattleFlowGameEnd {
public:
    static Ref<BloodLine> Allocate(const std::string& name);
    /// The first bar in use that shows the monster.
    static Ref<BloodLine> GetTheSameMonster(const FrameMonster& fm);
    static const std::vector<Ref<BloodLine>>& List() { return list; }

    void Init(Ref<FrameMonster> shown, Ref<SceneObject> trans);
    void ReshowBloodLine();
    void MonsterIsHurtting();
    void QuickHideBloodLIne();

    void OnMonsterAddState(FrameMonster& fm, MonsterState state, const Args& args) override;
    void OnBattleFlowGameEnd(BattleResult result) override;
    void OnAllocate() override;
    void OnRecycled() override;

    Ref<Image> redHp;
    Ref<Image> greenHP;
    Ref<Image> redHp2;
    Ref<Image> greenHp2;
    Ref<SceneObject> defoObj;
    Ref<SceneObject> sepcialObj;
    Ref<SceneObject> defoObj2;
    Ref<SceneObject> sepcialObj2;
    Ref<SceneObject> slimeBuff;
    Ref<SceneObject> slimeBuff2;
    Ref<Text> monsterName;
    Ref<Text> monsterLevel;
    Ref<Text> levelText;
    float duration = 0.3f;
    Ref<FadeGroup> cg;
    Ref<FrameMonster> monster;

private:
    void OnFrame() override;
    void StopAll();
    void SetFills(float fraction);

    static inline std::vector<Ref<BloodLine>> list;

    Ptr<ValueTween<float>> tweener2;
    Ptr<ValueTween<float>> tweener;
    Ptr<ValueTween<float>> tweenerCG;
    Ptr<TimeTask> hideTT;
};

/// The boss's bar, docked at the top of the HUD: name, level, health, and for the boss Mammon two weak points.
class BossBloodLine final : public Component {
public:
    void Show(Ref<FrameMonster> boss);
    void Hurt(Ref<FrameMonster> boss);
    void AddHp();
    void Hide();
    void SetBossWeakLine(bool isLeft, float curHp, float maxHp);
    void SetView(Ref<Object> view) { panelView = view; }

    Ref<Slider> redHpSlider;
    Ref<Slider> greenHpSlider;
    Ref<Slider> leftWerakSlider;
    Ref<Slider> rightWerakSlider;
    Ref<SceneObject> leftWearkObj;
    Ref<SceneObject> rightWearkObj;
    Ref<SceneObject> slimeBossObj;
    Ref<Text> nameText;
    Ref<Text> levelText;
    Ref<Text> hp;
    Ref<Text> leftWark;
    Ref<Text> rightWark;
    float duration = 0.3f;
    Ref<Object> panelView;
    Ref<FrameMonster> monster;
    bool isShowSelf = false;

private:
    void FollowGreen(float fraction);

    Ptr<ValueTween<float>> tweener;
};

}  // namespace Game::UI
