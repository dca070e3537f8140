#pragma once

// Windows that tell the player what was just received or unlocked: a road's rewards, the tutorial's progress and
// rewards, and the menu functions that opened.

#include <vector>

#include "framework/ui/panels/pop_panel.h"
#include "game/data/enums/player_enums.h"
#include "game/items/item_show.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Torvex {
class TimeTask;
}

namespace Game::UI {

class RewardList;

/// What a reward road just paid: {advanced, chapter, rows, optional advanced rows, ...}. With fewer than six arguments
/// it is the hell way's, with six the PVP road's. On the free track it also shows what the advanced track would add,
/// with the offer to buy it.
class PopHellWayReward final : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override;

    /// Experience is left out: the road's rows are shown merged by kind.
    static ItemShows SetSpecialList(const ItemShows& rows);

    Ref<SceneObject> general;
    Ref<SceneObject> advance;
    Ref<RewardList> gereralTrans1;
    Ref<RewardList> gereralTrans2;
    Ref<RewardList> advancedTrans;
    Ref<Button> closeBtn1;
    Ref<Button> closeBtn2;
    Ref<Button> unlockHighBtn;

    bool isAdvanced = false;
    int curChapterID = 0;
    ItemShows itemShows1;
    ItemShows itemShows2;
    bool isHellWay = true;

private:
    void OnOpen(const Args& args) override;
    void OnClose() override;
    void OnUnlockHighBtn();
};

/// The tutorial battle's notice: the rewards of a finished stage {true, stage, rows}, or the progress through the
/// stages {false, stage, index, allCount}. It closes itself.
class PopGuidReward final : public PopPanel {
public:
    static constexpr int kRewardSeconds = 3;
    static constexpr int kProgressSeconds = 2;

    void Init(const PopPanelInfo& info) override;

    Ref<SceneObject> scheduleObj;
    Ref<SceneObject> rewardObj;
    Ref<Text> scheduleText;
    Ref<Text> reardText;
    Ref<RewardList> itemTrans;
    std::vector<Ref<SceneObject>> images;
    std::vector<Ref<SceneObject>> images2;
    std::vector<Ref<SceneObject>> finishImages;
    std::vector<Ref<SceneObject>> befoFinishs;
    std::vector<Ref<SceneObject>> lineList;
    std::vector<Ref<SceneObject>> lineList1;
    std::vector<Ref<SceneObject>> lineList2;

    bool isReward = false;
    int stage = 0;
    int index = 0;
    int allCount = 0;
    int time = 0;
    ItemShows itemshows;
    Ptr<TimeTask> task;

private:
    void OnOpen(const Args& args) override;
    void OnClose() override;
    void SetMarks();
};

/// Announces, one after another, the menu functions that opened and were not announced yet, 2 s each.
class PopItemUnlock final : public PopPanel {
public:
    static constexpr float kShowSeconds = 2;

    void Init(const PopPanelInfo& info) override;

    /// One for each function that can be announced, named after it.
    std::vector<Ref<SceneObject>> objs;
    std::vector<FunctionName> unlockStrs;
    Ptr<TimeTask> timeTask;

private:
    void OnOpen(const Args& args) override;
    void OnClose() override;
    void ShowNext();
    void Announce(FunctionName function);
    void Stop();
    Ref<SceneObject> ObjectOf(FunctionName function) const;
};

}  // namespace Game::UI
