#pragma once

#include <deque>
#include <set>
#include <string>

#include "engine/base/color.h"
#include "engine/core/enumeration.h"
#include "engine/scene/component.h"
#include "framework/namespace.h"

namespace Engine {
class FadeGroup;
class Image;
class Text;
class Tween;
}  // namespace Engine

namespace Torvex {

class CoroutineModel;

TORVEX_ENUM(NotifyType, Top = 0, Bottom = 1);
/// A warning, or plain news.
TORVEX_ENUM(NotifySubType, Red = 0, Blue = 1);

/// Shows toasts one after another, in real time. They wait while the loading screen is up.
class SystemNotify final : public Component {
public:
    /// A text that is waiting or showing already is dropped.
    void ShowMsg(const std::string& msg, float duration, NotifySubType subType);
    void ShowMsgById(std::string_view id, float duration, NotifySubType subType);
    /// Stops showing. The toasts that wait come first after the next `ShowMsg`.
    void Dispose();

private:
    TORVEX_PRIVATE_FIELDS(SystemNotify);

    struct Notification {
        std::string msg;
        float duration;
        NotifySubType subType;
    };

    Routine ShowQueue();
    void Show(const Notification& notice);
    void Hide();

    Ref<Text> msgText_;
    Ref<FadeGroup> canvasGroup_;
    Ref<Image> bgImage_;
    float fadeDuration_ = 0.2f;
    Color red_;
    /// The colour of a `Blue` toast.
    Color yellow_;

    std::deque<Notification> waitQueue_;
    std::set<std::string> msgs_;
    Ptr<CoroutineModel> routine_;
    Ptr<Tween> tw_;
};

}  // namespace Torvex
