#pragma once

// Small pop-ups around the game's services: the rating, the wait of a purchase or a request, and the way to missing
// materials.

#include <vector>

#include "engine/base/color.h"
#include "framework/ui/panels/pop_panel.h"
#include "game/data/enums/item_enums.h"

namespace Engine {
class Button;
class FadeGroup;
class Image;
class Text;
}  // namespace Engine

namespace Game {
struct ItemData;
}

namespace Game::UI {

class ItemPrefab;

/// Asks for one to five stars, once in the player's life; four or five lead to the store's review.
class PopGrade final : public PopPanel {
public:
    static constexpr char IsDoneGradeBtn[] = "IsDoneGradeBtn";
    static constexpr char IsCloseBtn[] = "IsCloseBtn";

    void Init(const PopPanelInfo& info) override;
    void ChooseStars(int count);

    Ref<Button> btn1;
    Ref<Button> btn2;
    Ref<Button> btn3;
    Ref<Button> btn4;
    Ref<Button> btn5;
    /// The stars of the five buttons, in order.
    std::vector<Ref<Image>> btnList;
    Ref<Button> doneBtn;
    Ref<Button> closeBtn;
    Color selectColor;
    Color concelColor;
    int starCount = 0;

private:
    void OnOpen(const Args& args) override;
    void OnDone();
    void OnDecline();
};

/// A layer that blocks the screen while something runs: {second text, visible}. Its opener closes it.
class PopLoading final : public PopPanel {
public:
    Ref<Text> loadingText;
    Ref<Text> loadingText2;
    Ref<FadeGroup> canvasGroup;

private:
    void OnOpen(const Args& args) override;
};

/// The materials of one kind and quality, with the way to the shop's materials: {ItemType, Quality}.
class PopNeedMaterial final : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override;

    std::vector<Ref<ItemPrefab>> items;
    Ref<Text> descText;
    Ref<Button> closeBtn;
    Ref<Button> goShopBtn;
    std::vector<Ptr<ItemData>> itemDatas;

private:
    void OnOpen(const Args& args) override;
    void OnClose() override;
    void OnGoShop();
};

}  // namespace Game::UI
