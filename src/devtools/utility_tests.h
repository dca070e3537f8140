#pragma once

#include <string>
#include <vector>

#include "engine/core/enumeration.h"
#include "engine/scene/component.h"
#include "framework/core/collections/sort_util.h"
#include "game/namespace.h"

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
    std::vector<int> sortBy() const override { return {a, b, c}; }

    int a;
    int b;
    int c;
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

}  // namespace Game::Devtools
