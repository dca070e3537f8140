#pragma once

#include "framework/ui/panels/pop_panel.h"
#include "game/namespace.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Game {
class ADItem;
class Chapter4HellWay;
class Reward;
}  // namespace Game

namespace Game::UI {

class RewardList;

/// Grants a conquer level's reward without playing it, for an advert or an advert card. Each opening draws one of the
/// level's reward ids.
class PopCounquerSweep final : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override;

    Ref<Button> adBtn;
    Ref<Button> closeBtn;
    Ref<RewardList> trans;

    std::string rewardStr;
    int rewardId = 0;
    /// Empty when the drawn id names no reward: nothing is shown or granted.
    Ptr<Reward> reward;
    Ptr<ADItem> adItem;

private:
    void OnOpen(const Args& args) override;
    void OnClose() override;
    void OnAdBtn();
    void OnAdEnd();
};

/// The name and description of a chapter of the hell way.
class PopChapterInfoShow final : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override;

    Ref<Text> nameText;
    Ref<Text> chapterInfoText;
    Ref<Button> closeBtn1;
    Ref<Button> closeBtn2;
    Ptr<Chapter4HellWay> chapter;

private:
    void OnOpen(const Args& args) override;
};

}  // namespace Game::UI
