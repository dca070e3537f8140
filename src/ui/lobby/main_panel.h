#pragma once

#include "device/ad_bridge.h"
#include "framework/ui/panels/panel_view.h"
#include "framework/ui/panels/pop_panel.h"
#include "game/data/enums/screen_names.h"
#include "game/items/backpack/backpack_item.h"
#include "game/namespace.h"
#include "game/services/rank_list_system.h"
#include "game/startup/game_setting_data.h"
#include "ui/showcase/preview_download.h"

namespace Engine {
class Button;
class Image;
class RawImage;
class Text;
}  // namespace Engine

namespace Torvex {
class ResDownLoader;
class TimeTask;
}  // namespace Torvex

namespace Game {
class ADItem;
class CurrencyInfo;
class IItemInfo;
}  // namespace Game

namespace Game::UI {

/// The commands of the home screen's controller.
struct MainPanelCommand {
    static constexpr char Request_EnterBattle[] = "Request_EnterBattle";
    static constexpr char Request_LastPlayMode[] = "Request_LastPlayMode";
};

class MainPanel final : public Panel {};

class MainPanelCtrl final : public PanelCtrl {
    void OnGetCommand(const std::string& commandID, const Args& args) override;
};

class MainPanelModel final : public PanelModel {
public:
    int TestNum() const { return testNum_; }
    void SetTestNum(int value);

private:
    void OnGetResult(const std::string& commandID, const Args& args) override;

    int testNum_ = 0;
};

struct MainPanelViewComponent final : PanelViewComponent {
    Ref<Button> startBtn;
    Ref<Button> DevilBtn;
    Ref<Button> petBtn;
    Ref<Button> taskBtn;
    Ref<Button> shopBtn;
    Ref<Button> hellWayBtn;
    Ref<Button> achievementBtn;
    Ref<Button> upGradeBtn;
    Ref<Button> signInBtn;
    Ref<Button> rankBtn;
    Ref<Button> ad1Btn;
    Ref<Button> playerBtn;
    Ref<Button> petBtn2;
    Ref<Button> discoreBtn;
    Ref<Button> activityBtn;
    Ref<Button> devilGuideBtn;
    Ref<Button> talentBtn;
    Ref<Button> downBtn;
    Ref<Text> ad1RewardText1;
    Ref<Text> ad1LeftCount;
    Ref<Text> shopText;
    Ref<RawImage> mainRawImage;
    Ref<Image> summlock;
    Ref<Image> lockUpIcon;
    /// The download widget of the equipped look.
    Ref<UI3DDownLoad> ui3DDownLoad;

protected:
    void OnCreated() override;
};

/// The home screen: the way to every feature, with the player's role behind its buttons.
class MainPanelView final : public PanelViewOf<MainPanelViewComponent> {
public:
    /// The home screen, for the pop-ups that hide and show its buttons.
    static inline Ref<MainPanelView> staView;
    /// The start and pet buttons give way to a pop-up while it is open; nothing without a home screen.
    static void ShowHomeButtons(bool isShown, bool isPetShown);

    void OnInit(const PanelInfo& info) override;
    void OnRegistEvent() override;
    void OnUnRegistEvent() override;
    void OnOpen(const Args& args) override;
    void OnShowStart(TransitionType transitionType) override;
    void OnHideComplete(UICloseMode closeMode) override;

    /// Leaves the home screen for another.
    void OpenPanel(UIName name);
    void SetAd();

    bool isMainOpen = false;
    bool canAd = true;
    /// The equipped look is not all on the device.
    bool isNeedDownLoad() const { return lookDownload_ && lookDownload_->isNeedDownLoad; }
    Ptr<ADItem> adItem;
    Ptr<TimeTask> weatTask;

private:
    void OnModlePropertyChanged(PanelModel& panelModel, const std::string& propertyName) override;

    void BindButtons();
    void OnStart();
    void OnTask();
    void OnUpGrade();
    void OnAchievement();
    void OnPetBtn2();
    void OnActivity();
    void OnRank();
    void OpenRank();
    void OnDiscore();
    void OnAdBtn();
    void GrantAdReward();
    void SetAdBtn();
    void SetShopBadge();
    void RankDayAndWeakEnd();
    /// Queues a pop-up for each leaderboard reward paid since the last look, and tells whether there were any.
    bool PopPaidRankRewards();
    /// The rewards that a reset paid while the screen was up pop up now, and a list of activities that could not be
    /// read is asked for again.
    void OnReturnHome();
    void FirstRequestActivity(bool ok);
    void OnActivityRequest(bool ok);
    void TryRequestActivity(bool ok);
    void TryPopOpenActivity();
    enum class RankRewardKind { Season, Daily, Weekly };
    void QueueRankRewards(const std::optional<RankRewardCache>& cache, RankRewardKind kind,
                          std::vector<PopPanelInfo>& requests) const;
    void OnCurrencyAdd(Ptr<CurrencyInfo> info, std::int64_t soul, std::int64_t gold, std::int64_t ore,
                       std::int64_t medal);
    void OnSetChanged(SettingItem item);
    void OnBackpackChanged(BackpackType type, BackpackChange change, Ptr<IItemInfo> item, int count);
    void RefreshAdText();

    // The download of the equipped look.
    void CheckNeedDownLoad();
    void OnDownBtn();
    void OnNetChanged(bool isNet);
    static std::vector<std::string> LookKeys();

    Ptr<PreviewDownload> lookDownload_;
    /// The first answer of the activity list comes both to its request and to the list's event: one notice is enough.
    bool isActivityAnnounced_ = false;
    bool isOpenedBefore_ = false;
};

}  // namespace Game::UI
