#pragma once

#include <string>
#include <vector>

#include "engine/animation/tween.h"
#include "framework/core/pools/prefab_poolable.h"
#include "framework/ui/panels/panel_view.h"
#include "game/items/item_show.h"
#include "game/namespace.h"

namespace Engine {
class Button;
class Image;
class ScrollBar;
class Text;
}  // namespace Engine

namespace Game {
class ADItem;
class PlayerLevelGift;
}  // namespace Game

namespace Game::UI {

class RewardList;
class SignInPanelView;

/// The rows of a doubled gift for its pop-up: items and consumables merged by id, soul, gold and medals summed, and
/// skins, pet skins, head boxes, deal chests and pet eggs one by one. Other kinds are left out.
ItemShows MergeRewardRows(const ItemShows& rows);

/// One gift of a player level: its rewards, best quality first, and whether it is taken or its level reached.
class LevelGiftPackageItem final : public PrefabPoolable<LevelGiftPackageItem> {
public:
    static Ref<LevelGiftPackageItem> Allocate(std::string_view name);

    void Init(const Ptr<PlayerLevelGift>& gift);
    void SetIndex(int value) { index = value; }
    void SetLockIcon();

    Ref<Button> adBtn;
    Ref<Button> getBtn;
    Ref<Button> rewardBtn;
    Ref<Text> levelText;
    Ref<Text> needLevelText;
    Ref<RewardList> itemPrefabs;
    Ref<SceneObject> getImage;
    Ref<Image> getReward;

    ItemShows itemShows;
    ItemShows showList;
    Ptr<PlayerLevelGift> playerLevelGift;
    Ptr<ADItem> adItem;
    int index = 0;

private:
    void OnCreated() override;
    void OnGetBtn();
    void OnAdBtn();
    void TakeByAdvert();
    void ShowTaken();
};

/// The level gifts tab: a long list, made ten cells at a time as the player scrolls down.
class PopSign_LevelReward final : public SubPanelView<SignInPanelView> {
public:
    void Init();

    Ref<ScrollBar> vecScor;
    /// The template of a gift.
    std::string levelGiftPackageItem;
    Ref<SceneObject> trans;
    int firstLoad = 10;
    int againInitCount = 10;
    float subValue = 0;
    float first = 0.1f;
    float firstValue = 0.03f;
    int intCount = 1;

    std::vector<Ptr<PlayerLevelGift>> playerLevelGifts;
    std::vector<Ref<LevelGiftPackageItem>> cells;

private:
    void OnCreated() override;
    void OnScroll(float value);
    Routine Load();
    Ref<LevelGiftPackageItem> AddCell(std::size_t position);

    /// The glide of the list to the first gift that can be taken.
    Ptr<Tween> scrollTween_;
};

}  // namespace Game::UI
