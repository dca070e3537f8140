/*
 * Checks locale parsing, which addresses may be opened, the safe area and the pacing of steps
 * against draws. The pacer receives each time point as an argument, so its tests simulate a second
 * or an hour without sleeping.
 */
#include "engine/host/host.h"

#include <gmock/gmock.h>

#include "engine/host/frame_pacer.h"
#include "engine/host/screen.h"

namespace Engine {
namespace {

using namespace std::chrono_literals;

TEST(Host, ReadsTheLanguageOfALocale) {
    // Territory decides the Chinese script, encoding and modifier are dropped, and the language
    // code counts whole: rue is not taken for ru.
    const std::pair<const char*, const char*> cases[] = {
        {"zh_CN.UTF-8", "ChineseSimplified"},
        {"zh_HK", "ChineseTraditional"},
        {"zh", "Chinese"},
        {"es_MX@euro", "Spanish"},
        {"C.UTF-8", "English"},
        {"rue_UA", "Unknown"},
        {"", "Unknown"},
    };
    for (const auto& [locale, language] : cases) {
        EXPECT_EQ(Host::LanguageName(Host::LanguageOfLocale(locale)), language) << locale;
    }
}

TEST(Host, OpensOnlyWebAndMailAddresses) {
    for (const char* refused : {"file:///etc/passwd", "/usr/bin/yes", "--help", ""}) {
        EXPECT_FALSE(Host::OpenUrl(refused)) << refused;
    }
    EXPECT_TRUE(Host::OpenUrl("https://example.org/?a=1;b=$(x)"));
    EXPECT_THAT(Host::OpenedUrls(), testing::ElementsAre("https://example.org/?a=1;b=$(x)"));
}

TEST(Screen, SafeAreaFollowsTheSizeUntilItIsSet) {
    Screen::SetSize(800, 0);
    EXPECT_EQ(Screen::SafeArea(), (Rect{{0, 0}, {800, 1}}));

    const Rect besideNotch{{80, 0}, {720, 600}};
    Screen::SetSafeArea(besideNotch);
    Screen::SetSize(800, 600);
    EXPECT_EQ(Screen::SafeArea(), besideNotch);
}

TEST(FramePacer, StepsAtSixtyHertzWhateverIsDrawn) {
    const struct {
        std::chrono::milliseconds interval;
        int targetFrameRate;
        int draws;
    } cases[] = {{5ms, 60, 60}, {5ms, 30, 30}, {5ms, 45, 45}, {5ms, -1, 60}, {100ms, 60, 10}};

    for (const auto& [interval, targetFrameRate, expectedDraws] : cases) {
        const FramePacer::TimePoint start;
        // Starting 1 ms late keeps due times off the passes, since 1 ms + n/60 s is never a
        // multiple of 5 ms.
        FramePacer pacer(start + 1ms);
        int steps = 0;
        int draws = 0;
        for (auto now = start + interval; now <= start + 1s; now += interval) {
            steps += pacer.TakeDueSteps(now);
            // Passes of 100 ms give 10 draws in a second, one for each pass, however many steps
            // that pass has to catch up on.
            draws += pacer.TakeDraw(targetFrameRate);
        }
        EXPECT_EQ(steps, 60);
        EXPECT_EQ(draws, expectedDraws) << targetFrameRate;
    }
}

TEST(FramePacer, DropsTheTimeOfALongStall) {
    const FramePacer::TimePoint start;
    FramePacer pacer(start);
    // An hour holds 216,000 steps at 60 a second; the call returns the cap and the rest is
    // forgotten, as the second call shows.
    EXPECT_EQ(pacer.TakeDueSteps(start + 1h), FramePacer::kMostStepsAtOnce);
    EXPECT_EQ(pacer.TakeDueSteps(start + 1h), 0);
}

}  // namespace
}  // namespace Engine
