#pragma once

#include <vector>

#include "engine/base/color.h"
#include "framework/ui/panels/pop_panel.h"
#include "game/items/item_show.h"
#include "game/namespace.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace Game {
class RecruitTask;
class Task;
}  // namespace Game

namespace Game::UI {

class PopRecruitTask;
class RewardList;

/// One task of a recruit day: its requirement and progress, its rewards, its claim, and the way to where it is done.
class RecruitTaskItem final : public Component {
public:
    void Init(const Ptr<Task>& task, bool isOpen, int curday, int selectDay);
    /// Leads to the screen where the task is done, or says why it cannot be done yet.
    void OpenPanel();
    void ShowItemInfo(const Ptr<ItemShow>& itemShow);

    Color finishColor;
    Color noFinishColor;
    Color lockColor;
    Ref<Button> getBtn;
    Ref<Button> btn1;
    Ref<Button> btn2;
    Ref<Text> text;
    Ref<Text> requireText;
    Ref<Text> requireCountText;
    Ref<SceneObject> rewardIcon;
    std::vector<Ref<Image>> icons;
    std::vector<Ref<Text>> countTexts;
    Ref<PopRecruitTask> pop;

    Ptr<Task> task;
    ItemShows itemshow;
    bool isOpen = false;
    int index = 0;

private:
    void OnCreated() override;
    void OnGetBtn();
    void CloseWindow();
};

/// The new player's five days of tasks, each with a day reward, and the final reward for finishing them all.
class PopRecruitTask final : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override;

    /// The event day, 0 to 4, of the days played.
    static int CurDayOf(int gameTime);

    std::vector<Ref<Button>> dayBtns;
    Ref<Button> closeBtn;
    Ref<Button> todayRewardBtn;
    Ref<Button> lastGetRewardBtn;
    Ref<Button> lastRewardBtn;
    Ref<Button> infoBtn;
    Ref<SceneObject> todayRewardIcon;
    /// The final reward's picture on its button; the template alone sets it.
    Ref<SceneObject> lastRewardIcon;
    Ref<SceneObject> lastRewardReceived;
    std::vector<Ref<SceneObject>> befoDayIcons;
    std::vector<Ref<SceneObject>> curDayIcons;
    std::vector<Ref<SceneObject>> affterDayIcons;
    std::vector<Ref<SceneObject>> selectDayIcons;
    std::vector<Ref<SceneObject>> scheduleIcons;
    std::vector<Ref<SceneObject>> finishIcons;
    std::vector<Ref<Text>> dayTexts;
    Ref<Text> curDayRewardText;
    Ref<Text> lastRewardText1;
    Ref<Text> lastRewardText2;
    Ref<Text> text;
    Ref<Text> text2;
    std::vector<Ref<Text>> texts;
    std::vector<Ref<Text>> texts2;
    Color todayColor;
    Color befoColor;
    Color affterColor;
    Color lockColor;
    Color unLockColor1;
    Color unLockColor2;
    Color unLockColor3;
    Color unLockColor4;
    std::vector<Ref<RecruitTaskItem>> recruitTaskItems;
    Ref<RewardList> itemPrefabs;

    std::vector<Ptr<RecruitTask>> recruitTaskList;
    ItemShows rewardItemShows;
    std::vector<Ptr<Task>> tasks;
    Ptr<RecruitTask> recruitTask;
    int curDay = 0;
    int selectDay = 0;
    int befoDay = 0;

private:
    void OnOpen(const Args& args) override;
    void OpenBefoInfo();
    void SetDayItemIcon();
    void SetSelectIcon(int day);
    void ShowDay(int day);
    void SetTaskList(bool open);
    void SetRewardItem();
    void SetTextColor(bool open);
    void ShowLastReward();
    void OnBtn(int day);
    void OnTodayRewardBtn();
    void OnlastGetRewardBtn();
    void OnLastRewardBtn();
    void OnInfoBtn();
};

}  // namespace Game::UI
