#pragma once

#include <string>

#include "engine/base/color.h"
#include "framework/core/pools/prefab_poolable.h"
#include "framework/core/time/timer_slot.h"
#include "game/namespace.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace Torvex {
class TimeTask;
}

namespace Game {
class Buff;
struct EntryData;
}  // namespace Game

namespace Game::UI {

class BattlePanelView;

/// One buff on the battle panel: of the role, of a boss or of a tower run. It shows the time left and the stack, and
/// on a tap the buff's description.
class BuffItem final : public PrefabPoolable<BuffItem> {
public:
    static Ref<BuffItem> Allocate(std::string_view name);
    void Init(const Ptr<Buff>& buff, const Ref<SceneObject>& trans, const Ref<BattlePanelView>& view, bool isPlayer);
    void RefreashLayer();
    void ShowDesc();
    void StopTask();
    bool DoRecycle() override;
    void OnAllocate() override;

    Ref<Image> bg;
    Ref<Image> icon;
    Ref<Image> cdIcon;
    Ref<Text> cdTime;
    Ref<Text> layers;
    Ref<Button> btn;
    Ref<SceneObject> desc;
    Color buffColor{0.38039216f, 0.62352943f, 1, 1};
    Color debuffColor{1, 0, 0, 1};

    std::string nameText;
    std::string descText;
    Ptr<Buff> buff;
    bool isShow = false;
    Ref<BattlePanelView> view;
    bool isPlayer = false;

private:
    void OnCreated() override;
    void OnBuffTick(TimeTask& timer);
    /// The icon lets go of the buff's timer, which goes on.
    void Detach();

    TimerSlot descShowTT_;
};

/// One effect of an equipment entry on the battle panel, with its cool-down after it has fired.
class EffectItem final : public PrefabPoolable<EffectItem> {
public:
    static Ref<EffectItem> Allocate(std::string_view name);
    void Init(const Ptr<EntryData>& entryData, const Ref<BattlePanelView>& view);
    /// Under the parent, upright and at full size.
    void SetTrans(const Ref<SceneObject>& trans);
    void ShowCdRunning();
    void ResetShow();
    void OnBtn();
    void SelfeCloseDec();
    void OnAllocate() override;
    void OnRemoved() override;

    Ref<Image> icon;
    Ref<Image> cdIcon;
    Ref<Text> cdTime;
    Ref<Button> btn;
    Ref<SceneObject> descObj;
    /// Seconds before the description hides again.
    float hideTime = 4;

    std::string desc;
    std::string nameStr;
    Ptr<EntryData> entryData;
    Ref<BattlePanelView> view;

private:
    void OnCreated() override;
    void OnDestroyed() override;
    void MakeTexts();

    TimerSlot cdTask_;
    TimerSlot descTask_;
};

}  // namespace Game::UI
