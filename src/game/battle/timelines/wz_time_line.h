#pragma once

#include <string_view>
#include <vector>

#include "framework/resources/animation/time_line_object.h"
#include "game/namespace.h"

namespace Game {

TORVEX_ENUM(TimeLineType, Execute = 0, ItemShow = 1, Show = 2, Story = 3, Switch_TL = 4, TBOX = 5);

/// What happens to the view around a timeline.
TORVEX_FLAGS(TLOP, None = 1, CloseCamera = 2, OpenCamera = 4, CloseBattleUI = 8, OpenBattleUI = 16, NextNodePos = 32);

namespace TimeLine {

/// From its pool, at normal speed. It becomes `BattleMediation::curTimeLine`. None, after an error line, for a name
/// that the content lacks.
Ref<TimeLineObject> Allocate(std::string_view name);
/// As `Allocate`, but empty after an error line when no timeline has that name.
Ref<TimeLineObject> TryAllocate(std::string_view name);

}  // namespace TimeLine

/// A cut-scene of the game, which tells the battle when it begins and ends.
class WzTimeLine : public TimeLineObject {
public:
    /// The screen's changes around a timeline or a machine's interaction; the battle panel opens with the black mask.
    static void DoTLOP(TLOP op);

    std::string timeLineType() const override { return EnumName(type); }

    TimeLineType type = TimeLineType::Execute;
    int chapter = 1;
    bool isStopBGMusice = false;
    bool isStopSceneMusice = false;
    /// Moves the role to the start of the current node.
    bool isForceSetPlayerPosition = false;
    bool isPlotNpc = false;
    /// An execution is played where the monster stands.
    bool isSetPosAngle = true;
    TLOP playOP = TLOP::None;
    TLOP cloaseOP = TLOP::None;

protected:
    using TimeLineObject::OnPlay;
    void OnPlay() override;
    void OnStop(TimelineDirector& director) override;
};

/// Presents an item that has just been found.
class ItemShowTimeLine final : public WzTimeLine {
public:
    /// Hides the other items.
    void ShowItem(std::string_view id);

    /// Each is named after its item's id.
    std::vector<Ref<SceneObject>> items;
};

/// A finisher, played where the stiff monster stands while the role strikes it with the melee weapon.
class ExecuteTimeLine final : public WzTimeLine {
public:
    /// The component that drives the blow, where the finisher has one.
    Ref<Component> executeAction;
    /// Where the blow lands.
    Ref<SceneObject> effectPoint;
};

}  // namespace Game
