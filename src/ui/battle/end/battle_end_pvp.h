#pragma once

#include <map>
#include <vector>

#include "framework/core/time/timer_slot.h"
#include "framework/ui/panels/panel_view.h"
#include "game/data/enums/pvp_enums.h"
#include "game/namespace.h"

namespace Engine {
class Button;
class Image;
class RawImage;
class Text;
class Tween;
}  // namespace Engine

namespace Game {
class BattleValueData;
struct PVPMatchData;
struct PVPSeasonRewardInfo;
}  // namespace Game

namespace Game::UI {

class BattleEndPanelView;

/// The result of a PVP race, in place of the result screen's pages: the outcome, the cups, chest points and road
/// experience it brought, the combat score, the player's place on the season's cup road, and the winner celebrating.
class BattleEnd_PvP final : public SubPanelView<BattleEndPanelView> {
public:
    /// Tiers shown on the road at once.
    static constexpr int kShownTiers = 4;

    void OnCreated() override;
    void OnParentPanelClose() override;

    /// Rebuilds every text, the road and the stage from the PVP record of the moment.
    void Init(BattleEndPanelView& view);
    void OnDoneBtn();

    Ref<Button> doneBtn;
    Ref<RawImage> rawImage;
    std::vector<Ref<SceneObject>> winList;
    Ref<Text> addCupText;
    Ref<Text> addCountText;
    Ref<Text> addExpText;
    Ref<Text> scoreText;
    Ref<SceneObject> successIcon;
    Ref<SceneObject> defeatIcon;
    Ref<Image> sliderIcon;
    std::vector<Ref<Image>> iconList;
    std::vector<Ref<Text>> countList;
    std::vector<Ref<Text>> sliderText;
    std::vector<Ref<SceneObject>> getIconList;
    std::vector<Ref<SceneObject>> sliderImage;
    std::vector<Ref<SceneObject>> bigObj;

    Ref<BattleEndPanelView> view;
    Ptr<BattleValueData> valueData;
    int expCount = 0;
    int curCup = 0;
    std::map<PVPRank, std::vector<Ptr<PVPSeasonRewardInfo>>> rankRewards;
    std::vector<Ptr<PVPSeasonRewardInfo>> allInfos;
    /// Kept from one result to the next when the player reaches no tier of the rank.
    Ptr<PVPSeasonRewardInfo> curInfo;
    int index = 0;
    std::vector<Ptr<PVPSeasonRewardInfo>> showInfos;
    Ptr<PVPMatchData> pVPMatchData;

private:
    void SetTexts(bool isWin);
    void FindCurrentTier();
    void ChooseShownTiers();
    void ShowTierIcons();
    void FillSlider();
    void Celebrate(bool isWin);
    void Enlarge(int which);

    TimerSlot soundTask_;
    TimerSlot voiceTask_;
    Ptr<Tween> sliderTween_;
};

}  // namespace Game::UI
