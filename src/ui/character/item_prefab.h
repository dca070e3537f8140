#pragma once

#include <string>
#include <string_view>

#include "engine/animation/curve.h"
#include "engine/base/color.h"
#include "framework/core/pools/prefab_poolable.h"
#include "framework/core/time/timer_slot.h"
#include "game/data/enums/hint.h"
#include "game/data/enums/screen_names.h"
#include "game/items/item_show.h"

namespace Engine {
class Button;
class Image;
class Text;
class Tween;
}  // namespace Engine

namespace Torvex {
class PopPanel;
}

namespace Game::UI {

/// The standard item icon: a picture on a tile of its quality's colour, which opens the item's pop-up when tapped. For
/// a list of them, see `RewardList`.
class ItemPrefab final : public PrefabPoolable<ItemPrefab> {
public:
    /// It keeps the set-up of its last use, so call one of the three that follow.
    static Ref<ItemPrefab> Allocate(std::string_view name = "ItemPrefab");
    bool DoRecycle() override;

    void InitItem(const Ptr<IItemInfo>& data, Hint hint);
    void InitItemShow(const Ptr<ItemShow>& show, Hint hint);
    /// Leaves the picture, the enhance level and the alloy mark as they are.
    void SetItmeInfoWithNoIcon(const Ptr<ItemShow>& show, Hint hint);

    /// Puts it under the parent, upright and at full size.
    void ShowItems(const Ref<SceneObject>& parent);
    void SetQuality(Quality quality);
    /// The text has a plate behind it only when it is a number above 1.
    void SetItemCountText(const std::string& count);
    void SetLevelText(const std::string& level);
    void SetItemNameText(const std::string& nameKey);
    void SetColor(Color color);
    /// The reward has been taken: a tap says so, and opens nothing.
    void SetGetItem();
    void SetGetImage(bool isShown);
    void SetSubType(UISubPage subPage) { uISub = subPage; }
    void SetPop(const Ref<PopPanel>& holder);
    void InitPopInfo(const Ref<PopPanel>& holder) { SetPop(holder); }

    /// Vanishes, and after `bigTime` springs up again.
    void Run();
    void ShowEndEffect();

    void SetItemInfo() { ShowItemInfo(itemShow); }
    void ShowItemInfo(const Ptr<ItemShow>& show);
    void OnGetBtn();

    Ref<Image> itemIcon;
    Ref<Text> itemCount;
    Ref<Button> btn;
    Ref<Button> getBtn;
    Ref<Image> itemQualityBg;
    Ref<Image> itemQualityBg2;
    Ref<Text> nameText;
    Ref<SceneObject> textBg;
    Ref<SceneObject> redImage;
    Ref<SceneObject> pinkImage;
    Ref<SceneObject> getImage;
    Ref<SceneObject> grayImage;
    Ref<SceneObject> framEffect;
    Ref<SceneObject> endEffect;
    Ref<Text> enhanceLevel;
    Ref<SceneObject> alloy;
    /// Seconds of each step of the appearance.
    float bigTime = 0.5f;
    Curve bigAnimat;
    Curve nomorAnimat;

    // At most one of these two is set.
    Ptr<IItemInfo> item;
    Ptr<ItemShow> itemShow;
    Ref<PopPanel> pop;
    UISubPage uISub = UISubPage::None;
    Hint hintName = Hint::PopNone;

private:
    void OnCreated() override;

    void Reset(Hint hint, Quality quality);
    void Settle();

    Ptr<Tween> appearance_;
};

/// A lighter icon for a possible drop.
class DropItemPrefab final : public PrefabPoolable<DropItemPrefab> {
public:
    static Ref<DropItemPrefab> Allocate(std::string_view name = "DropItemPrefab");

    void Init(const Ptr<ItemShow>& show, const Ref<SceneObject>& parent);
    void SetQuality(Quality quality);

    Ref<Text> itemCount;
    Ref<Button> btn;
    Ref<Image> itemQualityBg;
    Ref<SceneObject> textBg;
    Ref<SceneObject> purpleImage;
    Ref<SceneObject> orangeImage;
    Ref<SceneObject> redImage;
    Ptr<ItemShow> itemShow;

private:
    void OnCreated() override;
    void OnBtn();
};

/// An amount of experience, which explains itself for a moment when tapped.
class ExpItemPrefab final : public Component {
public:
    void Init(const std::string& expCount);

    Ref<Text> count;
    Ref<Button> btn;
    Ref<SceneObject> descObj;

private:
    void OnCreated() override;
    void OnBtn();

    TimerSlot descShowTT_;
};

}  // namespace Game::UI
