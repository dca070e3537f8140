#pragma once

#include <string>
#include <vector>

#include "engine/base/color.h"
#include "framework/ui/panels/panel_view.h"
#include "framework/ui/panels/pop_panel.h"
#include "game/data/enums/item_enums.h"
#include "game/items/item_show.h"
#include "game/shop/iap.h"
#include "game/startup/game_setting_data.h"

namespace Engine {
class Button;
class Image;
class RawImage;
class Text;
class TweenAnimation;
class VideoPlayer;
}  // namespace Engine

namespace Torvex {
class Audio;
}

namespace Game {
class Iap_GiftPackage;
struct SkinData;
struct RoleGarnisherData;
class PreviewSingleDownload;
class UI3DDownLoad;
}  // namespace Game

namespace Game::UI {

class IapInfoPanelView;

TORVEX_PLAIN_PANEL(IapInfo);

/// One content item of the purchase detail: its icon on a frame of its quality, and its count or level.
class IapInfoPrefab final : public Component {
public:
    void Init(const Ptr<ItemShow>& show, Ref<IapInfoPanelView> owner);
    void SetQuality(Quality quality);
    void SetLevelText(const std::string& level);
    void SetItemCountText(const std::string& count);

    Ref<Image> itemIcon;
    Ref<Image> itemQualityBg;
    Ref<Image> itemQualityBg2;
    Ref<SceneObject> pinkImage;
    Ref<SceneObject> redImage;
    Ref<SceneObject> textBg;
    Ref<SceneObject> framEffect;
    Ref<Text> itemCount;
    Ref<Text> enhanceLevel;
    Ref<Button> btn;

    Ptr<ItemShow> itemShow;
    Ref<IapInfoPanelView> view;

private:
    void OnCreated() override;
};

struct IapInfoPanelViewComponent final : PanelViewComponent {
    Ref<RawImage> rawImage;
    Ref<SceneObject> iconObj;
    Ref<Image> icon;
    Ref<SceneObject> effect;
    Ref<Image> bgIcon;
    /// The backdrop's colour for each Quality, by its number.
    std::vector<Color> colorList;
    Ref<Text> itemNameText;
    Ref<Text> itemQualityText;
    Ref<Text> itemTypeText;
    Ref<Text> itemDescText;
    Ref<Text> descText2;
    Ref<Text> iapNameText;
    Ref<Text> priceText;
    Ref<Text> befoText;
    Ref<Text> offText;
    Ref<Text> offTExt;
    Ref<Text> buyEndText;
    Ref<SceneObject> obj;
    Ref<Button> buyBtn;
    Ref<Button> downLoadBtn;
    Ref<Button> skillBtn;
    Ref<SceneObject> skillObj;
    std::vector<Ref<IapInfoPrefab>> poplapItems;
    /// A text key for each ItemShowType, by its number.
    std::vector<std::string> typeStr;
    Ref<SceneObject> skinTextObj;
    std::vector<Ref<Text>> nameTexts;
    std::vector<Ref<Text>> numText;
    std::vector<Ref<Image>> imageList;
    Ref<SceneObject> videoObj;
    Ref<VideoPlayer> video;
    /// The clip shown for a decoration whose row is missing.
    std::string defoVideo = "Fire_Default";
    Ref<UI3DDownLoad> ui3DDownLoad;
    /// Played again from the start whenever another content item is chosen.
    std::vector<Ref<TweenAnimation>> tweens;
};

/// One gift pack before it is bought: its contents as cells, the selected one's details and preview, the discount,
/// the price and the buy button.
class IapInfoPanelView final : public PanelViewOf<IapInfoPanelViewComponent> {
public:
    static constexpr const char* kRenderTexture = "IapInfoPanelView";

    /// Selects a content item and shows its details and its preview.
    void SetText(const Ptr<ItemShow>& itemShow);
    void OnSetChanged(SettingItem item);
    void OnNetChanged(bool isConnected);

    /// The contents in the order shown: skins, pet skins, heads, weapons, cores, the rest by quality, then currencies.
    static ItemShows SortContents(const ItemShows& rows);
    /// The icon of a soul or skin-key row depends on its count.
    static std::string IconOf(const ItemShow& row);

private:
    void OnInit(const PanelInfo& info) override;
    void OnOpen(const Args& args) override;
    void OnHideStart(TransitionType transitionType, UICloseMode mode) override;
    void OnHideComplete(UICloseMode mode) override;

    ItemShows ListOf() const;
    void SetItems(const ItemShows& rows);
    void ApplyBuyable();
    void SetPrices();
    void LoadItem();
    void ShowIcon(bool withSpecials);
    void LoadMode();
    void LoadPetSkinModel(const Ptr<ItemShow>& shown);
    // What a model that has loaded shows, unless another item was chosen since.
    void ShowLoadedRole(const Ptr<ItemShow>& shown, Ref<SceneObject> anchor, float scale);
    void ShowLoadedMeleeWeapon(const Ptr<ItemShow>& shown);
    void ShowLoadedBooth(const Ptr<ItemShow>& shown);
    void IsDownLoadItem();
    void SetGarn();
    /// The decoration's clip, or the download of its label.
    void ShowGarnishClip(const std::string& clip, const std::string& key, bool isFetched);
    void FillSkinRows();
    void ShowBattleEndAnimation();
    /// The sound of a battle-end animation skin, or none.
    static std::string BattleEndSound(int skinId);
    void HiderAll();
    void OnBuyBtn();
    void OnSkillBtn();
    void IsSuccess(IapBuyResult result, Ptr<Iap> product);
    /// The selection is still the one whose load this was.
    bool IsCurrent(const Ptr<ItemShow>& shown) const { return itemshow == shown; }

    Ptr<Iap_GiftPackage> iap;
    Ptr<ItemShow> itemshow;
    Ptr<SkinData> skinData;
    Ptr<RoleGarnisherData> garnish;
    IapBuyResult iapBuyResult = IapBuyResult::Success;
    Ref<PopPanel> popPanel;
    Ptr<PreviewSingleDownload> download_;
    std::string fireName = "Fire_";
    ItemShows giftItmes;
    Ptr<Audio> audio;
};

}  // namespace Game::UI
