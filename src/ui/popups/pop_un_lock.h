#pragma once

#include <array>
#include <vector>

#include "engine/base/color.h"
#include "framework/ui/panels/pop_panel.h"
#include "game/namespace.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace Game {
class ADItem;
struct CommonData;
}  // namespace Game

namespace Game::UI {

/// Sells backpack slots for soul fragments, one, five or ten at a time, or one for an advert. The opener's callback
/// redraws the slots that `boxCount` says were unlocked.
class PopUnLock final : public PopPanel {
public:
    /// The slots of the current choice, for the openers: 0 at each opening, 1 after an advert.
    static inline int boxCount = 0;
    static constexpr std::array arr{1, 5, 10};

    void Init(const PopPanelInfo& info) override;

    void OnClick(int count);
    void AffirmBtnOnClick();
    void IsShow(bool ok);
    void OnAdBtn();

    Ref<Button> click1Btn;
    Ref<Button> click2Btn;
    Ref<Button> click3Btn;
    Ref<Button> cancelBtn;
    Ref<Button> closeBtn1;
    Ref<Button> closeBtn2;
    Ref<Button> adBtn;
    Ref<Button> doneBtn;
    std::vector<Ref<SceneObject>> unSelectImage;
    std::vector<Ref<SceneObject>> selectImage;
    std::vector<Ref<Text>> clickTextList;
    std::vector<Ref<Text>> numTextList;
    std::vector<Ref<Text>> prictText;
    std::vector<Ref<SceneObject>> itemList;
    Color selectColor;
    Color unSelectColor;
    float selectSize = 1;

    Ptr<CommonData> data;
    /// The price of one slot.
    int prict = 0;
    Ptr<ADItem> adItem;
    /// Whether the next opening reports the advert button as shown.
    bool canAd = true;

private:
    void OnOpen(const Args& args) override;
    void OnAdvertReward();
};

}  // namespace Game::UI
