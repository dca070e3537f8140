#pragma once

#include <string>
#include <vector>

#include "framework/ui/panels/pop_panel.h"
#include "game/namespace.h"

namespace Engine {
class Button;
class Image;
class Routine;
class Text;
}  // namespace Engine

namespace Game {
struct VipData;
}

namespace Game::UI {

/// The VIP level-up: the badge turns once for each level gained, then the perks of the new level show.
class PopVipChange final : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override;

    Ref<Image> befoIcon;
    Ref<Image> curIcon;
    Ref<SceneObject> icon;
    Ref<Button> closeBtn;
    Ref<SceneObject> upObj;
    Ref<SceneObject> downObj;
    Ref<SceneObject> befoObj;
    Ref<SceneObject> lastObj;
    Ref<SceneObject> textObj;
    Ref<SceneObject> oldObj;
    Ref<SceneObject> newObj;
    Ref<Text> everyText;
    std::vector<Ref<Text>> upTexts;
    std::vector<Ref<Text>> everyDayTexts;
    /// A badge for each VIP level, by level.
    std::vector<std::string> vipSprites;

    int befoLevel = 0;
    int needDoCount = 0;
    Ptr<VipData> playerCurData;

private:
    void OnOpen(const Args& args) override;
    void OnClose() override;
    void ShowBadges();
    Routine Turn();
    void ShowPerks();
};

}  // namespace Game::UI
