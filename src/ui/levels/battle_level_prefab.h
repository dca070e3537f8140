#pragma once

#include <vector>

#include "engine/base/color.h"
#include "engine/scene/component.h"
#include "game/namespace.h"

namespace Engine {
class Button;
class FadeGroup;
class Image;
class Text;
}  // namespace Engine

namespace Game {
class LevelInfoInBattle;
}

namespace Game::UI {

class BattleLevel_MainStory;
class LevelChosePanelView;

/// One stop on the chapter map: the level's number, its state and stars, and the way to its information.
class BattleLevelPrefab final : public Component {
public:
    void Init(int level, Ptr<LevelInfoInBattle> levelInfoInBattle, float tweenTime, bool isDownLoad, int index);
    /// The fight or finished look, with the unlock animation on the level unlocked last.
    void SetIcon();
    void SetImage();
    void SetStartIcon(int count);
    /// Whether the map's chapter is being fetched or checked.
    bool IsDowning() const;
    void OnBtn();
    void PlayAD();
    void OpenInfo();
    void SetView(Ref<LevelChosePanelView> panelView) { view = panelView; }
    void SetLevel(Ref<BattleLevel_MainStory> map) { mainStory = map; }

    Ref<Button> btn;
    Ref<Text> levelNameText;
    Ref<Text> bossLevelText;
    Ref<Text> bossText;
    Ref<Image> levelImage;
    Ref<Image> lockImage;
    Ref<SceneObject> unLockObj;
    std::vector<Ref<SceneObject>> starList;
    std::vector<Ref<SceneObject>> bossStarTrans;
    std::vector<Ref<Image>> finishStarList;
    Color showColor;
    Color hideColor;

    // One of each for every chapter.
    std::vector<Ref<SceneObject>> levelObj;
    std::vector<Ref<SceneObject>> canfightObjs;
    std::vector<Ref<FadeGroup>> canGroups;
    std::vector<Ref<SceneObject>> finishObjs;
    std::vector<Ref<FadeGroup>> finishGroups;
    std::vector<Ref<SceneObject>> canFightIcons;
    std::vector<Ref<SceneObject>> finishIcons;
    std::vector<Ref<SceneObject>> bossImage1s;
    std::vector<Ref<SceneObject>> bossImge2s;
    std::vector<Ref<SceneObject>> bossDoors;
    std::vector<Ref<SceneObject>> bossDoorFinishs;
    std::vector<Ref<Text>> bossTexts;
    std::vector<Ref<Text>> bossTexts2;

    int level = 0;
    Ptr<LevelInfoInBattle> levelInfo;
    float transTime = 0;
    Ref<BattleLevel_MainStory> mainStory;
    Ref<LevelChosePanelView> view;
    bool isDownLoad = false;

protected:
    void OnCreated() override;

private:
    bool IsBossPosition() const;
    int ChapterIndex() const;
    void WriteAdCache() const;
};

}  // namespace Game::UI
