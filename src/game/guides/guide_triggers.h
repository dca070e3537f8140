#pragma once

#include <string>

#include "engine/core/value.h"
#include "framework/ui/guide/guide.h"
#include "game/data/enums/screen_names.h"
#include "game/namespace.h"

namespace Torvex {
class Panel;
}

namespace Game {

// The conditions that start the game's guides. A guide file names one by "TriggerPredicate" and gives it
// "TriggerPredicateArgs" (parts joined by "|"). The engine makes the trigger, sets its guide and only then calls
// `Init`, which parses and subscribes; `Dispose` drops exactly those subscriptions.

/// A trigger that waits for screens to start opening.
class PanelOpenTrigger : public GuideTrigger {
public:
    void Dispose() override;

protected:
    void ListenToPanels();
    virtual void OnPanelOpen(UIName panel, const Args& args) = 0;

private:
    void OnPanelOpenStart(Panel& panel, const Args& args);
    bool isListening_ = false;
};

/// A trigger whose arguments are the name of the screen it waits for.
class ScreenOpenTrigger : public PanelOpenTrigger {
public:
    void Init(const std::string& args) override;

    UIName uiName = UIName::Main;
};

/// "panel|mode": a trigger that waits for a screen and a mode.
class ScreenModeTrigger : public ScreenOpenTrigger {
public:
    void Init(const std::string& args) override;

    std::string mode;
};

/// "panel|level...": a trigger that waits for a screen and a level.
class ScreenLevelTrigger : public ScreenOpenTrigger {
public:
    void Init(const std::string& args) override;

    int levelId = 0;
};

/// A trigger that waits for levels to be entered.
class LevelEnterTrigger : public GuideTrigger {
public:
    void Dispose() override;

protected:
    void ListenToLevels();
    virtual void OnEnterLevel(int id) = 0;

private:
    void OnLevelEntered(int id);
    bool isListening_ = false;
};

/// The guide before this one stops, or the screen opens once that guide is done.
class GuideTrigger_CompleteGuide final : public ScreenOpenTrigger {
public:
    void Init(const std::string& args) override;
    void Dispose() override;

private:
    void OnPanelOpen(UIName panel, const Args& args) override;
    void OnGuideStop(int id);
};

/// That level is entered.
class GuideTrigger_EnterLevel final : public LevelEnterTrigger {
public:
    void Init(const std::string& args) override;

    int level = 0;

private:
    void OnEnterLevel(int id) override;
};

/// Any level is entered while that battle mode is current.
class GuideTrigger_EnterMode final : public LevelEnterTrigger {
public:
    void Init(const std::string& args) override;

    std::string guideMode;

private:
    void OnEnterLevel(int id) override;
};

/// "panel|level": the screen opens once that level is passed.
class GuideTrigger_FirstClearance final : public ScreenLevelTrigger {
private:
    void OnPanelOpen(UIName panel, const Args& args) override;
};

/// "panel|mode": the screen opens for that mode while a main-story star box can be claimed.
class GuideTrigger_GetStarBox final : public ScreenModeTrigger {
private:
    void OnPanelOpen(UIName panel, const Args& args) override;
};

/// The screen opens while the player holds the Hero rank.
class GuideTrigger_GoToNextArea final : public ScreenOpenTrigger {
private:
    void OnPanelOpen(UIName panel, const Args& args) override;
};

/// The screen opens.
class GuideTrigger_PanelOpen final : public ScreenOpenTrigger {
private:
    void OnPanelOpen(UIName panel, const Args& args) override;
};

/// The lobby's upgrade guide ends, or the home screen opens after it.
class GuideTrigger_PanelOpend final : public PanelOpenTrigger {
public:
    void Init(const std::string& args) override;
    void Dispose() override;

private:
    void OnPanelOpen(UIName panel, const Args& args) override;
    void OnGuideStop(int id);
};

/// "panel|mode": the screen opens for that mode.
class GuideTrigger_PanelOpenEnterMode final : public ScreenModeTrigger {
private:
    void OnPanelOpen(UIName panel, const Args& args) override;
};

/// "panel|battle mode": the screen opens while that mode is unlocked and its unlock has not been shown.
class GuideTrigger_PanelOpenUnlockMode final : public ScreenModeTrigger {
private:
    void OnPanelOpen(UIName panel, const Args& args) override;
};

/// The screen opens once the pet guide may follow.
class GuideTrigger_PetGuide final : public ScreenOpenTrigger {
private:
    void OnPanelOpen(UIName panel, const Args& args) override;
};

/// "panel|level|count": the screen opens once that level is passed, while the player has renamed that many times.
class CustomGuide_ReName final : public ScreenLevelTrigger {
public:
    void Init(const std::string& args) override;

    int count = 0;

private:
    void OnPanelOpen(UIName panel, const Args& args) override;
};

}  // namespace Game
