#pragma once

#include <map>
#include <string>
#include <vector>

#include "device/ad_bridge.h"
#include "framework/ui/panels/panel_view.h"
#include "game/items/item_show.h"
#include "game/items/skin_chest_info.h"
#include "game/namespace.h"

namespace Engine {
class Button;
class Image;
class RawImage;
class Text;
}  // namespace Engine

namespace Torvex {
class Audio;
class ResDownLoader;
class TimeTask;
}  // namespace Torvex

namespace Game {
class ADItem;
class Skin;
class UI3DDownLoad;
}  // namespace Game

namespace Game::UI {

TORVEX_PLAIN_PANEL(Mall);

struct MallPanelViewComponent final : PanelViewComponent {
    // The tabs.
    Ref<Button> skinChestBtn;
    Ref<Button> equipChestBtn;
    Ref<SceneObject> skinChestSelect;
    Ref<SceneObject> equipChestSelect;
    Ref<SceneObject> skinChestObj;
    /// The equipment chest's own view.
    Ref<SceneObject> equipChestObj;

    // The chest.
    Ref<Button> openChestBtn;
    Ref<Button> goShopBtn;
    Ref<Button> infoBtn;
    Ref<Button> adBtn;
    Ref<SceneObject> icon;
    Ref<Text> countText;
    Ref<SceneObject> textObj;
    Ref<Text> lastText;
    Ref<SceneObject> leftObj;
    Ref<Button> mithirlBtn;
    Ref<SceneObject> haveAdObj;
    Ref<Text> rewardCount;
    Ref<SceneObject> adCdObj;
    Ref<Text> cdText;
    Ref<RawImage> mainRawImage;

    // The results.
    Ref<Button> btn1;
    Ref<Button> btn2;
    Ref<Button> btn3;
    /// Made untappable while a result's detail is open.
    std::vector<Ref<Button>> btns;
    Ref<SceneObject> rewardObj;
    std::vector<Ref<Text>> rewardTexts;
    Ref<SceneObject> allItemshow;

    // The detail of one result.
    Ref<SceneObject> itemShow;
    Ref<Text> nameText;
    Ref<Text> descText;
    Ref<SceneObject> normalObj;
    Ref<SceneObject> skinObj;
    std::vector<Ref<Image>> skinAdds;
    std::vector<Ref<Text>> skinAddTexts;
    std::vector<Ref<Text>> skinAddNames;
    Ref<SceneObject> skinInfoObj;
    Ref<Image> skillImage;
    Ref<Text> skillNameText;
    Ref<Text> skillDescText;
    Ref<Button> skillBtn;
    Ref<Button> equipBtn;
    Ref<SceneObject> equipedBtn;
    Ref<Button> petBtn;
    Ref<Button> goOnBtn;
    Ref<SceneObject> text;
    Ref<Text> changerCountText;
    Ref<SceneObject> icon2;

    // The downloads of result models.
    Ref<SceneObject> downLoadObj;
    std::vector<Ref<UI3DDownLoad>> downLoads;
    Ref<UI3DDownLoad> infoLoad;
    Ref<Button> downLoadBtn1;
    Ref<Button> downLoadBtn2;
    Ref<Button> downLoadBtn3;
    Ref<Button> infoDownLoadBtn;
    /// Where the detail's download widget stands for each result.
    std::vector<Ref<SceneObject>> trans;
};

/// The chest screen: a skin chest that keys open into three results on the chest stage, with their detail and the
/// download of result models that are not on the device, and the equipment chest's tab.
class MallPanelView final : public PanelViewOf<MallPanelViewComponent> {
public:
    /// The open screen, through which the chest stage reaches it.
    static inline Ref<MallPanelView> panelView;

    /// Hours, whole days counted in, then minutes and seconds: "26:03:04".
    static std::string CoolDownText(int seconds);

    void OnInit(const PanelInfo& info) override;
    void OnOpen(const Args& args) override;
    void OnRegistEvent() override;
    void OnUnRegistEvent() override;
    void OnHideComplete(UICloseMode mode) override;

    /// The chest's controls, when the stage's timeline pauses or stops.
    void ShowBtn();
    void SetBtnShowOrHide(bool isShow);
    /// The result texts, once the results have landed.
    void ShowReward();
    /// Shows each result's download widget while its model still has to be downloaded.
    void SetDownLoadItemShowOrHide();
    void CloseUI();
    void SetCount();
    void SetLastCount();
    void SetAd();

    void OnOpenChestBtn();
    /// The detail of result index + 1.
    void OnBtn(int index);
    void OnGoOnBtn();
    void OnEquipBtn();
    void OnDownLoadBtn(int index);
    void OnInfoDownLoad();
    void OnAdBtn();
    void OnSkinChestBtn();
    void OnEquipChestBtn();

    int curCount = 0;
    int openCount = 0;
    bool isFirst = true;
    bool isSkin = true;
    bool canAd = true;
    Ptr<ADItem> adItem;
    Ptr<ItemShow> mithrilItemshow;
    std::vector<Ptr<Skin>> skins;
    std::vector<Ptr<Skin>> skins1;

    std::vector<SkinChestGroupResult> skinChestGroupResults;
    std::vector<Ptr<ItemShow>> itemShows;
    /// The result in the detail view, and its place.
    Ptr<ItemShow> itemShow;
    int index = 0;
    /// For each result, whether its model can be loaded now.
    std::vector<bool> notNeedDownLoad{true, true, true};
    std::vector<std::string> resKey;
    std::map<std::string, Ptr<ResDownLoader>> resDic;
    Ptr<ResDownLoader> downloader;

private:
    void ShowChest();
    void SetAdBtn();
    void OnAdBtnEnd(SDK::E_AdCallBackState state);
    void GrantAdKey();
    void SetItemSHow();
    void SetShowRewardText();
    void SetSkinInfo();
    void SetItemInfo();
    void SetSkinAdd();
    void SetBtnInteranct(bool isInteract);
    void SetDownLoaldBoolList(Action callBack);
    void SetResDownLoaderDic(const std::string& key, Ref<UI3DDownLoad> downLoaderItem, int slot);
    void StartSlotDownload(Ptr<ResDownLoader> res, Ref<UI3DDownLoad> widget, int slot, bool isInfo);
    void OnDownloadEndListerer(bool isOk, Ref<UI3DDownLoad> widget, int slot, bool isInfo);
    void SetInfoDownLoadItem();
    void OnNetChange(bool isConnected);
    void StopSound();
    void StopTimers();
    void ShowChestControls(bool isShow);
    Ref<UI3DDownLoad> SlotWidget(int slot) const;
    const SkinChestGroupResult* ResultAt(int slot) const;

    Ptr<Audio> audio;
    Ptr<TimeTask> adTask;
    Ptr<TimeTask> soundTask_;
    Ptr<TimeTask> buttonsTask_;
    Ptr<TimeTask> loadTask_;
    /// Whether the stage has loaded the results of this opening.
    bool itemsLoaded_ = false;
};

}  // namespace Game::UI
