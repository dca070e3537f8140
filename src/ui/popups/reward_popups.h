#pragma once

// Windows that list what the player gets or would get. They only show rows that their opener has already granted,
// except for the advert of `PopGetItems`, which grants the same bundle again.

#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/ordered_map.h"
#include "framework/ui/panels/pop_panel.h"
#include "game/items/item_show.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace Game {
class ADItem;
class IItemInfo;
class Reward;
struct BuffData;
class PVPChest;
class PVPChestBox;
}  // namespace Game

namespace Game::UI {

class ExpItemPrefab;
class ItemPrefab;
class RewardList;

/// The reward list: {rows, optional Reward, optional title, optional info line}. With a Reward, an advert grants it a
/// second time. Callback 0 runs whenever it closes.
class PopGetItems final : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override;

    Ref<RewardList> transParent;
    Ref<Button> yesBtn;
    Ref<Button> adBtn;
    Ref<ExpItemPrefab> expItem;
    Ref<Text> tatleText;
    Ref<Text> rankInfoText;
    std::string rewardSound = "us_reward";

    ItemShows itemShows;
    Ptr<Reward> reward;
    Ptr<ADItem> adItem;
    int expCount = 0;
    /// What the backpack must take; the rows leave it empty.
    OrderedMap<int, int> dic;

private:
    void OnOpen(const Args& args) override;
    void OnClose() override;
    void ShowRows();
    void OnAdBtn();
    /// Grants the bundle of that showing once, and closes that showing.
    void GrantAgain(int showing, const Ptr<Reward>& bundle, std::string_view toast);
    void CloseShowing(int showing);

    int showing_ = 0;
};

/// A gift ticket that a battle left: {ItemShow}. Its jump goes to the gift shop.
class PopShowGetItem final : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override;

    Ref<Button> closeBtn;
    Ref<Button> jumpBtn;
    Ref<SceneObject> publle;
    Ref<SceneObject> orange;
    Ref<SceneObject> red;
    Ref<SceneObject> pink;
    Ref<Text> nameText;
    std::string giftPurpleDisc;
    std::string giftOrangeDisc;
    std::string giftRedDisc;
    std::string giftPinkDisc;
    Color prupleColor1;
    Color prupleColor2;
    Color OrangeColor1;
    Color OrangeColor2;
    Color redColor1;
    Color redColor2;
    Color pinkColor1;
    Color pinkColor2;
    Ref<Text> descText;
    Ptr<ItemShow> itemShow;

private:
    void OnOpen(const Args& args) override;
    void OnJump();
};

/// What dismantling an item yields: {rows, the item}. Callback 0 dismantles.
class PopShowDismantleItem final : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override;

    Ref<ItemPrefab> item;
    Ref<Button> yesBtn;
    Ref<Button> concleBtn;
    Ref<RewardList> itemTrans;
    Ptr<IItemInfo> itemInfo;
    ItemShows itemShows;

private:
    void OnOpen(const Args& args) override;
    void OnClose() override;
};

/// A growth buff of the tower run, with its values for its layers.
class ShowGetBuffPrefab final : public Component {
public:
    void Init(const Ptr<BuffData>& data, const Ref<SceneObject>& parent, int layers);

    Ref<Text> nameText;
    Ref<Text> descText;
    Ref<Image> icon;
    Ref<SceneObject> selectImage;
    Ref<SceneObject> spBg;
    Ptr<BuffData> buffData;
    float num1 = 0;
    float num2 = 0;
};

/// The growth buffs gained in a tower battle, which waits while it is open: {growth points held}.
class PopShowGetBuff final : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override;

    Ref<SceneObject> itemTrans;
    Ref<Button> closeBtn;
    std::vector<Ref<ShowGetBuffPrefab>> showGetBuffPrefabs;
    Ref<Text> curSp;
    int curSpCount = 0;

private:
    void OnOpen(const Args& args) override;
    void OnClose() override;
};

/// A PVP chest with its rewards and its countdown: {PVPChestBox, unused}. Callback 0 refreshes the opener's slots.
class PopShowPvpChest final : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override;

    Ref<Text> adText;
    Ref<SceneObject> adObj;
    Ref<Button> ybtn;
    Ref<Button> gBtn;
    Ref<Button> closeBtn;
    Ref<RewardList> itemTrans;
    Ref<Text> timeText;
    Ref<Text> goldText;
    Ref<Text> nameText;
    Ref<Image> icon;
    Ref<Text> showText;
    Color color1;
    Color color2;
    Ref<Image> image1;
    Ref<SceneObject> image2;
    Ref<Image> gBtnImage;
    /// The get button's face while the chest is not ready, and once it is.
    Color sp1;
    Color sp2;

    Ptr<PVPChestBox> pVPChestBox;
    ItemShows showList;
    int cool = 0;

private:
    void OnOpen(const Args& args) override;
    void OnClose() override;
    void SetButtons(const PVPChest& chest);
    void OnGet();
    void OnStart();
    void OpenByAdvert(const Ptr<PVPChest>& chest, const ItemShows& rows);
    static void OpenChest(const Ptr<PVPChest>& chest, const ItemShows& rows, bool isFast);
};

/// The count label of a reward row's icon: a gold package shows its gold. A count of 1 is left unwritten unless
/// `isOneWritten`; the label's background shows only above 1.
void ShowRowCount(ItemPrefab& icon, const ItemShow& row, bool isOneWritten = false);

}  // namespace Game::UI
