#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/ui/panels/panel_view.h"
#include "game/data/enums/pvp_enums.h"
#include "game/data/enums/role_enums.h"
#include "game/data/enums/screen_names.h"
#include "game/namespace.h"
#include "game/services/rank_list_system.h"

namespace Engine {
class Button;
class Image;
class RawImage;
class Text;
}  // namespace Engine

namespace Torvex {
class PopPanel;
class TimeTask;
}  // namespace Torvex

namespace Game {
class BattleModeBase;
class PVPChestBox;
struct PVPMatchData;
struct PlayerData;
struct PlayerP2PData;
struct SkinData;
}  // namespace Game

namespace Game::UI {

class AdversarialItem;

TORVEX_PLAIN_PANEL(BattleMode_Adversarial);

/// The widgets of one match card.
struct AdversarialCard {
    Ref<SceneObject> obj;
    Ref<Image> rankIcon;
    Ref<Text> scoreText;
    Ref<Text> cupText;
    Ref<Text> winRateText;
    Ref<Text> nameText;
    Ref<Text> levelText;
    Ref<Image> icon;
    Ref<Image> icon2;
};

/// What a match card shows of one side.
struct AdversarialCardInfo {
    std::string name;
    int score = 0;
    int cup = 0;
    float winRate = 0;
    PVPRank rank = PVPRank::R1;
    int level = 0;
    std::string headSprite;
    /// Empty for none.
    std::string frameSprite;
};

struct BattleMode_AdversarialPanelViewComponent final : PanelViewComponent {
    Ref<Button> rankBtn;
    Ref<Button> matchingBtn;
    /// The cancel of a search.
    Ref<Button> practiceBtn;
    Ref<Button> pvpRoadBtn;
    Ref<Button> pvpInfoReardBtn;
    Ref<Button> taskBtn;
    Ref<Button> infoBtn1;
    Ref<Button> infoBtn2;
    Ref<Image> rankIcon1;
    Ref<Image> rankIcon2;
    Ref<Text> seasonText;
    Ref<Text> seasonTime;
    Ref<Text> rankText;
    Ref<Text> cupText;
    Ref<Text> cupText2;
    /// The best cups.
    Ref<Text> winRateText;
    /// The win rate.
    Ref<Text> winRateText2;
    Ref<Text> leftEnterCount;
    Ref<Text> leftChestCount;
    Ref<Text> playerscore;
    Ref<SceneObject> weatMatchingObj;
    Ref<SceneObject> matchingObj;
    Ref<RawImage> rawImage;
    /// How far the stage's camera moves aside while no match runs, in metres: the player then stands right of the
    /// record and the chest slots, and a match brings the camera back to frame both players between their cards.
    float idleCameraShift = 0;
    std::vector<Ref<AdversarialItem>> adversarialItems;
    Ref<SceneObject> leftObj;
    Ref<Image> leftRankIcon;
    Ref<Text> leftScoreText;
    Ref<Text> leftCupText;
    Ref<Text> leftWinRateText;
    Ref<Text> leftNameText;
    Ref<Text> leftLevelText;
    Ref<Image> leftIcon;
    Ref<Image> leftIcon2;
    Ref<SceneObject> rightObj;
    Ref<Image> rightRankIcon;
    Ref<Text> rightScoreText;
    Ref<Text> rightCupText;
    Ref<Text> rightWinRateText;
    Ref<Text> rightNameText;
    Ref<Text> rightLevelText;
    Ref<Image> rightIcon;
    Ref<Image> rightIcon2;
    Ref<SceneObject> framEffect1;
    Ref<SceneObject> framEffect2;
    /// The count-down's seconds, and the searching time "mm:ss".
    Ref<Text> cdText;
    Ref<Text> cdText2;
    Ref<Text> showText1;
    Ref<Text> showText2;
    /// One rank icon a rank, R1 first.
    std::vector<std::string> rankSprs;
    Ref<Image> playerFrameBg;
    Ref<Image> playerFrame;
    Ref<Image> playerPendant;
    Ref<Image> playerFrameBg1;
    Ref<Image> playerFrame2;
    Ref<Image> playerPendant2;
};

/// The PVP lobby: the player's season record, the games and chests left today and the chest slots, the ways to the
/// roads, rankings and rules, and the whole match: a short random wait, the request, the opponent's look beside the
/// player's, a five-second count-down and the battle's start.
class BattleMode_AdversarialPanelView final : public PanelViewOf<BattleMode_AdversarialPanelViewComponent> {
public:
    /// The opponent of the match being started, for the result screen.
    static inline Ptr<PVPMatchData> pVPMatchData;

    void OnInit(const PanelInfo& info) override;
    void OnOpen(const Args& args) override;
    void OnRegistEvent() override;
    void OnUnRegistEvent() override;
    void OnHideComplete(UICloseMode closeMode) override;

    /// Rebuilds the copy of the chest boxes and draws every slot again.
    void RefreshItem();
    void SetPlayerInfoText(const PlayerP2PData& data);

    Ptr<PlayerP2PData> playerPVPData;
    Ptr<BattleModeBase> tempMode;
    std::vector<Ptr<PVPChestBox>> playerChestBox;
    /// Set by a cancel: a model load that ends afterwards keeps the opponent's stage hidden.
    bool isClose = false;

private:
    void OnMatching();
    void OnCancel();
    void OnRankBtn();
    void EnterRankList();
    void GetRewardDic(const std::map<KeyType, RankListCacheData>* dic);
    void OnPVPSeasonNew();
    /// Hides the lobby for another screen.
    void LeaveFor(UIName screen);
    void QueueSeasonPopUps();

    void SetItemShowORHide(bool isIdle);
    void SetPlayerIcons();
    void SetAiIcons(const PlayerData& data);
    void SetOtherPlayerInfo(const AdversarialCard& card, const AdversarialCardInfo& info);
    void ShowLeftCard();
    void SetTask(bool isAdd);
    void OnTick(bool isAdd);
    void SetStatusLines(const char* first, const char* second);

    void OnMatchResult(Ptr<PVPMatchData> match);
    void LoadPlayerMode(int skin, int weapon, RoleRank rank, int meleeSkin, int petId, int petSkin, int booth);
    void LoadRole();
    void LoadGun();
    void LoadRank();
    void LoadMelee();
    void LoadPet();
    void OnLookLoaded();
    void OnOpponentShown();
    void StartBattle();
    /// Back to the idle view from any searching state, with the back key and the top bar's PVP part restored.
    void ReturnToIdle();

    AdversarialCard LeftCard() const;
    AdversarialCard RightCard() const;
    std::string RankSprite(PVPRank rank) const;

    Ptr<TimeTask> timetask;
    Ptr<TimeTask> weatTask;
    Ptr<TimeTask> loadingTask;
    Ref<PopPanel> loadingPop;
    Ptr<SkinData> opponentAnimation_;
    /// The opponent's look being loaded.
    struct OpponentLook {
        int skin = 0;
        int weapon = 0;
        RoleRank rank = RoleRank::Soldier;
        int meleeSkin = 0;
        int petId = 0;
        int petSkin = 0;
        int booth = 0;
    } look_;
    int searchCount_ = 1;
    int countDown_ = 5;
    /// Where the stage's camera frames a match, taken from the stage the first time the lobby lays itself out.
    std::optional<Vector3> matchCameraPosition_;
};

}  // namespace Game::UI
