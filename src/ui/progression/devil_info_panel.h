#pragma once

#include <vector>

#include "framework/ui/panels/panel_view.h"
#include "game/startup/game_setting_data.h"

namespace Engine {
class Button;
class Image;
class RawImage;
class Sprite;
class Text;
class TweenAnimation;
}  // namespace Engine

namespace Game {
class Handbook;
class HandbookReward;
struct MonsterBaseData;
struct PlayerHandbookData;
}  // namespace Game

namespace Game::UI {

/// One of an entry's three kill thresholds: the kills toward it, what it pays, and its claim.
class KillDevilInfo final : public Component {
public:
    void Init(const Ptr<Handbook>& entry, int kills, int need, const Ptr<HandbookReward>& reward);
    void OnBtn();

    Ref<Button> btn;
    Ref<Text> rewardText;
    Ref<Text> countText;
    Ref<Image> icon;
    Ref<SceneObject> rewardImage;
    Ref<SceneObject> finishImage;
    Ref<Image> fillIcon;
    Ref<Image> rewardIcon;

    int killCount = 0;
    int needKillCount = 0;
    Ptr<HandbookReward> handbookReward;
    Ptr<Handbook> handbook;

protected:
    void OnCreated() override;
};

TORVEX_PLAIN_PANEL(DevilInfo);

struct DevilInfoPanelViewComponent final : PanelViewComponent {
    Ref<RawImage> modelImage;
    Ref<Text> desc;
    Ref<Text> desc2;
    Ref<Button> rightBtn;
    Ref<Button> leftBtn;
    Ref<Button> jumpBtn;
    Ref<Text> nameText;
    Ref<Text> levelText;
    Ref<Image> levelIcon;
    /// By grade number.
    std::vector<Ptr<Sprite>> sprites;
    std::vector<Ref<KillDevilInfo>> killDevilInfo;
    std::vector<Ref<TweenAnimation>> tweens;
};

/// One monster of the handbook: its model on the stage, its grade, name and lore, and the rewards of its three kill
/// thresholds. The arrows step through the list it was opened from, wrapping at both ends.
class DevilInfoPanelView final : public PanelViewOf<DevilInfoPanelViewComponent> {
public:
    static constexpr char kTextureKey[] = "DevilInfoPanelView";

    void OnBtn(int step);
    void LoadDevil();
    void SetText();
    void OnJumBtn();
    void OnSetChanged(SettingItem item);

    int index = 0;
    Ptr<Handbook> handbook;
    std::vector<Ptr<Handbook>> handbooks;
    Ptr<MonsterBaseData> monsterBaseData;
    Ptr<PlayerHandbookData> playerHandbookData;

protected:
    void OnInit(const PanelInfo& info) override;
    void OnOpen(const Args& args) override;
    void OnHideComplete(UICloseMode mode) override;
    void OnDestroy() override;

private:
    /// Asks the stage to show the entry's monster; the detail does not wait for it.
    void ShowModel();
};

}  // namespace Game::UI
