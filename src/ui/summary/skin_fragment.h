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

/// What a fragment cell asks of the list that holds it: the fragment page of the summary panel, or the fragment
/// panel.
class ISkinFragmentList {
public:
    virtual void SetSkin(Ptr<Skin> skin) = 0;
    virtual void LoadMode() = 0;
    virtual void SetLoadItem(const std::string& key) = 0;
    virtual const std::vector<Ref<SkinFragmentPrefab>>& GetSkinPrefabList() const = 0;

    /// The skins of that kind that fragments make, in the skins' order.
    static std::vector<Ptr<Skin>> FragmentSkins(SkinType skinType);
    /// At least one cell for each skin, under `parent`, filled in order; the cells beyond are hidden.
    static void FillCells(std::vector<Ref<SkinFragmentPrefab>>& cells, const std::vector<Ptr<Skin>>& skins,
                          const std::string& prefab, const Ref<SceneObject>& parent, const Ref<Object>& list);
    /// Conversion while the skin is short of its fragments, making once it has them; neither once it is owned.
    static void ApplyButtons(const Ptr<Skin>& skin, const Ref<Button>& exchangeBtn, const Ref<Button>& unlockBtn);
    /// The conversion pop-up for the skin; `done` runs after its confirmation.
    static void OpenExchange(const Ptr<Skin>& skin, bool blur, const Action& done);
    /// The confirmation of making the skin; `done` runs once it is made.
    static void OpenMake(const Ptr<Skin>& skin, const Action& done);

protected:
    ~ISkinFragmentList() = default;
};

/// The fragment page of the summary panel: the skins of each kind that fragments make, with the fragments held, the
/// selected one on the stage, the conversion of general fragments and the exchange of a full set for the skin.
class SkinFragment final : public SubPanelView<SummaryPanelView>, public ISkinFragmentList {
public:
    /// Opens on the role tab.
    void Init();
    void OnParentPanelClose() override;
    void OnBtn(SkinType skinType);
    void SetSkin(Ptr<Skin> skin) override;
    void SetList(SkinType skinType, bool isSetSkinData);
    void LoadFragmentItem();
    void SetText();
    void SetSkinSkill();
    void SetLoadItem(const std::string& key) override;
    void LoadMode() override;
    const std::vector<Ref<SkinFragmentPrefab>>& GetSkinPrefabList() const override { return skinPrefabList; }

    Ref<Button> skinBtn;
    Ref<Button> weaponBtn;
    Ref<Button> boothBtn;
    Ref<Button> animationBtn;
    /// Named after their kind.
    std::vector<Ref<SceneObject>> slectIcons;
    std::string fragmentPrefab = "SkinFragmentPrefab";
    Ref<SceneObject> objTrans;
    /// The list's entry, played on a change of tab.
    Ref<TweenAnimation> moveAnimat;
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
    void PreviewSelected();
    void OnExChangeBtn();
    void OnUnlockBtn();
    void OnDownLoadBtn();

    Ptr<PreviewSingleDownload> download_;
    bool isOpened_ = false;
};

/// A cell of the fragment pages: a skin with its fragments held against those it needs.
class SkinFragmentPrefab final : public PrefabPoolable<SkinFragmentPrefab>, public IRedDotKey {
public:
    static Ref<SkinFragmentPrefab> Allocate(const std::string& name);

    void SetTrans(const Ref<SceneObject>& parent);
    /// `page` is the list that holds it.
    void Init(Ptr<Skin> shown, Ref<Object> page);
    /// The preview of the cell's skin, without selecting it.
    void OnFirstShow();
    void OnBtn();
    void Unselect();
    /// The skin id.
    std::string redKey() const override;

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
    Ref<Object> view;
    bool isSelect = false;

private:
    /// Null once the list is gone.
    ISkinFragmentList* List() const;
    void OnCreate() override;
    void OnAllocate() override;
    void Fill();
};

}  // namespace Game::UI
