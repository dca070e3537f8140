#pragma once

#include <string>
#include <vector>

#include "framework/core/pools/prefab_poolable.h"
#include "framework/ui/panels/panel_view.h"
#include "game/items/item_show.h"
#include "game/namespace.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace Game {
class ADItem;
class SignForMonth;
}  // namespace Game

namespace Game::UI {

class PopSigin_Month;
class RewardList;
class SignInPanelView;

/// One day of the month's calendar: its rewards, and whether it is taken, can be taken today or is a seventh day.
class MonthySignItem final : public PrefabPoolable<MonthySignItem> {
public:
    static Ref<MonthySignItem> Allocate(std::string_view name);

    /// `index` counts from 0.
    void Init(const Ptr<SignForMonth>& day, int index);

    Ref<RewardList> itemPrefabs;
    Ref<Image> canGetIcon;
    Ref<Image> getReward;
    Ref<SceneObject> hightObj;
    Ref<Text> dayText;

    int index = 0;
    Ptr<SignForMonth> signForMonth;
    int signCount = 0;
    bool canNormalSign = false;
};

/// The monthly sign-in tab: today's day for free or by advert, which pays it twice, and missed days for soul
/// fragments.
class PopSigin_Month final : public SubPanelView<SignInPanelView> {
public:
    void Init(Ref<SignInPanelView> view);
    void SetInfo();

    std::vector<Ref<MonthySignItem>> monthySignItems;
    /// The template of a day.
    std::string monthySignItem;
    Ref<SceneObject> trans;
    Ref<Button> signBtn;
    Ref<Button> laterSignBtn;
    Ref<Button> signinedBtn;
    Ref<Button> adBtn;
    Ref<Text> dayText;
    Ref<SceneObject> viewPort;

    bool isLater = false;
    std::vector<Ptr<SignForMonth>> signList;
    Ptr<SignForMonth> curSignForMonth;
    Ptr<ADItem> adItem;
    bool canAd = true;

private:
    void OnCreated() override;
    void FillCells();
    void SetButtons();
    void OnSignBtn();
    void OnLaterSignBtn();
    void OnSignedBtn();
    void OnAdBtn();
    void TakeByAdvert();
    /// The day was taken by advert: it is granted once more, and the pop-up lists what both grants gave.
    void OnAdvertDay(const SignForMonth& day, const ItemShows& rows);
};

}  // namespace Game::UI
