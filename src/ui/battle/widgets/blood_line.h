#pragma once

#include <string>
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

namespace Game {
class Buff;
class FrameMonster;
enum class BuffChangeType : int;
}  // namespace Game

namespace Game::UI {

class BattlePanelView;

/// Every icon in use, of the pool of `Icon`, that shows that very buff.
template <class Icon>
std::vector<Ref<Icon>> IconsOf(const Ptr<Buff>& buff) {
    std::vector<Ref<Icon>> icons = PoolableUtil::GetPoolList<Icon>();
    std::erase_if(icons, [&buff](const Ref<Icon>& icon) { return icon->buff != buff; });
    return icons;
}

/// A buff's icon on a monster's bar.
class MonsterBuffItem final : public PrefabPoolable<MonsterBuffItem> {
public:
    static Ref<MonsterBuffItem> Allocate(const std::string& name);
    void Init(Ptr<Buff> shown, Ref<SceneObject> trans);

    Ref<Image> icon;
    Ptr<Buff> buff;
};

/// What the two kinds of monster bar have in common: their widgets, fills and buff icons.
struct MonsterBarParts {
    /// The style, texts, fills and slime marker of that monster, and the bar at its anchor under `trans`.
    void ShowMonster(SceneObject& bar, const FrameMonster& shown, Ref<SceneObject> trans);
    void SetFills(float fraction);
    /// The first fills at once, the second ones after them.
    void FillTo(float fraction);
    void StopTweens();
    /// Alpha 0 now, no fade to come.
    void HideNow();
    /// The icon of a buff just added, in the row of its kind.
    void AddBuffIcon(const Ptr<Buff>& buff) const;
    /// Every monster buff icon in use, of all bars, goes back to its pool.
    static void RecycleMonsterBuffItem();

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
    std::string monsterBuffItem = "MonsterBuffItem";
    Ref<SceneObject> buffTrans;
    Ref<SceneObject> debuffTrans;
    Ref<FadeGroup> cg;

    Ptr<ValueTween<float>> tweener2;
    Ptr<ValueTween<float>> tweener;
    Ptr<ValueTween<float>> tweenerCG;
    Ptr<TimeTask> hideTT;
};

/// A monster's health over its head, shown after a hit of the player's side and faded 1.5 s after the last.
class BloodLine final : public PrefabPoolable<BloodLine>,
                        public MonsterBarParts,
                        public IMonsterAddStateListener,
                        public IBattleFlowGameEnd {
public:
    static Ref<BloodLine> Allocate(const std::string& name);
    /// The first bar in use that shows the monster.
    static Ref<BloodLine> GetTheSameMonster(const FrameMonster& fm);
    static const std::vector<Ref<BloodLine>>& List() { return list; }

    void Init(Ref<FrameMonster> shown, Ref<SceneObject> trans);
    void ReshowBloodLine();
    void MonsterIsHurtting();
    void QuickHideBloodLIne();
    void OnBuffListChange(Ptr<Buff> buff, BuffChangeType change);

    void OnMonsterAddState(FrameMonster& fm, MonsterState state, const Args& args) override;
    void OnBattleFlowGameEnd(BattleResult result) override;
    void OnAllocate() override;
    void OnRecycled() override;
    void OnRemoved() override;
    void OnClear() override;

    Ref<FrameMonster> monster;

private:
    void OnFrame() override;
    void StopAll();
    void Unsubscribe();

    static inline std::vector<Ref<BloodLine>> list;
};

/// The other style of monster bar, with a background of its own that shows only in view. Complete, but the HUD puts
/// up `BloodLine`s.
class MonsterBloodLine final : public PrefabPoolable<MonsterBloodLine>,
                               public MonsterBarParts,
                               public IMonsterAddStateListener,
                               public IBattleFlowGameEnd {
public:
    /// The buff whose icon is worth an error in the log.
    static constexpr int kWatchedBuff = 400125;

    static Ref<MonsterBloodLine> Allocate(const std::string& name);
    void Init(Ref<FrameMonster> shown, Ref<SceneObject> trans);
    void QuickHideBloodLIne();
    void OnBuffListChange(Ptr<Buff> buff, BuffChangeType change);

    void OnMonsterAddState(FrameMonster& fm, MonsterState state, const Args& args) override;
    void OnBattleFlowGameEnd(BattleResult result) override {}
    void OnAllocate() override;
    void OnRecycled() override;

    Ref<FadeGroup> bgCg;
    Ref<FrameMonster> curMonster;

private:
    void OnFrame() override;
};

/// The boss's bar, docked at the top of the HUD: name, level, health, the boss's buffs and debuffs, and for the boss
/// Mammon two weak points.
class BossBloodLine final : public Component {
public:
    void Show(Ref<FrameMonster> boss);
    /// The first hurt after `Show` starts the icons of the buffs that the boss gains from then on.
    void Hurt(Ref<FrameMonster> boss);
    void AddHp();
    void Hide();
    void SetBossWeakLine(bool isLeft, float curHp, float maxHp);
    void SetView(Ref<BattlePanelView> view) { panelView = view; }
    void OnBuffListChange(Ptr<Buff> buff, BuffChangeType change);

    Ref<Slider> redHpSlider;
    Ref<Slider> greenHpSlider;
    Ref<Slider> leftWerakSlider;
    Ref<Slider> rightWerakSlider;
    Ref<SceneObject> leftWearkObj;
    Ref<SceneObject> rightWearkObj;
    Ref<SceneObject> slimeBossObj;
    std::string buffitem = "BuffItem";
    Ref<SceneObject> buffTrans;
    Ref<SceneObject> debuffTrans;
    Ref<Text> nameText;
    Ref<Text> levelText;
    Ref<Text> hp;
    Ref<Text> leftWark;
    Ref<Text> rightWark;
    float duration = 0.3f;
    Ref<BattlePanelView> panelView;
    Ref<FrameMonster> monster;
    bool isShowSelf = false;

private:
    void FollowGreen(float fraction);
    void FollowBuffs();
    bool IsShowingBoss() const;
    /// A new icon only joins others, and never a second one of a buff of the same id.
    static bool HasRoomForIconOf(const Buff& buff);

    Ptr<ValueTween<float>> tweener;
    bool isFollowingBuffs = false;
};

}  // namespace Game::UI
