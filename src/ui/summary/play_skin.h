#pragma once

#include <string>
#include <vector>

#include "engine/base/color.h"
#include "framework/core/pools/prefab_poolable.h"
#include "framework/ui/panels/panel_view.h"
#include "framework/ui/red_dot/red_dot_tree.h"
#include "game/data/enums/skin_enums.h"
#include "game/namespace.h"

namespace Engine {
class Button;
class TweenAnimation;
class Image;
class RawImage;
class ScrollBar;
class Text;
class VideoPlayer;
}  // namespace Engine

namespace Game {
class ADItem;
class PreviewSingleDownload;
class RoleGarnisher;
class Skin;
class UI3DDownLoad;
}  // namespace Game

namespace Game::UI {

class SkinDetail;
class SkinPrefab;
class SummaryPanelView;

/// The skin page of the summary panel: the player's looks of each kind and the weapon-effect decorations, with the
/// selected one on the stage (or, for a decoration, its clip), and its purchase, adverts, trial, wearing and
/// enhancement.
class PlaySkin final : public SubPanelView<SummaryPanelView> {
public:
    /// The skin whose buy, advert and equip buttons never show.
    static constexpr int kHiddenSkinId = 121;
    /// The battle-end animation shown when none is worn.
    static constexpr int kDefaultAnimationId = 401;
    static constexpr char kFireName[] = "Fire_";

    /// Opens on the role tab.
    void SkinShow(Ref<SummaryPanelView> host);
    void OnParentPanelClose() override;
    void OnBtn(SkinType skinType);
    void OnRoleGarnisherBtn();

    void SetSkin(Ptr<Skin> skin);
    void SetRoleGarnisher(Ptr<RoleGarnisher> garnisher);
    void SetText();
    void SetItem(bool isNotAd);
    void SetItem2();
    void SetPlayerSkinNum();
    void SetRoleGarnNum();
    void SetRoleGarnisherText();
    void SetSkinSkill();
    static bool IsShowSkinTryUseBtn(const Skin& skin);
    void GetSkin(Ptr<Skin> skin, Ptr<ADItem> placement);
    void SetLoadItem(const std::string& key);
    void LoadMode();
    void LoadVideo(RoleGarnisherType type);
    /// The buttons after a cell was chosen.
    void SetBtnSelect(const Skin& skin);
    void SetGarnisherBtnSelect(const RoleGarnisher& garnisher);
    /// Refills the cells of the open tab.
    void Refill();
    /// The page's advert placement; the cells use it too.
    void WatchAdvert(Ptr<Skin> skin, Ptr<ADItem> placement, Action onPressed, Action onRewarded);
    const std::vector<Ref<SkinPrefab>>& GetSkinPrefabList() const { return skinPrefabList; }
    bool IsNeedDownLoad() const;
    /// Stops the voice line of a battle-end animation that a cell plays.
    static void StopVoice();

    Ref<Button> skinBtn;
    Ref<Button> meleeWeaponBtn;
    Ref<Button> boothBtn;
    Ref<Button> animationBtn;
    Ref<Button> roleGarnisherBtn;
    /// The highlights of the skin tabs are named after their kind; the decoration tab's is at position 2.
    std::vector<Ref<SceneObject>> imageList;
    std::string skinPrefab = "SkinPrefab";
    Ref<SceneObject> skinTrans;
    /// The list's entry, played on a change of tab after the first.
    Ref<TweenAnimation> moveAnimat;
    Ref<ScrollBar> verScor;
    Ref<Button> downBtn;
    Ref<Text> haveSkinText;
    Ref<Text> maxSkinText;
    Ref<SceneObject> leftTextObj;
    Ref<SkinDetail> detail;
    Ref<SceneObject> getItemRewardObj;
    Ref<Button> unLockBtn;
    Ref<Text> buyText;
    Ref<Image> buyImage;
    std::string buySprite = "cart";
    std::string jumpSprite = "arrow-right-bold";
    Ref<Button> equipBtn;
    Ref<Button> adBtn;
    Ref<Button> tryUse;
    Ref<Button> enhanceBtn;
    Ref<SceneObject> modeObj;
    Ref<SceneObject> videoObj;
    Ref<VideoPlayer> video;
    Ref<RawImage> videoImage;
    std::string defoVideo = "Fire_Default";
    Ref<UI3DDownLoad> ui3DDownLoad;
    Ref<Button> downLoadBtn;

