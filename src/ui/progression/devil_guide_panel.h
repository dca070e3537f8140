#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/core/pools/prefab_poolable.h"
#include "framework/ui/panels/panel_view.h"
#include "framework/ui/red_dot/red_dot_tree.h"
#include "game/data/enums/monster_enums.h"

namespace Engine {
class Button;
class Image;
class ScrollBar;
class Text;
class Tween;
class TweenAnimation;
}  // namespace Engine

namespace Torvex {
class TimeTask;
}

namespace Game {
class Handbook;
struct MonsterBaseData;
}  // namespace Game

namespace Game::UI {

class DevilGuidePanelView;

/// The kill count of an entry and the target it is shown against, as an entry of the list shows them.
struct HandbookProgress {
    int count = 0;
    int target = 0;
    /// The first threshold reached whose reward waits, shown as both numbers; 0 when none waits.
    int waiting = 0;
};
HandbookProgress ProgressOf(const Handbook& handbook);
/// The three kill thresholds of the entry's row; fewer when the row is malformed.
std::vector<int> ThresholdsOf(const Handbook& handbook);

/// One monster of the handbook list: its name, its kills against the next threshold, and whether a reward waits or all
/// are taken. Tapping it opens the monster's detail.
class DevilItem final : public PrefabPoolable<DevilItem>, public IRedDotKey {
public:
    static Ref<DevilItem> Allocate(std::string_view name = "DevilItem");

    void Init(const Ptr<Handbook>& entry, const Ref<DevilGuidePanelView>& owner, int position);
    void OnBtn();
    std::string redKey() const override;

    Ref<Text> nameText;
    Ref<Text> countText;
    Ref<Text> nameText2;
    Ref<Text> countText2;
    Ref<Text> nametext3;
    Ref<Text> countText3;
    Ref<SceneObject> finishIcon;
    Ref<Button> btn;
    Ref<Image> icon;
    std::vector<Ref<TweenAnimation>> tweens;
    Ref<SceneObject> canRewardObj;

    int index = 0;
    Ptr<Handbook> handbook;
    Ptr<MonsterBaseData> monster;
    Ref<DevilGuidePanelView> view;

protected:
    void OnCreated() override;
};

TORVEX_PLAIN_PANEL(DevilGuide);

struct DevilGuidePanelViewComponent final : PanelViewComponent {
    Ref<Button> allBtn;
    Ref<Button> sBtn;
    Ref<Button> aBtn;
    Ref<Button> bBtn;
    Ref<Button> cBtn;
    Ref<Button> dBtn;
    /// The first marks the all filter; the others are named after the grade they mark.
    std::vector<Ref<SceneObject>> selectImage;
    Ref<SceneObject> itemTrans;
    std::string devilItem = "DevilItem";
    Ref<ScrollBar> leftScro;
};

/// The monster handbook: every kind met, filterable by grade, each with its kills toward its three rewards. The
/// entries appear one after another, 0.1 s apart.
class DevilGuidePanelView final : public PanelViewOf<DevilGuidePanelViewComponent> {
public:
    /// The time between two entries' appearances.
    static constexpr float kRevealStep = 0.1f;

    void OnAllBtn();
    void OnBtn(MonsterLevel level);
    void SetPrefab();
    void SetItemShow();
    void SetSelectBtn(MonsterLevel level);
    /// A new list of the entries shown.
    std::vector<Ptr<Handbook>> SetHandBooks() const;
    void UIHide();

    std::vector<Ptr<Handbook>> handbookList;
    std::vector<Ref<DevilItem>> devilItems;
    Ptr<TimeTask> timeTask;

protected:
    void OnInit(const PanelInfo& info) override;
    void OnOpen(const Args& args) override;
    void OnHideStart(TransitionType transitionType, UICloseMode mode) override;
    void OnHideComplete(UICloseMode mode) override;

private:
    void StopReveal();
    /// Shows every entry up to that position; a slow frame skips none.
    void RevealUpTo(int last);

    Ptr<Tween> scroll_;
};

}  // namespace Game::UI
