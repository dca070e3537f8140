#pragma once

#include <string_view>
#include <vector>

#include "engine/base/color.h"
#include "framework/core/pools/prefab_poolable.h"
#include "framework/core/time/timer_slot.h"
#include "game/services/rank_list_system.h"

namespace Engine {
class Button;
class Image;
class ScrollBar;
class Text;
}  // namespace Engine

namespace Game::UI {

/// What a row of a leaderboard shows on every board: the place and the value, the player's name, head and frame, the
/// colours and medal effects of the place, and the selection mark. The row fades in a moment after each fill.
template <class Row>
class RankRowPrefab : public PrefabPoolable<Row> {
public:
    void SetObjShow();
    void SetSelect(bool select);

    Ref<SceneObject> obj;
    Ref<Text> rankText;
    Ref<Text> nameText;
    Ref<Text> scaleText;
    Ref<Image> icon;
    Ref<Image> fram;
    Ref<SceneObject> framObj;
    Ref<Image> bg;
    Ref<SceneObject> selectIcon;
    Ref<SceneObject> effect1;
    Ref<SceneObject> effect2;
    Ref<SceneObject> effect3;
    Ref<SceneObject> effect4;
    Ref<Button> btn;
    Ref<Button> infoBtn;
    Color threeColor;
    Color otherColor;
    Color nameColor1;
    Color nameColor2;
    Color nameColor3;
    Color nameColor4;

    RankListInfo rankListInfo;
    bool isSelect = false;

protected:
    /// Fills the row with the entry, `pendant` with its pendant, and gives `colored` the place's colour. An answer to
    /// a request of the entry before is dropped.
    void FillPlace(const RankListInfo& info, const Ref<Image>& pendant, const Ref<Text>& colored);
    /// Opens the card of the row's player, whose closing selects the row again. Only the answer to the latest tap or
    /// fill is heeded; without one, a toast says so and the stage is cleared.
    void OpenCard(RankListType type);

private:
    void OnPlayerInfo(int request, const RankListPlayerInfo* info);

    TimerSlot task_;
    int request_ = 0;
};

/// What the lists of leaderboard rows share, over the rows that each list keeps under its own name.
template <class Row>
class RankRows {
public:
    using List = std::vector<Ref<Row>>;

    /// Row `index`, taken from the pool by the template's name and put under `trans` when the list is shorter.
    static const Ref<Row>& At(List& rows, std::size_t index, std::string_view prefab, const Ref<SceneObject>& trans);
    /// Selects that row only, or none for null.
    static void SelectOnly(const List& rows, const Row* row);
    /// Scrolls to the player's own place and taps its row; nothing without a place among the `entries`.
    static void JumpToOwn(const List& rows, const RankListInfo& own, std::size_t entries, ScrollBar& scrollbar);
    /// Shows the rows one at a time, a step apart; `isFirstShown` shows the first at once and starts with the second.
    /// The rows and the timer are the owner's.
    static void Reveal(const Object& owner, const List& rows, TimerSlot& timer, bool isFirstShown);
};

}  // namespace Game::UI
