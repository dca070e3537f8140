#pragma once

#include <string>
#include <vector>

#include "engine/base/color.h"
#include "framework/core/pools/prefab_poolable.h"
#include "framework/ui/panels/panel_view.h"
#include "game/data/enums/skin_enums.h"
#include "game/namespace.h"

namespace Engine {
class Button;
class Image;
class RawImage;
class Text;
}  // namespace Engine

namespace Game {
class PreviewSingleDownload;
class Skin;
class UI3DDownLoad;
}  // namespace Game

namespace Game::UI {

class SkinDetail;
class SkinFragmentPrefab;
class SummaryPanelView;

/// The fragment page of the summary panel: the skins of each kind that fragments make, with the fragments held, the
/// selected one on the stage, the conversion of general fragments and the exchange of a full set for the skin.
class SkinFragment final : public SubPanelView<SummaryPanelView> {
public:
    /// Opens on the role tab.
    void Init();
    void OnParentPanelClose() override;
    void OnBtn(SkinType skinType);
    void SetSkin(Ptr<Skin> skin);
    void SetList(SkinType skinType, bool isSetSkinData);
    void LoadFragmentItem();
    void SetText();
    void SetSkinSkill();
    void SetLoadItem(const std::string& key);
    void LoadMode();
    const std::vector<Ref<SkinFragmentPrefab>>& GetSkinPrefabList() const { return skinPrefabList; }

    Ref<Button> skinBtn;
    Ref<Button> weaponBtn;
    Ref<Button> boothBtn;
    Ref<Button> animationBtn;
    /// Named after their kind.
    std::vector<Ref<SceneObject>> slectIcons;
    std::string fragmentPrefab = "SkinFragmentPrefab";
    Ref<SceneObject> objTrans;
    Ref<RawImage> rawImage;
    Ref<Text> haveText;
    Ref<Text> maxText;
    Ref<SkinDetail> detail;
    Ref<Button> exchangeBtn;
    Ref<Button> unlockBtn;
    Ref<SceneObject> emptyObj;
    Ref<UI3DDownLoad> ui3DDownLoad;
    Ref<Button> downLoadBtn;

    SkinType curSkinType = SkinType::Role;
    std::vector<Ptr<Skin>> skins;
    Ptr<Skin> curSkin;
    std::vector<Ref<SkinFragmentPrefab>> skinPrefabList;

private:
    void OnCreated() override;
    void ShowHighlights();
    void ApplyButtons();
    void PreviewSelected();
    void OnExChangeBtn();
    void OnUnlockBtn();
    void OnDownLoadBtn();

    Ptr<PreviewSingleDownload> download_;
    bool isOpened_ = false;
};

/// A cell of the fragment pages: a skin with its fragments held against those it needs.
class SkinFragmentPrefab final : public PrefabPoolable<SkinFragmentPrefab> {
public:
    static Ref<SkinFragmentPrefab> Allocate(const std::string& name);

    void SetTrans(const Ref<SceneObject>& parent);
    void Init(Ptr<Skin> shown, Ref<SkinFragment> page);
    /// The preview of the cell's skin, without selecting it.
    void OnFirstShow();
    void OnBtn();
    void Unselect();
    std::string redKey() const;

    Ref<Button> btn;
    Ref<Image> icon;
    Ref<Text> nameText;
    Ref<SceneObject> selectIcon;
    Ref<Image> progress;
    Ref<SceneObject> getText;
    Ref<Text> haveText;
    Ref<Text> needText;
    Ref<SceneObject> notGetObj;
    Ref<SceneObject> notGetImage;
    Ref<SceneObject> bgcanGet;
    Ref<Image> bg1;
    Ref<Image> bg2;
    Ref<Image> bgFang;
    Ref<Image> lineIcon;
    Color blue1;
    Color yellow1;
    Color bgFangColor;
    Color bgFangColor2;
    Color blue2;
    Color yellow2;
    Color fillCOlor;

    Ptr<Skin> skin;
    Ref<SkinFragment> view;
    bool isSelect = false;

private:
    void OnCreate() override;
    void OnAllocate() override;
    void Fill();
};

}  // namespace Game::UI
