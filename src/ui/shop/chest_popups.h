#pragma once

// The pop-ups that open a merchant chest: after a purchase in the merchant shop, and from the backpack.

#include <string>
#include <vector>

#include "framework/ui/panels/pop_panel.h"
#include "game/items/item_show.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace Torvex {
class Audio;
class TimeLineObject;
class TimeTask;
}  // namespace Torvex

namespace Game {
class IItemInfo;
struct DealChestData;
struct DealShopData;
}  // namespace Game

namespace Game::UI {

class ItemPrefab;
class RewardList;

/// What both chest pop-ups share: the crate's timeline, a reveal, and a close timer after it. A close cancels whatever
/// of the showing is still to come.
class ChestOpeningPop : public PopPanel {
public:
    Ref<SceneObject> openChest;
    Ref<SceneObject> top;
    Ref<SceneObject> mid;
    Ref<Image> itemImage;
    Ref<Text> nameText;
    Ref<Text> countText;
    Ref<Text> descText;
    Ref<Button> firstBtn;
    Ref<Button> secondBtn;
    Ref<Button> btn;
    std::string openChestSound = "us_kaixiang";
    /// Seconds from the reveal to the close.
    float closeWaitTime = 3;

    Ptr<DealChestData> dealChestData;
    ItemShows showList;
    Ptr<TimeTask> closeTask;

protected:
    void BindButtons();
    /// The layout of a new showing: the results, the texts and the chest group hidden, the pop-up behind the others.
    void ResetShowing();
    /// Plays the crate's timeline with `dealChestData`; its end reveals.
    void PlayOpening();
    /// Reveals, unless this showing has and may not again; then starts the close timer.
    void Reveal();
    /// The texts of the reveal, shown.
    void ShowTexts(const std::string& name, const std::string& describe, const std::string& count);
    void OnClose() override;

    /// The showing's own reveal, of what was opened before the showing.
    virtual void OnReveal() = 0;
    /// Whether the timeline's end after "open now" reveals once more, and so restarts the close timer.
    virtual bool RevealsAgain() const { return false; }

private:
    void OnTimeLineStop(int showing);
    void OnFirstBtn();
    void OnSecondBtn();

    int showing_ = 0;
    bool isRevealed_ = false;
    Ref<TimeLineObject> timeLine_;
    Ptr<Audio> chestSound_;
};

/// What a merchant purchase brought: {list of the bought items, the DealShopData row}. A bought weapon or core crate
/// is revealed on its timeline, anything else after a short wait; a chest shows what the purchase drew from it, so a
/// close before the reveal loses nothing. Callback 0 runs when it closes.
class PopBuyItem final : public ChestOpeningPop {
public:
    void Init(const PopPanelInfo& info) override;

    Ref<RewardList> transParent;
    std::string otherItemSound = "us_reward";
    float waitTime = 1;

    std::vector<Ptr<IItemInfo>> itemList;
    Ptr<DealShopData> dealShopData;
    bool isOk = false;
    Ptr<TimeTask> openTask;

private:
    void OnOpen(const Args& args) override;
    void OnClose() override;
    void OnReveal() override;
    void SetInfo();
    void StartShortWait();
    void StopOpenTask();
    void ShowChestRows(const ItemShows& rows);
};

/// The opening of a chest used from the backpack: {the DealChestInfo, the ItemShow rows that it gave}. Callback 0 runs
/// when it closes.
class PopOpenBackChest final : public ChestOpeningPop {
public:
    void Init(const PopPanelInfo& info) override;

    std::vector<Ref<ItemPrefab>> items;
    Ptr<IItemInfo> chestInfo;

private:
    void OnOpen(const Args& args) override;
    void OnReveal() override;
    /// The bag opened the crate before this showing, so its timeline's end only shows the same rows again.
    bool RevealsAgain() const override { return true; }
};

}  // namespace Game::UI