    Ref<SummaryPanelView> view;
    Ptr<ADItem> adItem;
    SkinType curType = SkinType::Role;
    bool isSkin = true;
    bool isPlayerAudio = false;
    bool isNotFirst = false;
    std::vector<Ptr<Skin>> skins;
    Ptr<Skin> roleSkin;
    std::vector<Ref<SkinPrefab>> skinPrefabList;
    int playerSkinNum = 0;
    int playerMeleeNum = 0;
    Ptr<RoleGarnisher> roleGarnisher;
    std::vector<Ptr<RoleGarnisher>> roleGarnishers;
    int roleGarnishNum = 0;

private:
    void OnCreated() override;
    void OnSkinTab(SkinType skinType);
    /// At least that many cells, and those beyond hidden.
    void EnsureCells(std::size_t count);
    void ShowStage(bool isStage);
    void ApplyDetailButtons();
    void ApplyCheckAnswer(bool isNeeded);
    /// The buttons of a decoration whose clip was checked.
    void ApplyClipCheckAnswer(bool isNeeded);
    void ApplyOffline();
    void OnDownloaded();
    void OnShown();
    void ShowClip(RoleGarnisherType type, bool isOwn);
    void OnUnLockBtn();
    void OnBuyAnswer(bool isOk);
    void OnGarnisherBuyAnswer(bool isOk);
    void OnSetSkinBtn();
    void OnTryUseBtn();
    void OnAdBtn();
    void OnEnhanceBtn();
    void OnDownLoadBtn();
    std::string CurrentKey() const;
    /// Shows the enhance button for an owned role or melee-weapon skin on a skin tab.
    void ApplyEnhanceBtn();

    Ptr<PreviewSingleDownload> download_;
};

/// A cell of the skin page: a skin or a decoration with its price, lock, worn marker, advert count and bonuses.
class SkinPrefab final : public PrefabPoolable<SkinPrefab>, public IRedDotKey {
public:
    static Ref<SkinPrefab> Allocate(const std::string& name);

    void SkinPrefabShow(const Ref<SceneObject>& parent);
    void SkinPrefabInfo(Ptr<Skin> role, bool isSkinCell, Ref<PlaySkin> skin, bool isNotAd);
    void InitRoleGarnisher(Ptr<RoleGarnisher> garnisher, bool isRoleGarnisher, Ref<PlaySkin> skin);
    void OnSelectSkinPrefab();
    void Unselect();
    /// The preview of the cell's skin, without selecting it.
    void SetSkin();
    /// The skin id, or the decoration id on a decoration cell.
    std::string redKey() const override;

    /// "+5%" or "-100": a bonus of a skin's card, from its change kind, value kind and value.
    static std::string PropertyText(const std::string& change, const std::string& valueKind, const std::string& value);

    Ref<Image> skinImage;
    Ref<Text> skinNameText;
    Ref<Text> roleSkinPriceText;
    Ref<SceneObject> priceObj;
    Ref<SceneObject> lockImage;
    Ref<SceneObject> switchImage;
    Ref<Text> adText;
    Ref<Text> tryUseText;
    Ref<SceneObject> selectImage;
    std::vector<Ref<Image>> properIcons;
    std::vector<Ref<Text>> properTexts;
    Ref<Button> curBtn;
    Ref<Button> adBtn;
    Color tryUseColor;
    Color tryUseingColor;

    Ref<PlaySkin> playSkin;
    bool isSkin = true;
    Ptr<Skin> roleSkin;
    Ptr<RoleGarnisher> roleGarnisher;
    bool isSelect = false;
    Ptr<ADItem> adItem;
    bool canAd = true;

private:
    void OnCreate() override;
    void OnAllocate() override;
    void SetPrefab(bool owned, bool worn, bool isNotAd);
    void SetProperty();
    void OnAdBtn();
    void PlayVoice(int skinId);
};

}  // namespace Game::UI
