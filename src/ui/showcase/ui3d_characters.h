#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/resources/animation/animator_component.h"
#include "game/data/enums/screen_names.h"
#include "game/namespace.h"

namespace Torvex {
class Audio;
class TimeTask;
}  // namespace Torvex

namespace Game {

/// The merchant behind the shop and the character behind the tasks: an idle routine, and the merchant's lines.
class UI3DNpc final : public AnimatorComponent {
public:
    float minIdle1Time = 5;
    float maxIdle1Time = 8;
    std::string npcIdel1;
    std::vector<std::string> npcIdleList;

    /// The talk entries of the configuration, and the lines of talk groups 0 to 3.
    std::vector<std::string> arrstr;
    std::vector<std::string> idle2Arr;
    std::vector<std::string> idle3Arr;
    std::vector<std::string> idle4Arr;
    std::vector<std::string> idle5Arr;

    /// Stands, waits, then plays a random idle; behind the shop the merchant says a line of that idle's group.
    void DoNpcIdle(UIName ui);
    /// Reads the talk groups anew from the configuration.
    void InitTalkData();
    /// A random line of the group, each a text key, "_" and its seconds; empty for another group or an empty one.
    std::string GetTalkContent(int group) const;
    void StopTimeTask();

private:
    std::vector<std::string>* Group(int group);
    const std::vector<std::string>* Group(int group) const;
    void OnDestroyed() override { StopTimeTask(); }

    Ptr<TimeTask> idle1TimeTask_;
    Ptr<TimeTask> idleTimeTask_;
};

/// A monster of the handbook: it makes its entrance with a sound, then idles, and turns when dragged.
class UI3DDevilGuide final : public AnimatorComponent {
public:
    std::string sound;
    std::string showStr;
    std::string idleStr;
    /// The key it was last shown for.
    std::string devilStr;
    float speed = 5;

    /// The sound of the monster shown last, whichever model that was: a new entrance cuts it short.
    static inline Ref<Audio> audio;

    void Init(const std::string& key);
    void PlayerRotate(Vector2 dir, Vector2 point);
    /// Stops the shared sound. It is pooled, so it is stopped only while it is still the loan that was started.
    static void StopSharedAudio();

private:
    void OnDestroyed() override;

    static inline std::uint64_t audioLoan_ = 0;
    Ptr<TimeTask> timeTask_;
};

}  // namespace Game
