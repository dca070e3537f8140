#pragma once

#include <string>

#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "framework/ui/guide/guide.h"
#include "framework/ui/panels/transition.h"
#include "game/namespace.h"

namespace Engine {
class Camera;
class Image;
class RawImage;
class RenderTexture;
class Text;
class TweenAnimation;
}  // namespace Engine

namespace Torvex {
class BlurItem;
class MButton;
class MCtrl;
class MDrag;
}  // namespace Torvex

namespace Game::UI {
class WzToggleGroup;
}

namespace Game::Devtools {

/// Copies the configuration files into the player's data, as the game's start does, with `openSave` opens the
/// player's save as well, and only then shows `scene`: the test scenes of systems that read those lie below it. With
/// `wipesData`, that scene deletes the player's data, and nothing is touched unless the game runs on a data folder of
/// its own.
class AfterConfigFiles final : public Component {
public:
    Ref<SceneObject> scene;
    bool openSave = false;
    bool wipesData = false;

private:
    void OnStarted() override;
    Routine StartUp();
};

/// Switches the log on, and offers a handler with a log line for each event of the extended button. The scene attaches
/// none of them.
class MButtonExample final : public Component {
public:
    Ref<MButton> mButton;

    void CallBack1();
    void CallBack2();
    void CallBack3();
    void CallBack4();
    void CallBack5();
    void CallBack6();
    void CallBack7();

private:
    void OnStarted() override;
};

/// Logs the on-screen stick's reports, and walks `hero` the way that it points, 5 units a second.
class MCtrlExample final : public Component {
public:
    Ref<MCtrl> ctrl;
    Ref<SceneObject> hero;

private:
    void OnStarted() override;
};

/// Logs where a drag over the drag area begins, goes and ends.
class MDragExample final : public Component {
public:
    Ref<MDrag> mDrag;

private:
    void OnStarted() override;
};

/// Shows the frame-rate display.
class MFPSExample final : public Component {
private:
    void OnStarted() override;
};

/// Gives the blur canvas its camera. A hides the blurred item, B shows it again.
class UIBlurTest final : public Component {
public:
    Ref<Camera> camera;
    Ref<Image> image;
    Ref<BlurItem> blurUI;

private:
    void OnStarted() override;
    void OnFrame() override;
};

/// Brings up the game's systems and the screens for the player-arranged battle layout. A deletes every saved
/// preference, the layout's among them, so the scene runs only on a data folder of its own.
class UICustomLayoutTest final : public Component {
private:
    void OnStarted() override;
    void OnFrame() override;
    Routine StartUp();

    bool isRefused_ = false;
};

/// A transition that adds nothing to the kit's own.
class CT final : public CustomTransition {};

/// Brings up the scheduler and the screens, for the custom transitions placed in its scene. Its keys do nothing.
class UICustomTransitionTest final : public Component {
private:
    void OnStarted() override;
    Routine StartUp();
};

/// A plays the pooled UI effect "EFF1" in a loop on the scene's button; B stops the game clock, C slows it to a fifth.
/// It advances the awaitables itself.
class UIEffectTest final : public Component {
private:
    void OnStarted() override;
    void OnFrame() override;
};

/// Greys `go` at the start. A gives it its colours back, B greys it again.
class UIGreyTest final : public Component {
public:
    Ref<SceneObject> go;

private:
    void OnStarted() override;
    void OnFrame() override;
};

/// Brings up the scheduler and the screens. Its keys do nothing.
class UITest final : public Component {
private:
    void OnStarted() override;
    Routine StartUp();
};

/// Brings up the scheduler, the configuration files and the screens, for pop-ups. Its keys do nothing.
class PopUITest final : public Component {
private:
    void OnStarted() override;
    Routine StartUp();
};

/// A, B and C turn on the toggle of the group named "On", "Off" or "Low", and every other one off.
class ToggleTest final : public Component {
public:
    Ref<UI::WzToggleGroup> toggleGroup;

    /// Writes which toggle of which group was turned on to the console log. The scene does not attach it.
    void Test(const std::string& name);

private:
    void OnFrame() override;
};

/// A plays the tween five times as fast.
class TweenerTest final : public Component {
public:
    Ref<TweenAnimation> tweenAnimations;

private:
    void OnFrame() override;
};

/// Shows the texts "01", "02" and "03" in the current language. B switches to English, which rewrites them; C binds
/// the text of its own object to "01".
class LocalizationTest final : public Component {
public:
    Ref<Text> text;
    Ref<Text> text1;
    Ref<Text> text2;

private:
    void OnCreated() override;
    void OnStarted() override;
    void OnFrame() override;
};

/// Loads the tutorial guides anew on empty preferences, so the scene runs only on a data folder of its own.
class GuideTest final : public Component {
private:
    void OnStarted() override;
    Routine StartUp();
};

/// A start condition for a guide that fails whenever it is set up or let go of.
class GuideTriggerTest final : public GuideTrigger {
public:
    void Init(const std::string& args) override;
    void Dispose() override;
};

/// Shows the camera's picture through a render texture of 2048 by 2048 pixels.
class MemoryTest final : public Component {
public:
    Ref<Camera> camera;
    Ref<RawImage> rawImage;
    Ptr<RenderTexture> rt;

private:
    void OnStarted() override;
};

}  // namespace Game::Devtools
