#pragma once

#include <string>
#include <vector>

#include "framework/ui/panels/panel_view.h"
#include "game/data/enums/skin_enums.h"
#include "game/namespace.h"
#include "ui/summary/skin_fragment.h"

namespace Engine {
class Button;
class RawImage;
}  // namespace Engine

namespace Game {
class PreviewSingleDownload;
class Skin;
class UI3DDownLoad;
}  // namespace Game

namespace Game::UI {

class SkinDetail;
TORVEX_PLAIN_PANEL(SkinFragment);

struct SkinFragmentPanelViewComponent final : PanelViewComponent {
    Ref<Button> skinBtn;
    Ref<Button> weaponBtn;
    /// Named after their kind.
    std::vector<Ref<SceneObject>> slectIcons;
    Ref<Button> exchangeBtn;
    Ref<Button> unlockBtn;
    Ref<Button> backBtn;
    Ref<SkinDetail> detail;
    Ref<RawImage> rawImage;
    Ref<UI3DDownLoad> ui3DDownLoad;
    Ref<Button> downLoadBtn;
    std::string fragmentPrefab = "SkinFragmentPrefab";
    Ref<SceneObject> objTrans;
};

/// The fragment panel: the role and melee-weapon skins that fragments make, the selected one on the stage, the
/// conversion of general fragments and the making of the skin.
class SkinFragmentPanelView final : public PanelViewOf<SkinFragmentPanelViewComponent>, public ISkinFragmentList {
public:
    void OnInit(const PanelInfo& info) override;
    void OnOpen(const Args& args) override;
    void OnHideComplete(UICloseMode closeMode) override;

    void OnBtn(SkinType skinType);
    /// Selects the first skin of the kind.
    void SetList(SkinType skinType);
    void SetSkin(Ptr<Skin> skin) override;
    void SetText();
    void SetLoadItem(const std::string& key) override;
    void LoadMode() override;
    const std::vector<Ref<SkinFragmentPrefab>>& GetSkinPrefabList() const override { return skinPrefabList; }

    SkinType curSkinType = SkinType::Role;
    std::vector<Ptr<Skin>> skins;
    Ptr<Skin> curSkin;
    std::vector<Ref<SkinFragmentPrefab>> skinPrefabList;

private:
    void OnExChangeBtn();
    void OnUnlockBtn();
    void OnBackBtn();
    void OnDownLoadBtn();

    Ptr<PreviewSingleDownload> download_;
};

}  // namespace Game::UI
