/*
 * Scene components that try the helper code: number text and joins, sorting, enum names, digit
 * stripping, haptics, pooled audio and vector rotation. Several do all their work once in
 * `OnStarted`, while the string and audio tests wait for keys in `OnFrame`, and the haptics test
 * hangs handlers on sliders and buttons. Where the scheduler is needed, a `StartUpChain` of one
 * step brings it up.
 */
#include "devtools/utility_tests.h"

#include "devtools/start_up_chain.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/base/number_text.h"
#include "engine/base/random.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "engine/host/haptics.h"
#include "engine/input/input.h"
#include "framework/core/log/game_log.h"
#include "framework/core/tasks/coroutine_manager.h"
#include "framework/core/text/m_string.h"
#include "framework/core/text/number_ex.h"
#include "framework/core/text/string_ex.h"
#include "framework/core/time/time_util.h"
#include "framework/core/types/enum_cacher.h"
#include "framework/resources/audio/musice.h"
#include "framework/resources/audio/sound.h"

namespace Game::Devtools {
namespace {

// Four different decimals, so each count of places from 1 to 4 gives a different text.
constexpr float kSample = 0.5678F;
constexpr int kJoins = 1000;
constexpr int kSortedCount = 10;
constexpr int kPastKey = 100;
constexpr int kLookUps = 100000;

// The order is that of the buttons: preset 0 belongs to `buttons[0]` and preset 8 to `buttons[8]`.
// A preset added here would also claim index 9, which `HapticsTest` gives to the first parametric
// vibration.
constexpr HapticPattern kPresets[] = {
    HapticPattern::Failure,      HapticPattern::HeavyImpact, HapticPattern::LightImpact,
    HapticPattern::MediumImpact, HapticPattern::RigidImpact, HapticPattern::Selection,
    HapticPattern::SoftImpact,   HapticPattern::Success,     HapticPattern::Warning};

}  // namespace

TORVEX_TYPE(StringFormatTest, Component, a, b, c, d, e, f, g, h, ii);
TORVEX_TYPE(SortTest, Component);
TORVEX_TYPE(EnumCacherTest, Component);
TORVEX_TYPE(RegexExTest, Component);
TORVEX_TYPE(AudioKitTest, Component);
TORVEX_TYPE(MathTest, Component, center, target, count, angle, dis, baseDir, lists);
TORVEX_TYPE(TypeConvertTest, Component);
TORVEX_TYPE(WzTest, Component);
TORVEX_TYPE(HapticsTest, Component, buttons, fd, fdText, pl, plText, duration, durationText);

void StringFormatTest::OnStarted() {
    GameLog::SetEnable(true);
}

void StringFormatTest::OnFrame() {
    if (Input::WasKeyPressed("A")) {
        for (unsigned places = 1; places <= 4; ++places)
            GameLog::Log(FloatEx::ToFastString(kSample, places));
    }
    if (Input::WasKeyPressed("B")) {
        for (int i = 0; i < kJoins; ++i) {
            // Each join logs its own line.
            MString::Concat(a, b, c, d, e, f, g, h, ii);
        }
    }
    if (Input::WasKeyPressed("C")) {
        // The results are not shown.
        MString::ConcatFormat("{0} --- {1}", 555, 888);
        MString::Concat("1", 555, 888);
        IntEx::ToFastString(888);
    }
}

void SortTest::OnStarted() {
    std::vector<Ptr<SortTestObj>> objects;
    for (int i = 0; i < kSortedCount; ++i) {
        Random& random = Random::Shared();
        objects.push_back(
            New<SortTestObj>(random.Range(0, kPastKey), random.Range(0, kPastKey), random.Range(0, kPastKey)));
    }
    // Index 0 picks the first key that `sortBy` returns, which is `a`; `b` and `c` do not settle
    // ties. Objects with `a` of 12, 87 and 40 are logged as 87, 40, 12.
    SortUtil::SortFast(objects, 0, SortType::Down);
    for (const Ptr<SortTestObj>& object : objects)
        Log::Info(std::to_string(object->a));
}

void EnumCacherTest::OnStarted() {
    // The cache is filled before `TimeElapsed::Init`, which keeps that one-time cost out of the
    // first figure.
    EnumCacher::InitEnum<TestEnum>();
    TimeElapsed::Init();
    for (int i = 0; i < kLookUps; ++i)
        EnumCacher::ToStringFormCacher(TestEnum::T1);
    TimeElapsed::Log("字典耗时");
    for (int i = 0; i < kLookUps; ++i)
        EnumName(TestEnum::T1);
    TimeElapsed::Log("反射耗时");
}

void RegexExTest::OnStarted() {
    constexpr std::string_view kMixed = "123abc456def";
    // Gives "abcdef", and the call below it "123456": the runs on both sides of a removed part
    // close up.
    Log::Info(RegexEx::RemoveNumber(kMixed));
    Log::Info(RegexEx::RemoveNotNumber(kMixed));
}

void HapticsTest::OnStarted() {
    // The three labels are written only from these handlers, so each keeps the text it has in the
    // scene until its slider reports a value.
    fd->onValueChanged.Add(
        Bind(this, [this](float value) { fdText->SetText(Format("幅度：{0}", NumberText(value))); }));
    pl->onValueChanged.Add(
        Bind(this, [this](float value) { plText->SetText(Format("频率：{0}", NumberText(value))); }));
    duration->onValueChanged.Add(
        Bind(this, [this](float value) { durationText->SetText(Format("持续时间：{0}", NumberText(value))); }));
    // Stops at the shorter of the two lists: a scene with five buttons gets presets 0 to 4, and
    // the size checks below then skip both parametric ones.
    for (size_t i = 0; i < std::size(kPresets) && i < buttons.size(); ++i) {
        // Copied into the handler, because the loop is long over when the click comes.
        const HapticPattern pattern = kPresets[i];
        buttons[i]->onClick.Add(Bind(this, [pattern] { Haptics::Play({.pattern = pattern}); }));
    }
    if (buttons.size() > 9) {
        buttons[9]->onClick.Add(Bind(this, [this] {
            // The sliders are read at the click and not when the handler is added, so every click
            // plays the current settings.
            Haptics::Play(
                {.pattern = HapticPattern::Emphasis, .amplitude = fd->GetValue(), .frequency = pl->GetValue()});
        }));
    }
    if (buttons.size() > 10) {
        buttons[10]->onClick.Add(Bind(this, [this] {
            Haptics::Play({.pattern = HapticPattern::Constant,
                           .amplitude = fd->GetValue(),
                           .frequency = pl->GetValue(),
                           .duration = duration->GetValue()});
        }));
    }
}

void AudioKitTest::OnStarted() {
    StartRoutine(StartUpChain({InitOf<CoroutineManager>}));
}

void AudioKitTest::OnFrame() {
    if (!Input::WasKeyPressed("A")) return;
    musice = Musice::Allocate("M4_Fire", true);
    musice->SetVolume(0.5F);
    // The parameterless form has a body only for sounds: the music stays silent.
    musice->Play();
    Sound::Allocate("M4_Reload", true)->Play();
    Sound::Allocate("RPG_Fire", true)->Play();
}

void MathTest::OnStarted() {
    baseDir = target->Position() - center->Position();
    // The turns below keep a vector's length, so `dis` holds for each entry of `lists` as well.
    dis = glm::length(baseDir);
    lists.clear();
    // With `count` 3 and `angle` 15 the list holds the turns by -15, -30, -45, 15, 30 and 45
    // degrees, in that order. The unturned direction is not among them, and a `count` of 0 leaves
    // the list empty.
    for (int i = 1; i <= count; ++i)
        lists.push_back(AngleAxis(-angle * static_cast<float>(i), kUp) * baseDir);
    for (int i = 1; i <= count; ++i)
        lists.push_back(AngleAxis(angle * static_cast<float>(i), kUp) * baseDir);
}

void WzTest::OnStarted() {
    GameLog::SetEnable(true);
    StartRoutine(StartUpChain({InitOf<CoroutineManager>}));
}

}  // namespace Game::Devtools
