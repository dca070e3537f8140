#pragma once

#include <string>

#include "engine/core/enumeration.h"
#include "engine/scene/component.h"
#include "framework/namespace.h"

namespace Torvex {

/// The layers of the UI root, back to front.
TORVEX_ENUM(PanelLevel, Bg = -2, AnimationUnderNormalPage = -1, Normal = 0, AnimationOnNormalPage = 1, PopUI = 2,
            Guide = 3, Const = 4, Toast = 5, Forward = 6);

/// What opening a screen does to the others, until it closes.
///   Normal         nothing
///   ReverseChange  freezes the last one that was opened in this mode
///   HideOther      hides them all
TORVEX_ENUM(ShowMode, Normal = 0, ReverseChange = 1, HideOther = 2);

/// The blocker during a transition: unseen, a light veil, a dark veil, or none at all.
TORVEX_ENUM(UILucenyType, Lucency = 0, Translucence = 1, ImPenetrable = 2, Pentrate = 3);
TORVEX_ENUM(UICloseMode, Hide = 0, Destroy = 1);
TORVEX_ENUM(ShowOrHide, Show = 0, Hide = 1);

/// An Out kind leaves its opacity, place or scale behind, so a screen uses it with the matching In kind.
TORVEX_ENUM(TransitionType, None = 0, FadeIn = 1, FadeOut = 2, LeftIn = 3, LeftOut = 4, RightIn = 5, RightOut = 6,
            TopIn = 7, TopOut = 8, BottomIn = 9, BottomOut = 10, ZoomOut = 11, ZoomIn = 12);

struct PanelSettings {
    PanelLevel level = PanelLevel::Normal;
    ShowMode showMode = ShowMode::Normal;
    TransitionType openTransitionType = TransitionType::None;
    TransitionType closeTransitionType = TransitionType::None;
    UILucenyType uiLucenyType = UILucenyType::Lucency;
    float transitionDuration = 1;
    /// Whether opening the screen records it in the back stack.
    bool isPushStack = false;
};

/// A screen's settings, on the root of its template.
class PanelParams final : public Component, public PanelSettings {
public:
    PanelParams() { isPushStack = true; }
};

struct PanelInfo : PanelSettings {
    void SetPanelType(const PanelParams& params) { static_cast<PanelSettings&>(*this) = params; }

    /// Of the screen, its template and its object.
    std::string name;
};

}  // namespace Torvex
