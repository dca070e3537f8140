#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/math.h"
#include "engine/core/enumeration.h"
#include "engine/render/texture.h"
#include "game/startup/game_setting_data.h"
#include "game/startup/setting_system.h"

namespace Testing {

/// One change of the quality settings and the size that a picture takes after it.
struct QualitySettingCase {
    Game::SettingItem item;
    int resolution;
    Game::GameQuality quality;
    Engine::Vector2 size;
};

/// Makes each change in turn, announces it, and checks the size of the texture that `picture` gives then.
template <class Picture>
void ExpectPictureFollows(const std::vector<QualitySettingCase>& cases, Picture picture) {
    Game::GameSettingData& setting = Game::SettingSystem::Instance().settingData;
    for (const QualitySettingCase& each : cases) {
        SCOPED_TRACE(testing::Message() << Engine::EnumName(each.item) << " " << each.resolution);
        setting.resolution = each.resolution;
        setting.curGameQualityType = each.quality;
        Game::SettingSystem::Instance().onSetChanged.Raise(each.item);
        const auto texture = picture();
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->Size(), each.size);
    }
}

}  // namespace Testing
