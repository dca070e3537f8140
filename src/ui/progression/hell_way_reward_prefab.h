#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/color.h"
#include "framework/core/pools/prefab_poolable.h"
#include "framework/ui/red_dot/red_dot_tree.h"
#include "game/items/item_show.h"

namespace Engine {
class Button;
class Image;
class Text;
class UIRect;
}  // namespace Engine

namespace Game {
class Chapter4HellWay;
class HellWayReward;
}  // namespace Game

namespace Game::UI {

class HellWayPanelView;
class ItemPrefab;

/// The width of a reached level's bar, and the most that the bar of the level being worked toward fills.
inline constexpr float kHellWayFullBar = 286;
inline constexpr float kHellWayPartBar = 230;

/// One level of a chapter's hell way: its free reward and claim, its advanced rewards and claim, its bar, and the
/// claim of all that waits on the road.
class HellWayRewardPrefab final : public PrefabPoolable<HellWayRewardPrefab>, public IRedDotKey {
public:
    /// The row's badges read `chapter` and `index` instead.
    std::string redKey() const override { throw std::logic_error("a hell-way row has no badge key"); }

    static Ref<HellWayRewardPrefab> Allocate(std::string_view name = "HellWayRewardPrefab");

    void ShowPrefab(const Ref<SceneObject>& parent);
    void GeneralInit(const Ref<HellWayPanelView>& view, const Ptr<HellWayReward>& normal, int chapterLevel,
                     const Ptr<HellWayReward>& advanced, const Ptr<Chapter4HellWay>& road, int rowIndex,
                     int lastReward);
    void SetItem(const Ref<ItemPrefab>& item, const Ptr<ItemShow>& row);
    void SetItemsInfo(const Ptr<HellWayReward>& advanced);
    void ShowGetBtn(const Ref<ItemPrefab>& item, const Ref<SceneObject>& image, const Ref<Button>& button);
    void SetGetBtn();
    void SetExpSlider(float fill, float count, int need);
    void SetSpecialLevel(int rowLevel);

    Ref<Text> levelText;
    Ref<Text> expText;
    Ref<ItemPrefab> itemPrefab1;
    std::vector<Ref<ItemPrefab>> itemPrefab;
    std::vector<Ref<SceneObject>> lookImage;
    /// The free reward's taken mark, then the advanced one's.
    std::vector<Ref<SceneObject>> getImage;
    Ref<SceneObject> curImage;
    Ref<SceneObject> lightImage;
    Color unLockColor;
    Ref<SceneObject> lockImage;
    Ref<SceneObject> specialIcon;
    Ref<Image> jinDuImage;
    Ref<UIRect> jinDuRect;
    Ref<SceneObject> rightImage;
    Ref<Button> generalBtn;
    Ref<Button> advanceBtn;
    Ref<Button> getBtn;

    Ptr<HellWayReward> hellWayReward;
    Ptr<HellWayReward> highReward;
    Ref<HellWayPanelView> panelView;
    /// The chapter's level.
    int level = 0;
    int chapter = 0;
    /// The level's place on the road, from 0.
    int index = 0;
    int lastRewardIndex = -1;

protected:
    void OnCreated() override;

private:
    void OnGenEralGetBtn();
    void OnAdvanceGetBtn();
    void OnGetBtn();
    bool IsTrackBought() const;

    Ptr<Chapter4HellWay> road_;
};

}  // namespace Game::UI
