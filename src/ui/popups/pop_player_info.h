#pragma once

#include <string>
#include <vector>

#include "engine/base/color.h"
#include "framework/core/pools/prefab_poolable.h"
#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/red_dot/red_dot_tree.h"
#include "game/data/enums/skin_enums.h"
#include "game/namespace.h"

namespace Engine {
class Button;
class GridLayout;
class Image;
class ScrollBar;
class Text;
}  // namespace Engine

namespace Game {
struct HeadPictureData;
}

namespace Game::UI {

class HeadPictureInfo;
class PopPlayerInfo;

/// One appearance item in the picker's lists: its picture and its owned, worn and selected marks.
class HeadPicturePrefab final : public PrefabPoolable<HeadPicturePrefab>, public IRedDotKey {
public:
    static Ref<HeadPicturePrefab> Allocate(const std::string& name);

    void Init(const Ptr<HeadPictureData>& headData);
    void SetIconShow();
    void UnLock();
    void Use();
    void SetView(const Ref<HeadPictureInfo>& view);
    void SetTrans(const Ref<SceneObject>& parent);
    /// Selects the first entry of both lists, as a tap would.
    void OnFirst();
    std::string redKey() const override;

    Ptr<HeadPictureData> data;
    Ref<HeadPictureInfo> info;
    bool isSelect = false;
    Ref<Image> icon;
    Ref<SceneObject> usingIcon;
    Ref<SceneObject> unLockIcon;
    Ref<SceneObject> selectIcon;
    Ref<Button> btn;
    Ref<SceneObject> effectObj;

private:
    void OnBtn();
};

/// The appearance picker inside the profile: five kinds in tabs, a preview of the selection over what is worn, and
/// buying or putting on.
class HeadPictureInfo final : public Component {
public:
    void Init(const Ref<PopPlayerInfo>& pop);
    void OnBtn(HeadType type);
    void SetList();
    void SetItem(const std::vector<Ptr<HeadPictureData>>& rows);
    void SetBack(const std::vector<Ptr<HeadPictureData>>& rows);
    void SetData(const Ptr<HeadPictureData>& row);
    void SetBtnShow();
    void SetIcon();
    void SetCurIcon();
    void SetCurFram();
    void SetCurData(int id);
    std::vector<Ref<HeadPicturePrefab>> SetPrefabList() const;
    void OnUseBtn();
    void OnBuyBtn();
    void UnLock(bool isUnlocked);
    void OnNoGold();
    void OnCloseBtn();

    HeadType curType = HeadType::HeadPicture;
    std::vector<Ptr<HeadPictureData>> headAll;
    std::vector<Ptr<HeadPictureData>> headPictureDatas;
    Ptr<HeadPictureData> headPictureData;
    std::vector<Ref<HeadPicturePrefab>> headList;
    std::vector<Ref<HeadPicturePrefab>> backList;
    Ref<PopPlayerInfo> popPlayerInfo;
    Ref<PopPlayerInfo> info;
    float headX = 168;
    float headY = 168;
    float backX = 470;
    float backY = 130;
    Color colorNomorColor{0.58f, 0.63f, 0.7f, 1};

    Ref<GridLayout> group;
    Ref<SceneObject> content;
    std::string headPicturePrefab = "HeadPicturePrefab";
    Ref<ScrollBar> scrollbar;
    Ref<Image> icon;
    Ref<Image> grid;
    Ref<SceneObject> effectObj;
    Ref<Image> pendantIcon;
    Ref<SceneObject> bgOrframObj;
    Ref<Image> backIcon;
    Ref<Image> backFramIcon;
    Ref<Image> headIcon1;
    Ref<Image> framIcon1;
    Ref<SceneObject> framEffectObj;
    Ref<Text> nameText;
    Ref<Text> prictText;
    Ref<Text> cause;
    Ref<Button> useBtn;
    Ref<Button> buyBtn;
    Ref<Button> closeBtn;
    Ref<Button> headBtn;
    Ref<Button> frameBtn;
    Ref<Button> pendantBtn;
    Ref<Button> backFrameBtn;
    Ref<Button> backBtn;
    /// Named after the kinds.
    std::vector<Ref<SceneObject>> selectImages;
    std::vector<Ref<Text>> selectTexts;
    Ref<Text> playerNameText;
    Ref<Text> playerLevelText;
    Ref<SceneObject> midObj;

private:
    void OnCreated() override;
    void Fill(std::vector<Ref<HeadPicturePrefab>>& list, const std::vector<Ptr<HeadPictureData>>& rows);
    /// The worn item of that kind.
    static int WornId(HeadType type);
    void AfterUse(HeadType type, bool isUsed);
};

/// The player's profile: head picture and frame, level, rank, name and id, with renaming, copying the id and the
/// appearance picker.
class PopPlayerInfo final : public PopPanel {
public:
    /// While set, the item information pop-up does not open.
    static inline bool isPopOpen = false;
    /// The frame that is drawn by its effect.
    static constexpr int kAnimatedFrame = 64;

    void Init(const PopPanelInfo& info) override;
    void SetIcon(int id, int frame);
    void SetText();

    Ref<Image> icon;
    Ref<Image> headFrame;
    Ref<SceneObject> effectObj;
    Ref<Text> levelText;
    Ref<Text> rankText;
    Ref<Text> nameText;
    Ref<Text> idText;
    Ref<SceneObject> midObj;
    Ref<Button> reNameBtn;
    Ref<Button> changeIconBtn;
    Ref<Button> copyBtn;
    Ref<Button> closeBtn;
    Ref<HeadPictureInfo> headPictureInfo;
    std::vector<std::string> rankList;

private:
    void OnOpen(const Args& args) override;
    void OnClose() override;
};

}  // namespace Game::UI
