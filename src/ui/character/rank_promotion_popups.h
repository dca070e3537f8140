#pragma once

#include <string>
#include <vector>

#include "framework/ui/panels/pop_panel.h"
#include "game/data/enums/role_enums.h"
#include "game/namespace.h"
#include "game/shop/iap.h"

namespace Engine {
class Button;
class Image;
class Text;
class TweenAnimation;
}  // namespace Engine

namespace Torvex {
class TimeTask;
}

namespace Game {
struct RoleUpgradData;
}

namespace Game::UI {

class PlayerLevelUPPrefab;

/// Celebrates a rank-up that has just happened: the ranks, the gains, the combat score and the divine-skill points.
/// Reads no arguments.
class PopPlayerRankUp final : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override;

    std::vector<Ref<TweenAnimation>> animations;
    Ref<Text> countText;
    Ref<Text> rankText;
    Ref<Image> befoRankIcon1;
    Ref<Image> befoRankIcon2;
    Ref<Image> curRankIcon1;
    Ref<Image> curRankIcon2;
    Ref<Button> closeBtn;
    /// Indexed by the rank.
    std::vector<std::string> rankList;
    std::vector<std::string> sprites;
    std::vector<Ref<Text>> coutTextList;
    std::vector<Ref<SceneObject>> objList;
    std::vector<Ref<Text>> nameTextList;
    std::vector<std::string> nameTextStrs;
    Ref<SceneObject> obj;
    Ref<PlayerLevelUPPrefab> roleCombat;

    Ptr<RoleUpgradData> roleUpData;
    std::vector<std::string> roleDatas;
    RoleRank roleRank = RoleRank::Soldier;

private:
    void OnOpen(const Args& args) override;
    void OnClose() override;
    void ShowCombat();
    void ShowRows();
    void StopTimers();

    Ptr<TimeTask> closeTask_;
    Ptr<TimeTask> iconTask_;
};

/// Offers to raise a past rank-up made by a lesser way to the King way, for a purchase. {RankType used, RoleRank left}
/// Callback 0 runs after the second close button.
class PopRankUpAgain final : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override;

    Ref<Button> closeBtn;
    Ref<Button> closeBtn2;
    Ref<Button> upBtn;
    Ref<Image> curRankIcon;
    Ref<Image> befoIcon1;
    Ref<Image> befoIcon2;
    Ref<Text> curRankText;
    Ref<Text> moneyText;
    Ref<Text> addText;
    Ref<SceneObject> upAgainObj;
    Ref<SceneObject> upObj;
    /// Indexed by the way minus 1.
    std::vector<std::string> rankList;
    std::vector<Ref<Text>> endRankListText;
    std::vector<Ref<Text>> endRankListText2;
    std::vector<Ref<Text>> nameTextList;
    std::vector<Ref<Text>> nameTextList2;
    std::vector<Ref<Text>> curRankListText;
    std::vector<std::string> nameTextStrs;
    std::vector<std::string> sprites;

    std::vector<std::string> roleDatas;
    RankType curRankType = RankType::Gold;
    RoleRank roleRank = RoleRank::Soldier;
    Ptr<RoleUpgradData> roleUpData;
    Ptr<Iap> iap;

private:
    void OnOpen(const Args& args) override;
    void OnUpBtn();
    void OnBuyResult(IapBuyResult result, Ptr<Iap> product);
};

}  // namespace Game::UI
