/*
 * Plays a small encoded video whose pictures carry their own number, and moves time by hand to
 * check which one is showing. CountingVideo puts the number into the red of the top half, and
 * PictureNumber reads it back from the player's output. Looping, waiting, stopping and ending are
 * thus told from the pixels together with IsPlaying.
 */
#include "engine/video/video_player.h"

#include <gmock/gmock.h>

#include "engine/assets/assets.h"
#include "engine/canvas/image.h"
#include "engine/core/clock.h"
#include "engine/core/loop.h"
#include "engine/render/texture.h"
#include "support/expected_errors.h"
#include "support/scenery.h"
#include "support/test_assets.h"

namespace Engine {
namespace {

using namespace Testing;

// The ninth and last step reaches 180, which fits a byte, and the steps are wide enough to survive
// lossy encoding.
constexpr int kRedPerPicture = 20;

/// One second of ten pictures. The top half tells the picture's number by its red; the bottom half is blue.
std::string CountingVideo() {
    return EncodeMp4({.width = 50, .height = 34, .framesPerSecond = 10}, 10, [](int frame, std::span<uint8_t> pixels) {
        for (size_t i = 0; i < pixels.size(); i += 4) {
            const bool isTop = i < pixels.size() / 2;
            pixels[i] = isTop ? frame * kRedPerPicture : 0;
            pixels[i + 2] = isTop ? 0 : 255;
        }
    });
}

const Bitmap& Picture(const Ref<VideoPlayer>& player) {
    return player->Output().As<ImageTexture>()->Pixels();
}

int PictureNumber(const Ref<VideoPlayer>& player) {
    // Adding half a step rounds to the nearest number: a red of 53 gives 63 / 20 = 3, and so does
    // one of 67.
    return (Picture(player).At(5, 5).r + kRedPerPicture / 2) / kRedPerPicture;
}

TEST(VideoPlayer, PlaysIntoItsImageAndLoopsWhileTheGameIsPaused) {
    MountAssets({{"count.mp4", CountingVideo()}});
    // The player must follow real time, as game time stands still throughout this test.
    Clock::SetTimeScale(0);
    const Ref<RawImage> screen = Spawn<RawImage>({});
    const Ref<VideoPlayer> player = screen->Owner().AddComponent<VideoPlayer>();
    player->SetClip(Assets::Load<VideoClip>("count"));
    EXPECT_EQ(screen->texture->Size(), Vector2(50, 34));
    // The last column and row are checked because neither 50 nor 34 is a multiple of 16, a common
    // block size of video codecs, so padding could end up here.
    EXPECT_GT(Picture(player).At(49, 33).b, 240);
    EXPECT_EQ(Picture(player).At(49, 33).a, 255);

    // Half a picture's time moves the reads below to the middle of each picture, away from the
    // moment of change. The 25 pictures then cover two and a half loops.
    Loop::Advance(0.05f);
    for (int picture = 0; picture < 25; ++picture) {
        EXPECT_EQ(PictureNumber(player), picture % 10);
        Loop::Advance(0.1f);
    }

    screen->Owner().SetActive(false);
    EXPECT_FALSE(player->IsPlaying());
    screen->Owner().SetActive(true);
    EXPECT_EQ(PictureNumber(player), 0);
}

TEST(VideoPlayer, WaitsWhenPreparedAndEndsOnItsLastPicture) {
    const Ref<VideoPlayer> player = Spawn<VideoPlayer>({});
    player->autoPlay = false;
    player->loop = false;
    player->SetClip(New<VideoClip>(CountingVideo()));
    player->Prepare();
    // Prepare shows the first picture, but its time does not run until Play.
    Loop::Advance(0.5f);
    EXPECT_EQ(PictureNumber(player), 0);

    player->Play();
    Loop::Advance(1.2f);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(PictureNumber(player), 9);

    player->Play();
    // Play after the end starts over, so 0.35 seconds lead to picture 3. Stop leaves that picture
    // in place, and further time does not change it.
    Loop::Advance(0.35f);
    player->Stop();
    Loop::Advance(0.5f);
    EXPECT_EQ(PictureNumber(player), 3);
}

TEST(VideoClip, AFileThatIsNoVideoIsAnError) {
    const std::string file = CountingVideo();
    // The text begins like a playlist, a format that a media library may recognise by itself; it
    // still has to count as no video.
    MountAssets({{"empty.mp4", ""}, {"text.mp4", "#EXTM3U\nhttp://localhost/a.ts"}, {"cut.mp4", file.substr(0, 300)}});
    ExpectedErrors errors;
    for (const char* name : {"empty.mp4", "text.mp4", "cut.mp4"}) {
        EXPECT_FALSE(Assets::Load<VideoClip>(name));
        EXPECT_THAT(errors.Take(), testing::ElementsAre(testing::HasSubstr(name)));
    }
}

TEST(VideoPlayer, StopsWithAnErrorAtADamagedPicture) {
    std::string file = CountingVideo();
    // An MP4 box starts with four bytes of size before its name, so the box named moov begins 4
    // bytes earlier, where the picture data ends.
    const size_t picturesEnd = file.find("moov") - 4;
    // Only the last 100 bytes of picture data are overwritten. The description of the video stays
    // intact, so the clip opens and the error comes while playing.
    std::fill(file.begin() + picturesEnd - 100, file.begin() + picturesEnd, '\xFF');
    const Ref<VideoPlayer> player = Spawn<VideoPlayer>({});
    player->SetClip(New<VideoClip>(file));

    ExpectedErrors errors;
    Loop::Advance(2);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_THAT(errors.Take(), testing::ElementsAre(testing::HasSubstr("cannot decode the video")));
}

}  // namespace
}  // namespace Engine
