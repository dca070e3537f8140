#pragma once

#include <string>
#include <vector>

#include "framework/ui/panels/pop_panel.h"
#include "game/data/enums/role_enums.h"
#include "game/namespace.h"
#include "game/progression/player_system.h"

namespace Engine {
class Button;
class FadeGroup;
class Image;
class Text;
class TweenAnimation;
}  // namespace Engine

namespace Torvex {
class TimeTask;
}

namespace Game {
class Iap;
struct RoleUpgradData;
}  // namespace Game

namespace Game::UI {

class PlayerUpGradeItemPrefab;

/// The rank-up of the role by one of three ways: what the way gives and costs, the confirmation, and the rank-up.
/// {RankType}
class PopPlayerUpGrade final : public PopPanel {
public:
    /// Set while a rank-up's show runs; the promotion pop-up clears it.
    static inline bool isUping = false;

    void Init(const PopPanelInfo& info) override;

    void OnSelectRankBtn(RankType rankType);
    void OnUpBtn();
    void OnSelectCloseBtn();
    void Upgrade();
    void OnUpgradeResult(RankUpResult result, RankUpFailedReason reason);
    void OnHide();

    Ref<Button> goldAdvanceBtn;
    Ref<Button> diamondAdvanceBtn;
    Ref<Button> kingAdvanceBtn;
    Ref<Button> upBtn;
    Ref<Button> promoteBtn;
    Ref<Button> selectCloseBtn;
    Ref<Button> closeBtn;
    Ref<Button> closeBtn2;
    Ref<Button> buyBtn;
    Ref<SceneObject> upObj;
    Ref<SceneObject> selectObj;
    Ref<Text> promoteText;
    Ref<Text> countText;
    Ref<Text> currencyText;
    Ref<Text> currencyText2;
    Ref<Text> needLevelText;
    Ref<Text> needLevelText2;
    Ref<Text> showText;
    std::vector<Ref<Text>> nameTextList;
    std::vector<Ref<Text>> coutTextList;
    /// A second set of the rows, which flashes the gains that are not 0.
    std::vector<Ref<Text>> nameTextList2;
    std::vector<Ref<Text>> countTextList2;
    std::vector<Ref<Image>> showImageList;
    std::vector<Ref<FadeGroup>> canvas;
    std::vector<std::string> nameTextStrs;
    std::string gold = "rank_way_gold";
    std::string diamond = "rank_way_diamond";
    std::string king = "rank_way_king";
    /// A key for each RankUpFailedReason.
    std::vector<std::string> lackTypes;
    std::vector<Ref<Image>> advanceImageList;
    std::vector<Ref<TweenAnimation>> animations;
    std::vector<Ref<PlayerUpGradeItemPrefab>> playerUpGradeItemPrefabs;
    float cantHaveValue = 0.06f;

    RankType rank = RankType::Gold;
    Ptr<RoleUpgradData> roleUpData;
    std::vector<std::string> roleDatas;
    Ptr<Iap> iap;

    /// The required stage's record is passed: the first chapter's seventh level, or the thirteenth of a later one.
    static bool IsRequiredStagePassed();

private:
    void OnOpen(const Args& args) override;
    void ShowRankUpInfo(RankType type);
    void SetData(RankType type);
    void ShowBuyBtn();
    void OnBuyBtn();

    Ptr<TimeTask> flashTask_;
};

}  // namespace Game::UI
