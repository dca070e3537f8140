#pragma once

#include <string>
#include <vector>

#include "engine/base/color.h"
#include "framework/core/time/timer_slot.h"
#include "framework/ui/panels/pop_panel.h"
#include "game/items/item_show.h"
#include "game/services/rank_list_system.h"

namespace Engine {
class Button;
class Image;
class RawImage;
class Text;
class TweenAnimation;
}  // namespace Engine

namespace Game::UI {

class RewardList;

/// A leaderboard reward that has been paid: for a day's or a week's list, or for a season's, with the place reached.
class PopRankGetReward final : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override;

    std::vector<Ref<TweenAnimation>> animations;
    Ref<RewardList> transParent;
    Ref<RewardList> seasonTran;
    Ref<Button> closeBtn;
    Ref<Button> closeBtn2;
    Ref<Button> jumpBtn;
    Ref<Text> rankText;
    Ref<Text> rewardText;
    Ref<Text> seasonText;
    Ref<Text> seasonRank;
    Ref<SceneObject> dayAndWeakObj;
    Ref<SceneObject> seasonObj;
    Ref<SceneObject> seasonRewardObj;
    Ref<SceneObject> personClass;
    Ref<SceneObject> personCompany;
    Ref<SceneObject> personGroup;
    Ref<Image> seasonIcon;
    Ref<SceneObject> selectClass;
    Ref<SceneObject> selectCompany;
    Ref<SceneObject> selectGroup;

    int seasonId = 0;
    ItemShows itemShows;
    KeyType keyType = KeyType::Score_Person_Class;
    std::string rankStr;
    bool isDay = false;
    bool isDayOrWeak = false;

private:
    void OnOpen(const Args& args) override;
    void OnClose() override;
    void ShowSeasonHeader();
    void ShowRewards(RewardList& list) const;
    std::string RankText() const;
};

/// The player's PVP rank, shown for a moment at a season's start.
class PopRankShow final : public PopPanel {
public:
    static constexpr float kShowSeconds = 2.65f;

    Ref<Image> rank1;
    Ref<Image> rank2;
    /// Sprite names by rank, R1 first.
    std::vector<std::string> rankListSpr;

private:
    void OnOpen(const Args& args) override;
    void OnClose() override;

    TimerSlot task_;
};

/// The player's PVP cups, win rate and rank.
class PopRankShow2 final : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override;

    Ref<Button> closeBtn;
    Ref<Image> rankImage;
    Ref<Text> cupCount;
    Ref<Text> winRateText;
    /// Sprite names by rank, R1 first.
    std::vector<std::string> rankListSpr;

    /// The win rate as the pop-up shows it: to two decimals, ties to the even digit, as a percentage.
    static std::string WinRateText(double winRate);

private:
    void OnOpen(const Args& args) override;
};

/// The loading window of a PVP match, with a name, level, head and frame for each side.
class PopPvpLoading final : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override;
    /// Fills one side's widgets; a frame id without a row hides the frame.
    static void SetInfo(const std::string& name, int level, int head, int frame, const Ref<Text>& nameText,
                        const Ref<Text>& levelText, const Ref<Image>& headImage, const Ref<Image>& frameImage);

    std::vector<Ref<Text>> progressText;
    std::vector<Ref<Text>> nameText;
    std::vector<Ref<Text>> levelText;
    std::vector<Ref<Image>> headIcon;
    std::vector<Ref<Image>> framIcon;
    std::vector<Ref<Image>> progressIcon;
    Color gray;
    Color white;
    Ref<RawImage> bg;

private:
    void OnClose() override;
};

}  // namespace Game::UI
