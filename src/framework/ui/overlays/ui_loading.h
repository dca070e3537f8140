#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "framework/namespace.h"

namespace Engine {
class Button;
class FadeGroup;
class Image;
class RawImage;
class Text;
class Texture;
class Tween;
}  // namespace Engine

namespace Torvex {

/// The loading screen. It fades in real time, and its calls chain:
///
///     UIMgr::UILoading().ShowLogo(false).SetLoadingTips(tip).AddOpenCompleteCallBack(load).Open(0.5f, true, true,
///     false);
class UILoading final : public Component {
public:
    /// Draws the background that is shown without the logo from these pictures of content/BGImage.
    void Init(const std::vector<std::string>& bgName);

    /// With `isWaitClick`, the continue button appears once the screen is open and the click condition holds.
    UILoading& Open(float duration, bool showProgress, bool showLoading, bool isWaitClick);
    /// Empty, and nothing happens, when the screen is not up.
    Ref<UILoading> Close(float duration, float delay = 0);

    // Each is called once, after the next open or close.
    UILoading& AddOpenCompleteCallBack(const Action& callBack);
    UILoading& AddCloseCompleteCallBack(const Action& callBack);
    /// Replaces the earlier one.
    UILoading& AddClickCondition(Predicate condition);

    /// Sets the bar to `min`, from where it creeps to just short of `max`. Both are from 0 to 1.
    UILoading& SetLoadingProgress(float min, float max);
    UILoading& ShowContinueBtn();
    UILoading& ShowLogo(bool value);
    UILoading& SetVersion(std::string str);
    // An empty text hides the tip.
    UILoading& SetLoadingTips(std::string tips);
    UILoading& SetLoadingLeftTips(std::string tips);

    /// The continue button has been pressed since the last `Open`.
    bool isClicked() const { return isClicked_; }
    /// From `Open` until the close completes.
    bool isLoading() const { return isLoading_; }
    /// The picture behind the loading screen, drawn once a start.
    const Ptr<Texture>& bgImage() const { return bgImage_; }

protected:
    void OnCreated() override;

private:
    TORVEX_PRIVATE_FIELDS(UILoading);

    void OnFrame() override;

    void SetProgress(float value);
    void CompleteOpen();
    Routine OfferContinue();
    void CompleteClose();

    Ref<FadeGroup> canvasGroup_;
    Ref<RawImage> loadingIcon_;
    Ref<SceneObject> logo_;
    Ref<SceneObject> logo2_;
    /// The place of `logo2_` on a tablet.
    Ref<SceneObject> trans_;
    Ref<Text> versionText_;
    Ref<SceneObject> ProgressBar_;
    Ref<Image> progressImage_;
    Ref<Text> progressValue_;
    Ref<SceneObject> loadingTex_;
    Ref<Text> loadingTips_;
    Ref<Text> loadingLeftTips_;
    Ref<Button> continueBtn_;
    Ref<FadeGroup> cg_;

    std::vector<Action> onOpenComplete_;
    Signal<> onCloseComplete_;
    Predicate condition_;
    Ptr<Tween> tweener_;
    Ptr<Texture> bgImage_;
    /// Set while the bar creeps.
    std::optional<float> maxProgress_;
    bool isWaitClick_ = false;
    bool isClicked_ = false;
    bool isLoading_ = false;
};

}  // namespace Torvex
