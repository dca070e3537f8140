#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/enumeration.h"
#include "framework/resources/loading/res_kit_const.h"
#include "framework/resources/loading/res_mgr.h"
#include "game/data/enums/screen_names.h"
#include "game/support/game_ui.h"

namespace Game::UI {
namespace {

/// Every way out of the lobby leads to a built screen, so none of them needs a word for "not there yet". Only these
/// have no window by design: the sign-in and the layout editor are tabs of other screens, and the lord challenge is a
/// page of the lord mode.
const std::vector<std::string> kWithoutWindow{"LordChallenge", "PopSignIn", "PopBattleDIY"};

template <NamedEnum E>
std::vector<std::string> WithoutTemplate() {
    std::vector<std::string> missing;
    for (const E name : EnumValues<E>()) {
        const std::string text(EnumName(name));
        if (!ResMgr::Has(text, ResSuffix::prefab)) missing.push_back(text);
    }
    return missing;
}

TEST(LobbyUiTest, EveryScreenAndPopUpHasItsTemplateButThoseWithoutAWindow) {
    const Testing::GameUi ui;
    std::vector<std::string> missing = WithoutTemplate<UIName>();
    const std::vector<std::string> pops = WithoutTemplate<PopName>();
    missing.insert(missing.end(), pops.begin(), pops.end());
    EXPECT_THAT(missing, testing::UnorderedElementsAreArray(kWithoutWindow));
}

}  // namespace
}  // namespace Game::UI
