#pragma once

#include <vector>

#include "engine/base/ordered_map.h"
#include "framework/ui/panels/pop_panel.h"
#include "game/items/consumables_info.h"
#include "game/items/item_show.h"
#include "game/namespace.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace Game::UI {

class ItemPrefab;
class PopUsePropertyDNA;
class RewardList;

/// Offers an advert card in place of a rewarded video. Callback 0 runs once a card was taken, callback 1 plays the
/// video.
class PopUseAdItem final : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override;

    Ref<Button> yesBtn;
    Ref<Button> noBtn;
    Ref<Button> closeBtn;
    Ref<Text> countText;
    int haveResurrectionCont = 0;

private:
    void OnOpen(const Args& args) override;
    void OnYesBtn();
};

/// Asks before items are used: {rows, optional title, optional text}. Callback 0 is yes.
class PopUseItem final : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override;

    Ref<Button> yesBtn;
    Ref<Button> cancelBtn;
    Ref<RewardList> itemTrans;
    Ref<Text> tatleText;
    Ref<Text> mideText;
    ItemShows itemShows;

private:
    void OnOpen(const Args& args) override;
    void OnClose() override;
};

/// One kind of DNA in the chooser, with the count held.
class PropertyDNAItem final : public Component {
public:
    void Init(const Ptr<IItemInfo>& item, int held);

    Ref<ItemPrefab> itemPrefab;
    Ref<Text> countText;
    Ref<Button> btn;
    Ref<SceneObject> selectIcon;
    Ref<PopUsePropertyDNA> popUsePropertyDNA;
    Ptr<IItemInfo> itemInfo;
    int count = 0;

private:
    void OnCreated() override;
    void OnBtn();
};

/// Applies DNA to the player or a pet, one kind at a time with a count, and previews the bonus: {PropertyDNAUser}.
class PopUsePropertyDNA final : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override;

    /// Makes that kind the choice.
    void Choose(const Ptr<IItemInfo>& item);
    void SetCount(int value);
    void OnUseBtn();

    Ref<Text> nameText;
    Ref<Text> levelText;
    Ref<Text> descText;
    Ref<Text> selectCount;
    Ref<Text> befoText;
    Ref<Text> endText;
    Ref<Button> sumBtn;
    Ref<Button> addBtn;
    Ref<Button> maxBtn;
    Ref<Button> useBtn;
    Ref<Button> closeBtn;
    std::vector<Ref<PropertyDNAItem>> itemPrefabs;
    std::vector<int> playerDNAIDs;
    std::vector<int> petDNAIDs;

    PropertyDNAUser propertyDNAUser = PropertyDNAUser::Player;
    std::vector<int> curIDs;
    OrderedMap<int, int> dnaDic;
    Ptr<ConsumablesInfo_PropertyDNA> curDna;
    Ptr<IItemInfo> curItemInfo;
    int curCount = 1;
    int maxCount = 0;
    float curBasePropertyEnhance = 0;

private:
    void OnOpen(const Args& args) override;
    void Gather();
    void FillSlots();
    void ShowPreview();
};

/// Asks before soul fragments are paid: {cost, text}. Callback 0 is yes.
class PopUseSoulFragment final : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override;

    Ref<Text> countText;
    Ref<Text> showText;
    Ref<Button> yesBtn;
    Ref<Button> concleBtn;

private:
    void OnOpen(const Args& args) override;
};

}  // namespace Game::UI
