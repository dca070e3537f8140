#pragma once

#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/core/enumeration.h"
#include "engine/scene/component.h"
#include "framework/core/collections/sort_util.h"
#include "game/namespace.h"

namespace Torvex {
class Musice;
}

namespace Engine {
class Button;
class Slider;
class Text;
}  // namespace Engine

namespace Game::Devtools {

/// Tries the fast number formatters and the joins. A logs 0.5678 with one to four places; B joins the nine fields a
/// thousand times; C formats and joins a few numbers.
class StringFormatTest final : public Component {
public:
    std::string a = "1";
    int b = 1, c = 1, d = 1, e = 1, f = 1, g = 1, h = 1, ii = 1;

private:
    void OnStarted() override;
    void OnFrame() override;
};

/// One element of the sort's test: three keys, of which the first sorts.
class SortTestObj final : public Object, public ISortable {
public:
    SortTestObj(int a, int b, int c) : a(a), b(b), c(c) {}
    /// The keys are made anew at each call, and the last ones are kept in `aa`.
    std::vector<int> sortBy() const override {
        aa = {a, b, c};
        return aa;
    }

    int a;
    int b;
    int c;
    mutable std::vector<int> aa;
};

/// Sorts ten objects of random keys by their first key, largest first, and writes those keys to the console log.
class SortTest final : public Component {
private:
    void OnStarted() override;
};

TORVEX_ENUM(TestEnum, T1 = 0, T2 = 1);

/// Times a hundred thousand look-ups of a member's name in the name cache against as many plain conversions.
class EnumCacherTest final : public Component {
private:
    void OnStarted() override;
};

/// Strips a mixed text of its digits, and of all but its digits, and writes both to the console log.
class RegexExTest final : public Component {
private:
    void OnStarted() override;
};

/// Plays the nine preset vibrations and the two parametric ones, with the sliders' amplitude, frequency and duration.
class HapticsTest final : public Component {
public:
    std::vector<Ref<Button>> buttons;
    Ref<Slider> fd;
    Ref<Text> fdText;
    Ref<Slider> pl;
    Ref<Text> plText;
    Ref<Slider> duration;
    Ref<Text> durationText;

private:
    void OnStarted() override;
};

/// Plays the audio kit's pooled players: A takes a looping music player for "M4_Fire" at half volume, and plays the
/// sounds "M4_Reload" and "RPG_Fire", both looping. The music is only asked to play in the form that starts sounds, so
/// it stays silent.
class AudioKitTest final : public Component {
public:
    Ptr<Musice> musice;

private:
    void OnStarted() override;
    void OnFrame() override;
};

/// Measures the way from `center` to `target`, and fans it out by `angle` degrees about the vertical, `count` times to
/// each side: first the turns to the left, then those to the right.
class MathTest final : public Component {
public:
    Ref<SceneObject> center;
    Ref<SceneObject> target;
    int count = 3;
    float angle = 0;
    float dis = 0;
    Vector3 baseDir{};
    std::vector<Vector3> lists;

private:
    void OnStarted() override;
};

TORVEX_ENUM(TypeConvertTestEnum, T1 = 0, T2 = 1, T3 = 2);

/// Holds nothing and does nothing.
class TypeConvertTest final : public Component {};

/// Switches the log on and brings up the scheduler.
class WzTest final : public Component {
private:
    void OnStarted() override;
};

}  // namespace Game::Devtools
