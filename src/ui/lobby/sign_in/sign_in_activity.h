#pragma once

#include <vector>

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
class SignForActivity;
}  // namespace Game

namespace Game::UI {

class ItemPrefab;
class PopSigin_ActivitySigin;
class SignInPanelView;

/// One day of the new player's week, placed on the tab's template.
class SignInItem final : public Component {
public:
    /// `index` counts from 0.
    void Init(const Ptr<SignForActivity>& day, int index);
    /// Takes this day when it is the next one.
    void TakeDay();

    Ref<Image> getImage;
    std::vector<Ref<ItemPrefab>> items;
    Ref<Text> nameText;
    Ref<Button> getBtn;

    int index = 0;
    Ptr<SignForActivity> signinActivity;
    Ref<PopSigin_ActivitySigin> popSigin_ActivitySigin;

private:
    void OnCreated() override;
};

/// The new player's seven-day sign-in: today's day, and missed days by advert.
class PopSigin_ActivitySigin final : public SubPanelView<SignInPanelView> {
public:
    void Init();
    void SetBtnShow();
    /// Takes the next day, when a cell holds it.
    void TakeNextDay();

    Ref<Text> timeText;
    Ref<Button> getBtn;
    Ref<Button> adBtn;
    Ref<Button> getRewardIcon;
    std::vector<Ref<SignInItem>> signInItems;

    std::vector<Ptr<SignForActivity>> signInList;
    Ptr<ADItem> adItem;

private:
    void OnCreated() override;
    void OnAdBtn();
};

}  // namespace Game::UI
