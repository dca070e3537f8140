#pragma once

#include <vector>

#include "engine/base/color.h"
#include "framework/core/time/timer_slot.h"
#include "framework/ui/panels/pop_panel.h"
#include "game/namespace.h"

namespace Engine {
class Button;
class FadeGroup;
class Text;
}  // namespace Engine

namespace Game {
class BattleMode_Tower;
struct BuffData;
}  // namespace Game

namespace Game::UI {

class BuffCultivatePrefab;

/// The tower's buffs on offer between two floors, bought with the growth points of the climb. Opened with the offer,
/// the seconds until the next floor, the points held and whether the offer is new; callback 0 gets the buffs bought.
class PopBuffCultivate final : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override;

    /// Adds the buff to the choice or takes it out, and sums the cost of what is chosen into `price`.
    void SetLIst(bool isSelect, const Ptr<BuffData>& data);
    int CurSpCount() const { return curSpCount; }
    int CurSpPriceCount() const { return price; }
    void OnGrowthCountChanged(int count);
    void OnSwitchLanguage();
    void OnBuyBtn();

    std::vector<Ref<BuffCultivatePrefab>> buffCultivatePrefabs;
    Ref<SceneObject> itemTrans;
    Ref<Button> buyBtn;
    Ref<Button> closeBtn;
    Ref<Text> priceText;
    Ref<Text> curSp;
    /// The seconds left while more than five are.
    Ref<Text> cdText;
    /// The last five seconds, large.
    Ref<Text> cdText2;
    Ref<FadeGroup> cdCG;
    Color buyColor{0.95f, 0.77f, 0.32f, 1};

    /// The tower mode of the battle in which the pop-up was made.
    Ptr<BattleMode_Tower> tower;
    std::vector<Ptr<BuffData>> curBuffList;
    std::vector<Ptr<BuffData>> selectBuffList;
    /// The growth points held.
    int curSpCount = 0;
    /// What the buffs chosen cost together.
    int price = 0;
    /// Seconds left before the next floor.
    int cd = 0;
    bool isSelfeOpen = false;

protected:
    void OnOpen(const Args& args) override;
    void OnClose() override;

private:
    void InitPrefab();
    void SetPriceText();
    void OnBuyBtnOn();
    void ShowCd();
    void OnCdTick();

    TimerSlot cdTask_;
};

}  // namespace Game::UI
